// Rounding, kuruş splitting and folder deletion on real folders.
#include "core/utilities.h"

#include "core/globals.h"
#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The parse result is dereferenced without a check, so each literal in the tables below has to be
// a valid amount.
Money m(const char *text)
{
    return *Money::parse(QLatin1String(text));
}

TEST(Rounding, HalfUpThroughThreeDecimalsAndHalfEven)
{
    // The expected values come from two steps: half to even at three decimals, then half up at
    // two. So 1.2349 becomes 1.235 and then 1.24, while 1.2345 becomes 1.234 and then 1.23. The
    // negative case rounds away from zero.
    struct Case {
        const char *value;
        const char *halfUp;
    } cases[] = {
        {"1.2349", "1.24"}, {"1.2345", "1.23"}, {"1.235", "1.24"}, {"2.5", "2.5"},
        {"0.004", "0"},     {"0.005", "0.01"},  {"10", "10"},      {"0", "0"},
        {"0.0004", "0"},    {"1.2351", "1.24"}, {"1.2341", "1.23"}, {"-1.2349", "-1.24"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RoundCurrencyHalfUp(m(c.value)), m(c.halfUp)) << c.value;

    // The digit is a power of ten: -2 keeps two decimals, 2 rounds to hundreds. Ties go to the
    // even neighbour, so 150 and 250 both give 200. At -4 and -6 the four decimals of 1.2345 stay
    // as they are.
    struct ToCase {
        int digit;
        const char *value;
        const char *rounded;
    } toCases[] = {
        {-2, "1.225", "1.22"}, {-2, "1.235", "1.24"}, {-2, "-1.235", "-1.24"}, {-3, "1.2345", "1.234"},
        {0, "2.5", "2"},       {0, "3.5", "4"},       {2, "150", "200"},       {2, "250", "200"},
        {-4, "1.2345", "1.2345"}, {-6, "1.2345", "1.2345"},
    };
    for (const ToCase &c : toCases)
        EXPECT_EQ(RoundCurrencyTo(c.digit, m(c.value)), m(c.rounded)) << c.digit << " " << c.value;
}

TEST(Rounding, WholeAndKurusParts)
{
    // The fraction is cut, not rounded: 7.059 gives 5. A negative amount keeps its whole part but
    // gives 0 kuruş, and 3000000000, too large for qint32, gives 0 for both parts.
    struct Case {
        const char *value;
        qint32 whole;
        qint32 kurus;
    } cases[] = {
        {"1500.50", 1500, 50}, {"7.05", 7, 5}, {"7.059", 7, 5}, {"0.99", 0, 99},
        {"-3.75", -3, 0},      {"3000000000", 0, 0}, {"12", 12, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CurrencyIntOrFracPart(false, m(c.value)), c.whole) << c.value;
        EXPECT_EQ(CurrencyIntOrFracPart(true, m(c.value)), c.kurus) << c.value;
    }
}

TEST(DeleteFolderTree, RemovesTheTreeButNeverTheDataRootOrWhatHoldsIt)
{
    ProgramFolder folder;
    folder.writeFile(QStringLiteral("sil/a/1.txt"), "1");
    folder.writeFile(QStringLiteral("sil/b/c/2.txt"), "2");
    // On Unix a leading dot hides the file, and a QDir listing skips hidden entries unless asked
    // for them; one left behind would keep the folder from being removed.
    folder.writeFile(QStringLiteral("sil/.gizli"), "3");
    folder.writeFile(QStringLiteral("dis/kalsin.txt"), "4");
    // A link inside the tree is removed, what it points to stays.
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("dis")), folder.file(QStringLiteral("sil/link"))));
    folder.writeFile(QStringLiteral("dbs/1/company.db"), "x");
    const QString before = QDir::currentPath();

    EXPECT_TRUE(DeleteFolderTree(folder.file(QStringLiteral("sil"))));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("sil"))));
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("dis/kalsin.txt"))));
    EXPECT_EQ(QDir::currentPath(), before);

    // Empty, blank and missing paths are refused, as are the root, the data folder and the folder
    // above it. The spelling with ".." shows that the path is resolved before it is compared.
    for (const QString &refused : {QString(), QStringLiteral("  "), QStringLiteral("/"), DbDir,
                                   folder.file(QStringLiteral("dbs")), folder.path(),
                                   folder.file(QStringLiteral("dbs/../dbs/")),
                                   folder.file(QStringLiteral("yok"))})
        EXPECT_FALSE(DeleteFolderTree(refused)) << refused.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("dbs/1/company.db"))));

    // A company folder inside the data root may go.
    EXPECT_TRUE(DeleteFolderTree(folder.file(QStringLiteral("dbs/1"))));
    EXPECT_TRUE(QFileInfo::exists(DbDir));
}

} // namespace
