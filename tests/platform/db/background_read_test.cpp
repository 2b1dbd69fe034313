// Reads beside the window thread, against a real company database.
#include "platform/db/background_read.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

struct BackgroundFixture : ::testing::Test {
    ProgramFolder folder;
    db::Session session{QStringLiteral("background-test")};

    void SetUp() override
    {
        const QString root = folder.file(QStringLiteral("dbs/"));
        ASSERT_TRUE(db::Session::createDatabaseFile(root + "system.db"));
        ASSERT_TRUE(session.open(root, folder.file(QStringLiteral("tmp/"))));
        ASSERT_TRUE(session.createCompany(root + "01/"));
        exec("CREATE TABLE Kasam (SN INTEGER PRIMARY KEY, GELIR NUMERIC)");
        exec("INSERT INTO Kasam VALUES (1, 10.25), (2, 4.5), (3, 100)");
    }
    void exec(const QString &sql)
    {
        QSqlQuery q(session.connection());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    // What the logic would read: through db::connection(), which on the
    // worker is its reader.
    static std::optional<QVariant> sum(const QString &sql = "SELECT SUM(GELIR) FROM Kasam")
    {
        return db::value(sql, {}, QStringLiteral("Toplam"));
    }
};

} // namespace

// The answer comes while a writer holds its unit open, without the rows that
// unit has not committed, and on the owner's thread.
TEST_F(BackgroundFixture, AnswersBesideAnOpenWriteWithTheCommittedRows)
{
    db::BackgroundRead read(nullptr, session.connection());
    QSignalSpy delivered(&read, &db::BackgroundRead::delivered);
    exec("BEGIN IMMEDIATE");
    exec("INSERT INTO Kasam VALUES (4, 1000)");
    std::optional<QVariant> answer;
    bool onOwnerThread = false;
    read.start([] { return sum(); },
               [&](const std::optional<QVariant> &v) {
                   answer = v;
                   onOwnerThread = QThread::currentThread() == read.thread();
               });
    EXPECT_TRUE(read.isRunning());
    ASSERT_TRUE(delivered.wait(5000));
    exec("COMMIT");
    ASSERT_TRUE(answer && answer->isValid());
    EXPECT_DOUBLE_EQ(answer->toDouble(), 114.75);
    EXPECT_TRUE(onOwnerThread);
    EXPECT_FALSE(read.isRunning());
}

// A read started again drops the one running (a long one is stopped, and
// says nothing); a failure of a read kept opens its error window.
TEST_F(BackgroundFixture, StartingAgainDropsTheReadRunningAndFailuresAreTold)
{
    ScriptedPrompts prompts;
    db::BackgroundRead read(nullptr, session.connection());
    QSignalSpy delivered(&read, &db::BackgroundRead::delivered);
    QStringList answers;
    const auto keep = [&](const std::optional<QVariant> &v) {
        answers << (v ? v->toString() : QStringLiteral("yok"));
    };
    read.start([] { return sum("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                               "SELECT COUNT(*) FROM n"); },
               keep);
    read.start([] { return sum(); }, keep);
    ASSERT_TRUE(delivered.wait(5000));
    EXPECT_FALSE(delivered.wait(300));  // the dropped read, ended, never answers
    EXPECT_EQ(answers, QStringList{"114.75"});
    EXPECT_TRUE(prompts.asked().empty());

    prompts.answer(prompt::Ok);
    read.start([] { return sum("SELECT SUM(YOK) FROM Kasam"); }, keep);
    ASSERT_TRUE(delivered.wait(5000));
    EXPECT_EQ(answers, (QStringList{"114.75", "yok"}));
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().caption, "Toplam");
}

// A refusal a read says in the program's words beside the window is said on
// the owner's thread once the read is in, as a warning, never as an error.
TEST_F(BackgroundFixture, AWarningSaidBesideTheWindowIsSaidWhenTheReadIsIn)
{
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    db::BackgroundRead read(nullptr, session.connection());
    QSignalSpy delivered(&read, &db::BackgroundRead::delivered);
    bool answered = false;
    read.start(
        [] {
            db::sayWarning(QStringLiteral("\r\nTutar çok büyük: Bakiye"));
            return std::optional<QVariant>();
        },
        [&](const std::optional<QVariant> &) { answered = true; });
    ASSERT_TRUE(delivered.wait(5000));
    EXPECT_TRUE(answered);
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().text, QStringLiteral("\r\nTutar çok büyük: Bakiye"));
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Warning);
}
