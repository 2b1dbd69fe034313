// The value formatters and text helpers, case by case, and the literals they
// write read back through a real SQLite statement.
#include "core/sqlformat.h"
#include "core/money.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

// The value is first rounded to four decimals, ties to even, then limited to 15 significant
// digits, and trailing zeros are dropped. 1.23456 gives 1.2346; 123456789012.3456 has twelve
// digits before the point, which leaves room for three after it. Negative zero loses its sign.
TEST(SqlFormat, SqlCurrWritesPlainDecimalsWithAPoint)
{
    const struct { double in; const char *out; } cases[] = {
        {1234.5, "1234.5"}, {10, "10"}, {-0.25, "-0.25"}, {0, "0"}, {-0.0, "0"},
        {0.0001, "0.0001"}, {0.00004, "0"}, {1.23456, "1.2346"},
        {0.00005, "0"},         // tie on the scaled value goes to the even neighbour
        {0.00015, "0.0002"},    // the typed tie, though its double lies just below it
        {123456789012.3456, "123456789012.346"},  // 16 significant digits become 15
        {-99999999999.99, "-99999999999.99"}, {1000000, "1000000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SqlCurr(c.in), QString::fromLatin1(c.out)) << c.in;
}

TEST(SqlFormat, SqlCurrOfMoneyIsExact)
{
    // One raw unit is a ten-thousandth, so 12345000 is 1234.5. The limit of 15 significant digits
    // holds here too: the 16 digits of 1234567890123456 come out as 123456789012.346.
    EXPECT_EQ(SqlCurr(Money::fromRaw(12345000)), "1234.5");
    EXPECT_EQ(SqlCurr(Money::fromRaw(-2500)), "-0.25");
    EXPECT_EQ(SqlCurr(Money::fromRaw(1)), "0.0001");
    EXPECT_EQ(SqlCurr(Money()), "0");
    EXPECT_EQ(SqlCurr(Money::fromRaw(1234567890123456)), "123456789012.346");
    // Past the range a bare NaN, which no statement takes as a number.
    EXPECT_EQ(SqlCurr(Money::fromRaw(Money::MaxRaw) + Money::fromRaw(1)), "NaN");
}

TEST(SqlFormat, SqlCurrIgnoresTheTurkishLocale)
{
    // Turkish number format uses a decimal comma and dots between thousands, which would break a
    // statement; the output has to keep its point and have no grouping.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    EXPECT_EQ(SqlCurr(1234567.89), "1234567.89");
}

TEST(SqlFormat, IntegersDatesTimesAndBooleans)
{
    EXPECT_EQ(SqlInt(0), "0");
    EXPECT_EQ(SqlInt(-17), "-17");
    EXPECT_EQ(SqlInt(2147483647), "2147483647");
    EXPECT_EQ(SqlDate(QDate(2024, 3, 5)), "'2024-03-05'");
    // A date and time loses its time part here, as it loses its date part in SqlTime below.
    EXPECT_EQ(SqlDate(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58))), "'2024-12-31'");
    // An invalid date is written as 1899-12-30, and IsDateSet counts that same day as not set, so
    // an empty date is still empty after it has been stored and read back.
    EXPECT_EQ(SqlDate(QDate()), "'1899-12-30'");
    EXPECT_FALSE(IsDateSet(QDate(1899, 12, 30)));
    EXPECT_EQ(SqlTime(QTime(7, 5, 9)), "'07:05:09'");
    EXPECT_EQ(SqlTime(QDateTime(QDate(2024, 1, 1), QTime(23, 0, 1))), "'23:00:01'");
    EXPECT_EQ(SqlBool(true), "1");
    EXPECT_EQ(SqlBool(false), "0");
}

// SqlStr deletes characters instead of escaping them, so the stored text can differ from the
// input: O'Neil; Ltd becomes ONeil Ltd. The flag only decides whether the result is put in quotes.
// Equals signs and dashes stay, and inside the quotes they are plain text.
TEST(SqlFormat, SqlStrRemovesTheListedCharacters)
{
    const struct { const char *in; bool quote; const char *out; } cases[] = {
        {"O'Neil; Ltd", true, "'ONeil Ltd'"},
        {"", true, "''"},
        {"", false, ""},
        {"a\"b*c^d!e", false, "abcde"},
        {"ŞİŞLİ ÇARŞI", true, "'ŞİŞLİ ÇARŞI'"},
        {"x'' OR 1=1 --", true, "'x OR 1=1 --'"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SqlStr(QString::fromUtf8(c.in), c.quote), QString::fromUtf8(c.out)) << c.in;
}

TEST(SqlFormat, LiteralsReadBackThroughSqlite)
{
    {
        auto db = QSqlDatabase::addDatabase("QSQLITE", "sqlformat_test");
        db.setDatabaseName(":memory:");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE t (s VARCHAR(40), a REAL, d TEXT, b INTEGER)"));
        // Without its quotes and semicolons this text cannot end the literal early. The backslash
        // stays, since SQLite gives it no special meaning inside a string.
        const QString hostile = QString::fromUtf8("it's'); DROP TABLE t; --\\'");
        ASSERT_TRUE(q.exec("INSERT INTO t VALUES (" + SqlStr(hostile) + ", " + SqlCurr(-1234.5) +
                           ", " + SqlDate(QDate(2025, 1, 2)) + ", " + SqlBool(true) + ")"))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec("SELECT s, a, d, b FROM t"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromUtf8("its) DROP TABLE t --\\"));
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), -1234.5);
        EXPECT_EQ(q.value(2).toString(), "2025-01-02");
        EXPECT_EQ(q.value(3).toInt(), 1);

        // A search text keeps every character but a NUL, which would end the
        // statement early (an engine error in every list searched).
        const QString withNul = QStringLiteral("a'b") + QChar(0) + QStringLiteral("c%");
        // Unlike SqlStr, SqlQuoted doubles a quote, so the text reads back with it. A text of
        // nothing but a NUL becomes an empty literal.
        EXPECT_EQ(SqlQuoted(withNul), "'a''bc%'");
        ASSERT_TRUE(q.exec("SELECT " + SqlQuoted(withNul) + ", " + SqlQuoted(QString(QChar(0)))))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "a'bc%");
        EXPECT_EQ(q.value(1).toString(), "");
    }
    QSqlDatabase::removeDatabase("sqlformat_test");
}

// The dotted and dotless letters stay apart: i becomes İ and ı becomes I, where the usual Unicode
// mapping turns both into I.
TEST(SqlFormat, TurkishUpperCaseFollowsTheTable)
{
    const struct { const char *in; const char *out; } cases[] = {
        {"istanbul", "İSTANBUL"}, {"ılıca", "ILICA"}, {"çğöşü", "ÇĞÖŞÜ"},
        {"ÇĞÖŞÜİI", "ÇĞÖŞÜİI"}, {"diyarbakır", "DİYARBAKIR"},
        {"âêé 12-x!", "âêé 12-X!"},   // other accented letters stay as they are
        {"  kira ", "  KİRA "},         // no trimming
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TrUpperCase(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Part 1 is the text before the first tab and part 2 the text after it, while 0 returns everything
// past the first tab, later tabs included. Without a tab, parts 1 and 2 are both empty, so the
// whole text is not returned as part 1.
TEST(SqlFormat, GetTabPart)
{
    EXPECT_EQ(GetTabPart("Merkez\t12", 1), "Merkez");
    EXPECT_EQ(GetTabPart("Merkez\t12", 2), "12");
    EXPECT_EQ(GetTabPart("a\tb\tc", 0), "b\tc");
    EXPECT_EQ(GetTabPart("Merkez", 1), "");
    EXPECT_EQ(GetTabPart("Merkez", 2), "");
}

// Here a separator closes a piece, so a trailing one adds nothing and ";" alone gives one empty
// piece. The pieces are appended to what the list already holds, and the return value counts just
// the new ones.
TEST(SqlFormat, SplitToListKeepsEmptyPieces)
{
    const struct { const char *in; int count; QStringList pieces; } cases[] = {
        {"", 0, {}},
        {"abc", 1, {"abc"}},
        {"a;b", 2, {"a", "b"}},
        {"a;;b", 3, {"a", "", "b"}},
        {"a;b;", 2, {"a", "b"}},
        {";", 1, {""}},
    };
    for (const auto &c : cases) {
        QStringList list{"önceki"};
        EXPECT_EQ(SplitToList(';', QString::fromUtf8(c.in), list), c.count) << c.in;
        EXPECT_EQ(list, QStringList{"önceki"} + c.pieces) << c.in;
    }
}

// The rule is the reverse of SplitToList: an empty piece before a separator is dropped, but what
// follows the last separator is kept even when empty. So "a;b;" gives three pieces here and two
// there.
TEST(SqlFormat, SplitToStringsDropsEmptyPiecesButNotATrailingOne)
{
    const struct { const char *in; QStringList pieces; } cases[] = {
        {"", {}},
        {"abc", {"abc"}},
        {"a;b", {"a", "b"}},
        {"a;;b", {"a", "b"}},
        {"a;b;", {"a", "b", ""}},
        {";a", {"a"}},
    };
    for (const auto &c : cases) {
        QStringList list;
        SplitToStrings(QString::fromUtf8(c.in), ";", list);
        EXPECT_EQ(list, c.pieces) << c.in;
    }
}

// A date counts as set only when it is later than 1899-12-30, so 1899-12-31 is the first that does
// and 1800 does not.
TEST(SqlFormat, IsDateSet)
{
    EXPECT_FALSE(IsDateSet(QDate()));
    EXPECT_FALSE(IsDateSet(QDateTime()));
    EXPECT_TRUE(IsDateSet(QDate(1899, 12, 31)));
    EXPECT_TRUE(IsDateSet(QDate(2024, 2, 29)));
    EXPECT_FALSE(IsDateSet(QDate(1800, 1, 1)));
}

// The size of tur picks purchase (1) or sale (2), and a minus sign makes it a return. Mode 1 adds
// YENİ and 2 adds DÜZELT; 0 and 3 add nothing. The flag swaps FATURASI for İRSALİYESİ, but an
// unknown tur gives #TANIMSIZ whatever the flag says.
TEST(SqlFormat, GetBelgeBaslik)
{
    const struct { int tur, mode; bool irs; const char *out; } cases[] = {
        {2, 1, false, "SATIŞ FATURASI [ YENİ ]"},
        {1, 2, false, "ALIŞ FATURASI [ DÜZELT ]"},
        {-1, 0, false, "ALIŞ İADE FATURASI"},
        {-2, 3, true, "SATIŞ İADE İRSALİYESİ"},
        {1, 1, true, "ALIŞ İRSALİYESİ [ YENİ ]"},
        {2, 2, true, "SATIŞ İRSALİYESİ [ DÜZELT ]"},
        {0, 1, false, "#TANIMSIZ [ YENİ ]"},
        {5, 0, true, "#TANIMSIZ"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetBelgeBaslik(c.tur, c.mode, c.irs), QString::fromUtf8(c.out));
}
