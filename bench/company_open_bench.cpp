// The first company open of a day on a large company (a 1,000,000-row cash
// book and 3,000,000 account movements): what the window thread pays (the
// company opened, its schema version read, the day's check handed to its
// background read) against the same open through raw sqlite3; and the
// day's check itself (the quick check and the kept cash sums), which runs
// beside the window, against the same statements through raw sqlite3.
#include "core/company_health.h"
#include "core/globals.h"
#include "core/schema.h"
#include "platform/db/background_read.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/inifile.h"
#include "bench_support.h"
#include "cash_book_fill.h"
#include "raw_sqlite.h"

#include <QFileInfo>
#include <QEventLoop>
#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

constexpr int kMovements = 3'000'000;

QString iniPath() { return AppDir + QStringLiteral("Ayarlar.ini"); }

void fillMovements()
{
    db::Transaction t;
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, EVRAK_NO, HAREKET_CINSI, HAREKET_TURU, "
                        "ACIKLAMA, TUTAR, PTID) SELECT i, 1 + i % 1000, date('2020-01-01', '+' || (i % 2000) || "
                        "' days'), 'E' || i, 2, 1 + i % 2, 'Açık hesap hareketi ' || (i % 997), (i * 37 % 1000000) "
                        "/ 100.0, 1 + i % 3 FROM n")
             .arg(kMovements));
    t.commit();
}

// Hands the day's check to its background read; sound is set when it answers.
void startCheck(db::BackgroundRead &check, bool &sound, bool upgraded = false)
{
    check.start(company_health::DayCheckRead(iniPath(), CompanyCode, upgraded),
                [&sound](const company_health::DayCheck &found) { sound = !found.quick.damaged && !found.sumsOff; });
}

// Runs the event loop until the read has answered, as the window does.
void waitFor(db::BackgroundRead &check)
{
    QEventLoop loop;
    QObject::connect(&check, &db::BackgroundRead::delivered, &loop, &QEventLoop::quit);
    loop.exec();
}

void reportSize(benchmark::State &state)
{
    state.counters["company_MB"] = double(QFileInfo(db::session().companyDbPath()).size()) / (1024 * 1024);
}

// The window thread's share of the open: the company opened, its version
// read and the day's check started beside it. The check is made due before
// each open and waited for outside the timing.
void BM_OpenWindowThread(benchmark::State &state)
{
    const QString dir = CompanyDir();
    db::session().closeCompany();
    for (auto _ : state) {
        state.PauseTiming();
        IniFile(iniPath()).writeString(QStringLiteral("QuickCheck"), CompanyCode, {});
        state.ResumeTiming();
        if (!db::session().openCompany(dir))
            qFatal("open failed");
        benchmark::DoNotOptimize(schema::SchemaVersion(db::connection()));
        db::BackgroundRead check;
        bool sound = false;
        startCheck(check, sound);
        state.PauseTiming();
        waitFor(check);
        if (!sound)
            qFatal("day's check failed");
        db::session().closeCompany();
        state.ResumeTiming();
    }
    db::session().openCompany(dir);
    reportSize(state);
}

// The same open through raw sqlite3: a connection and the version read.
void BM_RawOpen(benchmark::State &state)
{
    const QByteArray path = db::session().companyDbPath().toUtf8();
    for (auto _ : state) {
        sqlite3 *h = nullptr;
        if (sqlite3_open_v2(path.constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            qFatal("raw open failed");
        sqlite3_stmt *st = rawPrepare(h, "PRAGMA user_version");
        benchmark::DoNotOptimize(readRows(st));
        sqlite3_finalize(st);
        sqlite3_close(h);
    }
}

// The day's check as it runs beside the window, on a reader of its own.
void BM_DayCheckBeside(benchmark::State &state)
{
    for (auto _ : state) {
        db::BackgroundRead check;
        bool sound = false;
        startCheck(check, sound, true);
        waitFor(check);
        if (!sound)
            qFatal("day's check failed");
    }
    reportSize(state);
}

// The same check through raw sqlite3: the quick check, the kept sums and
// the book's pass.
void BM_RawDayCheck(benchmark::State &state)
{
    const QByteArray path = db::session().companyDbPath().toUtf8();
    const char *statements[] = {
        "PRAGMA main.quick_check(20)",
        "SELECT COALESCE(SUM(NET_TL), 0), COALESCE(SUM(NET_EUR), 0), COALESCE(SUM(NET_USD), 0), "
        "(SELECT COALESCE(SUM(ROW_COUNT), 0) FROM cash_descriptions) FROM cash_day_totals",
        "SELECT SUM(CASE WHEN TARIH IS NOT NULL THEN CAST(ROUND(COALESCE(GELIR_TL, 0) * 10000) AS BIGINT) - "
        "CAST(ROUND(COALESCE(GIDER_TL, 0) * 10000) AS BIGINT) END), SUM(CASE WHEN TARIH IS NOT NULL THEN "
        "CAST(ROUND(COALESCE(GELUR_DM, 0) * 10000) AS BIGINT) - CAST(ROUND(COALESCE(GIDER_DM, 0) * 10000) AS "
        "BIGINT) END), SUM(CASE WHEN TARIH IS NOT NULL THEN CAST(ROUND(COALESCE(GELIR_USD, 0) * 10000) AS "
        "BIGINT) - CAST(ROUND(COALESCE(GIDER_USD, 0) * 10000) AS BIGINT) END), COUNT(ACIKLAMA) FROM Kasam",
    };
    for (auto _ : state) {
        sqlite3 *h = nullptr;
        if (sqlite3_open_v2(path.constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            qFatal("raw open failed");
        for (const char *sql : statements) {
            sqlite3_stmt *st = rawPrepare(h, sql);
            benchmark::DoNotOptimize(readRows(st));
            sqlite3_finalize(st);
        }
        sqlite3_close(h);
    }
}

} // namespace

BENCHMARK(BM_OpenWindowThread)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayCheckBeside)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawDayCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return runOnBenchCompanyWithApp(argc, argv, [] {
        CompanyCode = QStringLiteral("01");
        fillCashBook();
        fillMovements();
    });
}
