// The rotating company backup: the company folder's top-level files zipped
// into BackupDir/<code>/ks00<n>.zip, n going round 1 to 51 per company in
// [AutoBackup] of Ayarlar.ini. The exit dialog's backup and the company
// maintenance window both use it.
//
// The database goes in as a snapshot read in one read transaction, never
// the live file, which another program may be writing; the snapshot is
// streamed into the archive with a fast compression level, with no
// temporary copy on disk. The archive is written under a temporary name and
// renamed only when complete, so a failed backup leaves the previous archive
// of that slot as it was, and the counter and the last-backup date are
// advanced only on success. Progress goes to a callback, so that the caller
// decides what window shows it.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

class QIODevice;

namespace backup {

// Bytes written so far and the bytes expected in all (an estimate: the
// file sizes before the work began).
using Progress = std::function<void(qint64 done, qint64 total)>;

// Is the file an SQLite database (by its header)?
bool IsDatabaseFile(const QString &path);

// Writes a consistent copy of the database at databasePath to out. The
// copy is read through connection when it has that database open as
// "main", otherwise through a short-lived connection of its own. advance
// gets the bytes of each piece written.
bool WriteSnapshot(const QString &databasePath, const QSqlDatabase &connection, QIODevice &out,
                   QString *error, const std::function<void(qint64 bytes)> &advance = {});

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
                      const QSqlDatabase &connection, QString *error, const Progress &progress = {});

// The whole rotating backup: slot, folder, archive, counter, SONYEDEKLEME.
// Shows nothing; the caller reports a failure.
Result BackupCompany(const Request &request, const Progress &progress = {});

} // namespace backup
