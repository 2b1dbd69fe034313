// What the engine layer costs: taking an id and inserting a row through the
// shared helpers, and 10,000 rows in one transaction through the helpers
// against the same rows through raw SQLite prepared statements.
#include "core/recid.h"
#include "core/sqlformat.h"
#include "core/sqlhelpers.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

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

void BM_TakeIdAndInsertOneRow(benchmark::State &state)
{
    Company company;
    for (auto _ : state) {
        db::Transaction t;
        const int id = GetRecID(QStringLiteral("ref_Kasam"));
        InsertSQL(rowValues(id), QStringLiteral("Kasam"));
        t.commit();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TakeIdAndInsertOneRow)->Unit(benchmark::kMicrosecond);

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
