// The rotating company backup; see backup.h.
#include "core/backup.h"

#include "core/company_health.h"
#include "core/leftovers.h"
#include "platform/datetime.h"
#include "platform/inifile.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>

#include <sqlite3.h>
#include <zlib.h>

#include <memory>

namespace backup {

namespace {

const QString kDatabaseFile = QStringLiteral("company.db");
constexpr qint64 kChunk = qint64(1) << 20;
// Most of a backup's time went into compression; the fastest level keeps
// the exit short for a large company at a somewhat larger archive.
constexpr int kCompressionLevel = Z_BEST_SPEED;

// Side files of the live database: the snapshot already holds their content.
bool isDatabaseSideFile(const QString &name)
{
    return name.startsWith(kDatabaseFile + QLatin1Char('-'));
}

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

bool copyInto(const QString &sourcePath, QIODevice &out, QString *error,
              const std::function<void(qint64)> &advance);

// The engine's online backup copies every page of "main" (those still in
// the write-ahead log included) inside one read transaction into a
// temporary database file, holding only a few pages at a time; the file is
// then streamed out and removed. sqlite3_serialize held the whole database
// in memory instead.
bool copyThroughFile(const QSqlDatabase &db, const QString &tempPath, QIODevice &out, QString *error,
                     const std::function<void(qint64)> &advance)
{
    sqlite3 *handle = handleOf(db);
    if (!handle) {
        *error = QStringLiteral("Veritabanı bağlantısı kullanılamıyor.");
        return false;
    }
    QFile::remove(tempPath);
    sqlite3 *copy = nullptr;
    int rc = sqlite3_open_v2(tempPath.toUtf8().constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    // The copy is thrown away after reading: no journal, no waiting for the disk.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(copy, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        if (sqlite3_backup *b = sqlite3_backup_init(copy, "main", handle, "main")) {
            rc = sqlite3_backup_step(b, -1);
            const int finish = sqlite3_backup_finish(b);
            rc = rc == SQLITE_DONE ? finish : (rc == SQLITE_OK ? SQLITE_ERROR : rc);
        } else {
            rc = sqlite3_errcode(copy);
        }
    }
    if (rc != SQLITE_OK)
        *error = QString::fromUtf8(copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc));
    sqlite3_close(copy);
    const bool ok = rc == SQLITE_OK && copyInto(tempPath, out, error, advance);
    QFile::remove(tempPath);
    return ok;
}

bool copyInto(const QString &sourcePath, QIODevice &out, QString *error,
              const std::function<void(qint64)> &advance)
{
    QFile in(sourcePath);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = sourcePath + QStringLiteral(": ") + in.errorString();
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            *error = sourcePath + QStringLiteral(": ") + in.errorString();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            *error = out.errorString();
            return false;
        }
        if (advance)
            advance(chunk.size());
    }
    return true;
}

// On connection when it has the database open, otherwise on a short-lived
// read-only connection of its own.
company_health::QuickCheckResult quickCheck(const QString &databasePath, const QSqlDatabase &connection)
{
    if (connection.isValid() && connection.isOpen())
        return company_health::QuickCheck(connection);
    if (!QFileInfo::exists(databasePath))
        return {};
    const QString name = QStringLiteral("check-") + QUuid::createUuid().toString(QUuid::Id128);
    company_health::QuickCheckResult result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open())
            result = company_health::QuickCheck(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

QString zipError(const QString &name, int code)
{
    return name + QStringLiteral(": zip hatası ") + QString::number(code);
}

} // namespace

bool IsDatabaseFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
}

bool WriteSnapshot(const QString &databasePath, const QSqlDatabase &connection, QIODevice &out,
                   QString *error, const std::function<void(qint64)> &advance)
{
    QString ignored;
    if (!error)
        error = &ignored;
    // Beside the database, cleaned at the next start if this run dies.
    const QString temp = leftovers::PartPath(databasePath + QStringLiteral("-snapshot"));
    if (connection.isValid() && connection.isOpen())
        return copyThroughFile(connection, temp, out, error, advance);

    const QString name = QStringLiteral("snapshot-") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            *error = db.lastError().text();
        else
            ok = copyThroughFile(db, temp, out, error, advance);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok)
        *error = databasePath + QStringLiteral(": ") + *error;
    return ok;
}

QString ArchivePath(const QString &backupDir, const QString &companyCode, int n)
{
    return backupDir + companyCode + QStringLiteral("/ks00") + QString::number(n)
           + QStringLiteral(".zip");
}

QString DamagedArchivePath(const QString &backupDir, const QString &companyCode, const QDateTime &when)
{
    return backupDir + companyCode + QStringLiteral("/hasarli_") + when.toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss"))
           + QStringLiteral(".zip");
}

int NextSlot(const QString &iniPath, const QString &companyCode)
{
    const IniFile ini(iniPath);
    return ini.readInteger(QStringLiteral("AutoBackup"), companyCode, 1);
}

bool ZipCompanyFolder(const QString &companyDir, const QString &archivePath,
                      const QSqlDatabase &connection, QString *error, const Progress &progress)
{
    QString ignored;
    if (!error)
        error = &ignored;

    const QDir dir(companyDir);
    if (!dir.exists()) {
        *error = companyDir + QStringLiteral(": klasör bulunamadı.");
        return false;
    }
    QFileInfoList files;
    qint64 total = 0;
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name)) {
        if (isDatabaseSideFile(file.fileName()))
            continue;
        files << file;
        total += file.size();
    }
    qint64 done = 0;
    auto advance = [&](qint64 bytes) {
        done += bytes;
        if (progress)
            progress(done, qMax(done, total));
    };

    // Written beside its final name and renamed when complete: the slot's
    // old archive stays until the new one is whole.
    const QString partial = leftovers::PartPath(archivePath);
    bool ok = true;
    {
        QuaZip zip(partial);
        if (!zip.open(QuaZip::mdCreate)) {
            *error = zipError(partial, zip.getZipError());
            return false;
        }
        for (const QFileInfo &file : std::as_const(files)) {
            const QString name = file.fileName();
            QuaZipFile out(&zip);
            if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(name, file.absoluteFilePath()), nullptr, 0,
                          Z_DEFLATED, kCompressionLevel)) {
                *error = zipError(name, out.getZipError());
                ok = false;
                break;
            }
            ok = name == kDatabaseFile ? WriteSnapshot(file.absoluteFilePath(), connection, out, error, advance)
                                       : copyInto(file.absoluteFilePath(), out, error, advance);
            out.close();
            if (ok && out.getZipError() != 0) {
                *error = zipError(name, out.getZipError());
                ok = false;
            }
            if (!ok)
                break;
        }
        zip.close();
        if (ok && zip.getZipError() != 0) {
            *error = zipError(partial, zip.getZipError());
            ok = false;
        }
    }
    if (ok) {
        if (QFileInfo::exists(archivePath) && !QFile::remove(archivePath)) {
            *error = archivePath + QStringLiteral(": eski yedek silinemedi.");
            ok = false;
        } else if (!QFile::rename(partial, archivePath)) {
            *error = archivePath + QStringLiteral(": yedek dosyası yazılamadı.");
            ok = false;
        }
    }
    if (!ok)
        QFile::remove(partial);
    return ok;
}

Result BackupCompany(const Request &request, const Progress &progress)
{
    Result result;
    int n = NextSlot(request.iniPath, request.companyCode);
    // A slot below 1 would name "ks000.zip" and "ks00-3.zip": start again.
    if (n < 1)
        n = 1;
    const company_health::QuickCheckResult check =
        quickCheck(request.companyDir + kDatabaseFile, request.connection);
    result.damaged = check.damaged;
    result.damage = check.detail;
    result.archive = result.damaged ? DamagedArchivePath(request.backupDir, request.companyCode, Clock::now())
                                    : ArchivePath(request.backupDir, request.companyCode, n);

    const QString folder = request.backupDir + request.companyCode;
    if (!QDir().mkpath(folder)) {
        result.error = folder + QStringLiteral(": klasör oluşturulamadı.");
        return result;
    }
    if (!ZipCompanyFolder(request.companyDir, result.archive, request.connection, &result.error, progress))
        return result;
    if (result.damaged) {
        // The rotation, its counter and the last good backup's date stay.
        result.ok = true;
        return result;
    }

    IniFile ini(request.iniPath);
    ini.beginBatch();
    ini.writeInteger(QStringLiteral("AutoBackup"), request.companyCode, n < 51 ? n + 1 : 1);
    ini.writeString(QStringLiteral("AYARLAR"), QStringLiteral("SONYEDEKLEME"),
                    shortDate(Clock::today()));
    if (!ini.endBatch()) {
        result.error = request.iniPath + QStringLiteral(": ") + ini.errorString();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace backup
