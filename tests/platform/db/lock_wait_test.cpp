// Units of work that wait for another program's write lock: in turn, as
// long as it takes, until the user gives up.
#include "platform/db/lock_queue.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>

namespace {

struct LockWaitFixture : ::testing::Test {
    ProgramFolder folder;
    db::Session session{QStringLiteral("lock-wait-test")};
    QString dataRoot = folder.file(QStringLiteral("dbs/"));
    QString companyDir = dataRoot + QStringLiteral("01/");
    QString file;

    void SetUp() override
    {
        ASSERT_TRUE(db::Session::createDatabaseFile(dataRoot + "system.db"));
        ASSERT_TRUE(session.open(dataRoot, folder.file(QStringLiteral("tmp/"))));
        ASSERT_TRUE(session.createCompany(companyDir));
        file = session.companyDbPath();
        ASSERT_TRUE(QSqlQuery(session.connection())
                        .exec("CREATE TABLE T (N INTEGER PRIMARY KEY AUTOINCREMENT, WHO VARCHAR(10))"));
    }

    QStringList tickets() const { return QDir(file + "-queue").entryList(QDir::Files); }

    // Polls until the waiting line has that many tickets.
    bool waitForTickets(int count) const
    {
        QElapsedTimer clock;
        clock.start();
        while (tickets().size() != count) {
            if (clock.elapsed() > 10000)
                return false;
            QThread::msleep(5);
        }
        return true;
    }

    QStringList writers()
    {
        QStringList who;
        QSqlQuery q(session.connection());
        q.exec("SELECT WHO FROM T ORDER BY N");
        while (q.next())
            who << q.value(0).toString();
        return who;
    }
};

// Another program that holds the write lock until it lets go.
struct Holder {
    QString name = QStringLiteral("lock-holder");
    explicit Holder(const QString &file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        EXPECT_TRUE(db.open());
        EXPECT_TRUE(QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE")));
    }
    void release() { QSqlQuery(QSqlDatabase::database(name)).exec(QStringLiteral("ROLLBACK")); }
    ~Holder()
    {
        release();
        QSqlDatabase::database(name).close();
        QSqlDatabase::removeDatabase(name);
    }
};

// One unit of a writer of its own, on its own thread and connection.
void writeAs(const QString &file, const QString &who)
{
    const QString name = QStringLiteral("writer-") + who;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open()) {
            db::Transaction t(db);
            if (t.isActive() && db::execute("INSERT INTO T (WHO) VALUES (?)", {who}, "T", db))
                t.commit();
        }
        db::forgetPreparedStatements(name);
    }
    QSqlDatabase::removeDatabase(name);
}

struct CancellingWait : db::LockWait {
    int begun = 0, looks = 0, ended = 0;
    int cancelAt = 3;
    void begin() override { ++begun; }
    bool keepWaiting() override { return ++looks < cancelAt; }
    void end() override { ++ended; }
};

} // namespace

// The writer that let go and starts again at once queues behind the two
// that were waiting, and those two take the lock in the order they came.
TEST_F(LockWaitFixture, WaitingWritersTakeTheLockInTheOrderTheyCame)
{
    auto holder = std::make_unique<Holder>(file);
    std::thread first(writeAs, file, QStringLiteral("first"));
    ASSERT_TRUE(waitForTickets(1));
    std::thread second(writeAs, file, QStringLiteral("second"));
    ASSERT_TRUE(waitForTickets(2));
    QThread::msleep(200);  // both keep waiting: no write fails for the lock
    EXPECT_TRUE(writers().isEmpty());

    holder.reset();
    {
        db::Transaction again(session.connection());
        ASSERT_TRUE(again.isActive());
        EXPECT_TRUE(db::execute("INSERT INTO T (WHO) VALUES (?)", {"again"}, "T", session.connection()));
        EXPECT_TRUE(again.commit());
    }
    first.join();
    second.join();
    EXPECT_EQ(writers(), QStringList({"first", "second", "again"}));
    EXPECT_TRUE(tickets().isEmpty());
}

// A ticket left by a program that died while waiting holds nobody up for good.
TEST_F(LockWaitFixture, TheTicketOfAProgramGoneWhileWaitingIsPassedOver)
{
    ASSERT_TRUE(QDir().mkpath(file + "-queue"));
    folder.writeFile(QStringLiteral("dbs/01/company.db-queue/00000000000000000001"), "7");
    ASSERT_EQ(tickets().size(), 1);
    QElapsedTimer clock;
    clock.start();
    db::Transaction t(session.connection());
    EXPECT_TRUE(t.isActive());
    EXPECT_GE(clock.elapsed(), db::LockQueue::kSilentMs - 100);
    EXPECT_TRUE(t.commit());
    EXPECT_TRUE(tickets().isEmpty());
}

// The user gives up: no unit, no error window, no ticket left behind; a
// unit on this thread's own locked file fails at once instead of waiting
// for itself.
TEST_F(LockWaitFixture, OnlyTheUserEndsAWaitAndOwnLocksAreNotWaitedFor)
{
    CancellingWait window;
    db::setLockWait(&window);
    ScriptedPrompts prompts;  // no window expected
    {
        Holder holder(file);
        db::Transaction t(session.connection());
        EXPECT_FALSE(t.isActive());
        EXPECT_FALSE(db::Transaction::inProgress(session.connection()));
    }
    db::setLockWait(nullptr);
    EXPECT_EQ(window.begun, 1);
    EXPECT_EQ(window.ended, 1);
    EXPECT_EQ(window.looks, window.cancelAt);
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_TRUE(tickets().isEmpty());

    db::Session other(QStringLiteral("lock-wait-test-2"));
    ASSERT_TRUE(other.open(dataRoot, folder.file(QStringLiteral("tmp/b/"))));
    ASSERT_TRUE(other.openCompany(companyDir));
    prompts.answer(prompt::Ok);
    {
        db::Transaction mine(session.connection());
        ASSERT_TRUE(mine.isActive());
        db::Transaction theirs(other.connection());
        EXPECT_FALSE(theirs.isActive());
    }
    EXPECT_TRUE(prompts.last().text.startsWith("database is locked"));
}
