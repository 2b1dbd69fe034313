// The rotating company backup: slots, archive content, the snapshot of a
// database in use, and failures that leave the counter and the old archive.
#include "core/backup.h"

#include "core/leftovers.h"
#include "platform/datetime.h"
#include "platform/inifile.h"
#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

// A company folder with a WAL database holding `rows` rows, kept open by
// `connection` so that part of the data may still sit in the -wal file.
struct Company {
    // Builds the folder on disk and leaves the database open. The folder path ends in a slash, so
    // file names are appended to it directly. The connection name comes from the code, so two
    // companies alive at once need different codes.
    Company(const ProgramFolder &folder, const QString &code, int rows)
        : dir(folder.path() + "dbs/" + code + "/"), name("company-" + code)
    {
        QDir().mkpath(dir + "sub");
        QFile settings(dir + "Ayarlar" + code + ".ini");
        settings.open(QIODevice::WriteOnly);
        settings.write("[x]\r\na=1\r\n");
        settings.close();
        // Read-only files are backed up like any other.
        settings.setPermissions(QFile::ReadOwner | QFile::ReadUser);
        // The leading dot is what hides this file. It has to be missing from the archive, while
        // the read-only settings file above has to be in it.
        QFile hidden(dir + ".gizli");
        hidden.open(QIODevice::WriteOnly);
        hidden.write("x");
        QFile inSub(dir + "sub/icerde.txt");
        inSub.open(QIODevice::WriteOnly);
        inSub.write("x");
        // A card's picture, every byte value in it.
        QDir().mkpath(dir + "resimler/eski");
        // The counter is an int because a char could not reach 256. With all 256 values in the
        // picture, any text or line-end conversion on the way in or out of the archive would
        // change it.
        for (int b = 0; b < 256; ++b)
            picture.append(char(b));
        QFile pic(dir + "resimler/eski/kart 1.jpg");
        pic.open(QIODevice::WriteOnly);
        pic.write(picture);
        // The file inside has an ordinary name; only its folder is hidden. Leaving it out means
        // skipping the whole hidden folder, not just names that start with a dot.
        QDir().mkpath(dir + ".gizli_klasor");
        QFile inHidden(dir + ".gizli_klasor/x.txt");
        inHidden.open(QIODevice::WriteOnly);
        inHidden.write("x");

        db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(dir + "company.db");
        db.open();
        QSqlQuery q(db);
        q.exec("PRAGMA journal_mode=WAL");
        // With automatic checkpoints off, committed rows stay in company.db-wal while the
        // connection is open. A plain copy of company.db would then lack them, which the row count
        // of the archived database would show.
        q.exec("PRAGMA wal_autocheckpoint=0");
        q.exec("CREATE TABLE Kasam (SN INTEGER, ACIKLAMA VARCHAR(50))");  // any table: the backup copies files
        for (int i = 1; i <= rows; ++i)
            q.exec(QString("INSERT INTO Kasam VALUES (%1, 'satır')").arg(i));
    }
    // The order matters: Qt wants no handle left on a connection when it is removed, so the member
    // is closed and then emptied before removeDatabase takes the name away.
    ~Company()
    {
        db.close();
        db = {};
        QSqlDatabase::removeDatabase(name);
    }
    QString dir;
    QString name;
    QSqlDatabase db;
    QByteArray picture;
};

// The names are sorted so that a comparison does not depend on the order in which the archive was
// written. An archive that cannot be opened gives one marker entry, which matches no expected list
// and shows up in the failure message.
QStringList zipEntries(const QString &path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return {"<unreadable>"};
    QStringList names = zip.getFileNameList();
    names.sort();
    return names;
}

// Unpacks company.db into a temporary folder, since SQLite needs a real file, and counts the rows
// there. The result stays -1 if the query fails, so a broken copy is not mistaken for an empty
// table.
int rowsInZippedDatabase(const QString &zipPath)
{
    QTemporaryDir out;
    QuaZip zip(zipPath);
    zip.open(QuaZip::mdUnzip);
    // QuaZipFile reads whichever entry is current in the archive, so the entry is chosen before
    // the reader is opened.
    zip.setCurrentFile("company.db");
    QuaZipFile in(&zip);
    in.open(QIODevice::ReadOnly);
    QFile file(out.filePath("c.db"));
    file.open(QIODevice::WriteOnly);
    file.write(in.readAll());
    file.close();
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "zipped");
        db.setDatabaseName(out.filePath("c.db"));
        db.open();
        QSqlQuery q(db);
        if (q.exec("SELECT COUNT(*) FROM Kasam") && q.next())
            rows = q.value(0).toInt();
        db.close();
    }
    // The block above has ended, and with it the handle and the query, so nothing uses the
    // connection any more when it is removed.
    QSqlDatabase::removeDatabase("zipped");
    return rows;
}

// Leaves the connection unset, so a test that wants the backup to go through the open database
// sets it itself. Both folder paths end in a slash.
backup::Request requestFor(const ProgramFolder &folder, const Company &company, const QString &code)
{
    backup::Request r;
    r.companyDir = company.dir;
    r.companyCode = code;
    r.backupDir = folder.path() + "Yedek/";
    r.iniPath = folder.file("Ayarlar.ini");
    return r;
}

} // namespace

TEST(Backup, FirstBackupWritesSlotOneWithTheFolderFilesAndASnapshot)
{
    ProgramFolder folder;
    Company company(folder, "01", 300);
    Clock::set(QDateTime(QDate(2024, 3, 15), QTime(18, 0)));

    // Both ways of reaching the database: the open connection, and none.
    for (bool throughConnection : {true, false}) {
        SCOPED_TRACE(throughConnection);
        // Drops the counter the previous pass left at 2, so that both passes start at slot 1 and
        // the second one writes over ks001.zip.
        IniFile(folder.file("Ayarlar.ini")).eraseSection("AutoBackup");
        backup::Request r = requestFor(folder, company, "01");
        if (throughConnection)
            r.connection = company.db;
        // Progress only grows and never passes the total it reports.
        qint64 lastDone = 0;
        bool ordered = true;
        // lastDone starts at 0, so even the first report has to be above 0, and a repeated value
        // counts as out of order.
        const backup::Result result = backup::BackupCompany(r, [&](qint64 done, qint64 total) {
            ordered = ordered && done > lastDone && done <= total;
            lastDone = done;
        });
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_TRUE(ordered);
        // The archive has only four entries, so a progress that counted files could not get this
        // far.
        EXPECT_GT(lastDone, 4096);

        const QString archive = folder.path() + "Yedek/01/ks001.zip";
        EXPECT_EQ(result.archive, archive);
        // Subfolders' files under their paths; hidden ones left out.
        EXPECT_EQ(zipEntries(archive),
                  (QStringList{"Ayarlar01.ini", "company.db", "resimler/eski/kart 1.jpg", "sub/icerde.txt"}));
        EXPECT_EQ(rowsInZippedDatabase(archive), 300);
        // A second reader besides QuaZip checks the archive's checksums. execute gives a negative
        // value if the program cannot be started, so the test needs unzip installed.
        EXPECT_EQ(QProcess::execute("unzip", {"-tq", archive}), 0);
        // Unzipped, the picture is back where it was, byte for byte.
        const QString restored = folder.path() + "geri/";
        // The second pass would otherwise find the files of the first, and unzip asks before it
        // overwrites.
        QDir(restored).removeRecursively();
        EXPECT_EQ(QProcess::execute("unzip", {"-q", archive, "-d", restored}), 0);
        QFile back(restored + "resimler/eski/kart 1.jpg");
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        EXPECT_EQ(back.readAll(), company.picture);
        // One file means that the second pass replaced the first archive and that no temporary
        // file stayed behind.
        EXPECT_EQ(QDir(folder.path() + "Yedek/01").entryList(QDir::Files), QStringList{"ks001.zip"});

        const IniFile ini(folder.file("Ayarlar.ini"));
        EXPECT_EQ(ini.readInteger("AutoBackup", "01", 0), 2);
        EXPECT_EQ(ini.readString("AYARLAR", "SONYEDEKLEME"), "15.03.2024");
    }
    Clock::reset();
}

// Killed halfway, a backup leaves one temporary name, which the next start
// knows as a dead run's.
TEST(Backup, TheArchiveIsWrittenUnderItsSlotsTemporaryName)
{
    ProgramFolder folder;
    Company company(folder, "05", 50);
    const QString slot = backup::ArchivePath(folder.path() + "Yedek/", "05", 1);
    QStringList whileWritten;
    // The progress callback serves as a look into the folder while the backup runs. The first
    // listing that is not empty is kept; if none is ever seen, the list stays empty and the
    // comparison below fails.
    const backup::Result result = backup::BackupCompany(requestFor(folder, company, "05"), [&](qint64, qint64) {
        if (whileWritten.isEmpty())
            whileWritten = QDir(folder.path() + "Yedek/05").entryList(QDir::Files);
    });
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(whileWritten, QStringList{QFileInfo(leftovers::PartPath(slot)).fileName()});
}

TEST(Backup, TheSlotRotatesThroughFiftyOne)
{
    ProgramFolder folder;
    Company company(folder, "07", 1);
    // The number follows "ks00" without padding, so 9 gives ks009.zip and 50 gives ks0050.zip. The
    // next value is one more up to 51, and from 51 on it is 1.
    const struct { int stored; QString file; int next; } cases[] = {
        {1, "ks001.zip", 2},    {9, "ks009.zip", 10}, {50, "ks0050.zip", 51},
        {51, "ks0051.zip", 1},  // the 51st goes round
        {60, "ks0060.zip", 1},  // a value above 51 is used once
        {0, "ks001.zip", 2},    // below 1 would name "ks000.zip"
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        IniFile(folder.file("Ayarlar.ini")).writeInteger("AutoBackup", "07", c.stored);
        const backup::Result result = backup::BackupCompany(requestFor(folder, company, "07"));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_TRUE(QFile::exists(folder.path() + "Yedek/07/" + c.file));
        // The default of -1 is no valid next slot, so a counter that was not written fails here.
        EXPECT_EQ(IniFile(folder.file("Ayarlar.ini")).readInteger("AutoBackup", "07", -1), c.next);
    }
}

TEST(Backup, AFailedBackupKeepsTheOldArchiveTheCounterAndTheDate)
{
    ProgramFolder folder;
    Company company(folder, "02", 5);
    backup::Request r = requestFor(folder, company, "02");
    ASSERT_TRUE(backup::BackupCompany(r).ok);  // slot 1, counter 2
    // Turned back to 1 so that the failing run aims at the slot that already has an archive. With
    // the counter at 2, ks001.zip would be left alone whatever the run did.
    IniFile(folder.file("Ayarlar.ini")).writeInteger("AutoBackup", "02", 1);
    IniFile(folder.file("Ayarlar.ini")).writeString("AYARLAR", "SONYEDEKLEME", "01.01.2020");
    const QByteArray before = [&] {
        QFile f(folder.path() + "Yedek/02/ks001.zip");
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    // The database file is damaged: no snapshot can be made.
    company.db.close();
    // The log and its index go too, or SQLite could still read good pages from them in place of
    // the damaged file.
    QFile::remove(company.dir + "company.db-wal");
    QFile::remove(company.dir + "company.db-shm");
    QFile damaged(company.dir + "company.db");
    damaged.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // A page of x has no SQLite header, so the file is not a database at all.
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();

    const backup::Result result = backup::BackupCompany(r);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    QFile after(folder.path() + "Yedek/02/ks001.zip");
    after.open(QIODevice::ReadOnly);
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(QDir(folder.path() + "Yedek/02").entryList(QDir::Files), QStringList{"ks001.zip"});
    const IniFile ini(folder.file("Ayarlar.ini"));
    EXPECT_EQ(ini.readInteger("AutoBackup", "02", 0), 1);
    EXPECT_EQ(ini.readString("AYARLAR", "SONYEDEKLEME"), "01.01.2020");
}

TEST(Backup, ABackupFolderThatCannotBeMadeFails)
{
    ProgramFolder folder;
    Company company(folder, "03", 1);
    folder.writeFile("dosya", "x");  // a file where the folder should go
    backup::Request r = requestFor(folder, company, "03");
    // The path leads through a plain file, so no folder can be created below it.
    r.backupDir = folder.file("dosya/");
    const backup::Result result = backup::BackupCompany(r);
    EXPECT_FALSE(result.ok);
    // The key was never there before, so a failed run must not create it either.
    EXPECT_FALSE(IniFile(folder.file("Ayarlar.ini")).hasKey("AutoBackup", "03"));
}
