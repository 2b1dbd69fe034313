// Company creation through the program (checks, settings files, the engine
// session, the runner with its error reporting, one transaction, the Kblg
// row) against the same translated statements run through raw sqlite3 in
// one transaction on a new file.
#include "bench_support.h"
#include "core/company_create.h"
#include "core/globals.h"
#include "core/schema.h"
#include "platform/db/ddl.h"
#include "platform/db/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

void BM_CompanyCreation(benchmark::State &state)
{
    QTemporaryDir dir;
    if (!openProgramFolders(dir.path() + QLatin1Char('/'))) {
        state.SkipWithError("session did not open");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        // Every round creates another company, numbered from 1 upwards, in the same folders;
        // opening those is not timed.
        QString no = QString::number(++n);
        QString ad = QStringLiteral("Şirket");
        if (sirket::YeniSirketOlustur(no, ad) != sirket::Sonuc::Tamam) {
            state.SkipWithError("creation failed");
            break;
        }
    }
    // Closed before dir goes out of scope and removes the folder with the database files in it.
    db::session().close();
}
BENCHMARK(BM_CompanyCreation)->Unit(benchmark::kMillisecond);

void BM_RawSqliteSameStatements(benchmark::State &state)
{
    QTemporaryDir dir;
    // The statements are translated and flattened into one list before the loop, so only their
    // execution is timed. BEGIN and COMMIT are part of the list and enclose all the groups.
    std::vector<std::string> statements{"BEGIN IMMEDIATE"};
    for (const QStringList &group :
         schema::CompanyEngineStatements(schema::Order::CompanyCreation, db::SqliteDdl()))
        for (const QString &s : group)
            statements.push_back(s.toStdString());
    statements.push_back("COMMIT");
    int n = 0;
    for (auto _ : state) {
        // The statements need an empty database, so each round writes to a file of its own:
        // raw1.db, raw2.db and so on.
        const std::string path = (dir.path() + QStringLiteral("/raw%1.db").arg(++n)).toStdString();
        sqlite3 *handle = nullptr;
        if (sqlite3_open(path.c_str(), &handle) != SQLITE_OK) {
            state.SkipWithError("open failed");
            break;
        }
        // Has to run before the BEGIN in the list, because SQLite cannot switch to WAL inside a
        // transaction.
        sqlite3_exec(handle, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        for (const std::string &s : statements) {
            if (sqlite3_exec(handle, s.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                state.SkipWithError(sqlite3_errmsg(handle));
                break;
            }
        }
        // Also reached after a failed statement, where closing rolls back the open transaction. As
        // the last connection to the file it checkpoints the WAL, and that falls within the
        // measured time.
        sqlite3_close(handle);
    }
}
BENCHMARK(BM_RawSqliteSameStatements)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    runBenchmarks();
    benchmark::Shutdown();
    return 0;
}
