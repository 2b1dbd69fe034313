// What the stock movement browser and the critical-level list pay over a
// company of 100,000 cards and 1,000,000 movements spread over a year,
// each against raw sqlite3 running the same statements in the same run:
// the browser's first screen with every movement, its count and its
// receipt and issue totals; the same for one month (about 80,000 rows);
// the critical-level list of every card (its first screen).
#include "core/data_modules.h"
#include "core/schema.h"
#include "platform/db/dataset.h"
#include "stock/critical_list.h"
#include "stock/movement_browser.h"
#include "stock/stock.h"
#include "bench_support.h"
#include "raw_sqlite.h"
#include "stock_fill.h"

#include <benchmark/benchmark.h>


namespace {

TDATA_TABLOLAR *tables = nullptr;  // kept for the run

movement_browser::Filter month()
{
    return {.dated = true, .start = QDate(2024, 3, 1), .end = QDate(2024, 3, 31)};
}

// The list opened with its first page, counted and summed as the window does.
void showList(const movement_browser::Filter &filter, benchmark::State &state)
{
    db::Dataset &list = *tables->ds(QStringLiteral("HAREKET_SORGU"));
    list.close();
    list.setSqlLine(8, movement_browser::whereLine(filter));
    if (!list.open()) {
        state.SkipWithError("open failed");
        return;
    }
    benchmark::DoNotOptimize(list.value(0, QStringLiteral("CINSI")));
    const std::optional<movement_browser::Totals> t = movement_browser::totalsRead(list, -1)();
    if (!t)
        state.SkipWithError("totals failed");
    benchmark::DoNotOptimize(t);
}

// The same statements by hand: the first page, then the count and both sums in one pass.
void rawList(const QString &where)
{
    const QString from = QStringLiteral(
        " FROM Anastokgirisi INNER JOIN Stokhareketi ON (Stokhareketi.STOK_REFID = Anastokgirisi.REFID) "
        "INNER JOIN Pt ON (Stokhareketi.PTID = Pt.PTID) INNER JOIN Depolar ON (Stokhareketi.DEPO_ID = Depolar.GRP_ID) ");
    rawRead(QStringLiteral("SELECT Anastokgirisi.REFID, Anastokgirisi.STOK_KODU, Anastokgirisi.CINSI, "
                           "Anastokgirisi.GRUBU, Stokhareketi.*, Pt.PTVAL, Depolar.GRUPADI") +
            from + where + QStringLiteral(" ORDER BY Stokhareketi.TARIHI, Stokhareketi.REFID LIMIT 256"));
    rawRead(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN stokhareketi.GIREN <> 0 THEN stokhareketi.TUTAR END), "
                           "SUM(CASE WHEN stokhareketi.CIKAN <> 0 THEN stokhareketi.TUTAR END)") +
            from + where);
}

void BM_BrowserEveryMovement(benchmark::State &state)
{
    for (auto _ : state)
        showList({}, state);
}

void BM_RawEveryMovement(benchmark::State &state)
{
    for (auto _ : state)
        rawList(QStringLiteral(" "));
}

void BM_BrowserOneMonth(benchmark::State &state)
{
    for (auto _ : state)
        showList(month(), state);
}

void BM_RawOneMonth(benchmark::State &state)
{
    const QString where = movement_browser::whereLine(month());
    for (auto _ : state)
        rawList(where);
}

void BM_CriticalList(benchmark::State &state)
{
    db::Dataset &list = *tables->ds(QStringLiteral("KTIKLISTE"));
    for (auto _ : state) {
        critical_list::applyChoice(list, {});
        if (!list.open()) {
            state.SkipWithError("open failed");
            break;
        }
        // The first screen: the grid counts the list only when it is scrolled.
        benchmark::DoNotOptimize(list.value(0, QStringLiteral("STOK_KODU")));
    }
}

void BM_RawCriticalList(benchmark::State &state)
{
    db::Dataset &list = *tables->ds(QStringLiteral("KTIKLISTE"));
    critical_list::applyChoice(list, {});
    const QString sql = list.statement();
    for (auto _ : state)
        benchmark::DoNotOptimize(rawRead(sql));
}

BENCHMARK(BM_BrowserEveryMovement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawEveryMovement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserOneMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawOneMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CriticalList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawCriticalList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runOnBenchCompanyWithApp(argc, argv, [] {
        fill();
        // A year of days and an amount on every movement.
        QSqlQuery q(db::connection());
        q.exec(QStringLiteral("UPDATE stokhareketi SET TARIHI = date('2024-01-01', '+' || (REFID % 366) || ' days'), "
                              "TUTAR = (GIREN + CIKAN) * 10"));
        q.exec(QStringLiteral("UPDATE anastokgirisi SET KRITIK = 10"));
        // The upgrade steps' indexes, as every opened company has them.
        schema::UpgradeCompany(db::connection());
        registerStock();
        tables = new TDATA_TABLOLAR;
    });
}
