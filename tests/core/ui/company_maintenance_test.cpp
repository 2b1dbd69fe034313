// Company maintenance from the login window: rename, delete with its zip
// copy, packing, backup, copy of the program folder, the backup folder;
// deleting and packing refused while another program has the company.
#include "core/company_maintenance.h"
#include "core/ui/company_maintenance_dialogs.h"
#include "core/login.h"
#include "core/globals.h"
#include "platform/datetime.h"
#include "platform/inifile.h"
#include "support/company_fixture.h"
#include "support/damaged_database.h"
#include "support/ok_to_all.h"
#include "support/scripted_prompts.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest/QTest>

namespace {

// Each test starts with two companies, 01 and 02, on disk and in sys.Kblg, but with neither open.
// Tests that touch an engine file directly or play a second program therefore begin from the state
// the login window sees.
struct Maintenance : CompanyTest {
    Maintenance()
        : CompanyTest({.code = "01", .name = "BİRİNCİ", .secondCode = "02", .secondName = "İKİNCİ"})
    {
    }
    QString dataRoot = DbDir;
    QString companyDir = company.dir();

    // The base SetUp must run first, because the insert below needs the company open. Only then is
    // the company closed and the two globals emptied.
    void SetUp() override
    {
        CompanyTest::SetUp();
        // These two rows are what the database unpacked from the deletion zip is later counted
        // against.
        exec("INSERT INTO Kasam (SN, ACIKLAMA) VALUES (1, 'bir'), (2, 'iki')");
        // The login window works before any company is open.
        db::session().closeCompany();
        CompanyCode.clear();
        CompanyName.clear();
        // An ordinary file beside the database shows whether deletion handles the whole folder: it
        // has to be in the zip, and it has to survive a deletion that fails. The QFile closes at
        // the end of SetUp, which puts the byte on disk.
        QFile logo(companyDir + "not.txt");
        ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
        logo.write("x");
    }
    // Gives an empty string when the code has no row, which is how the tests recognise a deleted
    // company.
    QString companyName(const QString &code) const
    {
        return value("SELECT AD FROM sys.Kblg WHERE KOD = '" + code + "'").toString();
    }
    // A second program with the company open.
    struct OtherProgram {
        // The session has a name of its own, so its connection is separate from the one behind
        // db::session(). It lasts as long as the object, so the tests end the second program by
        // closing a block.
        db::Session session{QStringLiteral("other-program")};
        OtherProgram(const QString &dataRoot, const QString &tmp, const QString &companyDir)
        {
            EXPECT_TRUE(session.open(dataRoot, tmp));
            EXPECT_TRUE(session.openCompany(companyDir));
            // SQLite puts off reading a database file until a statement needs it, so this query
            // makes the second program really use the company.
            QSqlQuery q(session.connection());
            EXPECT_TRUE(q.exec("SELECT COUNT(*) FROM Kasam"));
        }
    };
};

} // namespace

TEST_F(Maintenance, RenameKeepsApostrophesAndTrims)
{
    ScriptedPrompts p;
    // The outer spaces must go while the apostrophe and the inner space stay. An apostrophe pasted
    // raw into an SQL text would end the literal early.
    QString name = "  O'NUN ŞİRKETİ ";
    EXPECT_TRUE(SirketAdiDegistir("01", name));
    EXPECT_EQ(companyName("01"), "O'NUN ŞİRKETİ");
    // Answers are queued before the click, since the prompt is raised and answered inside
    // KaydetClick().
    p.answer(prompt::Ok);
    Tkasa_isim_degistir w;
    w.tkasano = "02";
    w.show();
    // Three spaces count as no name at all: the dialog refuses, stays open and leaves İKİNCİ in
    // the table.
    w.YeniSirketAdi->setText("   ");
    w.KaydetClick();
    EXPECT_EQ(p.last().text, "\r\nŞirket için bir isim belirtilmemiş.");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(companyName("02"), "İKİNCİ");

    // An engine failure is reported and the dialog stays open.
    exec("DROP TABLE sys.Kblg");
    p.answer(prompt::Ok);
    // This name is not blank, so it gets past the check above and fails only on the dropped table.
    w.YeniSirketAdi->setText("YENİ");
    w.KaydetClick();
    EXPECT_EQ(p.last().kind, prompt::Kind::Error);
    EXPECT_EQ(p.last().caption, "Rename");
    EXPECT_TRUE(w.isVisible());
}

TEST_F(Maintenance, DeletionCopyName)
{
    // The name is built from code 01, day 03 and hour 14, then 05, with single digits padded by a
    // zero. The year is not part of it.
    EXPECT_EQ(SilmeKopyasiYolu("/p/", "01", QDateTime(QDate(2026, 5, 3), QTime(14, 5))),
              "/p/Private$/deleted_01_03_14_05.zip");
}

TEST_F(Maintenance, DeleteRefusedWhileInUseThenZipsAndRemoves)
{
    // The zip's name carries the time, so the clock is fixed to make the path below predictable.
    Clock::set(QDateTime(QDate(2026, 5, 3), QTime(14, 5)));
    {
        // The second program gets its own temporary folder. Its block ends before the next
        // deletion, which would otherwise be refused as well.
        OtherProgram other(dataRoot, folder.file("tmp2/"), companyDir);
        EXPECT_EQ(SirketiSil("01"), SilmeSonucu::Kullanimda);
        EXPECT_TRUE(QDir(companyDir).exists());
        EXPECT_EQ(companyName("01"), "BİRİNCİ");
    }
    // A stock card's picture, in the company's picture folder.
    ASSERT_TRUE(QDir().mkpath(companyDir + "resimler"));
    // The picture holds every byte value once, from 255 down to 0. A text conversion, or a cut at
    // a zero byte, on the way into the zip or out of it would show in the comparison.
    QByteArray picture;
    // The counter is an int so that it can fall to -1 and end the loop; an unsigned one would wrap
    // round.
    for (int b = 255; b >= 0; --b)
        picture.append(char(b));
    {
        // The block closes the file, so its bytes are on disk before the folder is zipped.
        QFile pic(companyDir + "resimler/vida.jpg");
        ASSERT_TRUE(pic.open(QIODevice::WriteOnly));
        pic.write(picture);
    }
    QString zip;
    ASSERT_EQ(SirketiSil("01", &zip), SilmeSonucu::Silindi);
    // The copy lies under the program folder and not in the company's own, so removing the company
    // leaves it in place.
    EXPECT_EQ(zip, AppDir + "Private$/deleted_01_03_14_05.zip");
    EXPECT_FALSE(QDir(companyDir).exists());
    EXPECT_TRUE(companyName("01").isEmpty());
    // A separate unzip program reads the archive, so the copy is shown to open outside this
    // program. With -t it checks each entry against its stored checksum and exits with 0 when all
    // match.
    QProcess unzip;
    unzip.start("unzip", {"-t", zip});
    ASSERT_TRUE(unzip.waitForFinished());
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAll().toStdString();
    // -Z1 prints bare entry names, one to a line, which makes a plain text search enough.
    unzip.start("unzip", {"-Z1", zip});
    ASSERT_TRUE(unzip.waitForFinished());
    const QString listing = QString::fromUtf8(unzip.readAll());
    EXPECT_TRUE(listing.contains("company.db"));
    EXPECT_TRUE(listing.contains("not.txt"));
    // The copy holds the rows: open it and count.
    unzip.start("unzip", {"-o", zip, "company.db", "-d", folder.file("check")});
    ASSERT_TRUE(unzip.waitForFinished());
    {
        // The block lets the query and the connection object go before removeDatabase(), which Qt
        // requires of a connection no longer in use.
        QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "deleted-copy");
        copy.setDatabaseName(folder.file("check/company.db"));
        ASSERT_TRUE(copy.open());
        QSqlQuery q(copy);
        ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM Kasam") && q.next());
        EXPECT_EQ(q.value(0).toInt(), 2);
    }
    QSqlDatabase::removeDatabase("deleted-copy");

    // Restored from the copy, the company has its picture back as it was.
    unzip.start("unzip", {"-q", zip, "-d", companyDir});
    ASSERT_TRUE(unzip.waitForFinished());
    EXPECT_EQ(unzip.exitCode(), 0);
    // Entry names in the zip are relative to the company's folder, so unpacking there puts the
    // picture back under resimler/.
    QFile back(companyDir + "resimler/vida.jpg");
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), picture);
    EXPECT_TRUE(QFile::exists(companyDir + "company.db"));

    // A company whose folder is already gone loses only its row.
    ASSERT_TRUE(QDir(dataRoot + "02").removeRecursively());
    EXPECT_EQ(SirketiSil("02"), SilmeSonucu::Silindi);
    EXPECT_TRUE(companyName("02").isEmpty());
    // The clock is shared, so the fixed time must not reach the next test.
    Clock::reset();
}

TEST_F(Maintenance, DeleteDialogChecksInOrder)
{
    // The table keeps the MD5 digest of the password. GetAdminInf() hands back that digest with
    // the name, and the dialog compares against it.
    exec("INSERT INTO sys.Users VALUES (1, 'YONETICI', '" + MD5HexString("gizli") + "', '', 0, 1)");
    QString name, digest;
    ASSERT_TRUE(GetAdminInf(name, digest));
    EXPECT_EQ(name, "YONETICI");

    struct Case { const char *user; const char *pass; bool noAdmin; const char *message; };
    // The first case shows that without an administrator on record an empty password still does
    // not pass. There the name does not match either, yet the password is what gets reported, so
    // it is checked first. The second differs from gizli only in its capital G. The third has the
    // right password and fails on the lower-case name.
    const Case cases[] = {
        {"YONETICI", "", true, "\r\nYönetici parolası hatalı!"},
        {"YONETICI", "Gizli", false, "\r\nYönetici parolası hatalı!"},
        {"yonetici", "gizli", false, "\r\nYönetici Kullanıcı Adı hatalı!"},
    };
    for (const Case &c : cases) {
        ScriptedPrompts p;
        p.answer(prompt::Ok);
        Tkasa_kasasil w;
        w.tkasano = "01";
        w.tadminname = c.noAdmin ? QString() : name;
        w.tadminpass = c.noAdmin ? QString() : digest;
        w.show();
        // Deleting stays out of reach until the consent box is ticked.
        EXPECT_FALSE(w.SirketSil->isEnabled());
        w.Onay->setChecked(true);
        EXPECT_TRUE(w.SirketSil->isEnabled());
        w.YoneticiKullanici->setText(c.user);
        w.YoneticiParolasi->setText(c.pass);
        w.SirketSilClick();
        EXPECT_EQ(p.last().text, QString::fromUtf8(c.message));
    }
    ScriptedPrompts p;
    Tkasa_kasasil w;
    w.tkasano = "01";
    w.tadminname = name;
    w.tadminpass = digest;
    w.show();
    w.Onay->setChecked(true);
    w.YoneticiKullanici->setText("YONETICI");
    w.YoneticiParolasi->setText("gizli");
    // The question asks whether to stop, so Yes abandons the deletion and No carries it out. Yes
    // is also the default button, so a careless Enter deletes nothing.
    p.answer(prompt::Yes);
    w.SirketSilClick();
    EXPECT_EQ(p.last().text, "\r\nİşleme durdurulsun mu?");
    EXPECT_EQ(p.last().defaultButton, prompt::Yes);
    EXPECT_TRUE(QDir(companyDir).exists());
    EXPECT_TRUE(w.isVisible());
    p.answer(prompt::No);
    w.SirketSilClick();
    EXPECT_FALSE(QDir(companyDir).exists());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Maintenance, FailedDeletionCopyKeepsTheCompany)
{
    // A file where the Private$ folder should be: the copy cannot be made.
    QFile blocker(AppDir + "Private$");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    exec("INSERT INTO sys.Users VALUES (1, 'YONETICI', '" + MD5HexString("gizli") + "', '', 0, 1)");
    ScriptedPrompts p;
    Tkasa_kasasil w;
    w.tkasano = "01";
    ASSERT_TRUE(GetAdminInf(w.tadminname, w.tadminpass));
    w.show();
    w.Onay->setChecked(true);
    w.YoneticiKullanici->setText("YONETICI");
    w.YoneticiParolasi->setText("gizli");
    // Two prompts follow each other: No goes on with the deletion, then Ok closes the report that
    // the copy failed.
    p.answer(prompt::No).answer(prompt::Ok);
    w.SirketSilClick();
    EXPECT_EQ(p.last().kind, prompt::Kind::Error);
    EXPECT_TRUE(QFile::exists(companyDir + "company.db"));
    EXPECT_TRUE(QFile::exists(companyDir + "not.txt"));
    EXPECT_EQ(companyName("01"), "BİRİNCİ");
    EXPECT_TRUE(w.isVisible());
    // After the failure the dialog is usable again, with its button enabled and the waiting notice
    // hidden, so the user can try once more.
    EXPECT_TRUE(w.SirketSil->isEnabled());
    EXPECT_FALSE(w.Bekleyiniz->isVisible());
}

TEST_F(Maintenance, PackRefusedWhileInUse)
{
    ScriptedPrompts p;
    Tkasa_bakim_yap w;
    w.tkasano = "01";
    w.show();
    // The folder also holds not.txt, yet the list has one entry: packing deals with the database
    // and not with every file.
    ASSERT_EQ(w.FileListBox1->count(), 1);
    {
        OtherProgram other(dataRoot, folder.file("tmp2/"), companyDir);
        p.answer(prompt::Ok);
        w.IslemeBaslaClick();
        EXPECT_EQ(p.texts().size(), 1);
        EXPECT_TRUE(w.IslemeBasla->isEnabled());
        EXPECT_EQ(w.Vazgec->text(), "Vazgeç");
    }
    // The same dialog is used again now that the other program is gone. No answer is queued, and
    // the progress bar ends at 1, one step for the one file listed.
    w.IslemeBaslaClick();
    EXPECT_EQ(w.ProgressBar1->value(), 1);
    EXPECT_EQ(w.Vazgec->text(), "Çıkış");

    // With its folder removed, company 02 has nothing to list, and the start button says so.
    ASSERT_TRUE(QDir(dataRoot + "02").removeRecursively());
    Tkasa_bakim_yap none;
    none.tkasano = "02";
    none.show();
    p.answer(prompt::Ok);
    none.IslemeBaslaClick();
    EXPECT_EQ(p.last().text, "\r\nDosya yok...");
}

TEST_F(Maintenance, BackupThroughTheServiceRotates)
{
    BackupDir = folder.file("yedek/");
    // The counter names the archive and then moves on: 51 gives ks0051.zip, and the next value is
    // 1 instead of 52, so the rotation starts over.
    IniFile(AppDir + "Ayarlar.ini").writeInteger("AutoBackup", "01", 51);
    OkToAll p;
    ASSERT_TRUE(SirketYedekle("01"));
    EXPECT_TRUE(QFile::exists(BackupDir + "01/ks0051.zip"));
    EXPECT_EQ(IniFile(AppDir + "Ayarlar.ini").readInteger("AutoBackup", "01", 0), 1);
}

// A damaged database is said to be so in Turkish, with where its backup
// went; the rotation's archive and counter stay.
TEST_F(Maintenance, BackupOfADamagedDatabaseSaysSoAndKeepsTheRotation)
{
    {
        // Rows 3 to 4000 are added, 3998 of them, beginning at 3 because SetUp has already taken 1
        // and 2.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fill");
        db.setDatabaseName(companyDir + "company.db");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                           "INSERT INTO Kasam (SN, TARIH, ACIKLAMA) SELECT i, '2026-01-01', 'satır ' || i FROM n"));
        db.close();
    }
    QSqlDatabase::removeDatabase("fill");
    // The program's own session is closed before the file is altered on disk and opened again
    // afterwards, so it reads the damaged content and not pages it still held.
    db::session().close();
    ASSERT_TRUE(damageDatabaseFile(companyDir + "company.db"));
    ASSERT_TRUE(login::EnsureSession());

    BackupDir = folder.file("yedek/");
    IniFile(AppDir + "Ayarlar.ini").writeInteger("AutoBackup", "01", 7);
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    // The result is true even so, because a backup was written; the damage is told through the
    // prompt.
    EXPECT_TRUE(SirketYedekle("01"));
    ASSERT_EQ(p.asked().size(), 1u);
    EXPECT_EQ(p.last().icon, prompt::Icon::Error);
    EXPECT_TRUE(p.last().text.startsWith("\r\nŞirket veritabanı hasarlı görünüyor:\r\n" + companyDir + "company.db"))
        << p.last().text.toStdString();
    // The damaged copy goes into the rotation's folder under a prefix of its own. It is the only
    // zip there, so no ks0007.zip was made, and the counter stays at 7.
    const QStringList written = QDir(BackupDir + "01").entryList({"*.zip"}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written.front().startsWith("hasarli_")) << written.front().toStdString();
    EXPECT_TRUE(p.last().text.endsWith("Bu yedek şuraya yazıldı:\r\n" + BackupDir + "01/" + written.front()));
    EXPECT_EQ(IniFile(AppDir + "Ayarlar.ini").readInteger("AutoBackup", "01", 0), 7);
}

TEST_F(Maintenance, CopyOfTheProgramFolder)
{
    ScriptedPrompts p;
    const QString source = folder.file("program");
    QDir().mkpath(source + "/dbs/01");
    QFile f(source + "/dbs/01/a.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("veri");
    f.close();
    // A database in use, part of it still in its write-ahead log.
    const QString live = "live-db";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", live);
        db.setDatabaseName(source + "/dbs/01/company.db");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        q.exec("PRAGMA journal_mode=WAL");
        // Without automatic checkpoints the three rows stay in the -wal file. The connection is
        // also kept open to the end, since SQLite merges that file when the last connection
        // closes.
        q.exec("PRAGMA wal_autocheckpoint=0");
        q.exec("CREATE TABLE Kasam (SN INTEGER)");  // any table: the copy is checked file by file
        q.exec("INSERT INTO Kasam VALUES (1), (2), (3)");
    }
    ASSERT_TRUE(QFile::exists(source + "/dbs/01/company.db-wal"));
    // A target inside the source is refused like the source itself, as the copy would otherwise
    // run into its own output.
    for (const QString &target : {source, source + "/dbs"}) {
        p.answer(prompt::Ok);
        EXPECT_FALSE(CopyProgramFolderWithProgress(source, target)) << target.toStdString();
        EXPECT_EQ(p.last().text, "\r\nHedef dizin ve kaynak dizin aynı olamaz!");
    }
    p.answer(prompt::Ok);
    ASSERT_TRUE(CopyProgramFolderWithProgress(source, folder.file("hedef")));
    EXPECT_EQ(p.last().text, "\r\nİşlem tamamlandı.");
    const QString copied = folder.file("hedef/program/dbs/01/");
    QFile copy(copied + "a.txt");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "veri");
    // No -wal or -shm file comes along, so company.db must hold everything by itself. The count of
    // 3 below proves that the logged rows were brought in.
    EXPECT_EQ(QDir(copied).entryList(QDir::Files), (QStringList{"a.txt", "company.db"}));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "copied-db");
        db.setDatabaseName(copied + "company.db");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec("SELECT COUNT(*) FROM Kasam") && q.next());
        EXPECT_EQ(q.value(0).toInt(), 3);
    }
    QSqlDatabase::removeDatabase("copied-db");
    QSqlDatabase::database(live).close();
    QSqlDatabase::removeDatabase(live);
}

TEST_F(Maintenance, CopyIntoAnotherInstallationAsksAndAFailureLeavesItAsItWas)
{
    ScriptedPrompts p;
    const QString source = folder.file("program");
    QDir().mkpath(source + "/dbs");
    // ASSERT_TRUE returns from the function it stands in, so a failure here ends only the lambda,
    // though the test is still marked failed.
    auto write = [](const QString &path, const QByteArray &content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    };
    auto read = [](const QString &path) {
        QFile f(path);
        // A missing file reads as a marker text, which tells it apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
    };
    write(source + "/a.txt", "yeni");
    write(source + "/dbs/b.txt", "yeni");
    const QString other = folder.file("hedef/program");
    QDir().mkpath(other + "/dbs");
    write(other + "/a.txt", "eski");

    // No keeps the other installation untouched.
    p.answer(prompt::No);
    EXPECT_FALSE(CopyProgramFolderWithProgress(source, folder.file("hedef")));
    // One prompt means that No ends the matter, without a further message.
    EXPECT_EQ(p.asked().size(), 1u);
    EXPECT_EQ(p.last().buttons, prompt::Yes | prompt::No);
    EXPECT_EQ(read(other + "/a.txt"), "eski");
    EXPECT_FALSE(QFile::exists(other + "/dbs/b.txt"));

    // A folder that cannot be made (a file holds its name) fails the copy:
    // nothing of it stays, the files there before are as they were.
    QDir(other + "/dbs").removeRecursively();
    write(other + "/dbs", "dosya");
    p.answer(prompt::Yes).answer(prompt::Ok);
    EXPECT_FALSE(CopyProgramFolderWithProgress(source, folder.file("hedef")));
    EXPECT_TRUE(p.last().text.startsWith("\r\nİşlem başarısız !")) << p.last().text.toStdString();
    EXPECT_EQ(read(other + "/a.txt"), "eski");
    // Hidden entries are listed too, so a temporary file left by the failed copy would be noticed.
    EXPECT_EQ(QDir(other).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"a.txt", "dbs"}));

    // With the blocking file gone the same call succeeds, and this time the old a.txt is replaced.
    QFile::remove(other + "/dbs");
    p.answer(prompt::Yes).answer(prompt::Ok);
    EXPECT_TRUE(CopyProgramFolderWithProgress(source, folder.file("hedef")));
    EXPECT_EQ(read(other + "/a.txt"), "yeni");
    EXPECT_EQ(read(other + "/dbs/b.txt"), "yeni");
}

TEST_F(Maintenance, BackupFolderKeptForNextStart)
{
    ScriptedPrompts p;
    Tkasa_diger_ayarlar w;
    w.show();
    EXPECT_EQ(w.YedekDizini->text(), BackupDir);
    // The chosen folder has no closing slash; the dialog adds one, as paths are made by appending
    // straight to BackupDir.
    p.answerText(folder.file("yeni yedek"));
    w.SecClick();
    EXPECT_EQ(w.YedekDizini->text(), folder.file("yeni yedek/"));
    w.KaydetClick();
    // Saving changes both the global, which serves the running program, and the ini file.
    EXPECT_EQ(BackupDir, folder.file("yeni yedek/"));
    EXPECT_EQ(IniFile(AppDir + "Ayarlar.ini").readString("AYARLAR", "KasaYedeklemeKonum", ""),
              folder.file("yeni yedek/"));
}

TEST_F(Maintenance, DialogsShareTheWindowKeys)
{
    // Enter moves on from the first field; F12 cancels.
    Tkasa_isim_degistir rename;
    Tkasa_kasasil del;
    Tkasa_bakim_yap pack;
    Tkasa_diger_ayarlar folder;
    pack.tkasano = "01";
    // A null first field skips the Enter check; F12 is tried on all four dialogs.
    const struct {
        QDialog *dialog;
        QWidget *first;
        QWidget *next;
    } cases[] = {
        {&rename, rename.YeniSirketAdi, rename.Kaydet},
        {&del, del.YoneticiKullanici, del.YoneticiParolasi},
        {&pack, nullptr, nullptr},
        {&folder, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        c.dialog->show();
        c.dialog->activateWindow();
        // Focus and key presses are only dependable in the active window, so the test stops here
        // if the dialog does not become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.dialog)) << c.dialog->objectName().toStdString();
        if (c.first) {
            // It opens in the first field to type in, not in the read-only one.
            EXPECT_EQ(c.dialog->focusWidget(), c.first) << c.dialog->objectName().toStdString();
            c.first->setFocus();
            QTest::keyClick(c.first, Qt::Key_Return);
            EXPECT_EQ(c.dialog->focusWidget(), c.next) << c.dialog->objectName().toStdString();
        }
        QTest::keyClick(c.dialog, Qt::Key_F12);
        EXPECT_FALSE(c.dialog->isVisible()) << c.dialog->objectName().toStdString();
        EXPECT_EQ(c.dialog->result(), QDialog::Rejected);
    }
}
