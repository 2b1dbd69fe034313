#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const char kChildFolder[] = "NORVAN_TEST_LOCK_FOLDER";

// When this test program is started with the variable set, it takes the lock
// and ends at once without releasing it, as a crashed copy would; this runs
// before any test.
const bool kRunAsDyingCopy = [] {
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (!folder.isEmpty()) {
        SingleInstance lock(folder);
        ::_exit(lock.acquire() ? 0 : 3);
    }
    return false;
}();

} // namespace

TEST(SingleInstance, SecondCopyIsRefusedUntilTheFirstEnds)
{
    // The program renames itself after taking the lock; a holder whose name
    // differs from its executable must still count as alive.
    const QString savedName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("NORVAN Zavided"));
    QTemporaryDir dir;
    auto first = std::make_unique<SingleInstance>(dir.path());
    SingleInstance second(dir.path());
    EXPECT_TRUE(first->acquire());
    EXPECT_TRUE(first->acquire());  // asking again keeps it
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(first->lockFileName().contains(QStringLiteral("ALVEN-%1").arg(::getuid())));
    first.reset();
    EXPECT_TRUE(second.acquire());
    QCoreApplication::setApplicationName(savedName);
}

TEST(SingleInstance, StaleLockOfAGoneCopyIsTakenOver)
{
    QTemporaryDir dir;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildFolder, dir.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_list_tests"});
    ASSERT_TRUE(child.waitForFinished(30000));
    ASSERT_EQ(child.exitCode(), 0);

    SingleInstance next(dir.path());
    ASSERT_TRUE(QFile::exists(next.lockFileName()));  // left behind by the gone copy
    EXPECT_TRUE(next.acquire());
}

TEST(SingleInstance, AFolderWhereNoLockCanBeMadeIsNotTakenForARunningCopy)
{
    QTemporaryDir dir;
    SingleInstance lock(dir.filePath(QStringLiteral("yok")));
    EXPECT_TRUE(lock.acquire());
}
