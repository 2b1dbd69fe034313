// The query pages' statements: filter criteria, the condition line, and
// user statements that may only read.
#include "cash/cash_queries.h"
#include "cash/user_statements.h"
#include "core/currency_format.h"
#include "core/filter_criteria.h"
#include "platform/db/session.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"
#include "platform/report/rowsource.h"

#include <QElapsedTimer>
#include <functional>

namespace {

TEST(CashFilter, CriteriaAsTheListShowsThem)
{
    struct Case {
        const char *column;
        int op;
        const char *value;
        const char *expected;
    };
    // The number picks the operator, and 0 gives no criterion. Values are quoted as text, numbers
    // too. An apostrophe is doubled, and for the LIKE kinds a typed % or _ gets a backslash. Dates
    // are accepted as day.month.year or as year-month-day and are written as the latter, the form
    // the table stores, so that comparing them as text follows the calendar.
    const Case cases[] = {
        {"GELIR_TL", 3, "100", "(GELIR_TL>'100')"},
        {"TUR", 7, "KİRA", "(TUR LIKE 'KİRA%' ESCAPE '\\')"},
        {"TUR", 8, "KİRA", "( NOT TUR LIKE 'KİRA%' ESCAPE '\\')"},
        {"ACIKLAMA", 11, "Ali'nin", "(ACIKLAMA LIKE '%Ali''nin%' ESCAPE '\\')"},
        {"ACIKLAMA", 10, "x", "( NOT ACIKLAMA LIKE '%x' ESCAPE '\\')"},
        {"ACIKLAMA", 11, "%5_", "(ACIKLAMA LIKE '%\\%5\\_%' ESCAPE '\\')"},
        {"TARIH", 1, "01.02.2015", "(TARIH='2015-02-01')"},
        {"TARIH", 4, "2015-02-01", "(TARIH>='2015-02-01')"},
        {"TUR", 0, "x", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cash_queries::criterion(QString::fromLatin1(c.column), c.op, QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.expected));
    // The last argument chooses AND when true and OR when false. The pair gets its own brackets so
    // that it holds together when joined with further criteria.
    EXPECT_EQ(filter_criteria::combine(QStringLiteral("(GELIR_TL>'100')"), QStringLiteral("(GELIR_TL<'500')"), true),
              QStringLiteral("((GELIR_TL>'100') AND (GELIR_TL<'500'))"));
    // With nothing on the left the other criterion comes back unchanged, without an empty bracket
    // or a stray OR.
    EXPECT_EQ(filter_criteria::combine({}, QStringLiteral("(A='1')"), false), QStringLiteral("(A='1')"));
    // One caption for each operator number from 0 to 12.
    EXPECT_EQ(cash_queries::operatorCaptions().size(), 13);
}

TEST(CashFilter, ConditionLineIsTheLastWhereLineAsWritten)
{
    // The keyword is found in lower case, and the leading blanks are kept. Only that one line is
    // returned, so the AND on the next line is left out.
    EXPECT_EQ(cash_queries::conditionLine(QStringLiteral("SELECT *\nFROM Kasam\n  where TUR = 'A'\nAND SN > 1")),
              QStringLiteral("  where TUR = 'A'"));
    // Without a line that starts a condition the result is empty.
    EXPECT_EQ(cash_queries::conditionLine(QStringLiteral("SELECT * FROM Kasam")), QString());
}

using CashUserStatements = CompanyTest;

TEST_F(CashUserStatements, OnlyOneReadingStatementRunsAndNothingChanges)
{
    // The semicolon inside the text matters: a check that split statements at every semicolon
    // would refuse the first case below.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, ACIKLAMA) VALUES (1, '2024-03-10', 'KİRA', 'a;b')")));
    struct Case {
        const char *statement;
        bool allowed;
    };
    // A closing semicolon, a leading comment and a lower-case WITH are accepted. A second
    // statement after a semicolon is refused, although the first one only reads.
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
    // Runs on the connection directly, without asking refusal() first, so the failure has to come
    // from the connection itself.
    EXPECT_FALSE(q.exec(QStringLiteral("DELETE FROM Kasam")));
    // Begins like a reading statement but deletes, so its first word alone does not tell what it
    // does.
    EXPECT_FALSE(q.exec(QStringLiteral("WITH d AS (SELECT 1) DELETE FROM Kasam")));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Kasam")).toInt(), 1);
}

TEST_F(CashUserStatements, FilterStatementFindsByEveryCriterion)
{
    // Row 1 fails the amount limit, row 2 passes by its type, and row 3 passes by its amount above
    // 180, so each half of the OR group is needed to get the expected pair.
    for (const auto &[sn, tur, gelir] : {std::tuple{1, "KİRA", 50.0}, {2, "KİRA", 150.0}, {3, "Ali'nin", 200.0}})
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL) VALUES (?, '2015-02-01', ?, ?)"),
                         {sn, QString::fromUtf8(tur), gelir}));
    // Row 1 is KİRA under 100: the OR group alone would take it.
    const QStringList criteria = {
        cash_queries::criterion(QStringLiteral("GELIR_TL"), 3, QStringLiteral("100")),
        filter_criteria::combine(cash_queries::criterion(QStringLiteral("TUR"), 1, QStringLiteral("KİRA")),
                                 cash_queries::criterion(QStringLiteral("GELIR_TL"), 3, QStringLiteral("180")), false),
        cash_queries::criterion(QStringLiteral("TARIH"), 1, QStringLiteral("01.02.2015"))};
    // The second argument is the column to sort by, and 1 as the third asks for descending order.
    const auto s = cash_queries::filterStatement(criteria, QStringLiteral("GELIR_TL"), 1);
    // The OR group keeps its own brackets. Without them AND would bind tighter, and the condition
    // would be read as two separate alternatives.
    EXPECT_EQ(s.whereLine, QStringLiteral("WHERE (GELIR_TL>'100') AND ((TUR='KİRA') OR (GELIR_TL>'180')) AND "
                                          "(TARIH='2015-02-01')"));
    QSqlQuery q(db::readOnlyConnection());
    ASSERT_TRUE(q.exec(s.sql)) << s.sql.toStdString();
    QList<int> found;
    while (q.next())
        found << q.value(0).toInt();
    // 200 comes before 150. The quoted '100' is compared as a number here; as text, '50' would
    // rank above it and row 1 would be found.
    EXPECT_EQ(found, (QList<int>{3, 2}));

    QSqlQuery apostrophe(db::readOnlyConnection());
    // No sort column is given, and the statement must still be valid. The apostrophe in the value
    // has to reach the table as a character.
    ASSERT_TRUE(apostrophe.exec(cash_queries::filterStatement(
                                    {cash_queries::criterion(QStringLiteral("TUR"), 1, QStringLiteral("Ali'nin"))}, {}, 2)
                                    .sql));
    ASSERT_TRUE(apostrophe.next());
    EXPECT_EQ(apostrophe.value(0).toInt(), 3);
}

// A "%", "_" or apostrophe typed into a LIKE kind of criterion is matched
// as itself, never as a wildcard or the literal's end.
TEST_F(CashUserStatements, TypedMarksInALikeCriterionAreCharacters)
{
    int sn = 0;
    // Numbers run from 1 to 7 in this order. Each text with a mark has a near twin that a wildcard
    // would catch as well: 'İndirim 10' next to 'İndirim %10', and 'KODX1' next to 'KOD_1'.
    for (const char *description : {"İndirim %10", "İndirim 10", "KOD_1", "KODX1", "Ali'nin", "ali", "x\\y"})
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, ACIKLAMA) VALUES (?, '2015-02-01', 'T', ?)"),
                         {++sn, QString::fromUtf8(description)}));
    struct Case {
        int op;
        const char *value;
        QList<int> found;
    };
    // Row 4 belongs among those that do not begin with 'KOD_'; with _ as a wildcard it would be
    // missing. 'ALİ'' finds 'Ali'nin', so case is ignored for the Turkish İ too, which the LIKE
    // built into SQLite does not do outside ASCII. The backslash, itself the escape character, has
    // to be escaped to be found.
    const Case cases[] = {
        {11, "%", {1}},         // içerir
        {11, "%10", {1}},
        {7, "KOD_", {3}},       // ile başlar
        {8, "KOD_", {1, 2, 4, 5, 6, 7}},  // ile başlamaz
        {9, "_1", {3}},         // ile biter
        {11, "'", {5}},
        {7, "ALİ'", {5}},
        {12, "%", {2, 3, 4, 5, 6, 7}},  // içermez
        {11, "\\", {7}},
    };
    for (const Case &c : cases) {
        const QString criterion = cash_queries::criterion(QStringLiteral("ACIKLAMA"), c.op, QString::fromUtf8(c.value));
        SCOPED_TRACE(criterion.toStdString());
        QSqlQuery q(db::readOnlyConnection());
        // Sorting by SN, with 0 for ascending, makes the found numbers comparable with the lists
        // above.
        ASSERT_TRUE(q.exec(cash_queries::filterStatement({criterion}, QStringLiteral("SN"), 0).sql));
        QList<int> found;
        while (q.next())
            found << q.value(0).toInt();
        EXPECT_EQ(found, c.found);
    }
}

TEST_F(CashUserStatements, RowsHoldWhatTheStatementReadsAndNothingAfterAFailure)
{
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, GELIR_TL, GIDER_DM, ACIKLAMA) VALUES "
                                    "(1, '2024-03-10', 5, 0, 'a'), (2, '2024-03-11', 0, 7, 'b')")));
    // captionAmounts() takes the currency names from these globals, so they must be set before it
    // is called.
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
        captions << rows.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // The amount columns get a readable name with the currency's short name, the DM column that of
    // the EUR. Columns that hold no amount keep the name the statement gave them.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("SN"), QStringLiteral("GELİR TL"), QStringLiteral("GİDER EURO"),
                                     QStringLiteral("ACIKLAMA")}));
    EXPECT_TRUE(prompts.asked().empty());

    // A refusal warns, an engine error reaches the error window; either
    // leaves no rows of the run before. The shared database with the
    // users' password digests is not there to read.
    const QString selectOnly =
        QStringLiteral("Yalnızca SELECT sorguları çalıştırılabilir; kayıtlar bu ekrandan değiştirilemez.");
    struct Case {
        const char *statement;
        prompt::Kind told;
    };
    // A statement that is turned down before it runs gives a message. One that passes the check
    // but fails in the engine gives an error, as with an unknown column or an unknown table. The
    // WITH that ends in a DELETE belongs to the first group.
    const Case cases[] = {
        {"DELETE FROM Kasam", prompt::Kind::Message},
        {"WITH d AS (SELECT 1) DELETE FROM Kasam", prompt::Kind::Message},
        {"SELECT NO_SUCH_COLUMN FROM Kasam", prompt::Kind::Error},
        {"SELECT UserName, UserPass FROM sys.Users", prompt::Kind::Error},
    };
    for (const Case &c : cases) {
        // A successful run first, so that there are rows which the failing run has to remove;
        // otherwise the count of 0 below would prove nothing.
        ASSERT_TRUE(rows.run(QStringLiteral("SELECT SN FROM Kasam"), QStringLiteral("Sorgu Çalıştır")));
        // Forgets earlier prompts, so that the single one expected below belongs to this
        // statement.
        prompts.clear();
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(rows.run(QString::fromLatin1(c.statement), QStringLiteral("Sorgu Çalıştır"))) << c.statement;
        EXPECT_EQ(rows.rowCount(), 0) << c.statement;
        ASSERT_EQ(prompts.asked().size(), 1u) << c.statement;
        EXPECT_EQ(prompts.last().kind, c.told) << c.statement;
        // The wording of engine errors is not compared, just their kind.
        if (c.told == prompt::Kind::Message)
            EXPECT_EQ(prompts.last().text, selectOnly) << c.statement;
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Kasam")).toInt(), 2);
}

// A typed statement that would run until the program is killed is stopped
// at the time limit or by the user's cancel, with a warning and no error
// window; a run after it works as before.
TEST_F(CashUserStatements, ARunawayStatementStopsAtTheLimitOrAtACancel)
{
    // The expected message names this limit as one second, so the two have to change together.
    const std::chrono::milliseconds limit{1000};
    // The recursion has no end, and the condition n < 0 is not met as it counts up from 1. No
    // first row is handed back, so the stop has to reach into the engine while it is still
    // searching.
    const QString endless = QStringLiteral(
        "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n FROM r WHERE n < 0");
    struct Case {
        const char *name;
        // Asked again and again while the statement runs: true lets it go on, false cancels it.
        // The first case passes none and depends on the time limit alone.
        std::function<bool()> poll;
        QString told;
        qint64 within;  // ms
    };
    int polls = 0;
    const Case cases[] = {
        {"time limit", {}, QStringLiteral("\r\nSorgu 1 saniyede bitmediği için durduruldu.\r\n\r\n"
                                           "Sorgunun şartını daraltıp tekrar deneyiniz."), 3000},
        {"cancelled", [&polls] { return ++polls < 2; }, QStringLiteral("\r\nSorgu iptal edildi."), 3000},
    };
    user_statements::Rows rows;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(rows.run(endless, QStringLiteral("Sorgu Çalıştır"), c.poll, limit));
        // Allows three times the limit, so that a slow machine does not fail the test while a
        // statement that is not stopped still does.
        EXPECT_LT(clock.elapsed(), c.within);
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_EQ(prompts.last().kind, prompt::Kind::Message);
        EXPECT_EQ(prompts.last().text, c.told);
        EXPECT_FALSE(rows.isOpen());

        // The same object is used again. A stop request or an expired limit that stuck to it or to
        // its connection would end this run too.
        ASSERT_TRUE(rows.run(QStringLiteral("SELECT 7 AS N"), QStringLiteral("Sorgu Çalıştır")));
        EXPECT_EQ(rows.value(0, QStringLiteral("N")).toInt(), 7);
    }
    // Two calls in total: polling stops once the cancel is given, and the short run after it
    // passes no poll.
    EXPECT_EQ(polls, 2);
}

// Two million rows are counted and shown, but only the pages looked at are
// held, wherever the grid scrolls.
TEST_F(CashUserStatements, AHugeResultIsReadInPages)
{
    ScriptedPrompts prompts;
    user_statements::Rows rows;
    ASSERT_TRUE(rows.run(QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r LIMIT 2000000)\n"
                                        "SELECT n AS N, 'satır ' || n AS ACIKLAMA FROM r"),
                         QStringLiteral("Sorgu Çalıştır")));
    EXPECT_EQ(rows.count(), 2000000);
    EXPECT_EQ(rows.rowCount(), 2000000);
    // The jumps go from the first row to the last, to the middle and back near the start, so a
    // page that was dropped has to be read again correctly. N is the row's index plus one, which
    // shows a page placed at the wrong offset.
    for (const int row : {0, 1999999, 1000000, 5}) {
        EXPECT_EQ(rows.value(row, QStringLiteral("N")).toInt(), row + 1);
        // The limit is checked after each jump, because pages that were kept without end would
        // show up only as the reading goes on.
        EXPECT_LE(rows.heldRows(), db::Dataset::kPageRows * db::Dataset::kHeldPages);
    }
    // A report reads it again from the first row, forward.
    const auto forward = rows.forwardRows();
    // The forward reader starts at the first row, wherever the paged reading has just been.
    ASSERT_TRUE(forward);
    ASSERT_TRUE(forward->next());
    EXPECT_EQ(forward->value(1).toString(), QStringLiteral("satır 1"));
    EXPECT_TRUE(prompts.asked().empty());
}

TEST(CashUserStatementColumns, TheListReportNeedsTheCashBooksColumns)
{
    struct Case {
        QStringList columns;
        QStringList missing;
    };
    // The names the report needs, in its own order and spelling; the missing ones are returned in
    // the same way.
    const QStringList all = user_statements::listReportColumns();
    // Names are matched without regard to case, so 'tarih' and 'Aciklama' count as present. The
    // order of the statement's columns does not matter either, and the full list passed back in
    // has nothing missing.
    const Case cases[] = {
        {all, {}},
        {{"SN", "tarih", "sira_no", "TUR", "GELIR_TL", "GELUR_DM", "GELIR_USD", "GIDER_TL", "GIDER_DM", "GIDER_USD",
          "Aciklama"},
         {}},
        {{"SN", "TUR"}, {"TARIH", "SIRA_NO", "GELIR_TL", "GELUR_DM", "GELIR_USD", "GIDER_TL", "GIDER_DM", "GIDER_USD",
                         "ACIKLAMA"}},
        {{"TARIH", "SIRA_NO", "TUR", "ACIKLAMA"}, {"GELIR_TL", "GELUR_DM", "GELIR_USD", "GIDER_TL", "GIDER_DM", "GIDER_USD"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(user_statements::missingListColumns(c.columns), c.missing) << c.columns.join(',').toStdString();
}

} // namespace
