// The neutral DDL on a real SQLite database: what rows the translated tables
// accept, refuse and cut, and that repeated index names and attached
// schemas work.
#include "platform/db/ddl.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Fixture giving each test its own empty in-memory SQLite database. Tests build tables through
// make, probe them with exec, whose false result can be an expected refusal, and read single
// results back with value.
class DdlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt keeps connections in a process-wide registry, where adding a name again replaces the
        // earlier connection, so each test takes a fresh UUID.
        m_name = QUuid::createUuid().toString();
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(m_db.open());
    }
    void TearDown() override
    {
        m_db.close();
        // removeDatabase expects no live handle on the connection, so the member is overwritten
        // with an empty one first. The queries in exec and value are locals and are gone by then.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    // One neutral statement can translate to several SQLite statements, which run in list order. A
    // failed ASSERT leaves only this helper, not the calling test.
    void make(const QString &neutral, const QString &schema = {})
    {
        for (const QString &s : m_ddl.translate(neutral, schema))
            ASSERT_TRUE(exec(s)) << s.toStdString() << ": " << m_error.toStdString();
    }
    bool exec(const QString &sql)
    {
        QSqlQuery q(m_db);
        const bool ok = q.exec(sql);
        m_error = q.lastError().text();
        return ok;
    }
    // Gives the first column of the first row. A failed query and an empty result both yield an
    // invalid QVariant, which reads as null, 0 or an empty string.
    QVariant value(const QString &sql)
    {
        QSqlQuery q(m_db);
        if (!q.exec(sql) || !q.next())
            return QVariant();
        return q.value(0);
    }

    QString m_name;
    QSqlDatabase m_db;
    QString m_error;
    db::SqliteDdl m_ddl;
};

TEST_F(DdlTest, AmountsStayFloatingPoint)
{
    make(QStringLiteral("CREATE TABLE t (A NUMERIC, B MONEY, C FLOAT)"));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO t VALUES (2.0, 3, 1)")));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO t VALUES (1, 2, 2)")));
    // The inserts use integer literals such as 3 and 1, and plain NUMERIC affinity would even
    // store 2.0 as an integer, so three times "real" shows that the translated columns force
    // floating point.
    EXPECT_EQ(value(QStringLiteral("SELECT typeof(A) || typeof(B) || typeof(C) FROM t LIMIT 1")).toString(),
              QStringLiteral("realrealreal"));
    // Averages and quotients must not divide as integers.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT avg(A) FROM t")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT B / C FROM t WHERE A = 1")).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT B / C FROM t WHERE A = 2")).toDouble(), 3.0);
    // B holds 3 and 2, so the sum is 5 and 5 / 4 gives 1.25; integer division would give 1.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT sum(B) / 4 FROM t")).toDouble(), 1.25);
}

TEST_F(DdlTest, TextIsCutToItsWidthOnInsertAndUpdate)
{
    make(QStringLiteral("CREATE TABLE t (ID INTEGER, KOD CHAR(5), AD CHAR(3), N NUMERIC, PRIMARY KEY (ID))"));
    // Six letters go into a width of five. Each takes two bytes in UTF-8, so keeping exactly five
    // shows that the width counts characters, not bytes.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO t VALUES (1, 'ÇĞİÖŞÜ', 'ab', 1)")));
    EXPECT_EQ(value(QStringLiteral("SELECT KOD FROM t WHERE ID = 1")).toString(), QStringLiteral("ÇĞİÖŞ"));
    EXPECT_EQ(value(QStringLiteral("SELECT AD FROM t WHERE ID = 1")).toString(), QStringLiteral("ab"));
    ASSERT_TRUE(exec(QStringLiteral("UPDATE t SET AD = 'uzun metin' WHERE ID = 1")));
    EXPECT_EQ(value(QStringLiteral("SELECT AD FROM t WHERE ID = 1")).toString(), QStringLiteral("uzu"));
    // NULL must stay NULL through the cutting and not become an empty string.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO t (ID, KOD) VALUES (2, NULL)")));
    EXPECT_TRUE(value(QStringLiteral("SELECT KOD FROM t WHERE ID = 2")).isNull());
    // A number written to a text column is text of its width too.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO t (ID, KOD) VALUES (3, 1234567)")));
    EXPECT_EQ(value(QStringLiteral("SELECT KOD FROM t WHERE ID = 3")).toString(), QStringLiteral("12345"));
}

TEST_F(DdlTest, DatesTimesAndBooleansRefuseOtherForms)
{
    make(QStringLiteral("CREATE TABLE t (D DATE, T TIME, B BOOLEAN)"));
    // Each entry holds the value list for one INSERT and whether the table must take it. Refused
    // forms include unpadded or impossible dates (2007 is no leap year, 2008 is), an empty string,
    // a bare number and a time without seconds.
    struct Case {
        const char *values;
        bool accepted;
    } cases[] = {
        {"'2008-09-16', '12:30:00', 1", true},
        {"NULL, NULL, NULL", true},
        {"'2008-02-29', '00:00:00', TRUE", true},
        {"'2008-12-31', '23:59:59', FALSE", true},
        {"'16.09.2008', NULL, NULL", false},
        {"'2008-9-16', NULL, NULL", false},
        {"'2007-02-29', NULL, NULL", false},
        {"'2008-13-01', NULL, NULL", false},
        {"'2008-09-16 10:00:00', NULL, NULL", false},
        {"'', NULL, NULL", false},
        {"20080916, NULL, NULL", false},
        {"NULL, '25:00:00', NULL", false},
        {"NULL, '12:30', NULL", false},
        {"NULL, NULL, 2", false},
        {"NULL, NULL, 'T'", false},
    };
    // The table has no key, so rows accepted earlier cannot cause a later refusal.
    for (const Case &c : cases)
        EXPECT_EQ(exec(QStringLiteral("INSERT INTO t VALUES (%1)").arg(QLatin1String(c.values))), c.accepted)
            << c.values;
}

TEST_F(DdlTest, AutoincNumbersFromOneAndKeysHold)
{
    make(QStringLiteral("CREATE TABLE a (SN AUTOINC, AD CHAR(10), PRIMARY KEY (SN))"));
    // Here the AUTOINC column is not declared as primary key, yet it must still number from 1.
    make(QStringLiteral("CREATE TABLE b (REC_ID AUTOINC, X NUMERIC)"));
    make(QStringLiteral("CREATE TABLE c (R INTEGER, K CHAR(5), PRIMARY KEY (R, K))"));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO a (AD) VALUES ('x')")));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO a (AD) VALUES ('y')")));
    EXPECT_EQ(value(QStringLiteral("SELECT max(SN) FROM a")).toInt(), 2);
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO b (X) VALUES (1)")));
    EXPECT_EQ(value(QStringLiteral("SELECT REC_ID FROM b")).toInt(), 1);
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO c VALUES (1, 'A')")));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO c VALUES (1, 'B')")));
    // Only the pair (R, K) must be unique: (1, 'B') was accepted beside (1, 'A'), and the exact
    // repeat is refused.
    EXPECT_FALSE(exec(QStringLiteral("INSERT INTO c VALUES (1, 'A')")));
}

TEST_F(DdlTest, RepeatedIndexNamesBelongToTheirTables)
{
    make(QStringLiteral("CREATE TABLE x (CID INTEGER, KOD CHAR(5))"));
    make(QStringLiteral("CREATE TABLE y (CID INTEGER)"));
    make(QStringLiteral("CREATE INDEX IX_CID ON x (CID)"));
    make(QStringLiteral("CREATE INDEX IX_CID ON y (CID)"));
    make(QStringLiteral("CREATE UNIQUE INDEX IX_KOD ON x (KOD)"));
    // SQLite index names share one namespace per schema, so the translation puts the table name in
    // front: IX_CID on x becomes x_IX_CID. The inner ORDER BY settles the order of the joined
    // text.
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(name || ':' || tbl_name, ' ') FROM "
                                   "(SELECT * FROM sqlite_master WHERE type = 'index' ORDER BY name)"))
                  .toString(),
              QStringLiteral("x_IX_CID:x x_IX_KOD:x y_IX_CID:y"));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO x VALUES (1, 'A')")));
    EXPECT_FALSE(exec(QStringLiteral("INSERT INTO x VALUES (2, 'A')")));
}

TEST_F(DdlTest, TablesGoIntoAnAttachedSchema)
{
    ASSERT_TRUE(exec(QStringLiteral("ATTACH DATABASE ':memory:' AS work")));
    make(QStringLiteral("CREATE TABLE kasam (SN AUTOINC, TUR CHAR(3), PRIMARY KEY (SN))"), QStringLiteral("work"));
    // SQLite compares table names without case, so Kasam would clash with kasam within one schema.
    // The different widths, 60 and 3, tell which table's rule was applied.
    make(QStringLiteral("CREATE TABLE Kasam (SN INTEGER, TUR CHAR(60), PRIMARY KEY (SN))"));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO work.kasam (TUR) VALUES ('abcdef')")));
    EXPECT_EQ(value(QStringLiteral("SELECT TUR FROM work.kasam")).toString(), QStringLiteral("abc"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM main.Kasam")).toInt(), 0);
    ASSERT_TRUE(exec(m_ddl.dropTable(QStringLiteral("kasam"), QStringLiteral("work"))));
    // SQLite keeps its own sqlite_sequence table after AUTOINCREMENT use, so it is left out of the
    // count; nothing else may remain in the schema after the drop.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM work.sqlite_master WHERE name <> 'sqlite_sequence'")).toInt(), 0);
}

TEST(DdlParse, KeepsColumnsInOrderAndRefusesOtherStatements)
{
    const auto t = db::parseCreateTable(QStringLiteral(
        "CREATE TABLE anastokgirisi_bar (REFID INTEGER, BARKODNO CHAR(30), Aciklama CHAR(40) NOT NULL, "
        "PRIMARY KEY (REFID, BARKODNO))"));
    ASSERT_TRUE(t.has_value());
    // The PRIMARY KEY clause fills primaryKey and does not count as a fourth column.
    ASSERT_EQ(t->columns.size(), 3);
    EXPECT_EQ(t->columns[1].name, QStringLiteral("BARKODNO"));
    EXPECT_EQ(t->columns[1].width, 30);
    EXPECT_TRUE(t->columns[2].notNull);
    EXPECT_EQ(t->primaryKey, (QStringList{QStringLiteral("REFID"), QStringLiteral("BARKODNO")}));
    EXPECT_FALSE(db::parseCreateTable(QStringLiteral("INSERT INTO x VALUES (1)")).has_value());
    const db::SqliteDdl ddl;
    // A statement that is not DDL passes through translate as a single entry, losing only its
    // closing semicolon.
    EXPECT_EQ(ddl.translate(QStringLiteral("INSERT INTO pt (PTID, PTVAL) VALUES (1, 'TL');")),
              QStringList{QStringLiteral("INSERT INTO pt (PTID, PTVAL) VALUES (1, 'TL')")});
    EXPECT_NE(db::DdlDialect::forDriver(QStringLiteral("QSQLITE")), nullptr);
}

} // namespace
