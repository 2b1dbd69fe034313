// Collections at size: a company of 1,000,000 account movements with their
// cash rows. An amount that settles a record of 120 instalments collected
// through the logic (checks, ids, payment, movement, cash row, every
// instalment deleted, in one unit); one cash payment removed with its
// movement and cash row, beside the same statements stepped through raw
// sqlite3 in the same run.
#include "accounts/accounts.h"
#include "accounts/collection.h"
#include "accounts/due_dated.h"
#include "accounts/term_record.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "platform/db/statement.h"
#include "bench_support.h"
#include "movement_fill.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kInstalments = 120;

// A note of 120 monthly instalments of 100; the first instalment's ref.
qint64 newRecord()
{
    duedated::PlanInput in;
    in.accountId = kBusyAccount;
    in.date = QDate(2026, 3, 10);
    in.description = QStringLiteral("Taksitli satış");
    in.kind = movements::kinds::Note;
    in.total = Money::fromWhole(100 * kInstalments);
    in.countText = QString::number(kInstalments);
    in.firstDue = QDate(2026, 4, 10);
    duedated::Record r;
    r.account = movements::account(kBusyAccount);
    r.date = in.date;
    r.description = in.description;
    r.total = in.total;
    r.firstDue = in.firstDue;
    r.rows = duedated::makePlan(in, false).rows;
    const std::optional<qint64> id = duedated::save(r);
    if (!id)
        qFatal("no record");
    return db::value(QStringLiteral("SELECT MIN(TAKSREF) FROM cari_taksitler WHERE CHID = ?"), {*id},
                     QStringLiteral("bench"))
        ->toLongLong();
}

collection::Payment payment(Money amount)
{
    collection::Payment p;
    p.date = QDate(2026, 3, 10);
    p.documentNo = QStringLiteral("M-1");
    p.description = QStringLiteral("TAKSİT ÖDEMESİ");
    p.kindText = QStringLiteral("NAKİT");
    p.amount = amount;
    return p;
}

void BM_CollectOverEveryInstalment(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::optional<collection::Instalment> i = collection::readInstalment(newRecord());
        const Money total = *collection::openTotal(i->recordId);
        state.ResumeTiming();
        if (collection::collect(*i, payment(total)).refusal != collection::Refusal::None) {
            state.SkipWithError("collection failed");
            break;
        }
    }
}

// One cash payment of 100 on a fresh record; its ref.
qint64 newPayment()
{
    const std::optional<collection::Instalment> i = collection::readInstalment(newRecord());
    return collection::collect(*i, payment(Money::fromWhole(100))).paymentRef;
}

void BM_RemovePayment(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 ref = newPayment();
        state.ResumeTiming();
        if (!term_record::removePayment(ref)) {
            state.SkipWithError("remove failed");
            break;
        }
    }
}

void BM_RawSqliteRemovePayment(benchmark::State &state)
{
    sqlite3 *h = handle();
    const auto prepare = [h](const char *sql) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(h));
        return st;
    };
    sqlite3_stmt *kind = prepare("SELECT ODEME_SEKLI FROM cari_taksit_odemeler WHERE ODEMEREF = ?");
    sqlite3_stmt *moves = prepare("SELECT ID FROM cari_hareketleri WHERE TAKS_OD_ID = ? ORDER BY ID");
    sqlite3_stmt *dropMoves = prepare("DELETE FROM cari_hareketleri WHERE ID = ?");
    sqlite3_stmt *dropPayment = prepare("DELETE FROM cari_taksit_odemeler WHERE ODEMEREF = ?");
    sqlite3_stmt *dropCash = prepare("DELETE FROM Kasam WHERE CRHID = ?");
    sqlite3_stmt *dropBank = prepare("DELETE FROM banka WHERE MODUL = 'FTR' AND MODUL_ID = ?");
    const auto step = [](sqlite3_stmt *st) {
        sqlite3_step(st);
        sqlite3_reset(st);
    };
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 ref = newPayment();
        state.ResumeTiming();
        exec(h, "BEGIN IMMEDIATE");
        sqlite3_bind_int64(kind, 1, ref);
        step(kind);
        sqlite3_bind_int64(moves, 1, ref);
        std::vector<sqlite3_int64> ids;
        while (sqlite3_step(moves) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int64(moves, 0));
        sqlite3_reset(moves);
        for (sqlite3_int64 id : ids) {
            sqlite3_bind_int64(dropMoves, 1, id);
            step(dropMoves);
        }
        sqlite3_bind_int64(dropPayment, 1, ref);
        step(dropPayment);
        for (sqlite3_int64 id : ids) {
            sqlite3_bind_int64(dropCash, 1, id);
            step(dropCash);
            sqlite3_bind_int64(dropBank, 1, id);
            step(dropBank);
        }
        exec(h, "COMMIT");
    }
    for (sqlite3_stmt *st : {kind, moves, dropMoves, dropPayment, dropCash, dropBank})
        sqlite3_finalize(st);
}

} // namespace

BENCHMARK(BM_CollectOverEveryInstalment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemovePayment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteRemovePayment)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runOnBenchCompany(argc, argv, [] {
        registerAccounts();
        CurrentUserName = QStringLiteral("ADMIN");
        Rights_cari_hareket = ModuleRights{true, true, true, true, true};
        fill();
    });
}
