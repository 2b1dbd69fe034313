// Account movements at size: a company of 1,000,000 movements, each with
// its cash row. A new movement saved with its cash posting through the
// posting service (rights, ids, movement, audit row and cash row in one
// unit, committed), beside the same statements stepped through raw sqlite3
// in the same run; and the entry window opened for an account with 5,000
// distinct descriptions (its lists read and shown).
#include "accounts/movement_postings.h"
#include "accounts/ui/frm_carihareketekle.h"
#include "core/schema.h"
#include "platform/db/ddl.h"
#include "platform/db/transaction.h"
#include "bench_support.h"
#include "movement_fill.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The movement stored each round by the timed save. The raw benchmark repeats its date, document
// number, kind, side, description and amount as SQL literals, so a change here has to be made
// there too, or the ratio compares different work.
movements::Save request()
{
    movements::Save r;
    r.account = movements::account(kBusyAccount);
    r.entry.date = QDate(2026, 3, 10);
    r.entry.documentNo = QStringLiteral("B-1");
    r.entry.kind = 14;
    r.entry.kindName = QStringLiteral("NAKİT");
    r.entry.side = 2;
    r.entry.description = QStringLiteral("Tahsilat");
    r.entry.amount = Money::fromWhole(125);
    r.transfer.shown = movements::Transfer::Cash;
    return r;
}

void BM_SaveWithCashPosting(benchmark::State &state)
{
    // Built before the loop, so finding the account is not part of the measured time.
    const movements::Save r = request();
    for (auto _ : state)
        if (!movements::save(r)) {
            // SkipWithError only marks the run as failed; it is the break that leaves the loop.
            state.SkipWithError("save failed");
            break;
        }
}

void BM_RawSqliteSaveWithCashPosting(benchmark::State &state)
{
    sqlite3 *h = handle();
    const IdCounter cashIds = idCounter(h, "ref_Kasam");
    const IdCounter moveIds = idCounter(h, "ref_cari_hareketleri");
    const IdCounter groupIds = idCounter(h, "ref_grup");
    // Without a column list the values follow the table's own column order, one for each column,
    // so a change to the columns of cari_hareketleri has to be followed here. The three parameters
    // are the movement's id, its group and the SN of its cash row.
    sqlite3_stmt *move = rawPrepare(h,
        "INSERT INTO cari_hareketleri VALUES (?, 1, '2026-03-10', 'B-1', NULL, '', '', 14, "
        "2, 'Tahsilat', '', '', '', '', 0, '', 0, 125, '', '', '', 0, ?, ?, 1, -1, -1, -1, "
        "-1)");
    sqlite3_stmt *audit = rawPrepare(h, "INSERT INTO cari_hareketleri_hareket (CHID, KTARIHI, KSAATI, KAYIT_KULLANICI, "
                                        "KAYIT_DURUMU) VALUES (?, '2026-03-10', '10:00:00', 'ADMIN', 1)");
    sqlite3_stmt *cash = rawPrepare(h, "INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, "
                                       "GIDER_DM, GIDER_USD, ACIKLAMA, SIRA_NO, CRHID) VALUES (?, '2026-03-10', "
                                       "'MÜŞTERİ 1 TİCARET (C00001)', 125, 0, 0, 0, 0, 0, 'Tahsilat', 'B-1', ?)");
    for (auto _ : state) {
        // Takes the write lock before the counters are read, so no other connection can draw the
        // same numbers before they are written back.
        rawExec(h, "BEGIN IMMEDIATE");
        // The ids are drawn before the first insert because the rows point at each other: the
        // movement holds the cash row's SN, the cash row holds the movement's id in CRHID. Right
        // after the fill each counter stands at 1,000,000, so the first id drawn is 1,000,001.
        const sqlite3_int64 sn = nextId(cashIds);
        const sqlite3_int64 id = nextId(moveIds);
        const sqlite3_int64 group = nextId(groupIds);
        sqlite3_bind_int64(move, 1, id);
        sqlite3_bind_int64(move, 2, group);
        sqlite3_bind_int64(move, 3, sn);
        sqlite3_step(move);
        sqlite3_reset(move);
        sqlite3_bind_int64(audit, 1, id);
        sqlite3_step(audit);
        sqlite3_reset(audit);
        sqlite3_bind_int64(cash, 1, sn);
        sqlite3_bind_int64(cash, 2, id);
        sqlite3_step(cash);
        sqlite3_reset(cash);
        rawExec(h, "COMMIT");
    }
    for (const IdCounter &c : {cashIds, moveIds, groupIds})
        finalize(c);
    for (sqlite3_stmt *st : {move, audit, cash})
        sqlite3_finalize(st);
}

void BM_EntryWindowOpens(benchmark::State &state)
{
    // Construction, setup and show are timed, and so is the window's destruction, which comes
    // after timing resumes.
    timeWindowOpens<Tcarihareketekle>(state, [](Tcarihareketekle &w) {
        w.cariID = kBusyAccount;
        w.cKD = NEW__;
        return w.ACIKLAMA;
    });
}

} // namespace

BENCHMARK(BM_SaveWithCashPosting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteSaveWithCashPosting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntryWindowOpens)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runOnMovementCompany(argc, argv); }
