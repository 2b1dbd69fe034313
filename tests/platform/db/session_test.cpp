// The engine session against real files in a temporary program folder.
#include "platform/db/change_notice.h"
#include "platform/db/dialect.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/lock_probe.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

// A data root with a shared database and one company "01".
struct EngineFixture : ::testing::Test {
    // Must stay the first member: the paths below are built from it in declaration order, and
    // being destroyed last it outlives the session whose files lie in it.
    ProgramFolder folder;
    // A second session opened beside this one in the tests is given a name of its own, so the two
    // do not share a connection.
    db::Session session{QStringLiteral("session-test")};
    QString dataRoot = folder.file(QStringLiteral("dbs/"));
    QString tmpDir = folder.file(QStringLiteral("tmp/"));
    // Keeps its closing slash, as the other folders here do, because file names are appended by
    // plain concatenation.
    QString companyDir = dataRoot + QStringLiteral("01/");

    // The order counts: open() refuses a data root without system.db, so that file is made first,
    // and the company is created through the opened session. A failed ASSERT here keeps the test
    // body from running.
    void SetUp() override
    {
        ASSERT_TRUE(db::Session::createDatabaseFile(dataRoot + "system.db"));
        ASSERT_TRUE(session.open(dataRoot, tmpDir)) << session.lastError().toStdString();
        ASSERT_TRUE(session.createCompany(companyDir)) << session.lastError().toStdString();
    }

    // Asked of the session at each call and not kept, because closing and reopening a company
    // makes the connection anew.
    QSqlDatabase conn() { return session.connection(); }

    // Gives the first column of the first row. A failing statement, or one without rows, is
    // recorded as a test failure and yields an invalid QVariant; the test itself goes on, so a
    // following toInt() then compares 0. An SQL NULL is no failure and comes back as a null value.
    QVariant value(const QString &sql)
    {
        QSqlQuery q(conn());
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.value(0);
    }

    // The ASSERT leaves only this helper, not the test that called it: after a failed statement
    // the test runs on with the failure recorded.
    void exec(const QString &sql)
    {
        QSqlQuery q(conn());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
};

} // namespace

// Works without the fixture, whose SetUp would already have created the files that have to be
// missing here.
TEST(EngineSession, MissingDatabaseFilesAreReportedNotCreated)
{
    ProgramFolder folder;
    db::Session session(QStringLiteral("missing-test"));
    const QString root = folder.file(QStringLiteral("dbs/"));

    EXPECT_FALSE(session.open(root, folder.file(QStringLiteral("tmp/"))));
    EXPECT_TRUE(session.lastError().contains(root + "system.db"));
    // SQLite by default creates a file it is asked to open, so the failed open alone would not
    // show that nothing was left on the disk.
    EXPECT_FALSE(QFileInfo::exists(root + "system.db"));

    ASSERT_TRUE(db::Session::createDatabaseFile(root + "system.db"));
    EXPECT_FALSE(db::Session::createDatabaseFile(root + "system.db"));  // never overwritten
    // The same session object is used again: a failed open must leave it fit for a later one.
    ASSERT_TRUE(session.open(root, folder.file(QStringLiteral("tmp/"))));
    EXPECT_FALSE(session.openCompany(root + "99/"));
    EXPECT_TRUE(session.lastError().contains(root + "99/company.db"));
    EXPECT_FALSE(QFileInfo::exists(root + "99/company.db"));
    EXPECT_FALSE(session.hasCompany());
    // The session still works without a company (the login window needs it).
    QSqlQuery q(session.connection());
    EXPECT_TRUE(q.exec("CREATE TABLE sys.Users (USERID INTEGER, UserName VARCHAR(20))"));
}

TEST(EngineSession, FolderNamesWithSignsAndTurkishLetters)
{
    // Characters that mean something in a file address must stay part of the name.
    ProgramFolder folder;
    db::Session session(QStringLiteral("odd-names-test"));
    // In a file address # starts the fragment, ? starts the query and %41 reads as the letter A. A
    // path passed on unescaped would therefore end after "Veri " or name another folder.
    const QString root = folder.file(QString::fromUtf8("Veri #1 %41?ŞİRKET/"));
    ASSERT_TRUE(QDir().mkpath(root));
    ASSERT_TRUE(db::Session::createDatabaseFile(root + "system.db"));
    ASSERT_TRUE(session.open(root, root + "tmp/")) << session.lastError().toStdString();
    ASSERT_TRUE(session.createCompany(root + "01/")) << session.lastError().toStdString();
    QSqlQuery q(session.connection());
    ASSERT_TRUE(q.exec("CREATE TABLE sys.Kblg (KOD VARCHAR(10))"));
    ASSERT_TRUE(q.exec("CREATE TABLE Kasam (SN INTEGER)"));
    ASSERT_TRUE(q.exec("CREATE TABLE work.rapor (SN INTEGER)"));
    QSqlQuery ro(session.readOnlyConnection());
    // One statement joins a company table with a work table, so the read-only connection has to
    // reach both databases, even though both tables are still empty.
    EXPECT_TRUE(ro.exec("SELECT * FROM Kasam, work.rapor")) << ro.lastError().text().toStdString();
    // The shared database, with every user's password digest, is out of
    // reach of the statements users type.
    EXPECT_FALSE(ro.exec("SELECT * FROM sys.Kblg"));
    session.close();
    const QStringList files = QDir(root).entryList(QDir::Files);
    // Two things are shown at once: the files lie under the exact odd name, and no -wal or -shm
    // file stays beside them after the close. The tmp folder is not listed because QDir::Files
    // leaves directories out.
    EXPECT_EQ(files, QStringList{"system.db"});
    EXPECT_EQ(QDir(root + "01/").entryList(QDir::Files), QStringList{"company.db"});
}

// Relies on how SQLite resolves names: a table without a schema is looked for in main, the
// company's database, before the attached ones. Shared and work tables that could clash need their
// sys. or work. prefix.
TEST_F(EngineFixture, ReachesCompanySharedAndWorkTablesThroughOneConnection)
{
    exec("CREATE TABLE Kasam (SN INTEGER)");
    exec("CREATE TABLE sys.Kblg (KOD VARCHAR(10))");
    exec("CREATE TABLE work.kasam (X INTEGER)");  // same name, other database
    // Goes to the company's Kasam although work has a table of that name too; SQLite compares
    // table names without regard to case.
    exec("INSERT INTO Kasam VALUES (1)");
    exec("INSERT INTO work.kasam VALUES (2)");
    exec("INSERT INTO sys.Kblg VALUES ('01')");
    EXPECT_EQ(value("SELECT SN FROM Kasam").toInt(), 1);
    EXPECT_EQ(value("SELECT X FROM work.kasam").toInt(), 2);
    EXPECT_EQ(value("SELECT KOD FROM sys.Kblg").toString(), "01");
    // With write-ahead logging, readers go on while another connection writes, so a unit of work
    // holds up only other writers.
    EXPECT_EQ(value("PRAGMA main.journal_mode").toString(), "wal");
    EXPECT_TRUE(db::tableExists(conn(), "", "kasam"));
    EXPECT_TRUE(db::tableExists(conn(), "sys", "Kblg"));
    EXPECT_FALSE(db::tableExists(conn(), "sys", "Users"));

    // Reopening the company keeps the shared tables and the work tables.
    session.closeCompany();
    // Read while no company is open: the work tables must be reachable in that state too, not only
    // after the reopening.
    EXPECT_EQ(value("SELECT X FROM work.kasam").toInt(), 2);
    ASSERT_TRUE(session.openCompany(companyDir));
    EXPECT_EQ(value("SELECT SN FROM Kasam").toInt(), 1);
    EXPECT_EQ(value("SELECT KOD FROM sys.Kblg").toString(), "01");
}

TEST_F(EngineFixture, WorkDatabaseIsTheRunsOwnAndGoesAtClose)
{
    // Taken before close(), since the path is needed afterwards to look for the file.
    const QString work = session.workDbPath();
    EXPECT_TRUE(work.startsWith(tmpDir + "work-"));
    EXPECT_TRUE(QFileInfo::exists(work));
    session.close();
    EXPECT_FALSE(QFileInfo::exists(work));
    // The write-ahead log is a file of its own and would stay behind if only the main work file
    // were removed.
    EXPECT_FALSE(QFileInfo::exists(work + "-wal"));
}

// SQLite's own LIKE and NOCASE fold only the ASCII letters, which would pair i with I. In Turkish
// the pairs are i with İ and ı with I, so the engine needs its own comparison, collation and
// upper-casing.
TEST_F(EngineFixture, TurkishCaseFoldingInSql)
{
    exec("CREATE TABLE Turler (AD VARCHAR(30))");
    exec("INSERT INTO Turler VALUES ('KİRA'), ('KIRAATHANE'), ('kira gideri'), ('ÇAY OCAĞI')");
    // The counts follow from the four rows. 'kira%' finds KİRA and kira gideri, but not
    // KIRAATHANE, whose second letter is the dotless I. In 'k_ra%' the underscore takes either
    // letter, so KIRAATHANE comes in as the third. With ESCAPE the underscore is a literal one,
    // which no row has after kira, hence 0.
    struct Case {
        const char *where;
        int count;
    } cases[] = {
        {"AD LIKE 'kira'", 1},            // dotted i matches İ only
        {"AD LIKE 'kira%'", 2},
        {"AD LIKE 'KIRA%'", 1},           // dotless I is another letter
        {"AD LIKE '%ocağı'", 1},
        {"AD LIKE 'k_ra%'", 3},
        {"AD = 'kira' COLLATE TR_NOCASE", 1},
        {"TR_UPPER(AD) = 'KİRA GİDERİ'", 1},
        {"AD LIKE 'kira\\_%' ESCAPE '\\'", 0},
        {"AD GLOB 'kira*'", 1},           // GLOB stays case-sensitive
    };
    // The sources hold the Turkish letters as UTF-8, and each condition is put into the statement
    // as it stands; on a mismatch the condition itself is printed.
    for (const auto &c : cases)
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Turler WHERE ") + c.where).toInt(),
                  c.count)
            << c.where;
    // The inner ORDER BY sets the order in which group_concat meets the rows. By code point the
    // list would be C b d ç İ ı; the collation puts ç between c and d, ı before i, and ignores
    // case.
    EXPECT_EQ(value("SELECT group_concat(column1, ' ') FROM (SELECT column1 FROM (VALUES "
                    "('d'), ('ç'), ('C'), ('İ'), ('ı'), ('b')) ORDER BY column1 COLLATE TR_NOCASE)")
                  .toString(),
              QString::fromUtf8("b C ç d ı İ"));
    // A NULL stays NULL and does not turn into an empty text, so tests for IS NULL keep working on
    // folded columns.
    EXPECT_TRUE(value("SELECT TR_UPPER(NULL)").isNull());
}

// Only the outermost unit decides what reaches the file. An inner one can approve its part or doom
// the whole, but it cannot save its own rows alone.
TEST_F(EngineFixture, NestedTransactionsJoinTheOuterOne)
{
    exec("CREATE TABLE T (X INTEGER)");
    {
        db::Transaction outer(conn());
        ASSERT_TRUE(outer.isActive());
        exec("INSERT INTO T VALUES (1)");
        {
            db::Transaction inner(conn());
            EXPECT_FALSE(inner.isOutermost());
            exec("INSERT INTO T VALUES (2)");
            // Success here means only that the inner part agrees; both rows are stored by the
            // outer commit below.
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM T").toInt(), 2);

    {
        // Row 3 belongs to the outer unit and row 4 to the inner one. The inner unit ends without
        // a commit, so both go, and the count stays at 2.
        db::Transaction outer(conn());
        exec("INSERT INTO T VALUES (3)");
        {
            db::Transaction inner(conn());
            exec("INSERT INTO T VALUES (4)");
        }  // an inner unit that gives up dooms the outer one
        // Callers must look at this result: a doomed unit rolls back on commit() and reports it by
        // returning false.
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM T").toInt(), 2);

    {
        db::Transaction outer(conn());
        exec("INSERT INTO T VALUES (5)");
    }  // no commit: rolled back
    EXPECT_EQ(value("SELECT COUNT(*) FROM T").toInt(), 2);
    // After a commit, a doomed unit and an abandoned one, nothing may be left counted as open, or
    // the next unit would join one that no longer exists.
    EXPECT_FALSE(db::Transaction::inProgress(conn()));
}

// The first unit writes nothing at all, and still the second cannot begin. A unit that has begun
// therefore cannot lose the lock to another writer halfway through its work.
TEST_F(EngineFixture, TransactionHoldsTheWriteLockFromItsStart)
{
    exec("CREATE TABLE T (X INTEGER)");
    db::Session other(QStringLiteral("session-test-2"));
    // Given a folder of its own for work files, while the data root and the company are the same,
    // so the two sessions meet only on the shared files.
    ASSERT_TRUE(other.open(dataRoot, tmpDir + "b/"));
    ASSERT_TRUE(other.openCompany(companyDir));
    QSqlQuery pragma(other.connection());
    ASSERT_TRUE(pragma.exec("PRAGMA busy_timeout = 50"));

    db::Transaction mine(conn());
    ASSERT_TRUE(mine.isActive());
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    {
        db::Transaction theirs(other.connection());
        EXPECT_FALSE(theirs.isActive());  // busy after its retries: reported, not begun
        // A unit that never began can be committed without harm: it reports false and leaves no
        // transaction open on its connection.
        EXPECT_FALSE(theirs.commit());
        EXPECT_FALSE(db::Transaction::inProgress(other.connection()));
    }
    EXPECT_TRUE(prompts.asked().empty());  // this thread's unit still holds the lock
    // The window held back for the other session's unit appears once this one has ended. The delay
    // goes by the thread, not by the connection that failed.
    EXPECT_TRUE(mine.commit());
    EXPECT_EQ(prompts.last().caption, "Transaction");
    EXPECT_TRUE(prompts.last().text.startsWith("database is locked")) << prompts.last().text.toStdString();

    db::Transaction again(other.connection());  // free once the first unit has ended
    EXPECT_TRUE(again.isActive());
}

// Each unit locks the one database it writes: with a unit of company 01
// open, a second program (no busy wait at all) still writes company 02 and
// the shared tables, and only a unit on company 01 itself must wait.
TEST_F(EngineFixture, UnitsLockOnlyTheDatabaseTheyWrite)
{
    // The two tables lie in different files, the company's and the shared one; SQLite's write lock
    // is per file, which is what lets the cases below differ.
    exec("CREATE TABLE T (X INTEGER)");
    exec("CREATE TABLE sys.S (X INTEGER)");
    // Company 02 is made by a session of its own in an inner block, so that it is gone before the
    // units are tried and holds no lock on the new files.
    const QString company2 = dataRoot + "02/";
    {
        db::Session maker(QStringLiteral("session-test-maker"));
        ASSERT_TRUE(maker.open(dataRoot, tmpDir + "m/"));
        ASSERT_TRUE(maker.createCompany(company2));
        ASSERT_TRUE(QSqlQuery(maker.connection()).exec("CREATE TABLE T (X INTEGER)"));
    }
    db::Session other(QStringLiteral("session-test-2"));
    ASSERT_TRUE(other.open(dataRoot, tmpDir + "b/"));

    // Opened on the default schema, so it locks company 01 only, and it stays open through the
    // whole loop.
    db::Transaction mine(conn());
    ASSERT_TRUE(mine.isActive());
    exec("INSERT INTO T VALUES (1)");

    // The order of the cases matters: the second leaves the company empty and so runs with company
    // 02 still open from the first. The third then moves to company 01, where the lock is held.
    struct Case {
        const char *company;  // "" keeps the company open
        const char *schema;
        const char *insert;
        bool begins;
    } cases[] = {
        {"02/", "main", "INSERT INTO T VALUES (2)", true},
        {"", "sys", "INSERT INTO sys.S VALUES (3)", true},
        {"01/", "main", "INSERT INTO T VALUES (4)", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.company) + c.schema);
        if (*c.company)
            ASSERT_TRUE(other.openCompany(dataRoot + c.company));
        // Set anew in each pass, after a company may have been opened and the connection replaced.
        // With 0 a taken lock is refused at once.
        ASSERT_TRUE(QSqlQuery(other.connection()).exec("PRAGMA busy_timeout = 0"));
        // The second argument names the database whose write lock the unit takes at its start;
        // writing to sys needs "sys" here.
        db::Transaction theirs(other.connection(), QString::fromLatin1(c.schema));
        EXPECT_EQ(theirs.isActive(), c.begins);
        if (!c.begins)
            continue;
        EXPECT_TRUE(QSqlQuery(other.connection()).exec(c.insert));
        EXPECT_TRUE(theirs.commit());
    }
    // The refusal's window waits for this thread's own open unit.
    ScriptedPrompts prompts;
    // Can be prepared this late because the third case's report is still held back; it is shown by
    // the commit on the next line.
    prompts.answer(prompt::Ok);
    EXPECT_TRUE(mine.commit());
    EXPECT_TRUE(prompts.last().text.startsWith("database is locked"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM sys.S").toInt(), 1);
}

// A window can stay open as long as the user likes, and a write lock held meanwhile would stop
// other programs. Reports raised inside a unit are therefore kept and shown, in the order they
// came, after the rollback or commit.
TEST_F(EngineFixture, ErrorWindowsWaitUntilTheOutermostUnitHasEnded)
{
    exec("CREATE TABLE T (X INTEGER)");
    // Takes the company's file so that at each window it can note whether the write lock on it was
    // free; lockFree is checked against that below.
    LockProbe prompts(session.companyDbPath());
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    {
        db::Transaction outer(conn());
        exec("INSERT INTO T VALUES (1)");
        {
            db::Transaction inner(conn());
            // Fails because there is no table Yok. The inner unit then ends without a commit,
            // which dooms the outer one.
            EXPECT_FALSE(db::run("INSERT INTO Yok VALUES (1)", "Step1", conn()));
        }
        // Queued behind the Step1 report, so it must come second: work handed to afterUnits shares
        // one order with the error windows.
        db::afterUnits([] { prompt::messageDlg("sonra", prompt::DlgType::Error, prompt::Ok); });
        EXPECT_TRUE(prompts.asked().empty());
        EXPECT_FALSE(outer.commit());  // the inner unit gave up
    }
    // Stops the test on a wrong count, since the lines below index both entries.
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.asked()[0].caption, "Step1");
    EXPECT_EQ(prompts.asked()[1].text, "sonra");
    EXPECT_EQ(prompts.lockFree, std::vector<bool>({true, true}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM T").toInt(), 0);

    // The two answers given at the start are used up, so this third window needs one of its own.
    prompts.answer(prompt::Ok);  // outside a unit: at once
    EXPECT_FALSE(db::run("INSERT INTO Yok VALUES (1)", "Step2", conn()));
    EXPECT_EQ(prompts.last().caption, "Step2");
}

// For work that must not run for data that may still vanish: it is kept through the inner commits,
// run by the outermost commit and dropped on a rollback.
TEST_F(EngineFixture, WorkToldAfterCommitOnlyOnceTheOutermostUnitHasCommitted)
{
    QStringList told;
    // Builds a callback that notes its word when run. The list is caught by reference and so must
    // outlive the callbacks; the word is copied as a pointer to a literal.
    const auto tell = [&told](const char *what) { return [&told, what] { told << QString::fromLatin1(what); }; };
    {
        db::Transaction outer(conn());
        {
            db::Transaction inner(conn());
            db::afterCommit(tell("inner"), conn());
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_TRUE(told.isEmpty());  // the outer unit may still roll back
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(told, QStringList{"inner"});
    {
        db::Transaction outer(conn());
        db::afterCommit(tell("rolled back"), conn());
        // Drops the waiting callback, so the list below is unchanged; it is not kept for a later
        // unit either, as the last check shows.
        outer.rollback();
    }
    EXPECT_EQ(told, QStringList{"inner"});
    // With no unit open there is no commit to wait for, and the callback runs at once.
    db::afterCommit(tell("no unit"), conn());
    EXPECT_EQ(told, (QStringList{"inner", "no unit"}));
}

TEST_F(EngineFixture, BoundWritePathInsertsUpdatesAndDeletes)
{
    exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, AD VARCHAR(20), TUTAR REAL)");
    // Holds an apostrophe, double quotes and a semicolon, which would end or break a statement put
    // together as text.
    const QString odd = QStringLiteral("Ali'nin \"Grubu\"; *^!");  // bound: stored as typed
    {
        db::Transaction t(conn());
        EXPECT_TRUE(db::insertRow("T", {"ID", 7}, {{"AD", odd}, {"TUTAR", 1.5}}, "Ekle", conn()));
        // The empty key leaves the number to SQLite, which gives the highest ID plus one: 7 + 1 =
        // 8. The invalid QVariant is stored as NULL.
        EXPECT_TRUE(db::insertRow("T", {}, {{"AD", "otomatik"}, {"TUTAR", QVariant()}}, "Ekle", conn()));
        EXPECT_TRUE(db::updateRow("T", {"ID", 7}, db::Expect::One, {{"TUTAR", 2.25}}, "Degistir", conn()));
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(value("SELECT AD FROM T WHERE ID = 7").toString(), odd);
    EXPECT_EQ(value("SELECT TUTAR FROM T WHERE ID = 7").toDouble(), 2.25);
    EXPECT_EQ(value("SELECT COUNT(*) FROM T WHERE AD = 'otomatik' AND TUTAR IS NULL").toInt(), 1);

    // The kept statements survive the connection being made anew.
    session.closeCompany();
    ASSERT_TRUE(session.openCompany(companyDir));
    // Called with no unit open: a single write by key also works on its own.
    EXPECT_TRUE(db::deleteRow("T", {"ID", 7}, db::Expect::One, "Sil", conn()));
    EXPECT_EQ(value("SELECT COUNT(*) FROM T").toInt(), 1);

    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    // ID 8 is already taken by the row inserted without a key, but that is not what fails: the
    // unknown column YOK stops the statement when it is prepared, before any key is compared.
    EXPECT_FALSE(db::insertRow("T", {"ID", 8}, {{"YOK", 1}}, "Ekle", conn()));
    EXPECT_EQ(prompts.last().caption, "Ekle");
    // The window shows the engine's message, then the statement with its question marks; the bound
    // values are not written out.
    EXPECT_TRUE(prompts.last().text.endsWith("\r\r\nINSERT INTO T (ID,YOK) VALUES (?,?)"))
        << prompts.last().text.toStdString();
    // Makes an update that is valid in itself fail while it runs, unlike the unknown column above.
    // A row trigger fires only for rows found, so the row 'otomatik' must still be there.
    exec("CREATE TRIGGER kilit BEFORE UPDATE ON T BEGIN SELECT RAISE(ABORT, 'kilitli'); END");
    // Expect::Any forgives finding no row, not an error from the engine.
    EXPECT_FALSE(db::updateRow("T", {"AD", "otomatik"}, db::Expect::Any, {{"AD", "x"}}, "Degistir", conn()));
    EXPECT_EQ(prompts.last().text, "kilitli\r\r\nUPDATE T SET AD = ? WHERE AD = ?");
}

// A write that expects one row fails on none and on two alike. The writer then gives up its own
// unit, which dooms the caller's, so the earlier insert of ID 3 must vanish as well.
TEST_F(EngineFixture, AWriteByKeyThatFindsNoRowFailsTheWholeUnit)
{
    exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, AD VARCHAR(20))");
    // Worked against the rows (1, 'x') and (2, 'x'): key ID 9 finds none, and key AD 'x' finds
    // two. For ID 1 the condition AD = 'x' holds, while AD <> 'x' stands for a row that another
    // program changed since it was read.
    const struct {
        const char *name;
        bool update;
        db::Expect expect;
        const char *column;
        QVariant key;
        bool kept;  // the write succeeds and the unit commits
        const char *stillFree = nullptr;  // only while the row still meets it (markRow, deleteFreeRow)
    } cases[] = {
        {"update of the row read", true, db::Expect::One, "ID", 1, true},
        {"update of a row gone", true, db::Expect::One, "ID", 9, false},
        {"delete of a row gone", false, db::Expect::One, "ID", 9, false},
        {"two rows where one was expected", true, db::Expect::One, "AD", "x", false},
        {"any rows: none is no failure", false, db::Expect::Any, "ID", 9, true},
        {"mark of a free row", true, db::Expect::One, "ID", 1, true, "AD = 'x'"},
        {"mark of a row taken meanwhile", true, db::Expect::One, "ID", 1, false, "AD <> 'x'"},
        {"mark of a row gone", true, db::Expect::One, "ID", 9, false, "AD = 'x'"},
        {"delete of a free row", false, db::Expect::One, "ID", 1, true, "AD = 'x'"},
        {"delete of a row taken meanwhile", false, db::Expect::One, "ID", 1, false, "AD <> 'x'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same two rows, because the kept ones have changed or deleted
        // some of them.
        exec("DELETE FROM T");
        exec("INSERT INTO T VALUES (1, 'x'), (2, 'x')");
        const db::Key key{QString::fromLatin1(c.column), c.key};
        // Declared before the outer unit, so that it is still there to take the window shown when
        // that unit ends.
        ScriptedPrompts prompts;
        if (!c.kept)
            prompts.answer(prompt::Ok);
        db::Transaction outer(conn());
        // Uses another text than 'x', so that this third row does not add to the matches of the
        // key on AD.
        ASSERT_TRUE(db::insertRow("T", {"ID", 3}, {{"AD", "önce"}}, "Ekle", conn()));
        bool written = false;
        {
            db::Transaction writer(conn());  // a writer's own unit, joined to the caller's
            const QString stillFree = QString::fromLatin1(c.stillFree);
            // A case with a stillFree condition goes through markRow or deleteFreeRow, the others
            // through updateRow or deleteRow with their own Expect; update picks between the two
            // of each pair.
            written = c.stillFree ? c.update ? db::markRow("T", key, stillFree, {{"AD", "y"}}, "Isaretle", conn())
                                             : db::deleteFreeRow("T", key, stillFree, "Sil", conn())
                      : c.update  ? db::updateRow("T", key, c.expect, {{"AD", "y"}}, "Degistir", conn())
                                  : db::deleteRow("T", key, c.expect, "Sil", conn());
            // Left uncommitted on failure, as a real writer would: the unit's destructor then
            // gives up for the caller too.
            if (written)
                writer.commit();
        }
        EXPECT_EQ(written, c.kept);
        // Known as soon as the write has failed, and still readable after the commit below, so a
        // caller can tell a missing row from other failures at either point.
        EXPECT_EQ(outer.rowGone(), !c.kept);
        EXPECT_EQ(outer.commit(), c.kept);
        EXPECT_EQ(outer.rowGone(), !c.kept);
        EXPECT_EQ(prompts.texts(), c.kept ? QStringList() : QStringList{"\r\nKayıt bulunamadı !"});
        // The unit's earlier write goes with it.
        EXPECT_EQ(value("SELECT COUNT(*) FROM T WHERE ID = 3").toInt(), c.kept ? 1 : 0);
        EXPECT_EQ(value("SELECT COUNT(*) FROM T WHERE AD = 'y'").toInt(), c.kept && c.update ? 1 : 0);
        // Row 1 is missing only where a delete aimed at it was kept. The kept delete of ID 9 found
        // nothing and leaves it in place.
        EXPECT_EQ(value("SELECT COUNT(*) FROM T WHERE ID = 1").toInt(), c.kept && !c.update && c.key == 1 ? 0 : 1);
    }
    // The last case was rolled back, so rows 1 and 2 are both there again, and the number of rows
    // changed comes back as 2.
    EXPECT_EQ(db::changedRows("UPDATE T SET AD = 'z' WHERE ID < 3", {}, "Degistir", conn()), 2);
}

// The text is chosen where the row is missed: the innermost unit that was given one wins, then the
// one around it, then the default. However many rows are missed, a single window appears after the
// rollback.
TEST_F(EngineFixture, ARecordGoneIsToldOnceAfterTheRollbackWithTheTextItsWriterGave)
{
    exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, AD VARCHAR(20))");
    // Gives no caption, so the default "Dikkat" is used; the next one brings its own.
    const db::RecordGone cheque{"\r\nÇek kaydı bulunamadı."};
    const db::RecordGone card{"\r\nStok kaydı bulunamadı...", "Uyarı"};
    // In the third case both units have a text and the inner one's is shown. In the last the outer
    // has none, and the inner unit's text must survive its end, because the window comes only when
    // the outer one is over.
    const struct {
        const char *name;
        const db::RecordGone *outer, *inner;  // the texts the units were given
        int writes;                          // writes by key of rows gone
        const char *caption, *text;
    } cases[] = {
        {"no text given: the default", nullptr, nullptr, 1, "Dikkat", "\r\nKayıt bulunamadı !"},
        {"the writer's record", &cheque, nullptr, 1, "Dikkat", "\r\nÇek kaydı bulunamadı."},
        {"the innermost record", &cheque, &card, 1, "Uyarı", "\r\nStok kaydı bulunamadı..."},
        {"two rows gone, told once", nullptr, &card, 2, "Uyarı", "\r\nStok kaydı bulunamadı..."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<db::Changes> heard;
        // The listener holds a reference to heard, which lives for one pass only, so it is
        // disconnected before the pass ends.
        const auto listening = QObject::connect(&db::changeNotifier(), &db::ChangeNotifier::committed,
                                                [&heard](const db::Changes &changes) { heard << changes; });
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        {
            // Optionals let each unit be built with or without a text, and let the inner one be
            // ended by hand before the outer.
            std::optional<db::Transaction> outer, inner;
            c.outer ? outer.emplace(*c.outer, conn()) : outer.emplace(conn());
            c.inner ? inner.emplace(*c.inner, conn()) : inner.emplace(conn());
            // The table is empty, so keys 9 and 10 both find nothing.
            for (int i = 0; i < c.writes; ++i)
                EXPECT_FALSE(db::deleteRow("T", {"ID", 9 + i}, db::Expect::One, "Sil", conn()));
            // Ends the inner unit first, so that the check below sees the time when only the outer
            // one still holds the lock.
            inner.reset();
            EXPECT_TRUE(prompts.asked().empty());  // not while the lock is held
        }
        QObject::disconnect(listening);
        // The outer unit was never committed; its destructor rolled back and then showed the
        // window.
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_EQ(prompts.last().caption, c.caption);
        EXPECT_EQ(prompts.last().text, c.text);
        EXPECT_EQ(prompts.last().icon, prompt::Icon::Warning);
        // Another program changed the table: the windows showing it read it again.
        ASSERT_EQ(heard.size(), 1);
        EXPECT_TRUE(heard.first().wrote("T"));
        EXPECT_TRUE(heard.first().onlyBy(nullptr));
    }
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(db::updateRow("T", {"ID", 9}, db::Expect::One, {{"AD", "x"}}, "Degistir", conn()));
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nKayıt bulunamadı !"});  // outside a unit: at once
}

// The exact sum never fails the statement: past 64 bits it is the one
// value that stands for no figure, on the writing and the reading connection.
TEST_F(EngineFixture, ExactSumsPast64BitsGiveNoFigure)
{
    // The smallest 64-bit number marks "no figure"; readers have to compare with it before using a
    // sum as an amount.
    constexpr qint64 noFigure = std::numeric_limits<qint64>::min();
    exec("CREATE TABLE T (G REAL, K INTEGER)");
    // Amounts are summed as whole ten-thousandths: 0.1 is 1000, and two of them make 2000. At the
    // limit, 1844 times 4,999,999,999,999,999 is about 9.21999e18, below the 64-bit maximum of
    // about 9.22337e18; one row more gives about 9.22499e18 and passes it.
    struct Case {
        int rows;
        const char *amount;
        qint64 expected;
    } cases[] = {
        {2, "0.1", 2000},
        {2, "-249999999999.99", -4'999'999'999'999'800LL},
        {1844, "499999999999.9999", 1844 * 4'999'999'999'999'999LL},  // the most rows 64 bits hold
        {1845, "499999999999.9999", noFigure},
        {1845, "-499999999999.9999", noFigure},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.amount);
        exec("DELETE FROM T");
        // The recursive query counts from 1 to the number of rows and inserts the same amount for
        // each: G holds it as a REAL, K as the whole number made by exactAmount.
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO T (G, K) SELECT %2, %3 FROM n")
                 .arg(c.rows)
                 .arg(QLatin1String(c.amount), session.dialect().exactAmount(QLatin1String(c.amount))));
        // exactSum turns each REAL into ten-thousandths before adding, wholeSum adds numbers that
        // are so already; both must agree, also past the limit.
        for (const QString &sum : {session.dialect().exactSum("G"), session.dialect().wholeSum("K")})
            EXPECT_EQ(value("SELECT " + sum + " FROM T").toLongLong(), c.expected) << sum.toStdString();
    }
    // Functions are registered per connection in SQLite, so the sum has to be present on this one
    // as well. The table still holds the 1845 negative rows of the last case.
    QSqlQuery ro(session.readOnlyConnection());
    ASSERT_TRUE(ro.exec("SELECT " + session.dialect().exactSum("G") + " FROM T") && ro.next());
    EXPECT_EQ(ro.value(0).toLongLong(), noFigure);
    // Over no value NULL, as SUM.
    EXPECT_TRUE(value("SELECT " + session.dialect().exactSum("G") + " FROM T WHERE 0").isNull());
    // Here there are rows, but each term is NULL; that counts as no value, the same as no rows.
    EXPECT_TRUE(value("SELECT " + session.dialect().exactSum("NULL") + " FROM T").isNull());
}

// The exact sum as a window function: a running balance, a frame that
// slides (rows leaving it taken back), a start added once, and the
// no-figure value, which no later row makes a figure again.
TEST_F(EngineFixture, ExactSumRunsOverAWindow)
{
    constexpr qint64 top = 4'999'999'999'999'999LL;
    constexpr qint64 noFigure = std::numeric_limits<qint64>::min();
    // Rows 1 to 1846 each hold the largest amount, row 1847 a NULL and row 1848 a -1.
    exec("CREATE TABLE W (ID INTEGER PRIMARY KEY, K INTEGER)");
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1846) "
                        "INSERT INTO W SELECT i, %1 FROM n").arg(top));
    exec("INSERT INTO W VALUES (1847, NULL), (1848, -1)");
    // The running sum is full at row 1844 and has no figure from 1845 on. The sliding frame at
    // 1848 holds only the NULL and -1, giving -1. The start value is minus twice the top amount,
    // so at 1848 the sum is 1846 - 2 = 1844 times the top, less 1, and fits. An expected 0 stands
    // for NULL, as the frame before the first row is empty.
    struct Case {
        const char *sum;
        qint64 id, expected;
    } cases[] = {
        {"EXACT_SUM(K) OVER (ORDER BY ID ROWS UNBOUNDED PRECEDING)", 1844, 1844 * top},
        {"EXACT_SUM(K) OVER (ORDER BY ID ROWS UNBOUNDED PRECEDING)", 1845, noFigure},
        {"EXACT_SUM(K) OVER (ORDER BY ID ROWS UNBOUNDED PRECEDING)", 1848, noFigure},
        {"EXACT_SUM(K) OVER (ORDER BY ID ROWS BETWEEN 1 PRECEDING AND CURRENT ROW)", 1846, 2 * top},
        {"EXACT_SUM(K) OVER (ORDER BY ID ROWS BETWEEN 1 PRECEDING AND CURRENT ROW)", 1848, -1},
        {"EXACT_SUM(K, -9999999999999998) OVER (ORDER BY ID ROWS UNBOUNDED PRECEDING)", 1848, 1844 * top - 1},
        {"EXACT_SUM(K) OVER (ORDER BY ID DESC ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING)", 1848, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sum);
        // The row is picked outside the subquery. A WHERE beside the window function would remove
        // the other rows before the sum ran over them.
        const QVariant v =
            value(QStringLiteral("SELECT S FROM (SELECT ID, %1 AS S FROM W) WHERE ID = %2").arg(c.sum).arg(c.id));
        if (c.expected == 0)
            EXPECT_TRUE(v.isNull());  // an empty frame, as SUM
        else
            EXPECT_EQ(v.toLongLong(), c.expected) << c.id;
    }
    // A term that is no figure leaves the sum none.
    EXPECT_EQ(value(QStringLiteral("SELECT EXACT_SUM(K) FROM (SELECT 5 AS K UNION ALL SELECT %1)").arg(noFigure))
                  .toLongLong(),
              noFigure);
}

// Statements typed by users run on this connection, so changes must be refused by the connection
// itself and not by looking at the text.
TEST_F(EngineFixture, ReadOnlyConnectionCannotChangeData)
{
    exec("CREATE TABLE T (X INTEGER)");
    exec("INSERT INTO T VALUES (1)");
    QSqlDatabase ro = session.readOnlyConnection();
    ASSERT_TRUE(ro.isOpen());
    QSqlQuery q(ro);
    // Also shows that the Turkish LIKE is present here: with SQLite's own, i and İ would not match
    // and the count would be 0.
    EXPECT_TRUE(q.exec("SELECT COUNT(*) FROM T WHERE 'kira' LIKE 'KİRA'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    // Covers more than plain writes: the work database may be read but not added to, no further
    // file may be attached, and a delete placed behind a harmless select must not run.
    for (const char *sql : {"INSERT INTO T VALUES (2)", "DELETE FROM T", "DROP TABLE T",
                            "CREATE TABLE work.Y (A INTEGER)",
                            "ATTACH DATABASE 'x.db' AS x", "SELECT 1; DELETE FROM T"})
        EXPECT_FALSE(q.exec(sql)) << sql;
    // Counted through the writing connection, so the result does not rest on the connection under
    // test.
    EXPECT_EQ(value("SELECT COUNT(*) FROM T").toInt(), 1);
}

TEST_F(EngineFixture, DialectPiecesRunOnTheEngine)
{
    const db::Dialect &d = session.dialect();
    // Carries its own quotes, because the dialect pieces take SQL expressions and not bare values.
    const QString leap = QStringLiteral("'2024-02-29'");
    // Substring positions count letters from 1, not bytes: in KİRA GİDERİ the G is the sixth, and
    // six letters from there give GİDERİ. 214748.3648 becomes 2147483648, one more than a signed
    // 32-bit number can hold.
    struct Case {
        QString expr;
        QVariant expected;
    } cases[] = {
        {d.year(leap), 2024},
        {d.month(leap), 2},
        {d.day(leap), 29},
        {d.addDays(QStringLiteral("'2024-02-28'"), 1), QStringLiteral("2024-02-29")},
        {d.addDays(QStringLiteral("'2024-03-01'"), -1), QStringLiteral("2024-02-29")},
        {d.substring(QString::fromUtf8("'KİRA GİDERİ'"), "6", "6"), QString::fromUtf8("GİDERİ")},
        {d.booleanLiteral(true), 1},
        // A stored 0.1 is binary 0.1000000000000000055: rounded, not cut to 999.
        {d.exactAmount(QStringLiteral("0.1")), 1000},
        // Beyond a 32-bit whole number.
        {d.exactAmount(QStringLiteral("214748.3648")), QStringLiteral("2147483648")},
        {d.exactAmount(QStringLiteral("-9000000000.0001")), QStringLiteral("-90000000000001")},
    };
    for (const auto &c : cases) {
        const QVariant v = value(QStringLiteral("SELECT ") + c.expr);
        EXPECT_EQ(v.toString(), c.expected.toString()) << c.expr.toStdString();
        // The text comparison above would also accept '2024' as a string, so expected whole
        // numbers are checked for their type too; SQLite's integers arrive as 64-bit ones.
        if (c.expected.typeId() == QMetaType::Int)
            EXPECT_EQ(v.typeId(), QMetaType::LongLong) << c.expr.toStdString();  // a number, not text
    }
    // The date is read on both sides of the query and either is accepted, so a run across midnight
    // does not fail.
    const QDate before = QDate::currentDate();
    const QString today = value(QStringLiteral("SELECT ") + d.today()).toString();
    EXPECT_TRUE(today == before.toString(Qt::ISODate)
                || today == QDate::currentDate().toString(Qt::ISODate));

    // The piece supplies the column's type and key clause, so the insert can leave ID out and gets
    // 1 in an empty table.
    exec(QStringLiteral("CREATE TABLE Oto (ID %1, AD VARCHAR(10))").arg(d.autoIncrementKey()));
    exec("INSERT INTO Oto (AD) VALUES ('a')");
    EXPECT_EQ(value("SELECT ID FROM Oto").toInt(), 1);

    // The name must not belong to a file with content: VACUUM INTO refuses to write over one.
    const QString copy = folder.file(QStringLiteral("kopya.db"));
    QSqlQuery q(conn());
    ASSERT_TRUE(q.prepare(d.vacuumIntoStatement()));
    q.addBindValue(copy);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    EXPECT_TRUE(QFileInfo(copy).size() > 0);
    // SQLite refuses VACUUM inside a transaction, so it is run here with no unit open.
    EXPECT_TRUE(q.exec(d.vacuum())) << q.lastError().text().toStdString();
}
