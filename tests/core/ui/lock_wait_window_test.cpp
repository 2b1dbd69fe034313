// The busy window while a unit of work waits for another user's write
// lock: it shows the wait, takes no input meanwhile, and Esc gives up.
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/lock_wait_window.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QLabel>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class LockWaitWindowTest : public ::testing::Test {
protected:
    ProgramFolder folder;
    CompanyFixture company{folder};
    LockWaitWindow window;
    const QString holderName = QStringLiteral("other-user");

    void SetUp() override
    {
        ASSERT_TRUE(company.ok()) << company.error().toStdString();
        ASSERT_TRUE(company.exec("CREATE TABLE T (X INTEGER)"));
        // Another user's program holding the company's write lock.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holderName);
        other.setDatabaseName(db::session().companyDbPath());
        ASSERT_TRUE(other.open());
        ASSERT_TRUE(QSqlQuery(other).exec("BEGIN IMMEDIATE"));
        db::setLockWait(&window);
    }
    void TearDown() override
    {
        db::setLockWait(nullptr);
        QSqlQuery(QSqlDatabase::database(holderName)).exec("ROLLBACK");
        QSqlDatabase::database(holderName).close();
        QSqlDatabase::removeDatabase(holderName);
        busyWindow()->hide();
    }
    void releaseHolder() { QSqlQuery(QSqlDatabase::database(holderName)).exec("COMMIT"); }
};

} // namespace

TEST_F(LockWaitWindowTest, ShowsTheWaitAndWritesOnceTheOtherUserIsDone)
{
    bool shownWhileWaiting = false;
    QString caption;
    QTimer::singleShot(600, [&] {
        shownWhileWaiting = busyWindow()->isVisible();
        caption = busyWindow()->lblcap->text();
        releaseHolder();
    });
    {
        db::Transaction t;
        ASSERT_TRUE(t.isActive());
        EXPECT_TRUE(db::execute("INSERT INTO T VALUES (1)", {}, "T"));
        EXPECT_TRUE(t.commit());
    }
    EXPECT_TRUE(shownWhileWaiting);
    EXPECT_EQ(caption, LockWaitWindow::kCaption);
    EXPECT_FALSE(busyWindow()->isVisible());
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM T").toInt(), 1);
}

// Clicks and keys other than Esc reach no window while the unit waits; Esc
// gives up without an error window, and nothing is written.
TEST_F(LockWaitWindowTest, EscGivesUpTheWaitAndNothingElseGetsThrough)
{
    QLineEdit box;
    box.show();
    QTimer::singleShot(400, [&] { QTest::keyClicks(&box, "abc"); });
    QTimer::singleShot(700, [] { QTest::keyClick(busyWindow(), Qt::Key_Escape); });
    ScriptedPrompts prompts;  // none expected
    {
        db::Transaction t;
        EXPECT_FALSE(t.isActive());
    }
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_FALSE(busyWindow()->isVisible());
    EXPECT_TRUE(prompts.asked().empty());
    releaseHolder();
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM T").toInt(), 0);
}
