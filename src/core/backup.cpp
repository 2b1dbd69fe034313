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

#include <future>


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

bool hasOpen(const QSqlDatabase &connection) { return connection.isValid() && connection.isOpen(); }

// Runs work on connection when it has the database open, otherwise on a
// short-lived connection of its own; false with *error set when that does
// not open.
bool onConnection(const QString &databasePath, const QSqlDatabase &connection, QString *error,
                  const std::function<bool(const QSqlDatabase &)> &work)
{
    if (hasOpen(connection))
        return work(connection);
    const QString name = QStringLiteral("snapshot-") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            *error = db.lastError().text();
        else
            ok = work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

company_health::QuickCheckResult quickCheck(const QString &databasePath, const QSqlDatabase &connection)
{
    company_health::QuickCheckResult result;
    // Opening a missing file would make an empty database.
    if (!hasOpen(connection) && !QFileInfo::exists(databasePath))
        return result;
    QString ignored;
    onConnection(databasePath, connection, &ignored, [&](const QSqlDatabase &db) {
        result = company_health::QuickCheck(db);
        return true;
    });
    return result;
}

// Moves a whole archive to its name, replacing the one there.
bool putInPlace(const QString &whole, const QString &archivePath, QString *error)
{
    if (QFileInfo::exists(archivePath) && !QFile::remove(archivePath)) {
        *error = archivePath + QStringLiteral(": eski yedek silinemedi.");
        return false;
    }
    if (!QFile::rename(whole, archivePath)) {
        *error = archivePath + QStringLiteral(": yedek dosyası yazılamadı.");
        return false;
    }
    return true;
}

// The files a backup takes: the company folder's own and those of its
// subfolders (the stock pictures in "resimler/"), hidden ones and links
// left out, those of a folder before its subfolders'; the live database's
// side files are not taken, its snapshot holds their content.
QFileInfoList folderFiles(const QDir &top)
{
    QFileInfoList files;
    const std::function<void(const QDir &)> walk = [&](const QDir &dir) {
        for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Readable | QDir::NoSymLinks, QDir::Name))
            if (dir != top || !isDatabaseSideFile(file.fileName()))
                files << file;
        for (const QFileInfo &sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name))
            walk(QDir(sub.absoluteFilePath()));
    };
    walk(top);
    return files;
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
    const bool ok = onConnection(databasePath, connection, error, [&](const QSqlDatabase &db) {
        return copyThroughFile(db, temp, out, error, advance);
    });
    if (!ok && !hasOpen(connection))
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

namespace {

// The archive written at path itself; a failure removes what it wrote.
bool zipInto(const QString &companyDir, const QString &path, const QSqlDatabase &connection, QString *error,
             const Progress &progress)
{
    const QDir dir(companyDir);
    if (!dir.exists()) {
        *error = companyDir + QStringLiteral(": klasör bulunamadı.");
        return false;
    }
    const QFileInfoList files = folderFiles(dir);
    qint64 total = 0;
    for (const QFileInfo &file : files)
        total += file.size();
    qint64 done = 0;
    auto advance = [&](qint64 bytes) {
        done += bytes;
        if (progress)
            progress(done, qMax(done, total));
    };

    bool ok = true;
    {
        QuaZip zip(path);
        if (!zip.open(QuaZip::mdCreate)) {
            *error = zipError(path, zip.getZipError());
            return false;
        }
        for (const QFileInfo &file : files) {
            // Under its path in the folder, so that unzipping it there puts
            // every file (a card's picture in "resimler/") back in place.
            const QString name = dir.relativeFilePath(file.absoluteFilePath());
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
            *error = zipError(path, zip.getZipError());
            ok = false;
        }
    }
    if (!ok)
        QFile::remove(path);
    return ok;
}

} // namespace

bool ZipCompanyFolder(const QString &companyDir, const QString &archivePath,
                      const QSqlDatabase &connection, QString *error, const Progress &progress)
{
    QString ignored;
    if (!error)
        error = &ignored;
    // Written beside its final name and renamed when complete: the slot's
    // old archive stays until the new one is whole.
    const QString partial = leftovers::PartPath(archivePath);
    if (!zipInto(companyDir, partial, connection, error, progress))
        return false;
    if (putInPlace(partial, archivePath, error))
        return true;
    QFile::remove(partial);
    return false;
}

Result BackupCompany(const Request &request, const Progress &progress)
{
    Result result;
    int n = NextSlot(request.iniPath, request.companyCode);
    // A slot below 1 would name "ks000.zip" and "ks00-3.zip": start again.
    if (n < 1)
        n = 1;
    const QString slot = ArchivePath(request.backupDir, request.companyCode, n);
    result.archive = slot;
    // The quick check reads the database on a connection of its own, in a
    // thread of its own, while the archive is written under a temporary
    // name; the name it gets waits for the check's answer.
    const QString database = request.companyDir + kDatabaseFile;
    std::future<company_health::QuickCheckResult> checking =
        std::async(std::launch::async, [database] { return quickCheck(database, QSqlDatabase()); });

    const QString folder = request.backupDir + request.companyCode;
    if (!QDir().mkpath(folder)) {
        result.error = folder + QStringLiteral(": klasör oluşturulamadı.");
        return result;
    }
    const QString whole = leftovers::PartPath(slot);
    const bool zipped = zipInto(request.companyDir, whole, request.connection, &result.error, progress);
    const company_health::QuickCheckResult check = checking.get();
    if (!zipped)
        return result;
    result.damaged = check.damaged;
    result.damage = check.detail;
    if (result.damaged)
        result.archive = DamagedArchivePath(request.backupDir, request.companyCode, Clock::now());
    if (!putInPlace(whole, result.archive, &result.error)) {
        QFile::remove(whole);
        return result;
    }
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
