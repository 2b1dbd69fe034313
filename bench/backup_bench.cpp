// The rotating backup of a company of 1,000,000 account movements (the
// exit's backup, with the session closed, its quick check included),
// against the same work by the tools: `sqlite3 .backup` into a file and
// `zip -1` of it; and against the floor through the raw libraries, one
// sqlite3_serialize of the database (all of it in memory) and zlib's
// fastest deflate of it into a file. Each reports the peak of the process's
// resident memory while it ran, beside the memory before it. The earlier
// way (a VACUUM INTO copy on disk, zipped at the default level) runs once
// for comparison.
#include "core/backup.h"
#include "core/company_create.h"
#include "core/globals.h"
#include "core/schema.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "bench_support.h"
#include "platform/prompt.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <zlib.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kMovements = 1'000'000;
QString g_root;

void fill()
{
    db::Transaction tx;
    QSqlQuery q(db::connection());
    q.prepare(QStringLiteral("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, "
                             "ACIKLAMA, TUTAR, PTID) VALUES (?, ?, ?, 2, ?, 'Açık hesap hareketi', ?, ?)"));
    QRandomGenerator rng(42);
    for (int i = 1; i <= kMovements; ++i) {
        q.addBindValue(i);
        q.addBindValue(1 + int(rng.bounded(1000)));
        q.addBindValue(QDate(2020, 1, 1).addDays(i % 2000).toString(Qt::ISODate));
        q.addBindValue(1 + int(rng.bounded(2)));
        q.addBindValue(double(rng.bounded(10'000'000)) / 100.0);
        q.addBindValue(1 + int(rng.bounded(3)));
        q.exec();
    }
    tx.commit();
}

void BM_ExitBackup(benchmark::State &state)
{
    const PeakMemory memory(state);
    backup::Request request;
    request.companyDir = CompanyDir();
    request.companyCode = QStringLiteral("1");
    request.backupDir = g_root + QStringLiteral("Yedek/");
    request.iniPath = g_root + QStringLiteral("Ayarlar.ini");
    qint64 size = 0;
    for (auto _ : state) {
        const backup::Result r = backup::BackupCompany(request);
        if (!r.ok) {
            state.SkipWithError(qPrintable(r.error));
            break;
        }
        size = QFileInfo(r.archive).size();
    }
    state.counters["database_MB"] = double(QFileInfo(CompanyDir() + QStringLiteral("company.db")).size()) / 1e6;
    state.counters["archive_MB"] = double(size) / 1e6;
}

// The tools' way, the child processes' memory not counted here.
void BM_SqliteBackupAndZipFast(benchmark::State &state)
{
    const QString copy = g_root + QStringLiteral("tool_copy.db");
    const QString zip = g_root + QStringLiteral("tool.zip");
    for (auto _ : state) {
        QFile::remove(copy);
        QFile::remove(zip);
        if (QProcess::execute(QStringLiteral("sqlite3"),
                              {CompanyDir() + QStringLiteral("company.db"), QStringLiteral(".backup ") + copy})
                != 0
            || QProcess::execute(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-1"), QStringLiteral("-j"), zip, copy}) != 0) {
            state.SkipWithError("sqlite3 or zip failed");
            break;
        }
    }
}

void BM_RawSerializeAndFastDeflate(benchmark::State &state)
{
    const PeakMemory memory(state);
    const QByteArray path = (CompanyDir() + QStringLiteral("company.db")).toUtf8();
    const QByteArray out = (g_root + QStringLiteral("raw.gz")).toUtf8();
    for (auto _ : state) {
        sqlite3 *handle = nullptr;
        sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_int64 size = 0;
        unsigned char *data = sqlite3_serialize(handle, "main", &size, 0);
        gzFile gz = gzopen(out.constData(), "wb1");
        for (sqlite3_int64 at = 0; at < size; at += 1 << 20)
            gzwrite(gz, data + at, unsigned(std::min<sqlite3_int64>(1 << 20, size - at)));
        gzclose(gz);
        sqlite3_free(data);
        sqlite3_close(handle);
    }
}

// The way before: a full copy on disk, then zipped at the default level.
void BM_EarlierVacuumCopyAtDefaultLevel(benchmark::State &state)
{
    const QString copy = g_root + QStringLiteral("copy.db");
    for (auto _ : state) {
        QFile::remove(copy);
        {
            QSqlQuery q(QSqlDatabase::database());
            q.prepare(QStringLiteral("VACUUM INTO ?"));
            q.addBindValue(copy);
            q.exec();
        }
        QuaZip zip(g_root + QStringLiteral("earlier.zip"));
        zip.open(QuaZip::mdCreate);
        QuaZipFile out(&zip);
        out.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("company.db"), copy), nullptr, 0, Z_DEFLATED, 6);
        QFile in(copy);
        in.open(QIODevice::ReadOnly);
        while (!in.atEnd())
            out.write(in.read(1 << 20));
        out.close();
        zip.close();
    }
}

} // namespace

BENCHMARK(BM_ExitBackup)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SqliteBackupAndZipFast)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawSerializeAndFastDeflate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EarlierVacuumCopyAtDefaultLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PrintingResponder responder;
    prompt::setResponder(&responder);
    QTemporaryDir dir;
    g_root = dir.path() + QLatin1Char('/');
    if (!openProgramCompany(g_root, QStringLiteral("Büyük Şirket")))
        return 1;
    fill();
    // The exit backup runs after the session has closed; the earlier way
    // needs a connection of its own.
    db::session().close();
    benchmark::Initialize(&argc, argv);
    {
        QSqlDatabase conn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        conn.setDatabaseName(CompanyDir() + QStringLiteral("company.db"));
        conn.open();
        runBenchmarks();
        conn.close();
    }
    return 0;
}
