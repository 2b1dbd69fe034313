// What the stock movement windows pay over a company of 100,000 cards and
// 1,000,000 movements, each against raw sqlite3 doing the same reads and
// writes in the same run: one issue saved from the editor with its
// critical-level check (the balance read, the id and the row in one unit),
// a bulk warehouse transfer of 1,000 lines (2,000 rows, each line's card
// resolved, one unit), and a scan in the quick stock-out up to the written
// row (barcode, count, card, id and row).
#include "core/globals.h"
#include "core/rights.h"
#include "core/schema.h"
#include "platform/datetime.h"
#include "stock/bulk_movements.h"
#include "stock/quick_stock_out.h"
#include "stock/stock_movements.h"
#include "bench_support.h"
#include "raw_sqlite.h"
#include "stock_fill.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <string>

namespace {

// Sets each call into the stock functions against a hand-written loop that prepares its statements
// once and only binds, steps and resets them while timed. The raw loops take every row id from the
// counter in ref_stokhareketi and write to stokhareketi, two of them through rawInsert. Both sides
// work on the company that main sets up, where the critical level, the barcode, the second
// warehouse and the date have to be in place before the first timed pass. No benchmark deletes
// what it wrote, so the tables grow as the run goes on. The raw inserts carry worked-out amounts
// as literals, which have to follow the inputs given to the stock functions.
constexpr int kCard = 5000;
constexpr int kTransferLines = 1000;

TStokHareketAllOf issue()
{
    TStokHareketAllOf m = stock::newMovement(1);
    // Spelled out, not built from kCard, and BM_RawMovementSave binds the same literal. main
    // lowers KRITIK by kCard, so another card means changing the constant and both literals
    // together.
    m.STOK_KODU = QStringLiteral("S005000");
    m.CINSI = QStringLiteral("ÜRÜN 5000");
    m.ISLEMYAPILAN = QStringLiteral("MÜŞTERİ");
    m.CIKAN = Money::fromWhole(2);
    m.FIYAT = Money::fromDouble(12.5);
    m.KDV = Money::fromWhole(18);
    return m;
}

void BM_MovementSave(benchmark::State &state)
{
    for (auto _ : state) {
        stock::MovementSave save{.mode = NEW__, .movement = issue()};
        if (stock::saveMovement(save) != stock::MovementSaveOutcome::Saved) {
            // SkipWithError marks the run as failed but does not leave the loop; the break does
            // that.
            state.SkipWithError("save failed");
            break;
        }
    }
}

// The raw saves' unit: the counter's next id and the row of card, its own
// values bound by bind.
template <class Bind>
void rawInsert(sqlite3 *h, sqlite3_stmt *counter, sqlite3_stmt *insert, int card, Bind bind)
{
    // IMMEDIATE takes the write lock here, not at the first write, so the counter step and the
    // insert commit as one unit.
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_step(counter);
    // The id has to be read before the reset, which ends access to the returned row. The reset in
    // turn comes before COMMIT, so that no writing statement is still open then.
    const int rowId = sqlite3_column_int(counter, 0);
    sqlite3_reset(counter);
    sqlite3_bind_int(insert, 1, rowId);
    sqlite3_bind_int(insert, 2, card);
    // Parameters 1 and 2 belong to this function; the caller's callable fills those from 3 on and
    // has to do so before the step. Bindings survive sqlite3_reset, so a parameter left unbound
    // here would keep the value of the row before.
    bind();
    sqlite3_step(insert);
    sqlite3_reset(insert);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

// The same by hand: the card, the balance and level, then the id and the row in one unit.
void BM_RawMovementSave(benchmark::State &state)
{
    sqlite3 *h = handle();
    // The library may call a benchmark function several times while it settles the iteration
    // count, so each call prepares its own statements outside the timed loop and finalizes them at
    // the end.
    sqlite3_stmt *card = nullptr, *balance = nullptr, *level = nullptr, *counter = nullptr, *insert = nullptr;
    sqlite3_prepare_v2(h, "SELECT REFID FROM anastokgirisi WHERE STOK_KODU = ?", -1, &card, nullptr);
    // An aggregate without GROUP BY gives exactly one row. For a card with no movements both sums
    // are NULL, which sqlite3_column_double reads as 0.
    sqlite3_prepare_v2(h, "SELECT SUM(GIREN), SUM(CIKAN) FROM stokhareketi WHERE STOK_REFID = ?", -1, &balance,
                       nullptr);
    sqlite3_prepare_v2(h, "SELECT KRITIK FROM anastokgirisi WHERE REFID = ?", -1, &level, nullptr);
    // Raises the counter and hands back the new value in one statement: a REC_ID of 41 becomes 42
    // and 42 is returned, with no separate SELECT.
    sqlite3_prepare_v2(h, "UPDATE ref_stokhareketi SET REC_ID = REC_ID + 1 RETURNING REC_ID", -1, &counter, nullptr);
    // The amounts are those of issue() worked out: 2 x 12.5 = 25, 18 percent of it is 4.5
    // (KDV_TUT), together 29.5 (TUTAR). A new quantity, price or rate there needs new literals
    // here.
    sqlite3_prepare_v2(h,
                       "INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, ISLEMYAPILAN, ACIKLAMA1, EVRAKNO, GIREN, "
                       "CIKAN, BIRIMI, FIYAT, TUTAR, ISKONTO, KDV, OZELNO, ISK_TUT, KDV_TUT, MODUL, MODUL_ID, PTID, "
                       "DEPO_ID, BIRIMI2, GIREN2, CIKAN2) VALUES (?, ?, '2026-07-01', 'MÜŞTERİ', '', '', 0, 2, '', "
                       "12.5, 29.5, 0, 18, '', 0, 4.5, 'STOK', -1, 1, 1, '', 0, 0)",
                       -1, &insert, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(card, 1, "S005000", -1, SQLITE_STATIC);
        sqlite3_step(card);
        const int id = sqlite3_column_int(card, 0);
        sqlite3_reset(card);
        // Both statements take the card id as their only parameter, so one loop serves them.
        // DoNotOptimize keeps the otherwise unused read from being dropped.
        for (sqlite3_stmt *st : {balance, level}) {
            sqlite3_bind_int(st, 1, id);
            sqlite3_step(st);
            benchmark::DoNotOptimize(sqlite3_column_double(st, 0));
            sqlite3_reset(st);
        }
        // Nothing more to bind: this insert has only the id and the card as parameters.
        rawInsert(h, counter, insert, id, [] {});
    }
    for (sqlite3_stmt *st : {card, balance, level, counter, insert})
        sqlite3_finalize(st);
}

void transferLines()
{
    // Made anew for each pass, so that lines do not pile up from one pass to the next.
    schema::RecreateWorkTable(QStringLiteral("HizliHarket"), db::connection());
    QList<stock::BulkLine> lines;
    // A step of 97 spreads the lines over the card range without a repeat: i = 0 gives S000001, i
    // = 1 gives S000098 and i = 999 gives S096904, still below 100,000. A larger kTransferLines or
    // step could run past the last card.
    for (int i = 0; i < kTransferLines; ++i)
        lines << stock::BulkLine{.code = QStringLiteral("S%1").arg(1 + i * 97, 6, 10, QLatin1Char('0')),
                                 .name = QStringLiteral("ÜRÜN"),
                                 .unit = QStringLiteral("ADET"),
                                 .quantity = Money::fromWhole(3),
                                 .price = Money::fromDouble(7.25)};
    stock::appendBulkLines(lines);
}

void BM_BulkTransfer1000Lines(benchmark::State &state)
{
    for (auto _ : state) {
        // Preparing the lines is kept out of the measured time; saveBulk gets no lines as an
        // argument and depends on this having run before it.
        state.PauseTiming();
        transferLines();
        state.ResumeTiming();
        const stock::BulkOutcome outcome =
            stock::saveBulk({.issues = true, .counterparty = QStringLiteral("DEPO2#"), .date = QDate(2026, 7, 1),
                             .currency = 1, .warehouse = 1});
        if (outcome != stock::BulkOutcome::Saved) {
            state.SkipWithError("save failed");
            break;
        }
    }
}

// The same by hand: each line's card, then 2,000 ids and rows in one unit.
void BM_RawBulkTransfer1000Lines(benchmark::State &state)
{
    sqlite3 *h = handle();
    sqlite3_stmt *card = nullptr, *counter = nullptr, *insert = nullptr;
    sqlite3_prepare_v2(h, "SELECT REFID FROM anastokgirisi WHERE STOK_KODU = ?", -1, &card, nullptr);
    sqlite3_prepare_v2(h, "UPDATE ref_stokhareketi SET REC_ID = REC_ID + 1 RETURNING REC_ID", -1, &counter, nullptr);
    // TUTAR is the line total for 3 pieces at 7.25, 21.75, with no discount or VAT. The six
    // parameters are the id, the card, the counterparty, the quantity in, the quantity out and the
    // warehouse.
    sqlite3_prepare_v2(h,
                       "INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, ISLEMYAPILAN, ACIKLAMA1, EVRAKNO, GIREN, "
                       "CIKAN, BIRIMI, FIYAT, TUTAR, ISKONTO, KDV, OZELNO, ISK_TUT, KDV_TUT, MODUL, MODUL_ID, PTID, "
                       "DEPO_ID, BIRIMI2, GIREN2, CIKAN2) VALUES (?, ?, '2026-07-01', ?, '', '', ?, ?, 'ADET', 7.25, "
                       "21.75, 0, 0, '', 0, 0, 'STOK', -1, 1, ?, '', 0, 0)",
                       -1, &insert, nullptr);
    for (auto _ : state) {
        // All the cards are resolved before the transaction starts, so the write lock is held only
        // for the counter steps and inserts.
        std::vector<int> cards;
        for (int i = 0; i < kTransferLines; ++i) {
            const std::string code = QStringLiteral("S%1").arg(1 + i * 97, 6, 10, QLatin1Char('0')).toStdString();
            // The string ends with this pass of the loop while the binding outlives the reset, so
            // SQLite is told to keep its own copy.
            sqlite3_bind_text(card, 1, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(card);
            cards.push_back(sqlite3_column_int(card, 0));
            sqlite3_reset(card);
        }
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int id : cards)
            for (int side = 0; side < 2; ++side) {
                sqlite3_step(counter);
                const int rowId = sqlite3_column_int(counter, 0);
                sqlite3_reset(counter);
                sqlite3_bind_int(insert, 1, rowId);
                sqlite3_bind_int(insert, 2, id);
                // Side 0 issues 3 from warehouse 1 with DEPO2 as counterparty; side 1 receives 3
                // into warehouse 2 with DEPO1. Over the pair the card's total stock stays
                // unchanged.
                sqlite3_bind_text(insert, 3, side == 0 ? "DEPO2" : "DEPO1", -1, SQLITE_STATIC);
                sqlite3_bind_int(insert, 4, side == 0 ? 0 : 3);
                sqlite3_bind_int(insert, 5, side == 0 ? 3 : 0);
                sqlite3_bind_int(insert, 6, side == 0 ? 1 : 2);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt *st : {card, counter, insert})
        sqlite3_finalize(st);
}

void BM_QuickScanToRow(benchmark::State &state)
{
    for (auto _ : state) {
        stock::QuickCard card;
        // The order of the two operands matters: the lookup fills card, and the issue is built
        // from it only when the lookup reports Found.
        if (stock::lookUpQuickCard(QStringLiteral("869%1").arg(kCard), true, 1, card) != stock::QuickLookup::Found
            || stock::writeQuickIssue({.code = card.code, .unit = card.unit, .price = card.price,
                                       .quantity = Money::fromWhole(1), .vatRate = card.vatRate,
                                       .discountRate = card.discountRate, .warehouse = 1})
                   != stock::QuickIssueResult::Written) {
            state.SkipWithError("scan failed");
            break;
        }
    }
}

// The same by hand: the barcode's card code (the reader's own statement,
// stepped to its end), its count, the card, the card id, then the id and the row.
void BM_RawQuickScanToRow(benchmark::State &state)
{
    sqlite3 *h = handle();
    sqlite3_stmt *barcode = nullptr, *count = nullptr, *card = nullptr, *counter = nullptr, *insert = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT anastokgirisi.STOK_KODU FROM anastokgirisi INNER JOIN anastokgirisi_bar "
                       "ON anastokgirisi.REFID = anastokgirisi_bar.REFID "
                       "WHERE (anastokgirisi_bar.BARKODNO = ?) ORDER BY anastokgirisi.REFID",
                       -1, &barcode, nullptr);
    sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM anastokgirisi WHERE STOK_KODU = ?", -1, &count, nullptr);
    sqlite3_prepare_v2(h, "SELECT REFID, CINSI, BIRIMI, SFIY1, KDV, ISKONTO, SF_KDV_DAHIL FROM anastokgirisi "
                          "WHERE STOK_KODU = ?", -1, &card, nullptr);
    sqlite3_prepare_v2(h, "UPDATE ref_stokhareketi SET REC_ID = REC_ID + 1 RETURNING REC_ID", -1, &counter, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, ISLEMYAPILAN, ACIKLAMA1, EVRAKNO, GIREN, "
                       "CIKAN, BIRIMI, FIYAT, TUTAR, ISKONTO, KDV, OZELNO, ISK_TUT, KDV_TUT, MODUL, MODUL_ID, PTID, "
                       "DEPO_ID, BIRIMI2, GIREN2, CIKAN2) VALUES (?, ?, '2026-07-01', '', '', '', 0, 1, 'ADET', ?, ?, "
                       "0, 0, '', 0, 0, 'STOK', -1, 1, 1, '', 0, 0)",
                       -1, &insert, nullptr);
    const std::string scanned = "869" + std::to_string(kCard);
    for (auto _ : state) {
        // SQLITE_STATIC will do here, as scanned lives until after the statements are finalized.
        sqlite3_bind_text(barcode, 1, scanned.c_str(), -1, SQLITE_STATIC);
        sqlite3_step(barcode);
        // Copied at once, because the pointer from sqlite3_column_text is no longer valid after
        // the next step or reset.
        const std::string code = reinterpret_cast<const char *>(sqlite3_column_text(barcode, 0));
        sqlite3_step(barcode);  // the reader reads on to tell one card from several
        sqlite3_reset(barcode);
        for (sqlite3_stmt *st : {count, card, card}) {
            sqlite3_bind_text(st, 1, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            benchmark::DoNotOptimize(sqlite3_column_int(st, 0));
        }
        const int id = sqlite3_column_int(card, 0);
        const double price = sqlite3_column_double(card, 3);
        sqlite3_reset(count);
        sqlite3_reset(card);
        // The row is for one piece without discount or VAT, so the same value goes into both FIYAT
        // and TUTAR.
        rawInsert(h, counter, insert, id, [insert, price] {
            sqlite3_bind_double(insert, 3, price);
            sqlite3_bind_double(insert, 4, price);
        });
    }
    for (sqlite3_stmt *st : {barcode, count, card, counter, insert})
        sqlite3_finalize(st);
}

} // namespace

// Registered in pairs, each stock function directly before its raw counterpart, which is also the
// order they run in by default.
BENCHMARK(BM_MovementSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawMovementSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulkTransfer1000Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBulkTransfer1000Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickScanToRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawQuickScanToRow)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runOnBenchCompanyWithApp(argc, argv, [] {
        CompanyCode = QStringLiteral("01");
        Rights_yeni_stok_hareketi = ModuleRights{true, true, true, true, true};
        // The same day as the date given to saveBulk and the literal in the raw inserts; change
        // them together.
        Clock::set(QDateTime(QDate(2026, 7, 1), QTime(9, 0)));
        // Has to come before the statements below: an UPDATE that finds no such card succeeds
        // without changing a row.
        fill();
        QSqlQuery q(db::connection());
        // A level far below any balance: the check reads it and asks nothing.
        q.exec(QStringLiteral("UPDATE anastokgirisi SET KRITIK = -1000000000 WHERE REFID = %1").arg(kCard));
        // arg() replaces both %1 marks, giving REFID 5000 and the barcode 8695000, the text that
        // both scan benchmarks build from kCard.
        q.exec(QStringLiteral("INSERT INTO anastokgirisi_bar (REFID, BARKODNO, Aciklama) VALUES (%1, '869%1', '')")
                   .arg(kCard));
        // The bulk transfer names DEPO2 as its counterparty, so a warehouse of that name is added.
        q.exec(QStringLiteral("INSERT INTO depolar (GRUPADI) VALUES ('DEPO2')"));
    });
}
