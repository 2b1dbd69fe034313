// The removal of what dead runs left: by the writer's mark in the name.
#include "core/leftovers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Files are created under marked and unmarked names, the removal runs once, and only those marked
// by a finished process of this machine may be gone.
TEST(Leftovers, ADeadRunOfThisMachineLosesItsNamesAnotherMachineKeepsItsOwn)
{
    QProcess finished;
    finished.start(QStringLiteral("/bin/true"));
    ASSERT_TRUE(finished.waitForStarted());
    // The id is read while the process counts as started, since processId() returns 0 after it has
    // finished.
    const QString dead = QString::number(finished.processId());
    ASSERT_TRUE(finished.waitForFinished());
    const QString own = leftovers::WriterMark();
    // Cut at the first dash only, so a mark such as 4711-host-a yields host-a and a machine name
    // with dashes stays whole.
    const QString here = own.mid(own.indexOf(QLatin1Char('-')) + 1);
    const QString deadHere = QStringLiteral(".part-") + dead + QLatin1Char('-') + here;
    // The same dead id under another machine's name: a process id means nothing outside its own
    // machine, so these files must stay.
    const QString deadThere = QStringLiteral(".part-") + dead + QStringLiteral("-baska-makine");

    const struct {
        QString name;
        bool stays;
    } cases[] = {
        {QStringLiteral("ks001.zip") + deadHere, false},
        // Earlier versions marked a backup's temporary name twice.
        {QStringLiteral("ks002.zip") + deadHere + deadHere, false},
        {QStringLiteral("ks003.zip.part-") + own, true},
        {QStringLiteral("ks004.zip") + deadThere, true},
        {QStringLiteral("ks005.zip") + deadThere + deadThere, true},
        {QStringLiteral("ks006.zip"), true},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto &c : cases)
        ASSERT_TRUE(QFile(folder.filePath(c.name)).open(QIODevice::WriteOnly));

    leftovers::RemoveDeadLeftovers(folder.path() + QLatin1Char('/'));
    for (const auto &c : cases)
        EXPECT_EQ(QFile::exists(folder.filePath(c.name)), c.stays) << c.name.toStdString();
}
