// The stock browser's list-wide work over a company of 100,000 cards and
// 1,000,000 movements, each against raw sqlite3 doing the same statements in
// the same run: the browser's list over every card opened and taken to its
// last card, without and with the balance column (its grouped sum inside the
// list's statement), and read row by row to the end; the
// balance and value reports filling bakiyerporu for a tenth of the cards
// and for every card, with the peak resident memory of each, every
// card priced in one unit, and 10,000 sheet rows staged and made into cards
// with an opening movement and a barcode each.
#include "core/globals.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "stock/bulk_pricing.h"
#include "stock/stock.h"
#include "stock/stock_browser.h"
#include "stock/stock_import.h"
#include "stock/stock_reports.h"
#include "bench_support.h"
#include "raw_sqlite.h"
#include "stock_fill.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cmath>
#include <string>

namespace {

constexpr int kImportRows = 10'000;
const QString kList = QStringLiteral("SELECT * FROM AnaStokgirisi ORDER BY REFID ASC");
const QString kListWithBalance =
    QStringLiteral("SELECT AnaStokgirisi.*, (SELECT SUM(GIREN - CIKAN) FROM stokhareketi "
                   "WHERE stokhareketi.STOK_REFID = AnaStokgirisi.REFID) AS BKY FROM AnaStokgirisi ORDER BY REFID ASC");

db::Dataset &browserList()
{
    return *DATA_TABLOLAR->ds(QStringLiteral("KAYIT_SORGULA"));
}

// The main window's switch of the balance column (range 1: on).
db::Dataset &switchedList(const benchmark::State &state)
{
    db::Dataset &list = browserList();
    const bool balance = state.range(0) == 1;
    list.setAutoCalcFields(balance);
    list.setFieldVisible(QStringLiteral("BAKIYE"), balance);
    return list;
}

QString shownField(const benchmark::State &state)
{
    return state.range(0) == 1 ? QStringLiteral("BAKIYE") : QStringLiteral("CINSI");
}

// The grid's screen of 40 rows from row top, as it reads them.
void readScreen(db::Dataset &list, int top, const QString &field)
{
    for (int row = top; row < qMin(top + 40, list.rowCount()); ++row)
        benchmark::DoNotOptimize(list.value(row, field));
}

// The browser opened over every card: its first screen, then (range 1 of
// the second argument) the last card, as Ctrl+End takes the grid there.
void BM_BrowserOpens(benchmark::State &state)
{
    db::Dataset &list = switchedList(state);
    const QString field = shownField(state);
    const bool toTheEnd = state.range(1) == 1;
    for (auto _ : state) {
        list.close();
        if (!list.open()) {
            state.SkipWithError("open failed");
            break;
        }
        readScreen(list, 0, field);
        if (toTheEnd) {
            list.last();
            readScreen(list, list.rowCount() - 40, field);
        }
    }
    if (toTheEnd && list.count() != kCards)
        state.SkipWithError("cards missing");
    list.close();
}

// The same statements by raw sqlite3: the first page and the count up to
// four pages; then the whole count and the last page.
void BM_RawBrowserOpens(benchmark::State &state)
{
    const QString sql = state.range(0) == 1 ? kListWithBalance : kList;
    const QString unordered = sql.left(sql.indexOf(QStringLiteral(" ORDER BY")));
    const bool toTheEnd = state.range(1) == 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawRead(sql + QStringLiteral(" LIMIT 256 OFFSET 0")));
        benchmark::DoNotOptimize(
            rawRead(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM (%1) LIMIT 1025)").arg(unordered)));
        if (toTheEnd) {
            benchmark::DoNotOptimize(rawRead(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(unordered)));
            benchmark::DoNotOptimize(
                rawRead(sql + QStringLiteral(" LIMIT 256 OFFSET %1").arg(kCards / 256 * 256)));
        }
    }
}

// Every card read row by row through the grid's pages (at most four held,
// each read by its offset), against one pass of the statement.
void BM_BrowserReadsEveryCard(benchmark::State &state)
{
    db::Dataset &list = switchedList(state);
    const QString field = shownField(state);
    for (auto _ : state) {
        list.close();
        if (!list.open()) {
            state.SkipWithError("open failed");
            break;
        }
        const int n = list.count();
        for (int row = 0; row < n; ++row)
            benchmark::DoNotOptimize(list.value(row, field));
    }
    list.close();
}

void BM_RawBrowserReadsEveryCard(benchmark::State &state)
{
    const QString sql = state.range(0) == 1 ? kListWithBalance : kList;
    for (auto _ : state)
        benchmark::DoNotOptimize(rawRead(sql));
}

stock_browser::Listing everyCard()
{
    return {QString(), stock_browser::naturalOrder()};
}

// The first cards cards of the list (the second argument: 10,000 or all of them).
stock_browser::Listing firstCards(qint64 cards)
{
    return {QStringLiteral("Where REFID <= %1").arg(cards), stock_browser::naturalOrder()};
}

// "Stok Bakiye Listesi" (0) and "Stok Değer Raporu" (1) in TL over every
// warehouse, zeros kept, at the purchase price, for the first 10,000 cards
// or all of them, with the peak resident memory: flat in the number of
// cards, each card's row written as it is worked out (run each alone for
// its memory figure, as the process keeps what an earlier one took).
void BM_ReportFill(benchmark::State &state)
{
    const stock_reports::Kind kind = state.range(0) == 0 ? stock_reports::Kind::Balance : stock_reports::Kind::Value;
    const int cards = int(state.range(1));
    stock_reports::Options o;
    o.zeros = true;
    o.currency = 1;
    int rows = 0;
    PeakMemory peak(state);
    for (auto _ : state)
        if (!stock_reports::fill(kind, o, firstCards(cards), &rows) || rows != cards) {
            state.SkipWithError("fill failed");
            break;
        }
    state.counters["rows"] = rows;
}

// The same by hand: the work table emptied and filled by one statement,
// the grouped sums joined to the same cards, in one unit.
void BM_RawReportFill(benchmark::State &state)
{
    const bool amounts = state.range(0) == 1;
    const auto sum = [](const char *column, const char *side) {
        return QStringLiteral("SUM(CASE WHEN %1 <> 0 THEN CAST(ROUND(%2 * 10000) AS BIGINT) END)")
            .arg(QLatin1String(side), QLatin1String(column));
    };
    // Half to even of amount × 10000 / quantity, both in ten-thousandths.
    const auto average = [](const QString &a, const QString &q) {
        return QStringLiteral("CASE WHEN %2 = 0 THEN 0.0 ELSE (CASE WHEN (%1 < 0) <> (%2 < 0) THEN -1 ELSE 1 END) * "
                              "((abs(%1 * 10000) / abs(%2)) + CASE WHEN 2 * (abs(%1 * 10000) % abs(%2)) > abs(%2) "
                              "OR (2 * (abs(%1 * 10000) % abs(%2)) = abs(%2) AND (abs(%1 * 10000) / abs(%2)) % 2 = 1) "
                              "THEN 1 ELSE 0 END) / 10000.0 END")
            .arg(a, q);
    };
    const QString in = QStringLiteral("COALESCE(g.GI, 0)"), out = QStringLiteral("COALESCE(g.CI, 0)");
    const QString inAmount = amounts ? QStringLiteral("COALESCE(g.GT, 0)") : QStringLiteral("0");
    const QString outAmount = amounts ? QStringLiteral("COALESCE(g.CT, 0)") : QStringLiteral("0");
    const QString sums = QStringLiteral("SELECT STOK_REFID, ") + sum("GIREN", "GIREN") + QStringLiteral(" AS GI, ")
                         + sum("CIKAN", "CIKAN") + QStringLiteral(" AS CI")
                         + (amounts ? QStringLiteral(", ") + sum("TUTAR", "GIREN") + QStringLiteral(" AS GT, ")
                                          + sum("TUTAR", "CIKAN") + QStringLiteral(" AS CT")
                                    : QString())
                         + QStringLiteral(" FROM stokhareketi WHERE (PTID = 1) GROUP BY STOK_REFID");
    const QString fill =
        QStringLiteral("INSERT INTO work.bakiyerporu (STOKKODU, STOKADI, GIREN, CIKAN, BAKIYE, FIYAT, GTOPLAM, CTOPLAM, "
                       "GI_ORT_FIY, CI_ORT_FIY, KIRITIK, BIRIMI, ACIKLAMA1, AFIYATI, SFIYATI, DEPO, PT) "
                       "SELECT a.STOK_KODU, a.CINSI, %1 / 10000.0, %2 / 10000.0, (%1 - %2) / 10000.0, %3, "
                       "%4 / 10000.0, %5 / 10000.0, %6, %7, COALESCE(a.KRITIK, 0), a.BIRIMI, a.ACIKLAMA1, "
                       "COALESCE(a.AFIY1, 0), COALESCE(a.SFIY1, 0), '', 'TL' FROM AnaStokgirisi a LEFT JOIN (")
            .arg(in, out, amounts ? QStringLiteral("COALESCE(a.AFIY1, 0)") : QStringLiteral("0.0"), inAmount,
                 outAmount, amounts ? average(inAmount, in) : QStringLiteral("0.0"),
                 amounts ? average(outAmount, out) : QStringLiteral("0.0"))
        + sums + QStringLiteral(") g ON g.STOK_REFID = a.REFID WHERE REFID <= %1 ORDER BY REFID ASC").arg(state.range(1));
    sqlite3 *h = handle();
    PeakMemory peak(state);
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "DELETE FROM work.bakiyerporu", nullptr, nullptr, nullptr);
        if (sqlite3_exec(h, fill.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(h));
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            break;
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
}

// Every card's second sale price from its first purchase price plus 12.5 %.
bulk_pricing::Choice pricing()
{
    bulk_pricing::Choice c;
    c.target = 4;
    c.base = 0;
    c.operation = bulk_pricing::Operation::AddPercent;
    c.value = Money::fromDouble(12.5);
    return c;
}

void BM_PriceEveryCard(benchmark::State &state)
{
    for (auto _ : state) {
        const bulk_pricing::Result r = bulk_pricing::apply(pricing(), everyCard());
        if (!r.ok || r.changed != kCards) {
            state.SkipWithError("pricing failed");
            break;
        }
    }
}

// The same by hand: the listed cards' base prices read, then one update a
// card in one unit.
void BM_RawPriceEveryCard(benchmark::State &state)
{
    sqlite3 *h = handle();
    sqlite3_stmt *read = nullptr, *update = nullptr;
    sqlite3_prepare_v2(h, "SELECT REFID, AFIY1 FROM AnaStokgirisi ORDER BY REFID ASC", -1, &read, nullptr);
    sqlite3_prepare_v2(h, "UPDATE anastokgirisi SET SFIY2 = ? WHERE REFID = ?", -1, &update, nullptr);
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        std::vector<std::pair<int, double>> cards;
        while (sqlite3_step(read) == SQLITE_ROW)
            cards.emplace_back(sqlite3_column_int(read, 0), sqlite3_column_double(read, 1));
        sqlite3_reset(read);
        for (const auto &[refid, price] : cards) {
            sqlite3_bind_double(update, 1, std::round(price * 1.125 * 10000) / 10000);
            sqlite3_bind_int(update, 2, refid);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt *st : {read, update})
        sqlite3_finalize(st);
}

QList<stock_import::Row> sheetRows()
{
    QList<stock_import::Row> rows;
    for (int i = 1; i <= kImportRows; ++i)
        rows.append({QStringLiteral("N%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("868%1").arg(i),
                     QStringLiteral("YENİ ÜRÜN %1").arg(i), QStringLiteral("ADET"), QStringLiteral("GENEL"),
                     Money::fromDouble(7.5), QStringLiteral("E"), Money::fromDouble(9.9), QStringLiteral("E"),
                     Money::fromWhole(18), Money::fromWhole(10)});
    return rows;
}

// Takes the imported cards, their movements and barcodes out again.
void forgetImport()
{
    QSqlQuery q(db::connection());
    q.exec(QStringLiteral("DELETE FROM anastokgirisi_bar WHERE REFID > %1").arg(kCards));
    q.exec(QStringLiteral("DELETE FROM stokhareketi WHERE STOK_REFID > %1").arg(kCards));
    q.exec(QStringLiteral("DELETE FROM anastokgirisi WHERE REFID > %1").arg(kCards));
    q.exec(QStringLiteral("UPDATE ref_anastokgirisi SET REC_ID = %1").arg(kCards));
    stock_import::clearStaging();
}

void BM_Import10000Rows(benchmark::State &state)
{
    const QList<stock_import::Row> rows = sheetRows();
    for (auto _ : state) {
        state.PauseTiming();
        forgetImport();
        state.ResumeTiming();
        if (!stock_import::stage(rows) || stock_import::transfer().added != kImportRows) {
            state.SkipWithError("import failed");
            break;
        }
    }
}

// The same by hand: the rows staged in one unit; then in one unit, per row
// its code counted, behind a save point the card's id, the unit and group
// looked up, the card, the movement's id and row, behind another the
// barcode counted and written; the statuses written back in one unit.
void BM_RawImport10000Rows(benchmark::State &state)
{
    const QList<stock_import::Row> rows = sheetRows();
    sqlite3 *h = handle();
    sqlite3_stmt *stage = nullptr, *staged = nullptr, *code = nullptr, *cardId = nullptr, *unit = nullptr,
                 *card = nullptr, *moveId = nullptr, *move = nullptr, *barcode = nullptr, *bar = nullptr,
                 *status = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO work.StokTMP (STOK_KODU, BARKODNO, CINSI, BIRIMI, GRUBU, AFIY, AF_KDV_DAHIL, "
                          "SFIY, SF_KDV_DAHIL, KDVOR, MIKTAR, DRM) VALUES (?, ?, ?, 'ADET', 'GENEL', 7.5, 'E', 9.9, "
                          "'E', 18, 10, '')", -1, &stage, nullptr);
    sqlite3_prepare_v2(h, "SELECT REC_ID, STOK_KODU, BARKODNO, CINSI, BIRIMI, GRUBU, AFIY, AF_KDV_DAHIL, SFIY, "
                          "SF_KDV_DAHIL, KDVOR, MIKTAR, DRM FROM work.StokTMP ORDER BY REC_ID", -1, &staged, nullptr);
    sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM anastokgirisi WHERE STOK_KODU = ?", -1, &code, nullptr);
    sqlite3_prepare_v2(h, "UPDATE ref_anastokgirisi SET REC_ID = REC_ID + 1 RETURNING REC_ID", -1, &cardId, nullptr);
    sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM birimler WHERE GRUPADI = ?", -1, &unit, nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, GRUBU, AFIY1, SFIY1, "
                          "AF_KDV_DAHIL, SF_KDV_DAHIL, KDV, KYTR) VALUES (?, ?, ?, 'ADET', 'GENEL', 7.5, 9.9, 1, 1, "
                          "18, '2026-07-01')", -1, &card, nullptr);
    sqlite3_prepare_v2(h, "UPDATE ref_stokhareketi SET REC_ID = REC_ID + 1 RETURNING REC_ID", -1, &moveId, nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, ISLEMYAPILAN, GIREN, CIKAN, BIRIMI, "
                          "KDV, MODUL, MODUL_ID, PTID, DEPO_ID) VALUES (?, ?, '2026-07-01', 'DEVİR KAYDI', 10, 0, "
                          "'ADET', 18, 'STOK', -1, 1, 1)", -1, &move, nullptr);
    sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM anastokgirisi_bar WHERE BARKODNO = ?", -1, &barcode, nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO anastokgirisi_bar (REFID, BARKODNO, Aciklama) VALUES (?, ?, '')", -1, &bar,
                       nullptr);
    sqlite3_prepare_v2(h, "UPDATE work.StokTMP SET STOK_KODU = ?, DRM = 'Eklendi...' WHERE REC_ID = ?", -1, &status,
                       nullptr);
    const auto one = [](sqlite3_stmt *st) {
        sqlite3_step(st);
        const qint64 v = sqlite3_column_int64(st, 0);
        sqlite3_reset(st);
        return v;
    };
    for (auto _ : state) {
        state.PauseTiming();
        forgetImport();
        state.ResumeTiming();
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const stock_import::Row &r : rows) {
            const std::string c = r.code.toStdString(), b = r.barcodes.toStdString(), n = r.name.toStdString();
            sqlite3_bind_text(stage, 1, c.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stage, 2, b.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stage, 3, n.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(stage);
            sqlite3_reset(stage);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        std::vector<std::pair<qint64, std::string>> done;
        sqlite3_exec(h, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        while (sqlite3_step(staged) == SQLITE_ROW) {
            const qint64 key = sqlite3_column_int64(staged, 0);
            const std::string c = reinterpret_cast<const char *>(sqlite3_column_text(staged, 1));
            const std::string b = reinterpret_cast<const char *>(sqlite3_column_text(staged, 2));
            const std::string n = reinterpret_cast<const char *>(sqlite3_column_text(staged, 3));
            sqlite3_bind_text(code, 1, c.c_str(), -1, SQLITE_TRANSIENT);
            if (one(code) > 0)
                continue;
            sqlite3_exec(h, "SAVEPOINT step_point", nullptr, nullptr, nullptr);
            const qint64 id = one(cardId);
            for (const char *name : {"ADET", "GENEL"}) {
                sqlite3_bind_text(unit, 1, name, -1, SQLITE_STATIC);
                one(unit);
            }
            sqlite3_bind_int64(card, 1, id);
            sqlite3_bind_text(card, 2, c.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(card, 3, n.c_str(), -1, SQLITE_TRANSIENT);
            one(card);
            sqlite3_bind_int64(move, 1, one(moveId));
            sqlite3_bind_int64(move, 2, id);
            one(move);
            sqlite3_exec(h, "RELEASE step_point", nullptr, nullptr, nullptr);
            sqlite3_exec(h, "SAVEPOINT step_point", nullptr, nullptr, nullptr);
            sqlite3_bind_text(barcode, 1, b.c_str(), -1, SQLITE_TRANSIENT);
            one(barcode);
            sqlite3_bind_int64(bar, 1, id);
            sqlite3_bind_text(bar, 2, b.c_str(), -1, SQLITE_TRANSIENT);
            one(bar);
            sqlite3_exec(h, "RELEASE step_point", nullptr, nullptr, nullptr);
            done.emplace_back(key, c);
        }
        sqlite3_reset(staged);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "PRAGMA temp_store = DEFAULT", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const auto &[key, c] : done) {
            sqlite3_bind_text(status, 1, c.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(status, 2, key);
            one(status);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        if (done.size() != size_t(kImportRows)) {
            state.SkipWithError("import failed");
            break;
        }
    }
    for (sqlite3_stmt *st : {stage, staged, code, cardId, unit, card, moveId, move, barcode, bar, status})
        sqlite3_finalize(st);
}

} // namespace

BENCHMARK(BM_BrowserOpens)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBrowserOpens)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserReadsEveryCard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawBrowserReadsEveryCard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportFill)->ArgsProduct({{0, 1}, {10'000, kCards}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReportFill)->ArgsProduct({{0, 1}, {10'000, kCards}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PriceEveryCard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawPriceEveryCard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import10000Rows)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawImport10000Rows)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runOnBenchCompany(argc, argv, [] {
        CompanyCode = QStringLiteral("01");
        Rights_yeni_stok_karti = ModuleRights{true, true, true, true, true};
        Clock::set(QDateTime(QDate(2026, 7, 1), QTime(9, 0)));
        fill();
        for (const char *table : {"bakiyerporu", "StokTMP"})
            schema::RecreateWorkTable(QLatin1String(table), db::connection());
        registerStock();
        DATA_TABLOLAR = new TDATA_TABLOLAR;
    });
}
