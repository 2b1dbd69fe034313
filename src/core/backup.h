// The rotating company backup: the company folder's top-level files zipped
// into BackupDir/<code>/ks00<n>.zip, n going round 1 to 51 per company in
// [AutoBackup] of Ayarlar.ini. The exit dialog's backup and the company
// maintenance window both use it.
//
// The database goes in as a snapshot (VACUUM INTO a temporary file), never
// the live file, which another program may be writing. The archive is
// written under a temporary name and renamed only when complete, so a
// failed backup leaves the previous archive of that slot as it was, and the
// counter and the last-backup date are advanced only on success.
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace backup {

// BackupDir + code + "/ks00" + n + ".zip" (n without leading zeros).
QString ArchivePath(const QString &backupDir, const QString &companyCode, int n);

// The slot this company's next backup uses: [AutoBackup] <code>, default 1.
int NextSlot(const QString &iniPath, const QString &companyCode);

struct Request {
    QString companyDir;   // ends with "/"
    QString companyCode;
    QString backupDir;    // ends with "/"
    QString iniPath;      // Ayarlar.ini
    // A connection on which the company database is open as "main" (the
    // engine session's, while the company is still open). When it is not
    // open, a short-lived read-only connection to the file is used.
    QSqlDatabase connection;
};

struct Result {
    bool ok = false;
    QString archive;  // the archive written (or that would have been)
    QString error;    // why it failed
};

// Zips the company folder's top-level files (hidden files and subfolders
// left out, the database as a snapshot) into archivePath.
bool ZipCompanyFolder(const QString &companyDir, const QString &archivePath,
                      const QSqlDatabase &connection, QString *error);

// The whole rotating backup: slot, folder, archive, counter, SONYEDEKLEME.
// Shows nothing; the caller reports a failure.
Result BackupCompany(const Request &request);

// BackupCompany with the busy window "Yedekleme işlemi sürüyor... Lütfen
// bekleyin..." while it runs, and a failure reported to the user.
bool BackupCompanyWithProgress(const Request &request);

} // namespace backup
