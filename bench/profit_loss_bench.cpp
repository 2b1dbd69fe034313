// The profit and loss over one year of a cash book of 1,000,000 rows (about
// 100,000 rows in the year), as "Hesapla" runs it: today's rate row, then
// the one statement of 18 sums. Matched by the same statement stepped
// through raw sqlite3 on the same read-only connection in the same run.
#include "cash/cash.h"
#include "cash/cash_summaries.h"
#include "core/globals.h"
#include "platform/datetime.h"
#include "platform/db/session.h"
#include "bench_support.h"
#include "cash_book_fill.h"
#include "raw_sqlite.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

const cash_summaries::ProfitLossRequest kYear{cash_summaries::DateRange{QDate(2019, 1, 1), QDate(2019, 12, 31)}, {}};

void BM_ProfitLossYear(benchmark::State &state)
{
    for (auto _ : state)
        if (!cash_summaries::profitLoss(kYear))
            qFatal("profit and loss failed");
}

void BM_RawProfitLossYear(benchmark::State &state)
{
    sqlite3 *h = handle(db::readOnlyConnection());
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = cash_summaries::profitLossStatement(kYear).toUtf8();
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(h));
    const auto rate = rates::rowForDay(Clock::today());
    const QByteArray start = kYear.range->start.toString(Qt::ISODate).toUtf8();
    const QByteArray end = kYear.range->end.toString(Qt::ISODate).toUtf8();
    for (auto _ : state) {
        sqlite3_bind_double(st, sqlite3_bind_parameter_index(st, ":KUR_DM"), rate->DM.toDouble());
        sqlite3_bind_double(st, sqlite3_bind_parameter_index(st, ":KUR_USD"), rate->USD.toDouble());
        sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, ":BASL_T"), start.constData(), int(start.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, ":BITS_T"), end.constData(), int(end.size()),
                          SQLITE_STATIC);
        readRows(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

} // namespace

BENCHMARK(BM_ProfitLossYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawProfitLossYear)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runOnBenchCompanyWithApp(argc, argv, [] {
        registerCash();
        fillCashBook();
        Clock::set(QDateTime(QDate(2019, 12, 31), QTime(12, 0)));
    });
}
