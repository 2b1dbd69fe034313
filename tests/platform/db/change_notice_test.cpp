// The change notice against a real database: told once the outermost unit
// has committed, never after a rollback, at once outside a unit, a
// dataset's own post told after the dataset is back in Browse.
#include "platform/db/change_notice.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

struct ChangeNotice : ::testing::Test {
    ProgramFolder folder;
    db::Session session{QStringLiteral("change-notice-test")};
    QList<db::Changes> heard;
    QMetaObject::Connection listening;

    // The cash list as a book window keeps it: read again when another
    // writer's rows are told.
    static QMetaObject::Connection followCash(db::Dataset &kasa)
    {
        kasa.setObjectName("TKASA");
        kasa.setSql("SELECT SN, ACIKLAMA FROM Kasam\n/*Order By*/");
        kasa.setOrderBy("ORDER BY SN");
        kasa.setUpdateTable("Kasam", "SN");
        return QObject::connect(&db::changeNotifier(), &db::ChangeNotifier::committed,
                                [&kasa](const db::Changes &c) {
                                    if (c.wrote("Kasam") && !c.onlyBy(&kasa))
                                        kasa.refresh();
                                });
    }

    void SetUp() override
    {
        const QString root = folder.file(QStringLiteral("dbs/"));
        ASSERT_TRUE(db::Session::createDatabaseFile(root + "system.db"));
        ASSERT_TRUE(session.open(root, folder.file(QStringLiteral("tmp/"))));
        ASSERT_TRUE(session.createCompany(root + "01/"));
        for (const char *sql : {"CREATE TABLE Kasam (SN INTEGER PRIMARY KEY, ACIKLAMA TEXT)",
                                "CREATE TABLE banka (SN INTEGER PRIMARY KEY, ACIKLAMA TEXT)",
                                "CREATE TABLE work.StokTMP (REC_ID INTEGER PRIMARY KEY)"}) {
            QSqlQuery q(db());
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        }
        listening = QObject::connect(&db::changeNotifier(), &db::ChangeNotifier::committed,
                                     [this](const db::Changes &c) { heard << c; });
    }
    void TearDown() override { QObject::disconnect(listening); }

    QSqlDatabase db() const { return session.connection(); }
    bool insert(const char *table, int key)
    {
        return db::insertRow(QLatin1String(table), {QStringLiteral("SN"), key}, {}, "test", db());
    }
};

} // namespace

TEST_F(ChangeNotice, StatementsNameTheTableTheyWrite)
{
    struct Case {
        const char *sql, *table;
    } cases[] = {
        {"INSERT INTO Kasam (SN) VALUES (?)", "kasam"},
        {"  insert or replace into \"Kasam\" VALUES (1)", "kasam"},
        {"REPLACE INTO main.banka VALUES (1)", "banka"},
        {"UPDATE OR IGNORE banka SET X = 1", "banka"},
        {"DELETE FROM work.StokTMP WHERE 1", "work.stoktmp"},
        {"\r\nupdate personel_alt set ODENEN = 0", "personel_alt"},
        {"SELECT * FROM Kasam", ""},
        {"CREATE TABLE x (a)", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(db::writtenTable(QLatin1String(c.sql)), QLatin1String(c.table));
    }
}

TEST_F(ChangeNotice, ToldOnceAfterTheOutermostCommitNeverAfterARollback)
{
    {
        db::Transaction outer(db());
        ASSERT_TRUE(insert("Kasam", 1));
        {
            db::Transaction inner(db());
            ASSERT_TRUE(db::execute("UPDATE banka SET ACIKLAMA = 'x'", {}, "test", db()));
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_TRUE(heard.isEmpty()) << "told before the outer unit committed";
        EXPECT_TRUE(outer.commit());
    }
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard[0].tables, (QSet<QString>{"kasam", "banka"}));
    EXPECT_TRUE(heard[0].wrote("KASAM"));
    EXPECT_FALSE(heard[0].wrote("personel_alt"));

    heard.clear();
    struct Case {
        const char *name;
        bool innerCommits, outerCommits;
    } rollbacks[] = {{"outer rolled back", true, false}, {"inner doomed the unit", false, true}};
    for (const Case &c : rollbacks) {
        SCOPED_TRACE(c.name);
        {
            db::Transaction outer(db());
            ASSERT_TRUE(insert("Kasam", 2));
            {
                db::Transaction inner(db());
                ASSERT_TRUE(insert("banka", 2));
                if (c.innerCommits)
                    inner.commit();
            }
            if (c.outerCommits)
                EXPECT_FALSE(outer.commit());
        }
        EXPECT_TRUE(heard.isEmpty());
        // What the rolled-back unit wrote is not told with the next one.
        {
            db::Transaction next(db());
            ASSERT_TRUE(db::execute("DELETE FROM work.StokTMP", {}, "test", db()));
            ASSERT_TRUE(next.commit());
        }
        ASSERT_EQ(heard.size(), 1);
        EXPECT_EQ(heard[0].tables, QSet<QString>{"work.stoktmp"});
        heard.clear();
    }
}

TEST_F(ChangeNotice, AWriteOutsideAUnitIsToldAtOnceAndAFailedOneNot)
{
    ASSERT_TRUE(insert("banka", 7));
    ASSERT_EQ(heard.size(), 1);
    EXPECT_TRUE(heard[0].wrote("banka"));
    EXPECT_TRUE(heard[0].writers.contains(nullptr));

    heard.clear();
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);  // the error window of the taken key
    EXPECT_FALSE(insert("banka", 7));
    EXPECT_EQ(prompts.asked().size(), 1u);
    EXPECT_TRUE(heard.isEmpty());
}

TEST_F(ChangeNotice, ADatasetsOwnPostIsToldOnceItIsBackInBrowse)
{
    db::Dataset kasa(nullptr, db());
    kasa.setObjectName("TKASA");
    kasa.setSql("SELECT SN, ACIKLAMA FROM Kasam");
    kasa.setUpdateTable("Kasam", "SN");
    ASSERT_TRUE(kasa.open());
    QList<db::Dataset::State> statesHeard;
    const auto seen = QObject::connect(&db::changeNotifier(), &db::ChangeNotifier::committed,
                                       [&](const db::Changes &) { statesHeard << kasa.state(); });
    ASSERT_TRUE(kasa.append());
    kasa.setValue("SN", 1);
    kasa.setValue("ACIKLAMA", "kira");
    ASSERT_TRUE(kasa.post());
    ASSERT_TRUE(kasa.remove());
    QObject::disconnect(seen);
    EXPECT_EQ(statesHeard, (QList<db::Dataset::State>{db::Dataset::Browse, db::Dataset::Browse}));
    ASSERT_EQ(heard.size(), 2);
    for (const db::Changes &c : heard) {
        EXPECT_TRUE(c.wrote("Kasam"));
        EXPECT_TRUE(c.onlyBy(&kasa));
    }

    // Posted inside a caller's unit with another write, the row is no longer
    // the dataset's alone.
    heard.clear();
    {
        db::Transaction unit(db());
        ASSERT_TRUE(kasa.append());
        kasa.setValue("SN", 2);
        ASSERT_TRUE(kasa.post());
        ASSERT_TRUE(insert("banka", 3));
        ASSERT_TRUE(unit.commit());
    }
    ASSERT_EQ(heard.size(), 1);
    EXPECT_FALSE(heard[0].onlyBy(&kasa));
    EXPECT_TRUE(heard[0].wrote("banka"));
}

// A list that follows another writer's rows reads them once the row being
// typed is posted, given up or deleted, and only then: the row keeps what
// was typed and is written as typed. The program's own refresh, outside
// the notice, waits for the row the same way.
TEST_F(ChangeNotice, AnotherWritersRowsWaitForTheRowBeingTyped)
{
    db::Dataset kasa(nullptr, db());
    const auto follows = followCash(kasa);
    int reads = 0;
    QObject::connect(&kasa, &QAbstractItemModel::modelReset, [&reads] { ++reads; });
    const auto shown = [&kasa] {
        QStringList rows;
        for (int r = 0; r < kasa.count(); ++r)
            rows << kasa.value(r, "SN").toString() + "|" + kasa.value(r, "ACIKLAMA").toString();
        return rows.join(',');
    };
    enum class Then { Post, Cancel, Remove };
    struct Case {
        const char *what;
        bool inserting;
        Then then;
        const char *rows;  // shown and stored afterwards
        int current;       // SN of the current row afterwards
    } cases[] = {
        {"a stored row's change, posted", false, Then::Post, "0|,1|yazılan", 1},
        {"a stored row's change, given up", false, Then::Cancel, "0|,1|eski", 1},
        {"a stored row being changed, deleted", false, Then::Remove, "0|", 0},
        {"a new row, posted", true, Then::Post, "0|,1|eski,5|yazılan", 5},
        {"a new row, given up", true, Then::Cancel, "0|,1|eski", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db::execute("DELETE FROM Kasam", {}, "test", db()));
        ASSERT_TRUE(db::execute("INSERT INTO Kasam (SN, ACIKLAMA) VALUES (1, 'eski')", {}, "test", db()));
        ASSERT_TRUE(kasa.open());
        if (c.inserting) {
            ASSERT_TRUE(kasa.append());
            kasa.setValue("SN", 5);
        }
        kasa.setValue("ACIKLAMA", "yazılan");
        const db::Dataset::State typing = kasa.state();

        reads = 0;
        ASSERT_TRUE(insert("Kasam", 0));  // another writer, before the typed row
        EXPECT_EQ(kasa.state(), typing);
        EXPECT_EQ(kasa.value("ACIKLAMA").toString(), "yazılan");
        EXPECT_EQ(reads, 0);

        switch (c.then) {
        case Then::Post: ASSERT_TRUE(kasa.post()); break;
        case Then::Cancel: kasa.cancel(); break;
        case Then::Remove: ASSERT_TRUE(kasa.remove()); break;
        }
        EXPECT_EQ(kasa.state(), db::Dataset::Browse);
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(shown(), c.rows);
        EXPECT_EQ(kasa.value("SN").toInt(), c.current);
        QStringList stored;
        db::Select rows("SELECT SN || '|' || COALESCE(ACIKLAMA, '') AS R FROM Kasam ORDER BY SN", {}, "test", db());
        while (rows.next())
            stored << rows.value(0).toString();
        EXPECT_EQ(stored.join(','), c.rows);
    }

    QObject::disconnect(follows);
    ASSERT_TRUE(db::execute("UPDATE Kasam SET ACIKLAMA = 'başkası' WHERE SN = 0", {}, "test", db()));
    kasa.setValue("ACIKLAMA", "kalan");
    reads = 0;
    ASSERT_TRUE(kasa.refresh());
    EXPECT_EQ(kasa.state(), db::Dataset::Edit);
    EXPECT_EQ(kasa.value("ACIKLAMA").toString(), "kalan");
    EXPECT_EQ(reads, 0);
    ASSERT_TRUE(kasa.post());
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(shown(), "0|başkası,1|kalan");
}

// Leaving a typed row releases the read it held back, and the rows stand in
// new places: the move goes to the row the user asked for, by its key, and
// a row another writer deleted meanwhile is no place to go.
TEST_F(ChangeNotice, AMoveThatReleasesAHeldReadFindsItsRowByKey)
{
    db::Dataset kasa(nullptr, db());
    const auto follows = followCash(kasa);
    struct Case {
        const char *what;
        const char *other;  // another writer's statement while row 4 is typed
        int to;             // the place moved to, as the user saw it
        int current;        // SN of the current row afterwards
    } cases[] = {
        {"down, a row written above", "INSERT INTO Kasam (SN) VALUES (1)", 2, 6},
        {"up, a row written above", "INSERT INTO Kasam (SN) VALUES (1)", 0, 2},
        {"down, a row deleted above", "DELETE FROM Kasam WHERE SN = 2", 2, 6},
        {"down, a row written between", "INSERT INTO Kasam (SN) VALUES (5)", 2, 6},
        {"down to a row deleted meanwhile", "DELETE FROM Kasam WHERE SN = 6", 2, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db::execute("DELETE FROM Kasam", {}, "test", db()));
        ASSERT_TRUE(db::execute("INSERT INTO Kasam (SN) VALUES (2), (4), (6)", {}, "test", db()));
        ASSERT_TRUE(kasa.open());
        ASSERT_TRUE(kasa.setCurrentRow(1));
        kasa.setValue("ACIKLAMA", "yazılan");
        ASSERT_TRUE(db::execute(QString::fromUtf8(c.other), {}, "test", db()));
        ASSERT_EQ(kasa.value("SN").toInt(), 4);

        kasa.setCurrentRow(c.to);
        EXPECT_EQ(kasa.state(), db::Dataset::Browse);
        EXPECT_EQ(kasa.value("SN").toInt(), c.current);
        EXPECT_EQ(db::value("SELECT ACIKLAMA FROM Kasam WHERE SN = 4", {}, "test", db()).value_or(QVariant()).toString(),
                  "yazılan");
    }
    QObject::disconnect(follows);
}
