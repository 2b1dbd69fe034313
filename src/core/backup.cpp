// The rotating company backup; see backup.h.
#include "core/backup.h"

#include "core/frm_islem_yapiliyor.h"
#include "platform/datetime.h"
#include "platform/db/dialect.h"
#include "platform/inifile.h"
#include "platform/prompt.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <zlib.h>

namespace backup {

namespace {

const QString kDatabaseFile = QStringLiteral("company.db");

// Side files of the live database: the snapshot already holds their content.
bool isDatabaseSideFile(const QString &name)
{
    return name.startsWith(kDatabaseFile + QLatin1Char('-'));
}

bool snapshotDatabase(const QString &databasePath, const QSqlDatabase &connection,
                      const QString &target, QString *error)
{
    auto vacuumInto = [&](QSqlDatabase conn) {
        QSqlQuery q(conn);
        if (!q.prepare(db::Dialect::forDriver(conn.driverName()).vacuumIntoStatement())) {
            *error = q.lastError().text();
            return false;
        }
        q.addBindValue(target);
        if (!q.exec()) {
            *error = q.lastError().text();
            return false;
        }
        return true;
    };

    if (connection.isValid() && connection.isOpen())
        return vacuumInto(connection);

    const QString name = QStringLiteral("backup-") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            *error = db.lastError().text();
        else
            ok = vacuumInto(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool addFile(QuaZip &zip, const QString &sourcePath, const QString &nameInZip, QString *error)
{
    QFile in(sourcePath);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = sourcePath + QStringLiteral(": ") + in.errorString();
        return false;
    }
    QuaZipFile out(&zip);
    QuaZipNewInfo info(nameInZip, sourcePath);
    if (!out.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, 6)) {
        *error = nameInZip + QStringLiteral(": zip hatası ") + QString::number(out.getZipError());
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            *error = sourcePath + QStringLiteral(": ") + in.errorString();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            *error = nameInZip + QStringLiteral(": ") + out.errorString();
            return false;
        }
    }
    out.close();
    if (out.getZipError() != 0) {
        *error = nameInZip + QStringLiteral(": zip hatası ") + QString::number(out.getZipError());
        return false;
    }
    return true;
}

} // namespace

QString ArchivePath(const QString &backupDir, const QString &companyCode, int n)
{
    return backupDir + companyCode + QStringLiteral("/ks00") + QString::number(n)
           + QStringLiteral(".zip");
}

int NextSlot(const QString &iniPath, const QString &companyCode)
{
    const IniFile ini(iniPath);
    return ini.readInteger(QStringLiteral("AutoBackup"), companyCode, 1);
}

bool ZipCompanyFolder(const QString &companyDir, const QString &archivePath,
                      const QSqlDatabase &connection, QString *error)
{
    QString ignored;
    if (!error)
        error = &ignored;

    const QDir dir(companyDir);
    if (!dir.exists()) {
        *error = companyDir + QStringLiteral(": klasör bulunamadı.");
        return false;
    }

    QTemporaryDir work;
    if (!work.isValid()) {
        *error = work.errorString();
        return false;
    }
    const QString snapshot = work.filePath(kDatabaseFile);
    const bool hasDatabase = QFileInfo(dir.filePath(kDatabaseFile)).isFile();
    if (hasDatabase && !snapshotDatabase(dir.filePath(kDatabaseFile), connection, snapshot, error))
        return false;

    // Written beside its final name and renamed when complete: the slot's
    // old archive stays until the new one is whole.
    const QString partial = archivePath + QStringLiteral(".part");
    QFile::remove(partial);
    bool ok = true;
    {
        QuaZip zip(partial);
        if (!zip.open(QuaZip::mdCreate)) {
            *error = partial + QStringLiteral(": zip hatası ") + QString::number(zip.getZipError());
            return false;
        }
        const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo &file : files) {
            const QString name = file.fileName();
            if (isDatabaseSideFile(name))
                continue;
            const QString source = (hasDatabase && name == kDatabaseFile) ? snapshot
                                                                          : file.absoluteFilePath();
            if (!addFile(zip, source, name, error)) {
                ok = false;
                break;
            }
        }
        zip.close();
        if (ok && zip.getZipError() != 0) {
            *error = partial + QStringLiteral(": zip hatası ") + QString::number(zip.getZipError());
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

Result BackupCompany(const Request &request)
{
    Result result;
    int n = NextSlot(request.iniPath, request.companyCode);
    // A slot below 1 would name "ks000.zip" and "ks00-3.zip": start again.
    if (n < 1)
        n = 1;
    result.archive = ArchivePath(request.backupDir, request.companyCode, n);

    const QString folder = request.backupDir + request.companyCode;
    if (!QDir().mkpath(folder)) {
        result.error = folder + QStringLiteral(": klasör oluşturulamadı.");
        return result;
    }
    if (!ZipCompanyFolder(request.companyDir, result.archive, request.connection, &result.error))
        return result;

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

bool BackupCompanyWithProgress(const Request &request)
{
    Tislem_yapiliyordurlan2 *busy = busyWindow();
    busy->showCaption(QStringLiteral("Yedekleme işlemi sürüyor... Lütfen bekleyin..."));
    const Result result = BackupCompany(request);
    busy->hide();
    if (!result.ok)
        prompt::messageBox(QStringLiteral("Hata"),
                           QStringLiteral("\r\nYedekleme yapılamadı.\r\n\r\n") + result.error,
                           prompt::Icon::Error, prompt::Ok);
    return result.ok;
}

} // namespace backup
