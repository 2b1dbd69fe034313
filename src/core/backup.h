// The rotating company backup: the company folder's files, with those of
// its subfolders under their paths in it, zipped into
// BackupDir/<code>/ks00<n>.zip, n going round 1 to 51 per company in
// [AutoBackup] of Ayarlar.ini. The exit dialog's backup and the company
// maintenance window both use it.
//
// The database goes in as a snapshot read in one read transaction, never
// the live file, which another program may be writing: the engine's online
// backup copies it into a temporary file beside it, a few pages at a time,
// which is streamed into the archive with a fast compression level and
// removed, so memory stays flat whatever the company's size. The archive is
// written under a temporary name and renamed only when complete, so a
// failed backup leaves the previous archive of that slot as it was, and the
// counter and the last-backup date are advanced only on success.
//
// SQLite's quick check reads the database in a thread of its own while the
// archive is written, which gets its name from the answer. A damaged
// database never takes a slot of the rotation, whose archives stay as they
// are: its archive goes under a name that says so (DamagedArchivePath), and
// the caller tells the user. Progress goes to a callback, so that the caller decides what window
// shows it.
#pragma once

#include <QDateTime>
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

// BackupDir + code + "/hasarli_<yyyy-MM-dd_hh-mm-ss>.zip": a damaged
// database's archive, beside the rotation.
QString DamagedArchivePath(const QString &backupDir, const QString &companyCode, const QDateTime &when);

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
    bool damaged = false;  // the quick check found damage: archive is a DamagedArchivePath
    QString damage;        // its findings
};

// Zips the company folder's files and its subfolders' under their paths in
// it (hidden files left out, the database as a snapshot) into archivePath.
bool ZipCompanyFolder(const QString &companyDir, const QString &archivePath,
                      const QSqlDatabase &connection, QString *error, const Progress &progress = {});

// The whole rotating backup: quick check, slot, folder, archive, counter,
// SONYEDEKLEME. Shows nothing; the caller reports a failure and damage.
Result BackupCompany(const Request &request, const Progress &progress = {});

} // namespace backup
