// What the engine layer costs against raw SQLite in the same run: taking an
// id and inserting a row, 10,000 rows in one unit through the bound write
// path and through the literal helpers, 10,000 ids in one unit, and two
// programs writing to two companies at once (units per second for one
// writer and for two, which match when neither waits for the other), and
// one, two and four programs taking turns in one company (two or four
// together do at least the work of one).
#include "bench_support.h"
#include "core/recid.h"
#include "core/sqlformat.h"
#include "core/sqlhelpers.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kRows = 10000;

// A company with the cash table and its counter, in a temporary data root.
struct Company {
    QTemporaryDir dir;
    QString companyDb;

    Company()
    {
        const QString root = dir.path() + QStringLiteral("/dbs/");
        QDir().mkpath(root);
        db::Session::createDatabaseFile(root + QStringLiteral("system.db"));
        db::session().open(root, dir.path() + QStringLiteral("/tmp/"));
        db::session().createCompany(root + QStringLiteral("01/"));
        companyDb = db::session().companyDbPath();
        QSqlQuery q(db::connection());
        q.exec(QStringLiteral("CREATE TABLE ref_Kasam (REC_ID INTEGER)"));
        q.exec(QStringLiteral("INSERT INTO ref_Kasam VALUES (0)"));
        q.exec(QStringLiteral("CREATE TABLE Kasam (SN INTEGER PRIMARY KEY, TARIH DATE,"
                              " ACIKLAMA VARCHAR(60), GELIR REAL, GIDER REAL)"));
    }
    ~Company() { db::session().close(); }
};

QStringList rowValues(int i)
{
    return {SqlInt(i), SqlDate(QDate(2024, 1, 1).addDays(i % 365)),
            SqlStr(QStringLiteral("Kira ödemesi %1").arg(i)), SqlCurr(Money::fromRaw(i * 1234)),
            SqlCurr(Money())};
}

// The same values bound, as the raw statements below bind them.
db::Values boundValues(int i)
{
    return {{QStringLiteral("TARIH"), QDate(2024, 1, 1).addDays(i % 365).toString(Qt::ISODate)},
            {QStringLiteral("ACIKLAMA"), QStringLiteral("Kira ödemesi %1").arg(i)},
            {QStringLiteral("GELIR"), i * 0.1234},
            {QStringLiteral("GIDER"), 0.0}};
}

void insertKasam(int id, const QSqlDatabase &db = QSqlDatabase())
{
    db::insertRow(QStringLiteral("Kasam"), {QStringLiteral("SN"), id}, boundValues(id),
                  QStringLiteral("Kasam"), db);
}

void BM_TakeIdAndInsertOneRow(benchmark::State &state)
{
    Company company;
    for (auto _ : state) {
        db::Transaction t;
        insertKasam(GetRecID(QStringLiteral("ref_Kasam")));
        t.commit();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TakeIdAndInsertOneRow)->Unit(benchmark::kMicrosecond);

void BM_TenThousandIdsInOneUnit(benchmark::State &state)
{
    Company company;
    for (auto _ : state) {
        db::Transaction t;
        for (int i = 0; i < kRows; ++i)
            benchmark::DoNotOptimize(GetRecID(QStringLiteral("ref_Kasam")));
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TenThousandIdsInOneUnit)->Unit(benchmark::kMillisecond);

void BM_TenThousandIdsRawSqlite(benchmark::State &state)
{
    Company company;
    sqlite3 *h = nullptr;
    sqlite3_open_v2(QFile::encodeName(company.companyDb).constData(), &h, SQLITE_OPEN_READWRITE,
                    nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(h, "UPDATE ref_Kasam SET REC_ID = COALESCE(REC_ID, 0) + 1 RETURNING REC_ID",
                       -1, &stmt, nullptr);
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < kRows; ++i) {
            sqlite3_step(stmt);
            benchmark::DoNotOptimize(sqlite3_column_int(stmt, 0));
            sqlite3_reset(stmt);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(h);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TenThousandIdsRawSqlite)->Unit(benchmark::kMillisecond);

void BM_TenThousandRowsThroughInsertRow(benchmark::State &state)
{
    Company company;
    int base = 0;
    for (auto _ : state) {
        db::Transaction t;
        for (int i = 0; i < kRows; ++i)
            insertKasam(base + i);
        t.commit();
        base += kRows;
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TenThousandRowsThroughInsertRow)->Unit(benchmark::kMillisecond);

void BM_TenThousandRowsThroughHelpers(benchmark::State &state)
{
    Company company;
    int base = 0;
    for (auto _ : state) {
        db::Transaction t;
        for (int i = 0; i < kRows; ++i)
            InsertSQL(rowValues(base + i), QStringLiteral("Kasam"));
        t.commit();
        base += kRows;
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TenThousandRowsThroughHelpers)->Unit(benchmark::kMillisecond);

void BM_TenThousandRowsRawSqlite(benchmark::State &state)
{
    Company company;
    sqlite3 *h = nullptr;
    sqlite3_open_v2(QFile::encodeName(company.companyDb).constData(), &h, SQLITE_OPEN_READWRITE,
                    nullptr);
    sqlite3_exec(h, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO Kasam VALUES (?, ?, ?, ?, ?)", -1, &stmt, nullptr);
    int base = 0;
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < kRows; ++i) {
            const int n = base + i;
            const QByteArray date = QDate(2024, 1, 1).addDays(n % 365).toString(Qt::ISODate).toUtf8();
            const QByteArray text = QStringLiteral("Kira ödemesi %1").arg(n).toUtf8();
            sqlite3_bind_int(stmt, 1, n);
            sqlite3_bind_text(stmt, 2, date.constData(), int(date.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 3, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(stmt, 4, n * 0.1234);
            sqlite3_bind_double(stmt, 5, 0);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        base += kRows;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(h);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TenThousandRowsRawSqlite)->Unit(benchmark::kMillisecond);

// One shared data root holding a company for each program, made before any
// timing so that both cases of the comparison start from the same files.
constexpr int kPrograms = 2;

QString programName(int index)
{
    return QStringLiteral("program-%1").arg(index);
}

struct SharedRoot {
    QTemporaryDir dir;
    QString root = dir.path() + QStringLiteral("/dbs/");
    SharedRoot()
    {
        QDir().mkpath(root);
        db::Session::createDatabaseFile(root + QStringLiteral("system.db"));
        for (int i = 0; i < kPrograms; ++i) {
            db::Session session(programName(i));
            session.open(root, tmpDir(i));
            session.createCompany(companyDir(i));
            QSqlQuery q(session.connection());
            q.exec(QStringLiteral("CREATE TABLE ref_Kasam (REC_ID INTEGER)"));
            q.exec(QStringLiteral("INSERT INTO ref_Kasam VALUES (0)"));
            q.exec(QStringLiteral("CREATE TABLE Kasam (SN INTEGER PRIMARY KEY, TARIH DATE,"
                                  " ACIKLAMA VARCHAR(60), GELIR REAL, GIDER REAL)"));
        }
    }
    QString tmpDir(int i) const
    {
        return dir.path() + QStringLiteral("/tmp-") + programName(i) + QLatin1Char('/');
    }
    QString companyDir(int i) const { return root + programName(i) + QLatin1Char('/'); }
};

SharedRoot &sharedRoot()
{
    static SharedRoot instance;
    return instance;
}

// Units of one id and one row each, every program (a benchmark thread with
// a session of its own) in its own company. Opening the session is not
// timed; the warm-up lets each case reach the same steady state of the
// log before it is measured.
void BM_ProgramsWritingToTheirOwnCompanies(benchmark::State &state)
{
    const int index = state.thread_index();
    SharedRoot &shared = sharedRoot();
    db::Session session(programName(index));
    session.open(shared.root, shared.tmpDir(index));
    session.openCompany(shared.companyDir(index));
    const QSqlDatabase conn = session.connection();
    for (auto _ : state) {
        db::Transaction t(conn);
        insertKasam(GetRecID(QStringLiteral("ref_Kasam"), conn), conn);
        t.commit();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProgramsWritingToTheirOwnCompanies)
    ->Unit(benchmark::kMicrosecond)
    ->MinWarmUpTime(0.5)
    ->Threads(1)
    ->Threads(kPrograms)
    ->UseRealTime();

// Four programs writing units of one id and one row into the same company:
// they take turns, so the longest wait of each stays near the time of the
// others' units, however long the run (the figure is the mean over the
// writers of each one's longest wait for the lock).
constexpr int kWriters = 4;

void BM_ProgramsWritingToOneCompany(benchmark::State &state)
{
    const int index = state.thread_index();
    SharedRoot &shared = sharedRoot();
    db::Session session(programName(index) + QStringLiteral("-shared"));
    session.open(shared.root, shared.tmpDir(index) + QStringLiteral("shared/"));
    session.openCompany(shared.companyDir(0));
    const QSqlDatabase conn = session.connection();
    qint64 longestNs = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        db::Transaction t(conn);
        longestNs = std::max(longestNs, clock.nsecsElapsed());
        insertKasam(GetRecID(QStringLiteral("ref_Kasam"), conn), conn);
        t.commit();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["longest_wait_ms"] = benchmark::Counter(double(longestNs) / 1e6, benchmark::Counter::kAvgThreads);
}
BENCHMARK(BM_ProgramsWritingToOneCompany)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0)
    ->Threads(1)
    ->Threads(2)
    ->Threads(kWriters)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    sharedRoot();
    benchmark::Initialize(&argc, argv);
    runBenchmarks();
    benchmark::Shutdown();
    return 0;
}
