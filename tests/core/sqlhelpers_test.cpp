// The shared statement helpers: statement texts, results and failure reports.
#include "core/sqlhelpers.h"
#include "core/applog.h"
#include "core/schema.h"
#include "platform/datetime.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The three Ornek rows each carry an edge case or a plain value that the tests count on: row 2 has
// a NULL amount, and row 3 has a quote in its name and an amount of half a raw Money unit. The
// company's own lookup rows are deleted first, so that the ids are known and Para_Kuru starts
// empty.
struct SqlHelpers : CompanyTest {
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The helpers take any table: one of the test's own keeps the cases plain.
        for (const char *sql :
             {"CREATE TABLE Ornek (ID INTEGER, AD VARCHAR(30), KOD VARCHAR(10), TUTAR REAL)",
              "INSERT INTO Ornek VALUES (1, 'KİRA', 'A', 10.25), (2, 'MAAŞ', 'B', NULL),"
              " (3, 'O''Brien', 'C', 0.00005)",
              "DELETE FROM depolar", "INSERT INTO depolar (GRP_ID, GRUPADI) VALUES (1, 'C'), (3, 'A'), (2, 'B')",
              "DELETE FROM islem_gruplari",
              "INSERT INTO islem_gruplari (GRP_ID, GRUPADI) VALUES (14, 'NAKİT'), (4, 'ÇEK'), (8, 'HAVALE')",
              "DELETE FROM Para_Kuru", "INSERT INTO sys.Users (UserID, UserName) VALUES (1, 'ADMIN')"})
            exec(sql);
    }
};

} // namespace

TEST_F(SqlHelpers, WritesAndTheirStatementTextsOnFailure)
{
    // The values go into the statement as written, so text has to arrive already quoted. Without a
    // column list there must be one value for each column of the table.
    EXPECT_TRUE(InsertSQL({"4", "'KİRA 2'", "'D'", "1.5"}, "Ornek"));
    EXPECT_TRUE(InsertSQL({"5", "'X'"}, "Ornek", "ID, AD"));
    EXPECT_TRUE(Update_SQL_({"AD = 'Y'", "TUTAR = 2"}, "Ornek", "ID", 5));
    // TUTAR is a REAL column, so the 2 written above is stored as 2.0 and shows that way when
    // joined to text.
    EXPECT_EQ(value("SELECT AD || TUTAR FROM Ornek WHERE ID = 5").toString(), "Y2.0");
    EXPECT_TRUE(Update_SimpleSQL("DELETE FROM Ornek WHERE ID = 5"));

    ScriptedPrompts prompts;
    // One answer is queued for each of the four failing calls, since each opens one dialog.
    prompts.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(InsertSQL({"1", "2", "3"}, "Yok"));
    EXPECT_FALSE(InsertSQL({"1", "2"}, "Yok", "A, B"));
    EXPECT_FALSE(Update_SQL_({"A = 1", "B = 2"}, "Yok", "ID", 7));
    EXPECT_FALSE(Update_SimpleSQL("DELETE FROM Yok"));
    const auto &asked = prompts.asked();
    // The test stops here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].kind, prompt::Kind::Error);
    EXPECT_EQ(asked[0].caption, "InsertSQL");
    // The engine's message comes first, then \r\r\n, then the full statement with its own line
    // breaks. The exact text is compared, so a change of spacing in the helper fails here.
    EXPECT_EQ(asked[0].text,
              "no such table: Yok\r\r\nINSERT INTO Yok VALUES( \r\n1,\r\n2,\r\n3\r\n);\r\n");
    EXPECT_TRUE(asked[1].text.endsWith("\r\r\nINSERT INTO Yok (A, B) VALUES( \r\n1,\r\n2\r\n);\r\n"));
    EXPECT_EQ(asked[2].caption, "Update_SQL_");
    EXPECT_TRUE(asked[2].text.endsWith("\r\r\nUPDATE Yok SET\r\nA = 1,\r\nB = 2\r\nWhere ID = 7\r\n"));
    EXPECT_EQ(asked[3].caption, "Update_SimpleSQL");
}

TEST_F(SqlHelpers, FieldReadsByIntegerOrTextKey)
{
    // Two keys are passed, text and integer. A non-zero integer is used and the text ignored; with
    // 0 the text key is searched instead, as in the next line.
    EXPECT_EQ(GetFieldValueI("Ornek", "ID", "ignored", 2, "ID"), 2);
    EXPECT_EQ(GetFieldValueI("Ornek", "AD", "O'Brien", 0, "ID"), 3);  // quoted, doubled
    EXPECT_EQ(GetFieldValueR("Ornek", "KOD", "A", 0, "TUTAR"), Money::fromRaw(102500));
    // A NULL amount reads as zero, the same result as a missing row.
    EXPECT_EQ(GetFieldValueR("Ornek", "ID", "", 2, "TUTAR"), Money());  // NULL
    EXPECT_EQ(GetFieldValueR("Ornek", "ID", "", 3, "TUTAR"), Money());  // rounds half to even
    EXPECT_EQ(GetFieldValueS("Ornek", "ID", 2, "AD"), QString::fromUtf8("MAAŞ"));

    // No row: the plain results, no error window.
    bool ok = false;
    // A missing row and a failed statement both return -1, so only the ok flag tells them apart:
    // true here, false for the unknown column below.
    EXPECT_EQ(GetFieldValueI("Ornek", "ID", "", 99, "ID", &ok), -1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GetFieldValueR("Ornek", "ID", "", 99, "TUTAR"), Money());
    EXPECT_EQ(GetFieldValueS("Ornek", "ID", 99, "AD"), "");

    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_EQ(GetFieldValueI("Ornek", "YOK", "", 1, "ID", &ok), -1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(prompts.last().caption, "GetFieldValueI");
    EXPECT_TRUE(prompts.last().text.endsWith("\r\r\nSELECT ID FROM Ornek WHERE YOK = 1"));
    EXPECT_EQ(GetFieldValueR("Ornek", "YOK", "a'b", 0, "ID", &ok), Money());
    EXPECT_FALSE(ok);
    // The two spaces after SELECT belong to the expected text. The key shows how a quote is
    // doubled in the statement.
    EXPECT_TRUE(prompts.last().text.endsWith("\r\r\nSELECT  ID FROM Ornek WHERE YOK = 'a''b'"));
    EXPECT_EQ(GetFieldValueS("Ornek", "YOK", 4, "AD"), "");
    EXPECT_EQ(prompts.last().caption, "GetFieldValueS");
}

TEST_F(SqlHelpers, CountsTellAFailureFromZero)
{
    // Op 0 is equality, 1 is inequality and 2 is a LIKE pattern; the unlisted 7 still counts the
    // matching row. "ki%" finds KİRA, although SQLite's built-in LIKE ignores case for ASCII
    // letters only and would not match i with İ.
    struct Case {
        int op;
        const char *value;
        int count;
    } cases[] = {{0, "KİRA", 1}, {1, "KİRA", 2}, {2, "ki%", 1}, {2, "%'%", 1}, {7, "MAAŞ", 1}};
    for (const auto &c : cases)
        EXPECT_EQ(SQLFILTER(QString::fromUtf8(c.value), "AD", "Ornek", c.op), c.count) << c.value;
    EXPECT_EQ(SQLFILTER(2, "ID", "Ornek", 0), 1);
    // SQLFILTER3 takes a bare condition, while RCRD_CNT takes a clause that includes the word
    // WHERE, or an empty text for all rows.
    EXPECT_EQ(SQLFILTER3("Ornek", "ID > 1"), 2);
    EXPECT_EQ(RCRD_CNT("Ornek", ""), 3);
    EXPECT_EQ(RCRD_CNT("Ornek", "WHERE ID < 3"), 2);

    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);
    // The flag is set to true before each failing call, so the false that follows must come from
    // that call.
    bool ok = true;
    EXPECT_EQ(SQLFILTER("x", "YOK", "Ornek", 0, &ok), -1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(prompts.last().caption, "SQLFILTER");
    EXPECT_TRUE(prompts.last().text.endsWith(
        "\r\r\nSELECT COUNT(*) AS RECC FROM Ornek WHERE YOK = 'x'"));
    ok = true;
    // On failure this returns 0, as RCRD_CNT does, where SQLFILTER returns -1. A caller of these
    // two needs the flag to tell an error from an empty result.
    EXPECT_EQ(SQLFILTER3("Ornek", "YOK = 1", &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(prompts.last().caption, "SQLFILTER3");
    EXPECT_TRUE(prompts.last().text.endsWith(
        "\r\r\nSELECT COUNT(*) AS RECC FROM Ornek WHERE YOK = 1"));
    ok = true;
    EXPECT_EQ(RCRD_CNT("Yok", "WHERE A = 1", &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(prompts.last().caption, "RCRD_CNT");
    EXPECT_TRUE(prompts.last().text.endsWith(
        "\r\r\nSELECT COUNT(*) as RECCNT FROM Yok\r\nWHERE A = 1\r\n"));
}

TEST_F(SqlHelpers, Deletes)
{
    EXPECT_TRUE(DELETE_RECORD_("Ornek", 1, "ID"));
    // Both conditions have to hold: the id and the second column's text, whose quote is escaped by
    // the helper.
    EXPECT_TRUE(DELETE_RECORD_("Ornek", 3, "ID", "AD", "O'Brien"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM Ornek").toInt(), 1);

    ASSERT_TRUE(schema::RecreateWorkTable("bakiyerporu", db::connection()));
    // Two tables now share one name. SQLite looks in main before an attached database, so a delete
    // without the work prefix would empty this one, and the counts below would show it.
    exec("CREATE TABLE bakiyerporu (A INTEGER)");  // the company's own, untouched
    exec("INSERT INTO work.bakiyerporu (STOKKODU) VALUES ('1')");
    exec("INSERT INTO main.bakiyerporu VALUES (1)");
    // The argument carries a .db ending, which is taken off to get the table name.
    EXPECT_TRUE(DELETE_ALL_OF_TMP_TABLE("bakiyerporu.db"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM work.bakiyerporu").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM main.bakiyerporu").toInt(), 1);
    EXPECT_TRUE(DELETE_ALL_OF_TMP_TABLE("yok.db"));  // missing: nothing, no prompt

    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(DELETE_RECORD_("Yok", 1, "ID"));
    EXPECT_EQ(prompts.last().kind, prompt::Kind::Message);
    EXPECT_EQ(prompts.last().caption, "Hata");
    EXPECT_EQ(prompts.last().text,
              QString::fromUtf8("Hata Oluştu [DELETE_RECORD_] :\r\n\r\nno such table: Yok"));
    // inside a unit of work the dialog waits until the unit has ended
    prompts.answer(prompt::Ok);
    {
        // The unit is never committed; it ends when the block does, and the waiting dialog appears
        // then. That is why the count is 1 inside the block and 2 after it.
        db::Transaction unit;
        EXPECT_FALSE(DELETE_RECORD_("Yok", 2, "ID", "AD", "x"));
        EXPECT_EQ(prompts.asked().size(), 1u);
    }
    EXPECT_EQ(prompts.asked().size(), 2u);

    // The trigger makes the delete fail with a known message. It fires per row, so the table needs
    // the row inserted next; an empty table would be cleared without an error.
    exec("CREATE TRIGGER work.kilit BEFORE DELETE ON bakiyerporu BEGIN"
         " SELECT RAISE(ABORT, 'kilitli'); END");
    exec("INSERT INTO work.bakiyerporu (STOKKODU) VALUES ('2')");
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(DELETE_ALL_OF_TMP_TABLE("bakiyerporu.db"));
    EXPECT_EQ(prompts.last().text,
              QString::fromUtf8("Hata Oluştu [DELETE_ALL_OF_TMP_TABLE] :\r\n\r\nkilitli"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM work.bakiyerporu").toInt(), 1);
}

TEST_F(SqlHelpers, FailuresThatTheApplicationLogKeeps)
{
    // A fixed clock settles which log file the two failures are written to.
    Clock::set(QDateTime(QDate(2024, 9, 3), QTime(10, 15)));
    exec("CREATE TABLE work.rapor (A INTEGER)");
    exec("CREATE TRIGGER work.kilit BEFORE DELETE ON rapor BEGIN SELECT RAISE(ABORT, 'kilitli'); END");
    exec("INSERT INTO work.rapor VALUES (1)");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    SQLFILTER3("Ornek", "YOK = 1");
    DELETE_ALL_OF_TMP_TABLE("rapor.db");
    // The file name has to be taken before the clock is reset, or it would be worked out from the
    // real time.
    const QString logFile = applog::fileNameFor(Clock::now());
    Clock::reset();
    QStringList lines;
    ASSERT_TRUE(ReadAppLog(lines, logFile));
    ASSERT_EQ(lines.size(), 2);
    // The log puts the step name, the error and the statement on one line, with two spaces before
    // the statement, where the dialog uses line breaks.
    EXPECT_TRUE(lines[0].endsWith(
        "Mesaj:SQLFILTER3>no such column: YOK  SELECT COUNT(*) AS RECC FROM Ornek WHERE YOK = 1"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith("Mesaj:DELETE_ALL_OF_TMP_TABLE>kilitli  delete from work.rapor"))
        << lines[1].toStdString();
}

TEST_F(SqlHelpers, RatesAndUserNames)
{
    Money usd, eur;
    // An empty rate table is not a failure: the call returns true and both rates are 1, which
    // leaves amounts unchanged when multiplied.
    EXPECT_TRUE(GetLastKur(usd, eur));
    EXPECT_EQ(usd, Money::fromWhole(1));
    EXPECT_EQ(eur, Money::fromWhole(1));
    // The row with the highest SN is used, so the second one. The DM column supplies the euro rate
    // and USD the dollar rate.
    exec("INSERT INTO Para_Kuru (SN, DM, USD) VALUES (1, 30.5, 28.25), (2, 35.12345, 32.1)");
    EXPECT_TRUE(GetLastKur(usd, eur));
    EXPECT_EQ(eur, Money::fromRaw(351234));  // 35.12345 rounds half to even
    EXPECT_EQ(usd, Money::fromRaw(321000));

    EXPECT_EQ(GetUserNameByID(1), "ADMIN");
    // An unknown id gives an empty name, and no answer is queued because no dialog is expected.
    EXPECT_EQ(GetUserNameByID(9), "");
}

TEST_F(SqlHelpers, StatementTextsOfTheLookups)
{
    // With their tables gone, the rate lookups fail in the engine and so reveal their statements;
    // the SQLFILTER case names a table that never existed.
    exec("DROP TABLE depolar");
    exec("DROP TABLE islem_gruplari");
    exec("DROP TABLE Para_Kuru");
    Money usd, eur;
    // Each case pairs a call with the caption and the statement its dialog must show. HasRatesFor
    // binds its date, so the reported text holds a question mark and not the day asked for.
    struct Case {
        std::function<void()> call;
        const char *step;
        const char *statement;
    } cases[] = {
        {[] { SQLFILTER(7, "ID", "Yok", 1); }, "SQLFILTER",
         "SELECT COUNT(*) AS RECC FROM Yok WHERE ID != 7"},
        {[&] { EXPECT_FALSE(GetLastKur(usd, eur)); }, "GetLastKur",
         "Select max(SN) as MAXSN from Para_Kuru"},
        // A failed read is told, not passed over in silence.
        {[] { EXPECT_FALSE(HasRatesFor(QDate(2026, 12, 11))); }, "HasRatesFor",
         "SELECT COUNT(*) FROM Para_Kuru WHERE KAYIT_TARIHI = ?"},
    };
    ScriptedPrompts prompts;
    for (const auto &c : cases) {
        prompts.answer(prompt::Ok);
        c.call();
        EXPECT_EQ(prompts.last().kind, prompt::Kind::Error) << c.statement;
        EXPECT_EQ(prompts.last().caption, c.step) << c.statement;
        EXPECT_TRUE(prompts.last().text.endsWith(QStringLiteral("\r\r\n") + c.statement))
            << prompts.last().text.toStdString();
    }
    // Both variables started as zero, so the 1 shows that GetLastKur writes its outputs even when
    // it returns false.
    EXPECT_EQ(usd, Money::fromWhole(1));  // a failed read leaves the neutral rates
    EXPECT_EQ(eur, Money::fromWhole(1));
}
