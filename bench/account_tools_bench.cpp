// The account tools at size: 10,000 staged account rows, each with an
// opening debit and credit, made into cards with their groups and
// carried-over movements (each row behind its own save point in one unit);
// and the delete of the head of a due-dated record with 100 payments, each
// with its movement and a cash or bank row, in one unit.
#include "accounts/account_import.h"
#include "accounts/movement_delete.h"
#include "books/books.h"
#include "core/company_create.h"
#include "core/globals.h"
#include "core/schema.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "bench_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

// Times two bulk operations on a company made in a temporary directory. The import stages a
// generated sheet and turns its rows into cards; the delete removes a record head together with
// what hangs on it. Both use up their data, so each round rebuilds it with the timer paused, and
// both end the process through qFatal when the operation falls short, so that incomplete work
// never yields a timing.
constexpr int kRows = 10'000;
constexpr int kPayments = 100;

spreadsheet::Sheet makeSheet()
{
    spreadsheet::Sheet s;
    s.firstRow = 1;
    s.firstColumn = 1;
    // One heading row and kRows data rows, numbered from 1, which makes 220,022 cells.
    s.rowCount = kRows + 1;
    s.columnCount = 22;
    for (int r = 1; r <= kRows + 1; ++r)
        for (int c = 1; c <= 22; ++c) {
            spreadsheet::Cell cell;
            cell.row = r;
            cell.column = c;
            // Columns 21 and 22 hold the amounts, 102.25 and 7.5 in row 2; their headings in row 1
            // stay text.
            if (r > 1 && c >= 21) {
                cell.type = spreadsheet::CellType::Number;
                cell.number = c == 21 ? 100.25 + r : 7.5;
            } else {
                cell.type = spreadsheet::CellType::Text;
                // Codes run from C000002 to C010001 without repeats, so each row can become a
                // card; r % 20 spreads them over twenty groups.
                cell.text = r == 1 ? QStringLiteral("Başlık %1").arg(c)
                          : c == 1 ? QStringLiteral("C%1").arg(r, 6, 10, QLatin1Char('0'))
                          : c == 3 ? QStringLiteral("GRUP %1").arg(r % 20)
                                   : QStringLiteral("Metin %1-%2").arg(r).arg(c);
            }
            s.cells.push_back(cell);
        }
    return s;
}

void clear(std::initializer_list<const char *> tables)
{
    QSqlQuery q(db::connection());
    // A table name cannot be bound as a parameter, so it is put into the text; callers pass
    // literals.
    for (const char *t : tables)
        q.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
}

void BM_ImportCards(benchmark::State &state)
{
    const spreadsheet::Sheet sheet = makeSheet();
    for (auto _ : state) {
        state.PauseTiming();
        // Cards left from the last round would hold the same codes, and the added count would no
        // longer reach kRows.
        clear({"cari_ustblg", "cari_hareketleri", "cari_hareketleri_hareket"});
        account_import::Staging staging;
        staging.stage(sheet);
        state.ResumeTiming();
        const account_import::ImportResult r = staging.importRows();
        if (r.added != kRows)
            qFatal("import: %d", r.added);
    }
}

// A negative record makes the movement its own head. The id is known only after the insert, so
// VDL_ID is written by a second statement: movement(-1, -1) points at itself, movement(head, 3) at
// the head with reference 3.
qint64 movement(qint64 record, qint64 ref)
{
    books::Movement m;
    m.accountId = 1;
    m.date = QDate(2026, 1, 1);
    m.amount = Money::fromWhole(10);
    const qint64 id = books::insertMovement(m, books::Audit::Logged);
    db::execute(QStringLiteral("UPDATE cari_hareketleri SET VDL_ID = ?, TAKS_OD_ID = ? WHERE ID = ?"),
                {record < 0 ? id : record, ref, id}, QStringLiteral("bench"));
    return id;
}

// Instalment and payment keys restart at 1 on each call, so the previous record must be deleted
// before the next is made.
qint64 makeRecord()
{
    db::Transaction t;
    const qint64 head = movement(-1, -1);
    for (int i = 1; i <= kPayments; ++i) {
        db::execute(QStringLiteral("INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TUTAR) VALUES (?, ?, 10)"),
                    {i, head}, QStringLiteral("bench"));
        db::execute(QStringLiteral("INSERT INTO cari_taksit_odemeler (ODEMEREF, CHID, ODEME_SEKLI) VALUES (?, ?, ?)"),
                    {i, head, i % 2 ? 14 : 8}, QStringLiteral("bench"));
        const qint64 m = movement(head, i);
        // Odd payments get a cash row tied by movementId, even ones a bank row tied by module and
        // moduleId: fifty of each.
        if (i % 2) {
            books::CashRow r;
            r.date = QDate(2026, 1, 1);
            r.type = QStringLiteral("TAHSİLAT");
            r.movementId = m;
            books::insertCashRow(r);
        } else {
            books::BankRow r;
            r.date = QDate(2026, 1, 1);
            r.bank = QStringLiteral("BANKA");
            r.module = QStringLiteral("FTR");
            r.moduleId = m;
            books::insertBankRow(r);
        }
    }
    t.commit();
    return head;
}

void BM_DeleteRecordHead(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 head = makeRecord();
        state.ResumeTiming();
        const auto links = movement_delete::readLinks(head);
        if (!links || !movement_delete::deleteWithLinks(*links))
            qFatal("delete");
    }
}

} // namespace

// Fixed counts, because the library otherwise repeats until enough timed work has gathered, and
// each round also pays for its untimed setup.
BENCHMARK(BM_ImportCards)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DeleteRecordHead)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PrintingResponder responder;
    // Set before the company is opened, so that prompts raised on the way already reach it.
    prompt::setResponder(&responder);
    QTemporaryDir dir;
    if (!openProgramCompany(dir.path() + QLatin1Char('/')))
        return 1;
    benchmark::Initialize(&argc, argv);
    runBenchmarks();
    // Closed while the temporary directory still exists; it is removed when main returns.
    db::session().close();
    return 0;
}
