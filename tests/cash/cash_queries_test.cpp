// The query pages' statements: filter criteria, the condition line, and
// user statements that may only read.
#include "cash/cash_queries.h"
#include "cash/user_statements.h"
#include "core/currency_format.h"
#include "platform/db/session.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

namespace {

TEST(CashFilter, CriteriaAsTheListShowsThem)
{
    struct Case {
        const char *column;
        int op;
        const char *value;
        const char *expected;
    };
    const Case cases[] = {
        {"GELIR_TL", 3, "100", "(GELIR_TL>'100')"},
        {"TUR", 7, "KİRA", "(TUR LIKE 'KİRA%')"},
        {"TUR", 8, "KİRA", "( NOT TUR LIKE 'KİRA%')"},
        {"ACIKLAMA", 11, "Ali'nin", "(ACIKLAMA LIKE '%Ali''nin%')"},
        {"ACIKLAMA", 10, "x", "( NOT ACIKLAMA LIKE '%x')"},
        {"TARIH", 1, "01.02.2015", "(TARIH='2015-02-01')"},
        {"TARIH", 4, "2015-02-01", "(TARIH>='2015-02-01')"},
        {"TUR", 0, "x", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cash_queries::criterion(QString::fromLatin1(c.column), c.op, QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.expected));
    EXPECT_EQ(cash_queries::combine(QStringLiteral("(GELIR_TL>'100')"), QStringLiteral("(GELIR_TL<'500')"), true),
              QStringLiteral("(GELIR_TL>'100') AND (GELIR_TL<'500')"));
    EXPECT_EQ(cash_queries::combine({}, QStringLiteral("(A='1')"), false), QStringLiteral("(A='1')"));
    EXPECT_EQ(cash_queries::operatorCaptions().size(), 13);
}

TEST(CashFilter, ConditionLineIsTheLastWhereLineAsWritten)
{
    EXPECT_EQ(cash_queries::conditionLine(QStringLiteral("SELECT *\nFROM Kasam\n  where TUR = 'A'\nAND SN > 1")),
              QStringLiteral("  where TUR = 'A'"));
    EXPECT_EQ(cash_queries::conditionLine(QStringLiteral("SELECT * FROM Kasam")), QString());
}

using CashUserStatements = CompanyTest;

TEST_F(CashUserStatements, OnlyOneReadingStatementRunsAndNothingChanges)
{
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, ACIKLAMA) VALUES (1, '2024-03-10', 'KİRA', 'a;b')")));
    struct Case {
        const char *statement;
        bool allowed;
    };
    const Case cases[] = {
        {"SELECT * FROM Kasam WHERE ACIKLAMA = 'a;b';", true},
        {"/*RAPORLAMA SORGUSU*/\n\nSELECT TUR FROM Kasam", true},
        {"with x as (select 1) select * from x", true},
        {"DELETE FROM Kasam", false},
        {"DROP TABLE Kasam", false},
        {"ATTACH DATABASE 'x.db' AS x", false},
        {"SELECT 1; DELETE FROM Kasam", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cash_queries::refusal(QString::fromLatin1(c.statement)).isEmpty(), c.allowed) << c.statement;

    // Even a statement that slips past the check cannot write on the
    // connection user statements run on.
    QSqlQuery q(db::readOnlyConnection());
    EXPECT_FALSE(q.exec(QStringLiteral("DELETE FROM Kasam")));
    EXPECT_FALSE(q.exec(QStringLiteral("WITH d AS (SELECT 1) DELETE FROM Kasam")));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Kasam")).toInt(), 1);
}

TEST_F(CashUserStatements, FilterStatementFindsByEveryCriterion)
{
    for (const auto &[sn, tur, gelir] : {std::tuple{1, "KİRA", 50.0}, {2, "KİRA", 150.0}, {3, "Ali'nin", 200.0}})
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL) VALUES (?, '2015-02-01', ?, ?)"),
                         {sn, QString::fromUtf8(tur), gelir}));
    const QStringList criteria = {
        cash_queries::combine(cash_queries::criterion(QStringLiteral("GELIR_TL"), 3, QStringLiteral("100")),
                              cash_queries::criterion(QStringLiteral("GELIR_TL"), 5, QStringLiteral("500")), true),
        cash_queries::criterion(QStringLiteral("TARIH"), 1, QStringLiteral("01.02.2015"))};
    const auto s = cash_queries::filterStatement(criteria, QStringLiteral("GELIR_TL"), 1);
    EXPECT_EQ(s.whereLine, QStringLiteral("WHERE (GELIR_TL>'100') AND (GELIR_TL<'500') AND (TARIH='2015-02-01')"));
    QSqlQuery q(db::readOnlyConnection());
    ASSERT_TRUE(q.exec(s.sql)) << s.sql.toStdString();
    QList<int> found;
    while (q.next())
        found << q.value(0).toInt();
    EXPECT_EQ(found, (QList<int>{3, 2}));

    QSqlQuery apostrophe(db::readOnlyConnection());
    ASSERT_TRUE(apostrophe.exec(cash_queries::filterStatement(
                                    {cash_queries::criterion(QStringLiteral("TUR"), 1, QStringLiteral("Ali'nin"))}, {}, 2)
                                    .sql));
    ASSERT_TRUE(apostrophe.next());
    EXPECT_EQ(apostrophe.value(0).toInt(), 3);
}

TEST_F(CashUserStatements, RowsHoldWhatTheStatementReadsAndNothingAfterAFailure)
{
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, GELIR_TL, GIDER_DM, ACIKLAMA) VALUES "
                                    "(1, '2024-03-10', 5, 0, 'a'), (2, '2024-03-11', 0, 7, 'b')")));
    TLShortName = QStringLiteral("TL");
    EURShortName = QStringLiteral("EURO");
    USDShortName = QStringLiteral("USD");
    ScriptedPrompts prompts;
    user_statements::Rows rows;
    ASSERT_TRUE(rows.run(QStringLiteral("SELECT SN, GELIR_TL, GIDER_DM, ACIKLAMA FROM Kasam ORDER BY SN DESC"),
                         QStringLiteral("Sorgu Çalıştır")));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.data(rows.index(0, 0)).toInt(), 2);
    rows.captionAmounts();
    QStringList captions;
    for (int c = 0; c < rows.columnCount(); ++c)
        captions << rows.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("SN"), QStringLiteral("GELİR TL"), QStringLiteral("GİDER EURO"),
                                     QStringLiteral("ACIKLAMA")}));
    EXPECT_TRUE(prompts.asked().empty());

    // A refusal warns, an engine error reaches the error window; either
    // leaves no rows of the run before.
    struct Case {
        const char *statement;
        prompt::Kind told;
    };
    const Case cases[] = {
        {"DELETE FROM Kasam", prompt::Kind::Message},
        {"SELECT NO_SUCH_COLUMN FROM Kasam", prompt::Kind::Error},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(rows.run(QStringLiteral("SELECT SN FROM Kasam"), QStringLiteral("Sorgu Çalıştır")));
        prompts.clear();
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(rows.run(QString::fromLatin1(c.statement), QStringLiteral("Sorgu Çalıştır"))) << c.statement;
        EXPECT_EQ(rows.rowCount(), 0) << c.statement;
        ASSERT_EQ(prompts.asked().size(), 1u) << c.statement;
        EXPECT_EQ(prompts.last().kind, c.told) << c.statement;
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Kasam")).toInt(), 2);
}

} // namespace
