// The one-column filter's conditions: each operator of each kind as the
// text it gives, and each run against a small company so that the engine
// takes it and picks the rows meant; the refusals (a reversed range, no
// currency chosen, a column no table holds).
#include "accounts/filter_builder.h"
#include "support/company_fixture.h"

#include <gtest/gtest.h>

using namespace filter_builder;

namespace {

// Turns one-column filter requests into SQL conditions and runs them on three known rows. Each
// test fills a Request, calls build and compares either the condition or the refusal; picked then
// puts an accepted condition into a joined query and returns the matching ids. The rows are
// written to the movements and to their archive, because the currency condition names the table it
// is meant for. Id and currency code are equal in every row, which the currency test relies on.
struct FilterBuilder : CompanyTest {
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Three movements: ids 1..3.
        const struct {
            // The values are chosen so that each operator separates the rows: a quote inside a
            // document number, three days in a row, amounts with and without a fraction, and a
            // description that begins like another one.
            int id;
            const char *doc;
            const char *date;
            double amount;
            int currency;
            const char *text;
        } rows[] = {{1, "O'NE", "2016-03-04", 10, 1, "KİRA"},
                    {2, "A-20", "2016-03-05", 15, 2, "SATIŞ"},
                    {3, "B-30", "2016-03-06", 1234.5, 3, "KİRA ÖDEMESİ"}};
        for (const auto &r : rows) {
            exec("INSERT INTO cari_hareketleri (ID, MRID, EVRAK_NO, KTARIHI, TUTAR, PTID, ACIKLAMA, HAREKET_CINSI, "
                 "HAREKET_TURU) VALUES (?, 1, ?, ?, ?, ?, ?, 1, 1)",
                 {r.id, r.doc, r.date, r.amount, r.currency, r.text});
            // The archive rows get no HAREKET_CINSI. The left join in picked still returns them,
            // where an inner join would lose them.
            exec("INSERT INTO cari_hareketleri_arsiv (ID, MRID, EVRAK_NO, KTARIHI, TUTAR, PTID, ACIKLAMA) "
                 "VALUES (?, 1, ?, ?, ?, ?, ?)",
                 {r.id, r.doc, r.date, r.amount, r.currency, r.text});
        }
    }
    // The ids a condition picks from a statement that has ACIKLAMA twice.
    QString picked(const QString &condition, const QString &table = QStringLiteral("cari_hareketleri")) const
    {
        // The inner query sorts before the ids are joined, which gives texts like "1,3". With no
        // matching row group_concat yields NULL, and ifnull turns that into an empty string, the
        // expected value of cases that pick nothing.
        return value(QStringLiteral("SELECT ifnull(group_concat(ID, ','), '') FROM (SELECT %1.ID FROM %1 "
                                    "LEFT JOIN islem_gruplari ON %1.HAREKET_CINSI = islem_gruplari.GRP_ID WHERE %2 "
                                    "ORDER BY %1.ID)")
                         .arg(table, condition))
            .toString();
    }
};

} // namespace

// Checks the text and its effect separately: the text shows the quoting and the number format, the
// picked ids show that the engine reads it as meant. A quote in the value is doubled, so O'NE is
// searched as 'O''NE', and amounts are written with a decimal point.
TEST_F(FilterBuilder, EveryOperatorGivesItsConditionAndTheEngineTakesIt)
{
    struct Case {
        Kind kind;
        const char *column;
        int op;
        const char *text;
        double a, b;
        QDate from, to;
        const char *condition;
        const char *ids;
    };
    const QDate d4(2016, 3, 4), d5(2016, 3, 5), d6(2016, 3, 6);
    // Two limits are worth keeping in mind: an empty text is a valid value to compare with and not
    // a refusal, and a range whose two ends are equal is allowed and picks that one value, as with
    // 15 to 15.
    const Case cases[] = {
        {Kind::Text, "EVRAK_NO", Equal, "A-20", 0, 0, {}, {}, "(EVRAK_NO = 'A-20')", "2"},
        {Kind::Text, "EVRAK_NO", Equal, "", 0, 0, {}, {}, "(EVRAK_NO = '')", ""},
        {Kind::Text, "EVRAK_NO", NotEqual, "A-20", 0, 0, {}, {}, "(EVRAK_NO <> 'A-20')", "1,3"},
        {Kind::Text, "EVRAK_NO", BeginsWith, "B", 0, 0, {}, {}, "(EVRAK_NO Like 'B%')", "3"},
        {Kind::Text, "EVRAK_NO", EndsWith, "20", 0, 0, {}, {}, "(EVRAK_NO Like '%20')", "2"},
        {Kind::Text, "EVRAK_NO", Contains, "O'NE", 0, 0, {}, {}, "(EVRAK_NO Like '%O''NE%')", "1"},
        // The caller qualifies a name its query has twice.
        {Kind::Text, "cari_hareketleri.ACIKLAMA", BeginsWith, "KİRA", 0, 0, {}, {},
         "(cari_hareketleri.ACIKLAMA Like 'KİRA%')", "1,3"},
        {Kind::Number, "TUTAR", Equal, "", 1234.5, 0, {}, {}, "(TUTAR = 1234.5)", "3"},
        {Kind::Number, "TUTAR", NotEqual, "", 10, 0, {}, {}, "(TUTAR <> 10)", "2,3"},
        {Kind::Number, "TUTAR", Greater, "", 10, 0, {}, {}, "(TUTAR > 10)", "2,3"},
        {Kind::Number, "TUTAR", Less, "", 15, 0, {}, {}, "(TUTAR < 15)", "1"},
        {Kind::Number, "TUTAR", GreaterOrEqual, "", 15, 0, {}, {}, "(TUTAR >= 15)", "2,3"},
        {Kind::Number, "TUTAR", LessOrEqual, "", 15, 0, {}, {}, "(TUTAR <= 15)", "1,2"},
        {Kind::Number, "TUTAR", Between, "", 10, 20, {}, {}, "(TUTAR >= 10) and (TUTAR <= 20)", "1,2"},
        {Kind::Number, "TUTAR", Between, "", 15, 15, {}, {}, "(TUTAR >= 15) and (TUTAR <= 15)", "2"},
        {Kind::Number, "TUTAR", Less, "", -0.5, 0, {}, {}, "(TUTAR < -0.5)", ""},
        {Kind::Date, "KTARIHI", Equal, "", 0, 0, d5, {}, "(KTARIHI = '2016-03-05')", "2"},
        {Kind::Date, "KTARIHI", GreaterOrEqual, "", 0, 0, d5, {}, "(KTARIHI >= '2016-03-05')", "2,3"},
        {Kind::Date, "KTARIHI", Less, "", 0, 0, d5, {}, "(KTARIHI < '2016-03-05')", "1"},
        {Kind::Date, "KTARIHI", Between, "", 0, 0, d4, d5, "(KTARIHI >= '2016-03-04') and (KTARIHI <= '2016-03-05')",
         "1,2"},
        {Kind::Date, "KTARIHI", Between, "", 0, 0, d6, d6, "(KTARIHI >= '2016-03-06') and (KTARIHI <= '2016-03-06')",
         "3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.condition);
        Request r;
        r.kind = c.kind;
        r.column = QString::fromUtf8(c.column);
        r.op = c.op;
        r.text = QString::fromUtf8(c.text);
        // Every field is filled whatever the kind, so a case also shows that build ignores the
        // values its kind does not use.
        r.first = Money::fromDouble(c.a);
        r.second = Money::fromDouble(c.b);
        r.from = c.from;
        r.to = c.to;
        const Result result = build(r);
        // Ends the whole test at the first refused case, since running an empty condition would
        // only give a broken query.
        ASSERT_EQ(result.refusal, Refusal::None);
        EXPECT_EQ(result.condition, QString::fromUtf8(c.condition));
        EXPECT_EQ(picked(result.condition), QString::fromUtf8(c.ids));
    }
}

// The column PTVAL shows a currency, but the condition compares the code in PTID of the given
// table. The operator chosen plays no part: Contains and BeginsWith give an equality too, and
// blanks round the code are removed.
TEST_F(FilterBuilder, CurrencyColumnNamesTheCodeOfTheTableGiven)
{
    struct Case {
        const char *table;
        const char *code;
        int op;
        const char *condition;
    };
    const Case cases[] = {
        {"cari_hareketleri", "2", Contains, "( cari_hareketleri.PTID = 2)"},
        {"cari_hareketleri", " 3 ", Equal, "( cari_hareketleri.PTID = 3)"},
        {"cari_hareketleri_arsiv", "1", BeginsWith, "( cari_hareketleri_arsiv.PTID = 1)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.condition);
        Request r;
        r.column = QStringLiteral("PTVAL");
        r.op = c.op;
        // Must not turn up in the condition, because only the code in the currency field counts.
        r.text = QStringLiteral("whatever is shown");
        r.currency = QString::fromUtf8(c.code);
        r.currencyTable = QString::fromUtf8(c.table);
        const Result result = build(r);
        ASSERT_EQ(result.refusal, Refusal::None);
        EXPECT_EQ(result.condition, QString::fromUtf8(c.condition));
        // Works because the row with currency 2 also has id 2, so the trimmed code is itself the
        // expected id.
        EXPECT_EQ(picked(result.condition, r.currencyTable), QString::fromUtf8(c.code).trimmed());
    }
}

// A refused request must leave the condition empty, so a caller that overlooks the refusal has no
// half-built text to run.
TEST_F(FilterBuilder, RefusalsGiveNoCondition)
{
    struct Case {
        const char *name;
        Kind kind;
        const char *column;
        int op;
        double a, b;
        QDate from, to;
        Refusal refusal;
    };
    // A range is reversed only if its first value is greater than the second, as 20 to 10. The
    // column goes into the SQL as it stands and cannot be quoted like a value, so a computed
    // column and a text that is no plain name are both refused.
    const Case cases[] = {
        {"numbers reversed", Kind::Number, "TUTAR", Between, 20, 10, {}, {}, Refusal::RangeReversed},
        {"dates reversed", Kind::Date, "KTARIHI", Between, 0, 0, QDate(2016, 3, 6), QDate(2016, 3, 5),
         Refusal::RangeReversed},
        {"no currency", Kind::Text, "PTVAL", Equal, 0, 0, {}, {}, Refusal::NoCurrency},
        {"computed column", Kind::Number, "BORÇ", Equal, 1, 0, {}, {}, Refusal::BadColumn},
        {"not a name", Kind::Text, "TUTAR) OR (1=1", Equal, 0, 0, {}, {}, Refusal::BadColumn},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Request r;
        r.kind = c.kind;
        r.column = QString::fromUtf8(c.column);
        r.op = c.op;
        r.first = Money::fromDouble(c.a);
        r.second = Money::fromDouble(c.b);
        r.from = c.from;
        r.to = c.to;
        const Result result = build(r);
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_TRUE(result.condition.isEmpty());
    }
}

// Needs no company, since the lists depend on the kind and the column name alone. Text has the
// five comparisons of the table above, numbers and dates have seven, with the range as the last
// one.
TEST(FilterBuilderLists, OperatorsAndValueListsFollowTheColumn)
{
    EXPECT_EQ(operators(Kind::Text).size(), 5);
    EXPECT_EQ(operators(Kind::Date).size(), 7);
    EXPECT_EQ(defaultOperator(Kind::Text), BeginsWith);
    EXPECT_EQ(defaultOperator(Kind::Number), Equal);
    EXPECT_EQ(operators(Kind::Number).last().caption, "Arasında");

    // The list for this column has a table as its source and three fixed entries besides.
    const auto cheque = valueList(QStringLiteral("CEK_DURUMU"));
    ASSERT_TRUE(cheque.has_value());
    EXPECT_EQ(cheque->table, "mct");
    EXPECT_EQ(cheque->extra, (QStringList{"ÖDENDİ", "ÖDENMEDİ", "İADE ALINDI"}));
    // A qualified name picks the list of its bare name.
    const auto kinds = valueList(QStringLiteral("islem_gruplari.GRUPADI"));
    ASSERT_TRUE(kinds.has_value());
    EXPECT_EQ(kinds->table, "islem_gruplari");
    EXPECT_FALSE(valueList(QStringLiteral("EVRAK_NO")).has_value());
    // Here too the part before the dot is ignored, so a qualified currency column is still
    // recognised.
    EXPECT_TRUE(isCurrencyColumn(QStringLiteral("pt.PTVAL")));
}
