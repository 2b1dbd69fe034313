// "Gruplu Raporlama" by type within a range, as "Hesapla" runs it (the six
// amount columns summed per type, ten of the book's forty types chosen,
// written into the work table), over one month and one year of a cash book
// of 1,000,000 rows, and again once the book has shrunk to the three years
// around that year: the range is read through the date index, so the time
// follows the range, not the book. Matched by the same sums through raw
// sqlite3 and the date index in the same run; the earlier statement (the
// type condition inside it, which the planner answered through the type
// index over the whole book, the book having no planner statistics) runs
// once for comparison.
#include "cash/cash.h"
#include "cash/grouped_reports.h"
#include "cash/type_picker.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "bench_support.h"
#include "cash_book_fill.h"
#include "raw_sqlite.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

int g_bookRows = 0;

QStringList chosenTypes()
{
    QStringList types;
    for (int t = 1; t <= 10; ++t)
        types << QStringLiteral("TÜR %1").arg(t * 3);
    return types;
}

grouped_reports::Request request(const QDate &from, const QDate &to)
{
    grouped_reports::Request r;
    r.grouping = grouped_reports::Grouping::TypeInRange;
    r.from = from;
    r.to = to;
    r.types = chosenTypes();
    r.typeCondition = type_picker::condition(r.types);
    r.columns = {true, true, true, true, true, true};
    return r;
}

QString sums()
{
    QStringList out;
    for (const char *c : {"GELIR_TL", "GELUR_DM", "GELIR_USD", "GIDER_TL", "GIDER_DM", "GIDER_USD"})
        out << QStringLiteral("SUM(CAST(ROUND(%1 * 10000) AS INTEGER)) / 10000.0").arg(QLatin1String(c));
    return out.join(", ");
}

const QDate kYearStart(2019, 1, 1), kYearEnd(2019, 12, 31), kMonthEnd(2019, 1, 31);

void grouped(benchmark::State &state, const QDate &to)
{
    for (auto _ : state) {
        grouped_reports::Request r = request(kYearStart, to);
        if (!grouped_reports::run(r))
            qFatal("grouped report failed");
    }
    state.counters["book_rows"] = g_bookRows;
}

void raw(benchmark::State &state, const QDate &to, const char *from)
{
    const QByteArray sql = QStringLiteral("SELECT TUR, %1 FROM %2 WHERE TARIH >= ?1 AND TARIH <= ?2 AND (%3) GROUP BY "
                                          "TUR ORDER BY TUR")
                               .arg(sums(), QLatin1String(from), type_picker::condition(chosenTypes()))
                               .toUtf8();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(handle(), sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(handle()));
    const QByteArray start = kYearStart.toString(Qt::ISODate).toUtf8(), end = to.toString(Qt::ISODate).toUtf8();
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, start.constData(), int(start.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 2, end.constData(), int(end.size()), SQLITE_STATIC);
        readRows(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    state.counters["book_rows"] = g_bookRows;
}

void BM_GroupedTypesMonth(benchmark::State &state) { grouped(state, kMonthEnd); }
void BM_GroupedTypesYear(benchmark::State &state) { grouped(state, kYearEnd); }
void BM_RawDateIndexMonth(benchmark::State &state) { raw(state, kMonthEnd, "Kasam INDEXED BY Kasam_IX_TARIH"); }
void BM_RawDateIndexYear(benchmark::State &state) { raw(state, kYearEnd, "Kasam INDEXED BY Kasam_IX_TARIH"); }
void BM_EarlierStatementYear(benchmark::State &state) { raw(state, kYearEnd, "Kasam"); }


} // namespace

BENCHMARK(BM_GroupedTypesMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDateIndexMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupedTypesYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDateIndexYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EarlierStatementYear)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    fillCashBook();
    g_bookRows = kRows;
    benchmark::Initialize(&argc, argv);
    runBenchmarks();
    exec(QStringLiteral("DELETE FROM Kasam WHERE TARIH < '2018-01-01' OR TARIH > '2020-12-31'"));
    g_bookRows = int(db::count(QStringLiteral("SELECT COUNT(*) FROM Kasam"), {}, QStringLiteral("bench")).value_or(0));
    runBenchmarks();
    db::session().close();
    return 0;
}
