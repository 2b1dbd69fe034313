/*
 * Checks the folder helpers, whose results end in exactly one forward slash so that a file name
 * can be appended directly.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

TEST(Paths, FoldersEndWithOneSlash)
{
    // An empty path must stay empty: with a slash added it would name the root folder.
    const struct {
        const char *path;
        const char *expected;
    } cases[] = {
        {"/veri/dbs", "/veri/dbs/"},
        {"/veri/dbs/", "/veri/dbs/"},
        {"D:\\Data\\", "D:/Data/"},
        {"C:\\NORVAN Yedek", "C:/NORVAN Yedek/"},
        {"göreli\\klasör", "göreli/klasör/"},
        {"/", "/"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withSlash(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected)) << c.path;
}

TEST(Paths, ProgramAndBackupFolders)
{
    EXPECT_EQ(executableDir(), QCoreApplication::applicationDirPath() + "/");
    EXPECT_EQ(defaultBackupDir(), QDir::homePath() + "/NORVAN Yedek/");
}
