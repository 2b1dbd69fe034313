// Searching the cash book in both modes, Turkish letters, apostrophes, dates.
#include "cash/cash_search.h"
#include "cash/cash_reports.h"
#include "platform/report/rowsource.h"
#include "core/currency_format.h"
#include "support/company_fixture.h"

namespace {

// The four types are picked to tell the rules apart: KİRA and kira differ in case only, KİRALAMA
// is longer, and Kırtasiye has a dotless ı, which a search for kir must not take for an i.
class CashSearch : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        const struct {
            const char *day, *tur, *aciklama, *siraNo;
        } rows[] = {{"2024-03-01", "KİRA", "Mart kirası", "12"},
                    {"2024-03-02", "kira", "Dükkân 'ön' cephe", "12A"},
                    {"2024-03-03", "KİRALAMA", "%50 indirim", "7"},
                    {"2024-03-04", "Kırtasiye", "kalem", "8"}};
        int sn = 0;
        for (const auto &r : rows)
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, ACIKLAMA, SIRA_NO) VALUES (?, ?, ?, ?, ?)"),
                             {++sn, QString::fromLatin1(r.day), QString::fromUtf8(r.tur), QString::fromUtf8(r.aciklama),
                              QString::fromLatin1(r.siraNo)}));
    }
    // The SNs found, in the statement's order.
    QList<int> found(const cash_search::Statement &s) const
    {
        db::Select q = cash_search::run(s);
        // Not an ASSERT, which cannot stand in a function that returns a value; a failed statement
        // is reported with its SQL.
        EXPECT_TRUE(bool(q)) << s.sql.toStdString();
        QList<int> out;
        while (q.next())
            out << q.value(QStringLiteral("SN")).toInt();
        return out;
    }
};

TEST_F(CashSearch, FindsByModeFieldAndRange)
{
    using cash_search::Field;
    struct Case {
        const char *what;
        cash_search::Request request;
        QList<int> expected;
    };
    // The fields after the value are the statement mode, the wildcard, and the first and last day.
    // Left out, they mean filter mode with wildcard and no range. Both days of a range count: 2 to
    // 3 March finds rows 2 and 3. An impossible date finds nothing, while an empty value sets no
    // condition.
    const Case cases[] = {
        {"filter, wildcard: any case, any ending", {Field::Type, QStringLiteral("kir")}, {1, 2, 3}},
        {"filter, no wildcard: the whole value, any case", {Field::Type, QStringLiteral("kira"), false, false}, {1, 2}},
        {"statement: contained, case as typed", {Field::Type, QStringLiteral("kir"), true}, {2}},
        {"an apostrophe in the value", {Field::Description, QStringLiteral("Dükkân 'ön'")}, {2}},
        {"a percent sign is no wildcard", {Field::Description, QStringLiteral("%50")}, {3}},
        {"date typed dd.mm.yyyy", {Field::Date, QStringLiteral("03.03.2024")}, {3}},
        {"a date that is none", {Field::Date, QStringLiteral("32.03.2024")}, {}},
        {"document number as text", {Field::DocumentNo, QStringLiteral("12")}, {1}},
        {"range only", {Field::Type, {}, true, true, QDate(2024, 3, 2), QDate(2024, 3, 3)}, {2, 3}},
        {"range and value", {Field::Type, QStringLiteral("KİRA"), false, true, QDate(2024, 3, 2), QDate(2024, 3, 4)}, {2, 3}},
        {"nothing asked: everything", {Field::Type, {}}, {1, 2, 3, 4}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(found(cash_search::build(c.request)), c.expected) << c.what;
}

TEST_F(CashSearch, OrdersByAColumnOfTheBookOnly)
{
    // Document numbers sort as text, 12, 12A, 7, 8; by number 7 would come first.
    EXPECT_EQ(found(cash_search::build({}, QStringLiteral("SIRA_NO"))), (QList<int>{1, 2, 3, 4}));
    // Letter case does not count: kalem comes before Mart, though by character code M stands
    // before k.
    EXPECT_EQ(found(cash_search::build({}, QStringLiteral("ACIKLAMA"))), (QList<int>{3, 2, 4, 1}));
    // A text that is no column name does not become the sort order; the four rows come back by SN.
    EXPECT_EQ(found(cash_search::build({}, QStringLiteral("1; DROP TABLE Kasam"))), (QList<int>{1, 2, 3, 4}));
    // Seven days back from the 10th is the 3rd, which is still included; row 2, on the 2nd, is
    // not.
    EXPECT_EQ(found(cash_search::lastWeek(QDate(2024, 3, 10))), (QList<int>{3, 4}));
}

} // namespace

namespace {

TEST_F(CashSearch, ListReportSumsTheRowsFound)
{
    // Rows get 100.25, 200.50, 300.75 and 401. The search leaves out row 4, so a sum over the
    // whole book would show 1.002,50 instead. The expense of 1 in each row makes the missing GİDER
    // EUR heading a matter of the report's kind, not of empty data.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE Kasam SET GELIR_TL = SN * 100.25, GIDER_DM = 1")));
    TLDisplayFormat = QStringLiteral("#,###0.00");
    TLShortName = QStringLiteral("TL");
    EURShortName = QStringLiteral("EUR");
    report::SqlRowSource rows(cash_search::run(cash_search::build({cash_search::Field::Type, QStringLiteral("kir")})));
    const report::Document doc = cash_reports::searchReport(cash_reports::SearchReport::Income, rows);
    ASSERT_EQ(doc.pages.size(), 1u);
    QStringList texts;
    for (const report::PageItem *item : doc.pages.front().texts())
        texts << item->text;
    EXPECT_TRUE(texts.contains(QStringLiteral("SERBEST KASA RAPORU")));
    EXPECT_TRUE(texts.contains(QStringLiteral("GELİR TL")));
    EXPECT_TRUE(texts.contains(QStringLiteral("ALT TOPLAM")));
    EXPECT_TRUE(texts.contains(QStringLiteral("601,50"))) << texts.join(QLatin1Char('|')).toStdString(); // 100.25 × (1+2+3)
    EXPECT_FALSE(texts.contains(QStringLiteral("GİDER EUR")));
}

} // namespace
