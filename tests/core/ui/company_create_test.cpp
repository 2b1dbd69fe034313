// Company creation on a real data root: the checks and their messages, a
// failing statement that leaves nothing behind, the registration, and the
// creation dialog's focus, keys and failure messages.
#include "core/company_create.h"

#include "core/company_maintenance.h"
#include "core/ui/frm_yeni_kasa_olustur.h"
#include "core/globals.h"
#include "core/leftovers.h"
#include "core/login.h"
#include "platform/db/session.h"
#include "support/company_fixture.h"
#include "support/lock_probe.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Gives -1 when the query itself fails, so a missing or unreadable table can't pass as "0 rows" in
// the checks that expect no registration.
int kblgRows(const QString &no)
{
    QSqlQuery q(db::connection());
    q.prepare(QStringLiteral("SELECT count(*) FROM sys.Kblg WHERE KOD = ?"));
    q.addBindValue(no);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

// A failed assertion in SetUp makes GoogleTest skip the test body but still run TearDown. The
// folder member is built before SetUp and destroyed after TearDown, so the session is closed
// before the folder object goes.
class CompanyCreateTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CompanyFixture::openDataRoot()); }
    void TearDown() override { db::session().close(); }
    ProgramFolder folder;
};

// Needs no data root, hence no fixture. The limits are by value and by length: 2147483647 passes
// and 2147483648 doesn't, while "-1234567890" would fit 32 bits but has 11 characters and is
// refused; "-123456789" and "0000000007" have 10 and pass. "-1" is refused although "-5" is valid.
// A digit outside ASCII, a "$" hex form and path pieces such as ".." are refused too, which
// matters because the number becomes a folder name.
TEST(CompanyNumber, OnlySignedWholeNumbersOf32Bits)
{
    struct Case {
        const char *no;
        bool valid;
    } cases[] = {
        {"007", true},   {"7", true},     {"-5", true},          {"0", true},         {"+12", false},
        {"2147483647", true}, {"-1", false}, {"abc", false},     {"", false},         {"1.5", false},
        {"2147483648", false}, {"..", false}, {"../1", false},   {"1/2", false},      {"٣", false},
        {"$1F", false},  {"1 2", false},  {"12345678901", false}, {"-", false},
        {"-123456789", true}, {"-1234567890", false}, {"0000000007", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sirket::SirketNoGecerli(QString::fromUtf8(c.no)), c.valid) << c.no;
}

TEST_F(CompanyCreateTest, RefusalsShowTheirMessageAndLeaveNothing)
{
    // Shared by the four number cases. "  " belongs to them because nothing is left of it after
    // trimming.
    const QString numeric = QStringLiteral("\r\nŞirket No geçerli bir sayısal değer içermeli.");
    struct Case {
        const char *no;
        const char *ad;
        sirket::Sonuc result;
        QString message;
    } cases[] = {
        {"-1", "A", sirket::Sonuc::NoGecersiz, numeric},
        {"abc", "A", sirket::Sonuc::NoGecersiz, numeric},
        {"  ", "A", sirket::Sonuc::NoGecersiz, numeric},
        {"..", "A", sirket::Sonuc::NoGecersiz, numeric},
        {"5", "   ", sirket::Sonuc::AdBos, QStringLiteral("\r\nŞirket için bir isim belirtilmemiş.")},
    };
    for (const Case &c : cases) {
        // A new object for each case, so last() can only be this case's message and not one left
        // from the case before.
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        // Passed as variables, not temporaries, because the creation writes the trimmed texts back
        // into its arguments.
        QString no = QString::fromUtf8(c.no), ad = QString::fromUtf8(c.ad);
        EXPECT_EQ(sirket::YeniSirketOlustur(no, ad), c.result) << c.no;
        EXPECT_EQ(prompts.last().caption, QStringLiteral("Dikkat"));
        EXPECT_EQ(prompts.last().text, c.message);
        EXPECT_EQ(prompts.last().icon, prompt::Icon::Warning);
    }
    // Checked once after the loop, since the refusals share one data root. Only directories are
    // listed, so the shared database file doesn't count.
    EXPECT_EQ(QDir(DbDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(CompanyCreateTest, CreatesRegistersAndRefusesTheSameNumberAgain)
{
    // The outer spaces must be gone both in the caller's variables and in the stored row. The
    // apostrophe would end an SQL literal early if the name were pasted unescaped into the
    // statement.
    QString no = QStringLiteral(" 007 "), ad = QStringLiteral(" O'nun Şirketi ");
    EXPECT_EQ(sirket::YeniSirketOlustur(no, ad), sirket::Sonuc::Tamam);
    EXPECT_EQ(no, QStringLiteral("007"));
    EXPECT_EQ(ad, QStringLiteral("O'nun Şirketi"));
    EXPECT_TRUE(QFileInfo::exists(DbDir + QStringLiteral("007/company.db")));
    for (const char *f : {"kur_guncelle.ini", "currency_format.ini", "fatura.ini", "makbuz.ini"})
        EXPECT_TRUE(QFileInfo::exists(DbDir + QStringLiteral("007/") + QLatin1String(f))) << f;
    EXPECT_EQ(kblgRows(QStringLiteral("007")), 1);
    // Creating a company doesn't open it: the session is left without a current company, as it was
    // before.
    EXPECT_FALSE(db::session().hasCompany());
    {
        QSqlQuery q(db::connection());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT AD FROM sys.Kblg WHERE KOD = '007'")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("O'nun Şirketi"));
    }

    // "7" is another company; "007" is refused while registered, and a
    // folder of the number blocks it even without a Kblg row.
    QString seven = QStringLiteral("7"), name = QStringLiteral("Yedi");
    EXPECT_EQ(sirket::YeniSirketOlustur(seven, name), sirket::Sonuc::Tamam);
    {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok).answer(prompt::Ok);
        // By now "007" has both a row and a folder, yet the expected answer is NoTanimli. The
        // registration is therefore looked at before the folder, and the order of the two messages
        // below depends on it.
        QString again = QStringLiteral("007"), n = QStringLiteral("X");
        EXPECT_EQ(sirket::YeniSirketOlustur(again, n), sirket::Sonuc::NoTanimli);
        // A bare folder with no database and no row is enough to block the number.
        QDir(DbDir).mkdir(QStringLiteral("8"));
        QString eight = QStringLiteral("8");
        EXPECT_EQ(sirket::YeniSirketOlustur(eight, n), sirket::Sonuc::DizinMevcut);
        EXPECT_EQ(prompts.texts(),
                  QStringList({QStringLiteral("\r\nŞirket No tanımlı!"),
                               QStringLiteral("\r\nGirdiğiniz Şirket No yazılımın kök dizininde dizin olarak mevcut !")}));
    }
}

// Creation and rename clean a typed name by one rule: both store the same.
TEST_F(CompanyCreateTest, CreationAndRenameCleanANameAlike)
{
    // Only the white space at the ends goes, a tab included. Quotes, semicolons and signs inside
    // the name stay: "; Baş\t" is stored as "; Baş", with its leading semicolon.
    struct Case { const char *no; const char *typed; const char *stored; };
    const Case cases[] = {
        {"31", " \"Ali'nin\"; Şirketi*^! ", "\"Ali'nin\"; Şirketi*^!"},
        {"32", "A;B", "A;B"},
        {"33", "; Baş\t", "; Baş"},
    };
    // A failed read gives a null string, which equals an empty one in a comparison. None of the
    // cases stores an empty name, so a failure still shows up as a mismatch.
    auto storedName = [](const QString &no) {
        QSqlQuery q(db::connection());
        q.prepare(QStringLiteral("SELECT AD FROM sys.Kblg WHERE KOD = ?"));
        q.addBindValue(no);
        return q.exec() && q.next() ? q.value(0).toString() : QString();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QString no = QString::fromUtf8(c.no), ad = QString::fromUtf8(c.typed);
        ASSERT_EQ(sirket::YeniSirketOlustur(no, ad), sirket::Sonuc::Tamam);
        EXPECT_EQ(ad, QString::fromUtf8(c.stored));
        EXPECT_EQ(storedName(no), QString::fromUtf8(c.stored));
        // Moves the row to a different name first. Without this step the last check would find the
        // name left by the creation and pass even if the second rename wrote nothing.
        QString other = QStringLiteral("Başka");
        ASSERT_TRUE(SirketAdiDegistir(no, other));
        QString renamed = QString::fromUtf8(c.typed);
        ASSERT_TRUE(SirketAdiDegistir(no, renamed));
        EXPECT_EQ(renamed, QString::fromUtf8(c.stored));
        EXPECT_EQ(storedName(no), QString::fromUtf8(c.stored));
    }
}

TEST_F(CompanyCreateTest, AnUnreadableCompanyListStopsBeforeTheFolderIsMade)
{
    // With the table gone, the count of existing rows fails. That must end the creation with an
    // error rather than be read as "number not in use".
    ASSERT_TRUE(QSqlQuery(db::connection()).exec(QStringLiteral("DROP TABLE sys.Kblg")));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    QString no = QStringLiteral("6"), ad = QStringLiteral("Altı");
    EXPECT_EQ(sirket::YeniSirketOlustur(no, ad), sirket::Sonuc::SayimHatasi);
    // A fatal check, because the lines below read the last prompt and need one to exist. It also
    // shows that the user sees a single window, with no second failure message after it.
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().kind, prompt::Kind::Error);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("UserCnt"));
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("Kblg"))) << prompts.last().text.toStdString();
    // The separator between the engine's message and the text that follows it has two carriage
    // returns before the line feed, and is checked as such.
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("\r\r\n"))) << prompts.last().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(DbDir + QStringLiteral("6")));
}

TEST_F(CompanyCreateTest, AFailingStatementStopsTheRunAndLeavesNoFolderAndNoRow)
{
    // Starts from the real creation script, so the failure comes after a long run of statements
    // that did succeed.
    QStringList script = schema::CompanyStatements(schema::Order::CompanyCreation);
    // The syntax is valid and the table exists in the script, so the statement fails only when the
    // engine looks for the column.
    const QString broken = QStringLiteral("CREATE INDEX IX_YOK ON MTeklif (OLMAYAN_KOLON)");
    script[169] = broken;  // statement 170, among the last
    // A valid statement behind the broken one, so that the failing statement isn't the last and
    // the run has something left to stop before.
    script << QStringLiteral("CREATE TABLE sonra (A INTEGER)");

    LockProbe prompts;  // the error window waits until the unit has rolled back
    prompts.answer(prompt::Ok);
    QString no = QStringLiteral("12"), ad = QStringLiteral("Bozuk");
    EXPECT_EQ(sirket::YeniSirketOlustur(no, ad, schema::Order::CompanyCreation, script),
              sirket::Sonuc::TabloHatasi);
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().kind, prompt::Kind::Error);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("ExecUserSql"));
    // The index is reported as MTeklif_IX_YOK although the script says IX_YOK: the table name is
    // put in front before the statement is run, and the message shows the statement as run.
    EXPECT_TRUE(prompts.last().text.endsWith(QStringLiteral("\r\r\nCREATE INDEX MTeklif_IX_YOK ON MTeklif (OLMAYAN_KOLON)")))
        << prompts.last().text.toStdString();
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("OLMAYAN_KOLON")));
    EXPECT_EQ(prompts.lockFree, std::vector<bool>{true});
    EXPECT_FALSE(QFileInfo::exists(DbDir + QStringLiteral("12")));
    EXPECT_EQ(kblgRows(QStringLiteral("12")), 0);
    EXPECT_FALSE(db::session().hasCompany());

    // The number is free for the next attempt.
    QString retry = QStringLiteral("12");
    // Uses the default script this time. It succeeds only if the failed run left neither a folder
    // nor a row for "12", since either would block the number.
    EXPECT_EQ(sirket::YeniSirketOlustur(retry, ad), sirket::Sonuc::Tamam);
    EXPECT_EQ(kblgRows(QStringLiteral("12")), 1);
}

// The child's part: a creation that stops for good once its folder is made,
// until the parent kills it.
TEST(CompanyCreateChild, StopsAfterTheFolderIsMade)
{
    // The variable is set only by the parent test, so an ordinary run of the whole suite skips
    // this one instead of hanging in the endless loop below.
    const QByteArray dir = qgetenv("NORVAN_KILLED_CREATION_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "only run as a child of CompanyCreateTest.AKilledCreationLeavesTheNumberFreeAfterTheNextStart";
    // There is no fixture here, so the paths are set by hand, and before the session is opened
    // with them. The parts are joined without a separator, so the path handed over must end in a
    // slash.
    AppDir = QString::fromUtf8(dir);
    DbDir = AppDir + QStringLiteral("dbs/");
    TmpDir = AppDir + QStringLiteral("tmp/");
    ASSERT_TRUE(db::session().open(DbDir, TmpDir));
    // The callback's first call with true comes when the folder has been made. It doesn't return,
    // so the creation is held at that point with its temporary files in place.
    sirket::SirketiKur(QStringLiteral("5"), QStringLiteral("Yarım"), [](bool busy) {
        if (!busy)
            return;
        // An empty file that tells the parent the point has been reached. The parent polls for it,
        // because it can't see into the child.
        QFile(AppDir + QStringLiteral("hazir")).open(QIODevice::WriteOnly);
        for (;;)
            QThread::sleep(1);
    });
}

TEST_F(CompanyCreateTest, AKilledCreationLeavesTheNumberFreeAfterTheNextStart)
{
    // The parent lets go of the databases before the child opens the same data root. They are
    // opened again near the end, after the clean-up.
    db::session().close();
    BackupDir = folder.file(QStringLiteral("Yedek/"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NORVAN_KILLED_CREATION_DIR"), folder.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    // Starts this same test program again, with a filter that picks out only the child's part.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=CompanyCreateChild.StopsAfterTheFolderIsMade")});
    ASSERT_TRUE(child.waitForStarted());
    // Taken while the child is running, because the names built after the kill need it.
    const qint64 dead = child.processId();
    // Waits at most 600 × 50 ms, that is 30 seconds. If the file hasn't come by then, the check
    // below fails and prints the child's output.
    for (int i = 0; i < 600 && !QFileInfo::exists(folder.file(QStringLiteral("hazir"))); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("hazir")))) << child.readAll().toStdString();
    // On Unix this is SIGKILL: no destructor, rollback or clean-up runs in the child, so its files
    // stay as they were.
    child.kill();
    ASSERT_TRUE(child.waitForFinished());

    // Temporary names of the killed run, of this run, and of another
    // machine sharing the data root.
    const QString ownPid = QString::number(QCoreApplication::applicationPid());
    // PartPath marks a name with this process's id, so the id is swapped for the wanted one. With
    // own id 100, "….part-100-host" becomes "….part-4321-host" for pid 4321. If a machine is
    // given, the text after the last dash is replaced as well, giving "….part-4321-baska-makine".
    auto partOf = [&](const QString &path, qint64 pid, const QString &machine = {}) {
        QString name = leftovers::PartPath(path);
        name.replace(QStringLiteral(".part-") + ownPid + QLatin1Char('-'),
                     QStringLiteral(".part-%1-").arg(pid));
        if (!machine.isEmpty())
            name = name.left(name.lastIndexOf(QLatin1Char('-')) + 1) + machine;
        return name;
    };
    // The child was stopped before the final rename, so its folder must still carry the temporary
    // name. This also proves that partOf builds the same name as the child did.
    const QString killedFolder = partOf(DbDir + QStringLiteral("5"), dead);
    ASSERT_TRUE(QFileInfo(killedFolder).isDir());
    ASSERT_TRUE(QFileInfo::exists(TmpDir + QStringLiteral("work-%1.db").arg(dead)));
    QDir().mkpath(BackupDir + QStringLiteral("5"));
    const QStringList killed = {killedFolder, TmpDir + QStringLiteral("work-%1.db").arg(dead),
                                partOf(BackupDir + QStringLiteral("5/ks001.zip"), dead),
                                partOf(AppDir + QStringLiteral("Ayarlar.ini"), dead)};
    // Three reasons to be kept: the id of this process, the id of the parent process, which is
    // still running, and a dead id under another machine's name, where a process list on this
    // machine says nothing.
    const QStringList alive = {leftovers::PartPath(DbDir + QStringLiteral("6")),
                               TmpDir + QStringLiteral("work-%1.db").arg(getppid()),
                               partOf(DbDir + QStringLiteral("7"), dead, QStringLiteral("baska-makine"))};
    // The first two killed entries were left by the child itself, the first being a directory, so
    // only the rest are created here, as empty files.
    for (const QString &path : killed.mid(2) + alive)
        ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly)) << path.toStdString();

    leftovers::CleanUpAtStart();
    for (const QString &path : killed)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString &path : alive)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();

    ASSERT_TRUE(CompanyFixture::openDataRoot());
    QString no = QStringLiteral("5"), ad = QStringLiteral("Beş");
    EXPECT_EQ(sirket::YeniSirketOlustur(no, ad), sirket::Sonuc::Tamam);
    EXPECT_EQ(kblgRows(QStringLiteral("5")), 1);
    for (const QString &path : alive)
        QFile::remove(path);
}

// The child's part: a creation whose registration waits on the parent's
// lock of the shared database, after its folder has been renamed into
// place, until the parent kills it.
TEST(CompanyCreateChild, WaitsToRegisterAfterTheRename)
{
    const QByteArray dir = qgetenv("NORVAN_UNREGISTERED_CREATION_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "only run as a child of CompanyCreateTest.ACreationKilledBeforeItsRowFreesItsNumberAtTheNextOpening";
    AppDir = QString::fromUtf8(dir);
    DbDir = AppDir + QStringLiteral("dbs/");
    TmpDir = AppDir + QStringLiteral("tmp/");
    ASSERT_TRUE(db::session().open(DbDir, TmpDir));
    // No callback is needed to stop this one: the insert into the shared database waits on the
    // parent's lock.
    sirket::SirketiKur(QStringLiteral("6"), QStringLiteral("Kayıtsız"));
}

TEST_F(CompanyCreateTest, ACreationKilledBeforeItsRowFreesItsNumberAtTheNextOpening)
{
    db::session().close();
    // Another program writing the shared database holds the child's row back.
    const QString lockName = QStringLiteral("holds-sys");
    {
        // A separate connection plays the other program. The inner block ends the life of the
        // connection and query objects before removeDatabase is called, which Qt requires.
        QSqlDatabase lock = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lockName);
        lock.setDatabaseName(DbDir + QStringLiteral("system.db"));
        ASSERT_TRUE(lock.open());
        QSqlQuery begin(lock);
        // Takes SQLite's write lock at once instead of at the first write. Reading stays possible,
        // so the child can open the data root and get as far as its own insert.
        ASSERT_TRUE(begin.exec(QStringLiteral("BEGIN IMMEDIATE")));

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("NORVAN_UNREGISTERED_CREATION_DIR"), folder.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=CompanyCreateChild.WaitsToRegisterAfterTheRename")});
        ASSERT_TRUE(child.waitForStarted());
        const QString placed = DbDir + QStringLiteral("6/company.db");
        for (int i = 0; i < 600 && !QFileInfo::exists(placed); ++i)
            QThread::msleep(20);
        ASSERT_TRUE(QFileInfo::exists(placed)) << child.readAll().toStdString();
        // company.db appears with the rename, a moment before the insert is tried; the pause lets
        // the child get from one to the other.
        QThread::msleep(200);
        // The lock is released only after the child has ended. In the other order the waiting
        // insert could go through and the folder would be registered after all.
        child.kill();
        ASSERT_TRUE(child.waitForFinished());
        QSqlQuery(lock).exec(QStringLiteral("ROLLBACK"));
        lock.close();
    }
    QSqlDatabase::removeDatabase(lockName);

    // Opening the session the way the program does must by itself remove the unregistered folder,
    // with no separate clean-up call in the test.
    ASSERT_TRUE(login::EnsureSession());
    EXPECT_EQ(kblgRows(QStringLiteral("6")), 0);
    EXPECT_FALSE(QFileInfo::exists(DbDir + QStringLiteral("6")));
    QString no = QStringLiteral("6"), ad = QStringLiteral("Altı");
    EXPECT_EQ(sirket::YeniSirketOlustur(no, ad), sirket::Sonuc::Tamam);
    EXPECT_EQ(kblgRows(QStringLiteral("6")), 1);
    // A finished creation leaves no mark behind in its folder; a mark left there would make the
    // company look unregistered-yet to later openings.
    EXPECT_EQ(QDir(DbDir + QStringLiteral("6")).entryList({QStringLiteral("unregistered-*")}, QDir::Files),
              QStringList());
}

// Which marked folders the opening of the data root removes: only those of
// a gone run of this machine whose row never came.
TEST_F(CompanyCreateTest, OnlyAGoneRunsUnregisteredFolderIsRemoved)
{
    QProcess finished;
    finished.start(QStringLiteral("/bin/true"));
    ASSERT_TRUE(finished.waitForFinished());
    const QString gone = QString::number(finished.processId());
    const QString own = leftovers::WriterMark();
    // Cut at the first dash, after the process id, so a machine name that contains dashes is kept
    // whole.
    const QString machine = own.mid(own.indexOf(QLatin1Char('-')) + 1);
    // "22" has its row, so only the mark goes. "23" carries the mark of this running process and
    // "24" that of another machine, so both stay untouched. "25" has no mark and is left alone
    // even though it has no row.
    const struct Case {
        const char *no;
        QString mark;  // empty: none
        bool registered;
        bool folderStays;
        bool markStays;
    } cases[] = {
        {"21", gone + '-' + machine, false, false, false},
        {"22", gone + '-' + machine, true, true, false},
        {"23", own, false, true, true},
        {"24", gone + QStringLiteral("-baska-makine"), false, true, true},
        {"25", {}, false, true, false},
    };
    for (const Case &c : cases) {
        const QString dir = DbDir + QString::fromUtf8(c.no) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(dir));
        // An empty file is enough, because the test only asks whether the folder's content is
        // still there.
        QFile(dir + QStringLiteral("company.db")).open(QIODevice::WriteOnly);
        if (!c.mark.isEmpty())
            ASSERT_TRUE(QFile(dir + QStringLiteral("unregistered-") + c.mark).open(QIODevice::WriteOnly));
        if (c.registered)
            ASSERT_TRUE(sirket::SirketKaydet(QString::fromUtf8(c.no), QStringLiteral("Kayıtlı")));
    }
    sirket::RemoveUnregisteredFolders();
    for (const Case &c : cases) {
        const QString dir = DbDir + QString::fromUtf8(c.no) + QLatin1Char('/');
        EXPECT_EQ(QFileInfo::exists(dir + QStringLiteral("company.db")), c.folderStays) << c.no;
        // Without a mark the first condition is false and no path is looked up, so "25" expects
        // false here.
        EXPECT_EQ(!c.mark.isEmpty() && QFileInfo::exists(dir + QStringLiteral("unregistered-") + c.mark), c.markStays)
            << c.no;
    }
}

TEST_F(CompanyCreateTest, ExecUserSqlReportsTheEngineMessageAndStatement)
{
    ScriptedPrompts prompts;
    // One answer for two statements: the valid one must succeed without asking anything.
    prompts.answer(prompt::Ok);
    EXPECT_TRUE(ExecUserSql(QStringLiteral("SELECT 1")));
    EXPECT_FALSE(ExecUserSql(QStringLiteral("SELEC 1")));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("ExecUserSql"));
    EXPECT_TRUE(prompts.last().text.endsWith(QStringLiteral("\r\r\nSELEC 1")));
    EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("near \"SELEC\"")));
}

TEST_F(CompanyCreateTest, DialogRefusesWithFocusCreatesAndCloses)
{
    Tyeni_kasa_olustur dialog;
    dialog.show();
    // Asks the dialog for its focus widget, not the application, so the check doesn't depend on
    // the window being active.
    EXPECT_EQ(dialog.focusWidget(), dialog.qsno);
    QTest::keyClick(dialog.qsno, Qt::Key_Return);
    EXPECT_EQ(dialog.focusWidget(), dialog.qsadi);

    {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok).answer(prompt::Ok);
        // The refused number comes back trimmed into its field, and the focus goes to the field
        // that has to be corrected.
        dialog.qsno->setText(QStringLiteral(" x1 "));
        dialog.qsadi->setText(QStringLiteral("Ad"));
        dialog.Button6->click();
        EXPECT_EQ(dialog.qsno->text(), QStringLiteral("x1"));
        EXPECT_EQ(dialog.focusWidget(), dialog.qsno);
        dialog.qsno->setText(QStringLiteral("3"));
        dialog.qsadi->setText(QStringLiteral("   "));
        dialog.Button6->click();
        EXPECT_EQ(dialog.qsadi->text(), QString());
        EXPECT_EQ(dialog.focusWidget(), dialog.qsadi);
        EXPECT_EQ(prompts.asked().size(), 2u);
    }
    EXPECT_TRUE(dialog.isVisible());

    // The number field still holds "3" from the refused attempt, so only the name has to be filled
    // in.
    dialog.qsadi->setText(QStringLiteral("Üç"));
    dialog.Button6->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(kblgRows(QStringLiteral("3")), 1);

    Tyeni_kasa_olustur closed;
    closed.show();
    QTest::keyClick(&closed, Qt::Key_F12);
    EXPECT_EQ(closed.result(), QDialog::Rejected);
    EXPECT_FALSE(closed.isVisible());
}

// Typed as a user types: the number, Enter, the name, Enter reaches
// "Oluştur" and Enter there makes the company.
TEST_F(CompanyCreateTest, DialogTypedWithEnterCreates)
{
    Tyeni_kasa_olustur dialog;
    // QApplication::focusWidget() is null while no window of the program is active, so the dialog
    // must be active before the first key.
    ASSERT_TRUE(showActive(dialog));
    ASSERT_EQ(QApplication::focusWidget(), dialog.qsno);
    // Keys go to whichever widget has the focus, not to a named field. If Enter moved to the wrong
    // place, the texts would land there and the test would fail.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bes Ticaret"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), dialog.Button6);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    QSqlQuery q(db::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT AD FROM sys.Kblg WHERE KOD = '5'")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Bes Ticaret"));
}

TEST_F(CompanyCreateTest, DialogFailureShowsTheErrorThenTheFailureAndUndoesTheFolder)
{
    // The registration fails after the whole script ran.
    QSqlQuery(db::connection())
        .exec(QStringLiteral("CREATE TRIGGER sys.kblg_red BEFORE INSERT ON Kblg "
                             "BEGIN SELECT RAISE(ABORT, 'kayıt reddedildi'); END"));
    Tyeni_kasa_olustur dialog;
    dialog.show();
    dialog.qsno->setText(QStringLiteral("4"));
    dialog.qsadi->setText(QStringLiteral("Dört"));
    // Two answers for two windows in a fixed order: first the engine's error from the
    // registration, then the general failure message.
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    dialog.Button6->click();

    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.asked()[0].caption, QStringLiteral("InsUsr"));
    EXPECT_TRUE(prompts.asked()[0].text.contains(QStringLiteral("kayıt reddedildi")));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("Hata oluştu"));
    EXPECT_EQ(prompts.last().text, QStringLiteral("\r\nTablo oluşturma işlemi başarısız !"));
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Error);

    // The tables had been built by then, so this shows that a failed registration also takes back
    // the finished folder.
    EXPECT_FALSE(QFileInfo::exists(DbDir + QStringLiteral("4")));
    EXPECT_EQ(kblgRows(QStringLiteral("4")), 0);
    EXPECT_TRUE(dialog.isVisible());
    // The dialog must be ready for another try: the notice is hidden again and the fields and
    // buttons are enabled.
    EXPECT_FALSE(dialog.blinfo->isVisible());
    // The casts give the list one common element type; fields and buttons are different classes,
    // and the type couldn't be deduced otherwise.
    for (QWidget *w : {static_cast<QWidget *>(dialog.qsno), static_cast<QWidget *>(dialog.qsadi),
                       static_cast<QWidget *>(dialog.Button6), static_cast<QWidget *>(dialog.Button7)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

} // namespace
