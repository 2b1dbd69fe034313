// What the cash book pays over a book of 1,000,000 rows spread over ten
// years: opening a day (its rows in the grid's first page, the 21 sums, the
// carry-over of every earlier day, the results, the rate of the day),
// stepping to the next day, and posting or deleting a row with the refresh
// that follows (description list and totals). The day's reads are matched
// by the same statements through raw sqlite3 in the same run. Also timed
// once: the schema step that sums the existing book per day, and the old
// description list, a DISTINCT over the whole book; and the check of the
// kept sums at company open, with their rebuild.
#include "cash/active_rate.h"
#include "cash/cash.h"
#include "cash/cash_book.h"
#include "core/company_health.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/schema.h"
#include "platform/db/change_notice.h"
#include "platform/db/dataset.h"
#include "platform/db/ddl.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "bench_support.h"
#include "cash_book_fill.h"
#include "raw_sqlite.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <array>
#include <cstdio>

namespace {

// The cash book's share of a post or delete, without its labels: once the
// book is written, the description list and the day's totals read again.
QMetaObject::Connection followTheBook(db::Dataset &aciklama, const QDate &day)
{
    return QObject::connect(&db::changeNotifier(), &db::ChangeNotifier::committed,
                            [&aciklama, day](const db::Changes &c) {
                                if (!c.wrote(QStringLiteral("Kasam")))
                                    return;
                                aciklama.close();
                                aciklama.open();
                                benchmark::DoNotOptimize(cash_book::dayFigures(day, false));
                            });
}

// Days visited in a spread over the ten years, the later ones included.
QDate dayOf(int i) { return kFirstDay.addDays((i * 7919) % kDays); }

// What the window does to load a day: the rows of the grid's first screen,
// then the totals.
void openDay(db::Dataset &kasa, const QDate &day)
{
    kasa.close();
    kasa.setParam(QStringLiteral("TRH"), day.toString(Qt::ISODate));
    kasa.open();
    for (int r = 0; r < 40; ++r)
        benchmark::DoNotOptimize(kasa.displayText(r, QStringLiteral("GELIR_TL")));
    benchmark::DoNotOptimize(cash_book::dayFigures(day, false));
}

void BM_OpenDay(benchmark::State &state)
{
    TGlobalDataMod module;
    db::Dataset *kasa = module.ds(QStringLiteral("TKASA"));
    int i = 0;
    for (auto _ : state)
        openDay(*kasa, dayOf(++i));
}

void BM_NextDay(benchmark::State &state)
{
    TGlobalDataMod module;
    db::Dataset *kasa = module.ds(QStringLiteral("TKASA"));
    QDate day = kFirstDay.addDays(kDays - 400);
    for (auto _ : state) {
        day = day.addDays(1);
        openDay(*kasa, day);
    }
}

// The same statements stepped through the C library.
struct RawStatement {
    explicit RawStatement(const char *sql) { sqlite3_prepare_v2(handle(), sql, -1, &st, nullptr); }
    ~RawStatement() { sqlite3_finalize(st); }
    void run(const QDate &day)
    {
        const QByteArray iso = day.toString(Qt::ISODate).toUtf8();
        for (int p = 1; p <= sqlite3_bind_parameter_count(st); ++p)
            sqlite3_bind_text(st, p, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
        readRows(st);
        sqlite3_reset(st);
    }
    sqlite3_stmt *st = nullptr;
};

using RawDay = std::array<RawStatement *, 4>;

void rawDay(const RawDay &statements, const QDate &day)
{
    for (RawStatement *s : statements)
        s->run(day);
}

const RawDay &rawStatements()
{
    static RawStatement rate(
        "SELECT SN, KAYIT_TARIHI, DM, USD FROM Para_Kuru WHERE KAYIT_TARIHI BETWEEN date(?1, '-15 days') "
        "AND date(?1, '+15 days') ORDER BY abs(julianday(KAYIT_TARIHI) - julianday(?1)), KAYIT_TARIHI DESC, "
        "SN LIMIT 1");
    static RawStatement rows(
        "Select SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, GIDER_USD, ACIKLAMA, "
        "SIRA_NO, CRHID From Kasam Where TARIH = ?1 ORDER BY SN");
    static RawStatement sums(
        "SELECT COUNT(*), SUM(CAST(ROUND(GELIR_TL * 10000) AS INTEGER)), SUM(CAST(ROUND(GELUR_DM * 10000) "
        "AS INTEGER)), SUM(CAST(ROUND(GELIR_USD * 10000) AS INTEGER)), SUM(CAST(ROUND(GIDER_TL * 10000) AS "
        "INTEGER)), SUM(CAST(ROUND(GIDER_DM * 10000) AS INTEGER)), SUM(CAST(ROUND(GIDER_USD * 10000) AS "
        "INTEGER)) FROM Kasam WHERE TARIH = ?1");
    static RawStatement carry(
        "SELECT SUM(NET_TL), SUM(NET_EUR), SUM(NET_USD) FROM cash_day_totals WHERE DAY < ?1");
    static const RawDay all = {&rate, &rows, &sums, &carry};
    return all;
}

void BM_RawOpenDay(benchmark::State &state)
{
    const RawDay &statements = rawStatements();
    int i = 0;
    for (auto _ : state)
        rawDay(statements, dayOf(++i));
}

void BM_RawNextDay(benchmark::State &state)
{
    const RawDay &statements = rawStatements();
    QDate day = kFirstDay.addDays(kDays - 400);
    for (auto _ : state) {
        day = day.addDays(1);
        rawDay(statements, day);
    }
}

// The carry-over as the whole book's sum, without the per-day sums.
void BM_CarryOverOverTheBook(benchmark::State &state)
{
    RawStatement carry("SELECT SUM(CAST(ROUND((GELIR_TL - GIDER_TL) * 10000) AS INTEGER)), "
                       "SUM(CAST(ROUND((GELUR_DM - GIDER_DM) * 10000) AS INTEGER)), "
                       "SUM(CAST(ROUND((GELIR_USD - GIDER_USD) * 10000) AS INTEGER)) FROM Kasam WHERE TARIH < ?1");
    for (auto _ : state)
        carry.run(kFirstDay.addDays(kDays - 1));
}

// A new row typed and saved on a day of the last year, with what the data
// module does after it: the description list read again and the totals.
void BM_PostRow(benchmark::State &state)
{
    TGlobalDataMod module;
    db::Dataset *kasa = module.ds(QStringLiteral("TKASA"));
    db::Dataset *aciklama = module.ds(QStringLiteral("SQL_ACIKLAMA"));
    const QDate day = kFirstDay.addDays(kDays - 100);
    const QMetaObject::Connection following = followTheBook(*aciklama, day);
    aciklama->open();
    openDay(*kasa, day);
    int i = 0;
    for (auto _ : state) {
        kasa->append();
        kasa->setValue(QStringLiteral("TUR"), QStringLiteral("TÜR 3"));
        kasa->setValue(QStringLiteral("GELIR_TL"), 12.5);
        kasa->setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("yeni açıklama %1").arg(++i % 50));
        if (!kasa->post())
            qFatal("post refused");
    }
    QObject::disconnect(following);
}

// Deleting the first row of a day with its archive copy, then the day's
// rows, the description list and the totals read again.
void BM_DeleteRow(benchmark::State &state)
{
    TGlobalDataMod module;
    db::Dataset *kasa = module.ds(QStringLiteral("TKASA"));
    db::Dataset *aciklama = module.ds(QStringLiteral("SQL_ACIKLAMA"));
    const QDate day = kFirstDay.addDays(kDays - 200);
    aciklama->open();
    openDay(*kasa, day);
    for (auto _ : state) {
        const qint64 sn = kasa->value(0, QStringLiteral("SN")).toLongLong();
        if (!cash_book::deleteRow(sn, cash_book::LinkedMovement::None))
            qFatal("delete refused");
        kasa->refresh();
        aciklama->close();
        aciklama->open();
        benchmark::DoNotOptimize(cash_book::dayFigures(day, false));
    }
}

// The description list as it was read before: a DISTINCT over the book.
void BM_DescriptionListOverTheBook(benchmark::State &state)
{
    db::Dataset list;
    list.setSqlLines({QStringLiteral("SELECT DISTINCT ACIKLAMA AS ACIKLAMA FROM KASAM"), QStringLiteral("/*Order By*/")});
    list.setOrderBy(QStringLiteral("ORDER BY ") + db::turkishOrder(QStringLiteral("ACIKLAMA")));
    for (auto _ : state) {
        list.close();
        list.open();
    }
}

// The check at company open: the kept sums against one pass over the book.
void BM_KeptSumsCheckAtOpen(benchmark::State &state)
{
    for (auto _ : state)
        if (!company_health::CashTotalsMatch(db::connection()))
            qFatal("kept sums off");
}

// Their rebuild when the check finds them off.
void BM_KeptSumsRebuild(benchmark::State &state)
{
    for (auto _ : state)
        if (!company_health::RebuildCashTotals(db::connection()))
            qFatal("rebuild failed");
}

} // namespace

BENCHMARK(BM_OpenDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawOpenDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawNextDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarryOverOverTheBook)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PostRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteRow)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_DescriptionListOverTheBook)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KeptSumsCheckAtOpen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KeptSumsRebuild)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    return runOnBenchCompanyWithApp(argc, argv, [] {
        Rights_kasa = {true, true, true, true, true};
        registerCash();
        fillCashBook();
    });
}
