// Collections at size: a company of 1,000,000 account movements with their
// cash rows. An amount that settles a record of 120 instalments collected
// through the logic (checks, ids, payment, movement, cash row, every
// instalment deleted, in one unit); one cash payment removed with its
// movement and cash row, beside the same statements stepped through raw
// sqlite3 in the same run; and the statement's due-dated page over an
// account of 10,000 open instalments (its list's first page, count and
// three currency totals).
#include "accounts/accounts.h"
#include "accounts/collection.h"
#include "accounts/due_dated.h"
#include "accounts/due_dated_tab.h"
#include "accounts/term_record.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "bench_support.h"
#include "movement_fill.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

// The plan's total is taken from this count (100 * 120 = 12,000), so changing it alters how many
// instalments there are and leaves 100 for each.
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
    // save gives back the record's id, while the benches start from an instalment, so the lowest
    // ref under that id is looked up. Nothing can be measured without a record, hence the abort
    // when save returns no id.
    const std::optional<qint64> id = duedated::save(r);
    if (!id)
        qFatal("no record");
    return db::value(QStringLiteral("SELECT MIN(TAKSREF) FROM cari_taksitler WHERE CHID = ?"), {*id},
                     QStringLiteral("bench"))
        ->toLongLong();
}

// Only the amount differs between benches. The date is the record's own, a month before the first
// instalment falls due on 10 April.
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

// Collecting the whole open total uses the record up, so each pass needs a record of its own.
// Creating it and reading its total happen with the clock stopped, which leaves collect alone in
// the time.
void BM_CollectOverEveryInstalment(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::optional<collection::Instalment> i = collection::readInstalment(newRecord());
        const Money total = *collection::openTotal(i->recordId);
        state.ResumeTiming();
        // Any refusal ends the run with an error, because a refused collection returns early and
        // would show up as a very fast pass.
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

// A payment can be removed once, so each pass collects a new one while the clock is stopped and
// times nothing but its removal.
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
    // Statements are prepared once, ahead of the loop, so the timed part holds no SQL parsing.
    // Text that does not prepare aborts here, since a null statement would otherwise be stepped
    // and timed as if it had done work.
    const auto prepare = [h](const char *sql) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(h));
        return st;
    };
    // The value read is dropped. The read is kept so that the raw side runs the same statements as
    // the removal it is compared with.
    sqlite3_stmt *kind = prepare("SELECT ODEME_SEKLI FROM cari_taksit_odemeler WHERE ODEMEREF = ?");
    sqlite3_stmt *moves = prepare("SELECT ID FROM cari_hareketleri WHERE TAKS_OD_ID = ? ORDER BY ID");
    sqlite3_stmt *dropMoves = prepare("DELETE FROM cari_hareketleri WHERE ID = ?");
    sqlite3_stmt *dropPayment = prepare("DELETE FROM cari_taksit_odemeler WHERE ODEMEREF = ?");
    sqlite3_stmt *dropCash = prepare("DELETE FROM Kasam WHERE CRHID = ?");
    sqlite3_stmt *dropBank = prepare("DELETE FROM banka WHERE MODUL = 'FTR' AND MODUL_ID = ?");
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 ref = newPayment();
        state.ResumeTiming();
        // One transaction around all the deletes gives a single commit. Without it each DELETE
        // would commit by itself and the raw time would be mostly commits.
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_int64(kind, 1, ref);
        rawStep(kind);
        sqlite3_bind_int64(moves, 1, ref);
        // The ids are gathered and the SELECT reset before anything is deleted, so no row
        // disappears from under an open read of the same table. They are also needed after the
        // movements are gone, to find the cash and bank rows that carry them.
        std::vector<sqlite3_int64> ids;
        while (sqlite3_step(moves) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int64(moves, 0));
        sqlite3_reset(moves);
        for (sqlite3_int64 id : ids) {
            sqlite3_bind_int64(dropMoves, 1, id);
            rawStep(dropMoves);
        }
        sqlite3_bind_int64(dropPayment, 1, ref);
        rawStep(dropPayment);
        for (sqlite3_int64 id : ids) {
            sqlite3_bind_int64(dropCash, 1, id);
            rawStep(dropCash);
            sqlite3_bind_int64(dropBank, 1, id);
            rawStep(dropBank);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt *st : {kind, moves, dropMoves, dropPayment, dropCash, dropBank})
        sqlite3_finalize(st);
}

// Account 2 gets 10,000 instalments on 100 records, of every kind and
// both sides, in the three currencies.
void fillTab()
{
    sqlite3 *h = handle();
    // The 100 headers and 10,000 instalments go in under one commit; committing row by row would
    // make the set-up far slower.
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *header = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO cari_hareketleri_araci (CHID, CID, A_S, PTID, FTR) VALUES (?, 2, 2, 1, 0)", -1,
                       &header, nullptr);
    sqlite3_stmt *item = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, PTID, "
                       "HAREKET_CINSI, HAREKET_TURU, CRID) VALUES (?, ?, ?, 100, 'E', 'TAKSİT', ?, ?, ?, 2)",
                       -1, &item, nullptr);
    // Picked by n % 5, so each kind gets 2,000 of the 10,000 instalments.
    const int kinds[] = {4, 20, 2, 17, 18};
    for (int r = 0; r < 100; ++r) {
        sqlite3_bind_int(header, 1, 2'000'000 + r);
        sqlite3_step(header);
        sqlite3_reset(header);
        for (int i = 0; i < 100; ++i) {
            // n numbers the instalments from 0 to 9,999 across all records and drives every
            // varying column. For r = 3, i = 7 it is 307: ref 3,000,307, date 2026-11-04, PTID 2,
            // kind 2, HAREKET_TURU 2. The cycles of 3, 5 and 2 share no factor, so any 30
            // instalments in a row hold each combination once.
            const int n = r * 100 + i;
            // Dates repeat after 700 days, running from 2026-01-01 to 2027-12-01. They are stored
            // as ISO text, which sorts in date order.
            const QByteArray day = QDate(2026, 1, 1).addDays(n % 700).toString(Qt::ISODate).toUtf8();
            sqlite3_bind_int(item, 1, 3'000'000 + n);
            sqlite3_bind_int(item, 2, 2'000'000 + r);
            sqlite3_bind_text(item, 3, day.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(item, 4, 1 + n % 3);
            sqlite3_bind_int(item, 5, kinds[n % 5]);
            sqlite3_bind_int(item, 6, 1 + n % 2);
            sqlite3_step(item);
            sqlite3_reset(item);
        }
    }
    sqlite3_finalize(header);
    sqlite3_finalize(item);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

void BM_DueDatedTab(benchmark::State &state)
{
    // The account has to match the 2 written into both of fillTab's INSERT statements; another
    // number would time an account that fillTab has not filled.
    const due_tab::Filter f{.account = 2, .currency = -1, .side = 2, .kind = -1};
    for (auto _ : state) {
        // The list is opened anew in each pass, and before countLine, which works on the opened
        // dataset. totalsLine needs only the filter.
        db::Dataset *list = due_tab::openList(f);
        benchmark::DoNotOptimize(due_tab::totalsLine(f));
        benchmark::DoNotOptimize(due_tab::countLine(*list));
    }
}

} // namespace

// Benches run in the order they are registered, which puts the raw removal right after the one it
// is compared with.
BENCHMARK(BM_CollectOverEveryInstalment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemovePayment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteRemovePayment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DueDatedTab)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Declared out here and filled in the set-up callback, so that the module outlives the
    // callback and is still there while the benches run. It is destroyed before app, being
    // declared after it.
    std::unique_ptr<TGlobalDataMod> module;
    return runOnBenchCompany(argc, argv, [&module] {
        registerAccounts();
        module = std::make_unique<TGlobalDataMod>();
        CurrentUserName = QStringLiteral("ADMIN");
        // Every flag is granted so that a missing right does not turn the timed calls into
        // refusals.
        Rights_cari_hareket = ModuleRights{true, true, true, true, true};
        fill();
        fillTab();
    });
}
