// What the stock windows pay over a company of 100,000 stock cards and
// 1,000,000 stock movements, each against raw sqlite3 doing the same read or
// write in the same run: the picker showing every card (open and its first
// screen), one keystroke narrowing the list to 1,000 cards (open and the
// engine's count, as the grid's scroll bar asks for it), saving a new card
// (the counts, the id and the row in one unit), and the card window's
// balance strip for one card.
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/schema.h"
#include "core/balances.h"
#include "platform/db/dataset.h"
#include "platform/db/ddl.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "stock/stock.h"
#include "stock/stock_cards.h"
#include "stock/stock_picker.h"
#include "bench_support.h"
#include "stock_fill.h"
#include "raw_sqlite.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <optional>

namespace {

// Points into the optional held by main, and stays null until the setup lambda there has filled
// the company and built the module. The picker benchmarks reach their dataset through it; the raw
// ones don't need it.
TDATA_TABLOLAR *tables = nullptr;

db::Dataset *list() { return tables->ds(QStringLiteral("SQLSTOKLIST")); }

// An empty where leaves the picker's own select over every card. The order and any limit are added
// by the caller.
QString rawList(const QString &where) { return stock::pickerSelect() + QLatin1Char(' ') + where; }

void BM_PickerShowsEveryCard(benchmark::State &state)
{
    for (auto _ : state) {
        list()->close();
        // Blanks the filter line, so a where left there by the keystroke benchmark can't narrow
        // this list.
        list()->setSqlLine(1, QStringLiteral(" "));
        list()->open();
        for (int r = 0; r < 40; ++r)
            benchmark::DoNotOptimize(list()->displayText(r, QStringLiteral("CINSI")));
    }
    list()->close();
}

// One page of 256 rows in code order, with no count, set against the dataset's open and its 40
// displayed rows.
void BM_RawPickerFirstScreen(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rawRead(rawList({}) + QStringLiteral(" ORDER BY STOK_KODU LIMIT 256")));
}

// Every 100th card is filled as "VİDA n", so 100,000 / 100 = 1,000 cards should match. The text is
// lower case while the names are upper case with a dotted İ, so the match rests on how pickerWhere
// compares letters.
const stock::PickerFilter kVida{{}, {}, {}, QStringLiteral("CINSI"), QStringLiteral("vida"), false};

void BM_PickerKeystrokeTo1000Cards(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        list()->close();
        list()->setSqlLine(1, stock::pickerWhere(kVida));
        list()->open();
        // Counted inside the timed loop, so each pass pays for the count as well as the first
        // screen.
        rows = list()->count();
        for (int r = 0; r < 40; ++r)
            benchmark::DoNotOptimize(list()->displayText(r, QStringLiteral("CINSI")));
    }
    state.counters["rows"] = rows;
    list()->close();
}

// Has no LIMIT, unlike the first screen above: all matching rows are read, which stands in for
// both the page and the count.
void BM_RawKeystrokeTo1000Cards(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rawRead(rawList(stock::pickerWhere(kVida)) + QStringLiteral(" ORDER BY STOK_KODU")));
}

void BM_CardSave(benchmark::State &state)
{
    static int n = 0;  // the library runs a benchmark several times
    for (auto _ : state) {
        // Counting on across runs keeps each code and name new; starting again would offer YENİ1
        // to a table that already holds it.
        ++n;
        stock::CardSave save{NEW__, stock::newCard(), {}};
        save.card.STOK_KODU = QStringLiteral("YENİ%1").arg(n);
        save.card.CINSI = QStringLiteral("YENİ KART %1").arg(n);
        save.card.BIRIMI = QStringLiteral("ADET");
        if (stock::saveCard(save, stock::newCard()) != stock::SaveOutcome::Saved) {
            state.SkipWithError("save failed");
            // SkipWithError doesn't leave the loop by itself, so the break has to follow it.
            break;
        }
    }
}

// The same unit by hand: the two counts, the counter and the row.
void BM_RawCardSave(benchmark::State &state)
{
    sqlite3 *h = handle();
    sqlite3_stmt *countCode = nullptr, *countName = nullptr, *counter = nullptr, *insert = nullptr;
    // The four statements are compiled once, outside the timed loop, and finalized after it. Each
    // pass therefore pays only for binding, stepping and resetting.
    sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM anastokgirisi WHERE STOK_KODU = ? AND REFID <> 0", -1, &countCode,
                       nullptr);
    sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM anastokgirisi WHERE CINSI = ? AND REFID <> 0", -1, &countName,
                       nullptr);
    sqlite3_prepare_v2(h, "UPDATE ref_anastokgirisi SET REC_ID = REC_ID + 1 RETURNING REC_ID", -1, &counter, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, GRUBU, ACIKLAMA1, ACIKLAMA2, AFIY1, "
                       "SFIY1, AFIY2, SFIY2, AFIY3, SFIY3, AF_KDV_DAHIL, SF_KDV_DAHIL, KRITIK, KDV, ISKONTO, RESADI, "
                       "OZELKOD1, OZELKOD2, RAFNO, GOZNO, KYTR, SINIFI, BIRIMI2, BIRIMI2_CARPAN, BIRIMI2_BOLEN) VALUES "
                       "(?, ?, ?, 'ADET', '', '', '', 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, '', '', '', '', '', "
                       "'2024-01-01', '', '', 0, 0)",
                       -1, &insert, nullptr);
    static int n = 0;
    for (auto _ : state) {
        ++n;
        const std::string code = "HAM" + std::to_string(n), name = "HAM KART " + std::to_string(n);
        for (sqlite3_stmt *st : {countCode, countName}) {
            // SQLite keeps a binding across a reset, while code and name die with the iteration,
            // so it is told to take its own copy.
            sqlite3_bind_text(st, 1, (st == countCode ? code : name).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        // Takes the write lock at once, so no other connection can add the same code between the
        // second count and the insert.
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(countCode, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(countCode);
        sqlite3_reset(countCode);
        sqlite3_step(counter);
        // The new id is read while the statement still stands on its returned row: a counter at
        // 100,000 gives 100,001.
        const int id = sqlite3_column_int(counter, 0);
        // Ends the RETURNING statement, which would otherwise still be an open write at the
        // COMMIT.
        sqlite3_reset(counter);
        sqlite3_bind_int(insert, 1, id);
        sqlite3_bind_text(insert, 2, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt *st : {countCode, countName, counter, insert})
        sqlite3_finalize(st);
}

void BM_BalanceStrip(benchmark::State &state)
{
    for (auto _ : state) {
        Money in, out, left;
        // Card 5000 holds about ten movements, as 1,000,000 are spread at random over 100,000
        // cards.
        benchmark::DoNotOptimize(GetStokGirisCikis(in, out, left, 5000, -1, -1, {}));
    }
}

void BM_RawBalanceStrip(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rawRead(QStringLiteral(
            "SELECT SUM(GIREN), SUM(CIKAN) FROM stokhareketi WHERE STOK_REFID = 5000")));
}

} // namespace

// Benchmarks run in the order registered. The saves leave their cards in the table, so the picker
// pairs come first and see only the filled company.
BENCHMARK(BM_PickerShowsEveryCard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawPickerFirstScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerKeystrokeTo1000Cards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawKeystrokeTo1000Cards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawCardSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceStrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBalanceStrip)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed.
    offscreenUnlessSet();
    QApplication app(argc, argv);
    // Declared after app so that it is destroyed first, and outside the lambda so that it outlives
    // the setup and serves the whole run. It is empty until the tables exist.
    std::optional<TDATA_TABLOLAR> module;
    return runOnBenchCompany(argc, argv, [&] {
        CompanyCode = QStringLiteral("01");
        Rights_yeni_stok_karti = ModuleRights{true, true, true, true, true};
        fill();
        registerStock();
        tables = &module.emplace();
    });
}
