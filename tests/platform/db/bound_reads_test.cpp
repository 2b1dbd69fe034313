// The read helpers beside execute() and the one LIKE pattern builder,
// against a real company database with the engine's Turkish functions.
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <limits>

namespace {

struct ReadsFixture : ::testing::Test {
    ProgramFolder folder;
    db::Session session{QStringLiteral("reads-test")};

    void SetUp() override
    {
        const QString root = folder.file(QStringLiteral("dbs/"));
        ASSERT_TRUE(db::Session::createDatabaseFile(root + "system.db"));
        ASSERT_TRUE(session.open(root, folder.file(QStringLiteral("tmp/"))));
        ASSERT_TRUE(session.createCompany(root + "01/"));
        QSqlQuery q(session.connection());
        ASSERT_TRUE(q.exec("CREATE TABLE N (AD VARCHAR(30))"));
        for (const char *name : {"100%", "100% pamuk", "100 TL", "a_b", "axb", "c:\\yol", "c:yol", "a'b",
                                 "İSTANBUL", "ıspanak", "ISPARTA", "kira"})
            ASSERT_TRUE(db::execute("INSERT INTO N VALUES (?)", {QString::fromUtf8(name)}, "N", session.connection()));
    }

    QStringList matching(const QString &typed, db::Match match)
    {
        QStringList names;
        db::Select rows("SELECT AD FROM N WHERE " + db::likeCondition("AD") + " ORDER BY rowid",
                        {db::likePattern(typed, match)}, "N", session.connection());
        EXPECT_TRUE(bool(rows));
        while (rows.next())
            names << rows.value(0).toString();
        return names;
    }
};

} // namespace

TEST_F(ReadsFixture, TypedWildcardsAndTheEscapeAreMatchedAsPlainCharacters)
{
    const struct Case {
        const char *typed;
        db::Match match;
        QStringList found;
    } cases[] = {
        {"100%", db::Match::Prefix, {"100%", "100% pamuk"}},
        {"%", db::Match::Contains, {"100%", "100% pamuk"}},
        {"_", db::Match::Contains, {"a_b"}},
        {"a_", db::Match::Prefix, {"a_b"}},
        {"\\", db::Match::Contains, {"c:\\yol"}},
        {"c:\\", db::Match::Prefix, {"c:\\yol"}},
        {"a'b", db::Match::Prefix, {"a'b"}},
        {"'", db::Match::Contains, {"a'b"}},
        // Turkish case: i goes with İ, ı with I, never across.
        {"is", db::Match::Prefix, {"İSTANBUL"}},
        {"ıs", db::Match::Prefix, {"ıspanak", "ISPARTA"}},
        {"İRA", db::Match::Suffix, {"kira"}},
        {"", db::Match::Contains, {"100%", "100% pamuk", "100 TL", "a_b", "axb", "c:\\yol", "c:yol", "a'b",
                                   "İSTANBUL", "ıspanak", "ISPARTA", "kira"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(matching(QString::fromUtf8(c.typed), c.match), c.found);
    }
}

// A failure is reported and never read as "no row" or 0; no row is told
// apart from a failure.
TEST_F(ReadsFixture, AFailedReadIsNeverAnEmptyResult)
{
    const QSqlDatabase db = session.connection();
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);

    EXPECT_FALSE(db::value("SELECT AD FROM Yok", {}, "Oku", db));
    EXPECT_FALSE(db::count("SELECT COUNT(*) FROM Yok WHERE X = ?", {1}, "Say", db));
    EXPECT_FALSE(bool(db::Select("SELECT * FROM Yok", {}, "Liste", db)));
    ASSERT_EQ(prompts.asked().size(), 3u);
    EXPECT_EQ(prompts.asked()[1].caption, "Say");
    EXPECT_TRUE(prompts.asked()[1].text.contains("SELECT COUNT(*) FROM Yok"));

    const std::optional<QVariant> none = db::value("SELECT AD FROM N WHERE AD = ?", {"yok"}, "Oku", db);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->isValid());
    EXPECT_EQ(db::count("SELECT COUNT(*) FROM N WHERE AD = ?", {"yok"}, "Say", db), 0);
    EXPECT_EQ(db::count("SELECT COUNT(*) FROM N WHERE AD LIKE ?", {"100%"}, "Say", db), 3);
    EXPECT_EQ(db::value("SELECT AD FROM N WHERE AD = ?", {"kira"}, "Oku", db), QVariant("kira"));

    // Rows read forward, bound values, and the statement free for the next run.
    QStringList names;
    for (int run = 0; run < 2; ++run) {
        db::Select rows("SELECT AD FROM N WHERE AD LIKE ? ORDER BY rowid", {"a%"}, "Liste", db);
        ASSERT_TRUE(bool(rows));
        while (rows.next())
            names << rows.value("AD").toString();
    }
    EXPECT_EQ(names, QStringList({"a_b", "axb", "a'b", "a_b", "axb", "a'b"}));
}

// Engine failures a user can act on are said in Turkish, naming the cause
// and the company's folder, with the engine's own text below; others keep
// the engine's text alone.
TEST_F(ReadsFixture, EngineErrorsTheUserCanActOnAreSaidInTurkish)
{
    const QSqlDatabase db = session.connection();
    const QString folder = QDir::toNativeSeparators(QFileInfo(session.companyDbPath()).absolutePath());
    const struct Case {
        const char *what;
        const char *setUp;
        const char *statement;
        const char *cause;  // "" for a failure said by the engine alone
        const char *engine;
    } cases[] = {
        {"read-only", "PRAGMA query_only = ON", "INSERT INTO N VALUES ('x')",
         "Veri tabanına yazılamıyor: dosyası ya da klasörü salt okunur", "attempt to write a readonly database"},
        {"full", "PRAGMA max_page_count = 1", "INSERT INTO N SELECT zeroblob(100000)",
         "Veri tabanına yazılamıyor: diskte yer kalmadı.", "database or disk is full"},
        {"a developer's fault", "SELECT 1", "INSERT INTO Yok VALUES (1)", "", "no such table: Yok"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QSqlQuery(db).exec(QString::fromLatin1(c.setUp));
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(db::execute(QString::fromLatin1(c.statement), {}, "Ekle", db));
        const QString text = prompts.last().text;
        if (*c.cause) {
            EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.cause))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Klasör: ") + folder)) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("\r\n\r\n") + c.engine)) << text.toStdString();
        } else {
            EXPECT_TRUE(text.startsWith(QString::fromLatin1(c.engine))) << text.toStdString();
        }
        EXPECT_TRUE(text.endsWith(QString::fromLatin1(c.statement)));
        QSqlQuery(db).exec("PRAGMA query_only = OFF");
    }
}

// The write path binds through the engine's own statement: every kind of
// value lands as the driver would store it (a null text is NULL, an empty
// one ''), and kinds it does not bind itself still go through.
TEST_F(ReadsFixture, WrittenValuesLandAsTheDriverWouldStoreThem)
{
    const QSqlDatabase db = session.connection();
    ASSERT_TRUE(db::execute("CREATE TABLE V (N INTEGER, X)", {}, "V", db));
    const struct Case {
        const char *what;
        QVariant value;
        const char *type;
        QVariant stored;
    } cases[] = {
        {"null text", QVariant(QString()), "null", QVariant()},
        {"empty text", QVariant(QString("")), "text", QVariant(QString(""))},
        {"Turkish text", QVariant(QString::fromUtf8("İğdır'ın ışığı")), "text", QVariant(QString::fromUtf8("İğdır'ın ışığı"))},
        {"no value", QVariant(), "null", QVariant()},
        {"whole number", QVariant(42), "integer", QVariant(42)},
        {"large whole number", QVariant(qint64(9007199254740993)), "integer", QVariant(qint64(9007199254740993))},
        {"amount", QVariant(1234.5678), "real", QVariant(1234.5678)},
        {"yes", QVariant(true), "integer", QVariant(1)},
        {"date", QVariant(QDate(2024, 3, 1)), "text", QVariant(QString("2024-03-01"))},
        {"bytes", QVariant(QByteArray("\x01\x02", 2)), "blob", QVariant(QByteArray("\x01\x02", 2))},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db::execute("INSERT INTO V VALUES (?, ?)", {++n, c.value}, "V", db));
        EXPECT_EQ(db::value("SELECT typeof(X) FROM V WHERE N = ?", {n}, "V", db), QVariant(QString(c.type)));
        const QVariant stored = *db::value("SELECT X FROM V WHERE N = ?", {n}, "V", db);
        if (c.stored.isValid())
            EXPECT_EQ(stored.toString(), c.stored.toString());
        else
            EXPECT_TRUE(stored.isNull());
    }
    // A failing write leaves the statement fit for the next one.
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    ASSERT_TRUE(db::execute("CREATE UNIQUE INDEX V_N ON V (N)", {}, "V", db));
    EXPECT_FALSE(db::execute("INSERT INTO V VALUES (?, ?)", {1, "tekrar"}, "V", db));
    EXPECT_TRUE(prompts.last().text.contains("UNIQUE constraint failed"));
    EXPECT_TRUE(db::execute("INSERT INTO V VALUES (?, ?)", {99, "sonra"}, "V", db));
    EXPECT_EQ(db::value("SELECT X FROM V WHERE N = 99", {}, "V", db), QVariant(QString("sonra")));
}

// A single value is read the way a row read gives it, kind and NULL alike:
// callers tell a NULL from no row by it. A failure while stepping is told
// and leaves the statement fit for its next run.
TEST_F(ReadsFixture, ASingleValueReadsAsARowReadGivesIt)
{
    const QSqlDatabase db = session.connection();
    const QVariant none = *db::value("SELECT AD FROM N WHERE AD = ?", {"yok"}, "Oku", db);
    EXPECT_FALSE(none.isValid());
    for (const char *expression :
         {"NULL", "42", "9007199254740993", "-0.5", "1234.5678", "''", "'İğdır''ın ışığı'", "x'0102'", "x''",
          "(SELECT SUM(1) FROM N WHERE AD = 'yok')", "(SELECT COUNT(*) FROM N)"}) {
        SCOPED_TRACE(expression);
        const QString sql = QStringLiteral("SELECT %1 WHERE ? = 1").arg(QString::fromUtf8(expression));
        const QVariant single = *db::value(sql, {1}, "Oku", db);
        db::Select rows(sql, {1}, "Oku", db);
        ASSERT_TRUE(rows && rows.next());
        const QVariant row = rows.value(0);
        EXPECT_EQ(single.metaType(), row.metaType());
        EXPECT_EQ(single.isNull(), row.isNull());
        EXPECT_EQ(single, row);
    }

    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    const QString overflowing = QStringLiteral("SELECT abs(?)");
    EXPECT_FALSE(db::value(overflowing, {std::numeric_limits<qint64>::min()}, "Oku", db));
    EXPECT_TRUE(prompts.last().text.contains("integer overflow")) << prompts.last().text.toStdString();
    EXPECT_EQ(db::value(overflowing, {qint64(-7)}, "Oku", db), QVariant(qlonglong(7)));
}
