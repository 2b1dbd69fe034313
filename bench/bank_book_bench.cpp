// The bank book's day (its rows in the grid's first page and the day's
// totals in and out per currency) over a book of 100,000 rows and again
// after it has grown to 1,000,000, the visited days holding the same 274
// rows each: read through the date index, the day costs the same whatever
// the book's size. Matched by the same statements through raw sqlite3 in
// the same run.
#include "cash/bank_book.h"
#include "cash/cash.h"
#include "core/data_modules.h"
#include "core/schema.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "bench_support.h"
#include "cash_book_fill.h"
#include "raw_sqlite.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

constexpr int kPerDay = 274;
int g_bookRows = 0;

// Rows first..last, kPerDay a day from kFirstDay on.
void fillBank(int first, int last)
{
    exec(QStringLiteral(
             "WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
             "INSERT INTO banka (REC_ID, TARIH, FIS_NO, ISL_NO, BANKA, GIRIS, GTIP, CIKIS, CTIP, ACIKLAMA) "
             "SELECT i, date('%3', '+' || ((i - 1) / %4) || ' days'), 'F' || i, 'I' || i, 'BANKA ' || (i % 12), "
             "CASE WHEN i % 2 = 0 THEN (i * 37 % 100000) / 100.0 END, CASE WHEN i % 2 = 0 THEN 1 + i % 3 END, "
             "CASE WHEN i % 2 = 1 THEN (i * 53 % 80000) / 100.0 END, CASE WHEN i % 2 = 1 THEN 1 + i % 3 END, "
             "'açıklama ' || (i % 500) FROM n")
             .arg(first)
             .arg(last)
             .arg(kFirstDay.toString(Qt::ISODate))
             .arg(kPerDay));
    g_bookRows = last;
}

// Days of the first book's year, visited in a spread.
QDate dayOf(int i) { return kFirstDay.addDays((i * 97) % 365); }

void BM_BankDay(benchmark::State &state)
{
    TGlobalDataMod module;
    db::Dataset *tbanka = module.ds(QStringLiteral("tbanka"));
    int i = 0;
    for (auto _ : state) {
        const QDate day = dayOf(++i);
        if (!bank_book::loadDay(*tbanka, day))
            qFatal("loadDay failed");
        for (int r = 0; r < 40; ++r)
            benchmark::DoNotOptimize(tbanka->displayText(r, QStringLiteral("GIRIS")));
        benchmark::DoNotOptimize(bank_book::totals(day));
    }
    state.counters["book_rows"] = g_bookRows;
}

void BM_RawBankDay(benchmark::State &state)
{
    sqlite3_stmt *rows = nullptr, *sums = nullptr;
    sqlite3_prepare_v2(handle(), "select * from banka WHERE TARIH = ?1 ORDER BY REC_ID", -1, &rows, nullptr);
    QStringList parts;
    for (const auto &[amount, code] : {std::pair{"GIRIS", "GTIP"}, std::pair{"CIKIS", "CTIP"}})
        for (int c = 1; c <= 3; ++c)
            parts << QStringLiteral("SUM(CASE WHEN %1 = %2 THEN CAST(ROUND(%3 * 10000) AS BIGINT) END)")
                         .arg(QLatin1String(code))
                         .arg(c)
                         .arg(QLatin1String(amount));
    const QByteArray sql = ("SELECT " + parts.join(", ") + " FROM banka WHERE TARIH = ?1").toUtf8();
    sqlite3_prepare_v2(handle(), sql.constData(), -1, &sums, nullptr);
    int i = 0;
    for (auto _ : state) {
        const QByteArray iso = dayOf(++i).toString(Qt::ISODate).toUtf8();
        for (sqlite3_stmt *st : {rows, sums}) {
            sqlite3_bind_text(st, 1, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
            readRows(st);
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(rows);
    sqlite3_finalize(sums);
    state.counters["book_rows"] = g_bookRows;
}


} // namespace

BENCHMARK(BM_BankDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBankDay)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    offscreenUnlessSet();
    QApplication app(argc, argv);
    PrintingResponder responder;
    prompt::setResponder(&responder);
    QTemporaryDir dir;
    if (!openBenchCompany(dir))
        return 1;
    registerCash();
    createCompanyTables();
    runUpgradeSteps();
    benchmark::Initialize(&argc, argv);
    fillBank(1, 100'000);
    runBenchmarks();
    fillBank(100'001, 1'000'000);
    runBenchmarks();
    db::session().close();
    return 0;
}
