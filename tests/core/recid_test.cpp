// Record ids and document numbers against real counter tables.
#include "core/recid.h"
#include "core/globals.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>
#include <set>

namespace {

// Takes ids and document numbers from one-row counter tables and compares the results with the
// counters' stored values. GetRecID raises a counter and returns the new value in one statement,
// on the default connection or on one passed in, and so takes part in whatever transaction is open
// there. That is why a rollback returns ids, and why writers with separate connections must still
// get distinct ones. The concurrent tests collect ids per thread and compare the number of
// distinct ids with the number taken. The fixture adds a counter without a row for the error
// cases.
struct RecId : CompanyTest {
    RecId() : CompanyTest({.code = "01"}) {}
    QString dataRoot = DbDir;
    QString companyDir = company.dir();

    void SetUp() override
    {
        // Must come first: the statements below need the company that the base class opens.
        CompanyTest::SetUp();
        exec("CREATE TABLE ref_bos (REC_ID INTEGER)");  // a broken counter: its row is missing
        // Starting at 40 keeps dispatch-note numbers apart from invoice numbers: a result of 41
        // can only come from this table.
        exec("UPDATE irsaliye_numara SET REC_ID = 40");
    }
    // Reads the table directly instead of through the functions under test. A missing table or row
    // gives -99, a value none of the tests expects.
    static int counter(const QString &table)
    {
        QSqlQuery q(db::connection());
        return q.exec("SELECT REC_ID FROM " + table) && q.next() ? q.value(0).toInt() : -99;
    }
};

} // namespace

TEST_F(RecId, CounterGivesOneTwoThree)
{
    EXPECT_EQ(GetRecID("ref_Kasam"), 1);
    EXPECT_EQ(GetRecID("ref_Kasam"), 2);
    EXPECT_EQ(GetRecID("ref_Kasam"), 3);
    EXPECT_EQ(counter("ref_Kasam"), 3);
    EXPECT_EQ(GetRecordIDValue("ref_Kasam"), 3);
    // Five at once are the five the next calls would have given.
    EXPECT_EQ(GetRecIDs("ref_Kasam", 5), 4);
    // GetRecIDs returned the first id of its block. From a counter at 3, five ids are 4 to 8,
    // which leaves 8 stored and makes 9 the next.
    EXPECT_EQ(GetRecID("ref_Kasam"), 9);

    // An empty counter value reads as 0: it must not hand out one id forever.
    exec("CREATE TABLE ref_nul (REC_ID INTEGER)");  // a counter whose value was lost
    exec("INSERT INTO ref_nul VALUES (NULL)");
    // NULL counts as 0, so the first call stores 1 and the second 2. Plain NULL + 1 would stay
    // NULL in SQL and the counter would never move.
    EXPECT_EQ(GetRecID("ref_nul"), 1);
    EXPECT_EQ(GetRecID("ref_nul"), 2);
    exec("UPDATE irsaliye_numara SET REC_ID = NULL");
    EXPECT_EQ(GetFaturaNumarasi(1, 0, true), 1);
    EXPECT_EQ(GetFaturaNumarasi(1, 0, true), 2);
}

TEST_F(RecId, BrokenCountersAreErrorsNotIdOne)
{
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);

    // The UPDATE itself succeeds but touches no row and returns none; this has to count as an
    // error, not as a first id.
    EXPECT_EQ(GetRecID("ref_bos"), -1);  // table without its row
    EXPECT_EQ(prompts.last().caption, "GetRecID");
    EXPECT_TRUE(prompts.last().text.endsWith(
        "\r\r\nUPDATE ref_bos SET REC_ID = COALESCE(REC_ID, 0) + 1 RETURNING REC_ID"));

    EXPECT_EQ(GetRecID("ref_yok"), -1);  // no such table
    EXPECT_TRUE(prompts.last().text.startsWith("no such table: ref_yok\r\r\n"));

    bool ok = true;
    // A failed read gives 0, which is also the value of an unused counter, so callers need ok to
    // tell them apart.
    EXPECT_EQ(GetRecordIDValue("ref_yok", &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(prompts.last().caption, "GetRecordIDValue");
    EXPECT_TRUE(prompts.last().text.endsWith("\r\r\nSELECT REC_ID FROM ref_yok"));
}

TEST_F(RecId, RolledBackTransactionGivesItsIdsBack)
{
    {
        // Leaving the block without commit rolls back, and the counter's two steps go with it.
        db::Transaction t;
        EXPECT_EQ(GetRecID("ref_Kasam"), 1);
        EXPECT_EQ(GetRecID("ref_Kasam"), 2);
    }
    EXPECT_EQ(counter("ref_Kasam"), 0);
    {
        db::Transaction t;
        // Id 1 is handed out a second time. An id is only settled once its transaction commits and
        // should not be passed on before that.
        EXPECT_EQ(GetRecID("ref_Kasam"), 1);
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(counter("ref_Kasam"), 1);
}

TEST_F(RecId, TwoProgramsNeverGetTheSameId)
{
    // A second program on the same company, taking ids interleaved with ours.
    db::Session other(QStringLiteral("recid-other"));
    ASSERT_TRUE(other.open(dataRoot, folder.file(QStringLiteral("tmp2/"))));
    ASSERT_TRUE(other.openCompany(companyDir));
    std::set<int> ids;
    for (int i = 0; i < 50; ++i) {
        ids.insert(GetRecID("ref_Kasam"));
        ids.insert(GetRecID("ref_Kasam", other.connection()));
    }
    EXPECT_EQ(ids.size(), 100u);
    // A hundred distinct ids with lowest 1 and highest 100 also means that no number was skipped.
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 100);

    // And truly at once: two threads, each with its own connection and work.
    const QString companyDb = companyDir + "company.db";
    // Each thread appends only to its own list, and the lists are read after both waits, so no
    // lock is needed.
    std::vector<int> taken[2];
    auto worker = [&](int k) {
        const QString name = QStringLiteral("recid-thread-%1").arg(k);
        {
            // Opened inside the worker because a Qt SQL connection may only be used in the thread
            // that created it.
            QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", name);
            c.setDatabaseName(companyDb);
            // Lets a connection wait up to ten seconds for the other's lock instead of failing at
            // once as busy.
            c.setConnectOptions("QSQLITE_BUSY_TIMEOUT=10000");
            if (c.open())
                for (int i = 0; i < 200; ++i) {
                    db::Transaction t(c);
                    const int id = GetRecID("ref_Kasam", c);
                    QSqlQuery q(c);
                    q.exec(QStringLiteral("INSERT INTO Kasam (SN) VALUES (%1)").arg(id));
                    // Kept only after the commit, since an id from a rolled-back transaction may
                    // be given again.
                    if (t.commit())
                        taken[k].push_back(id);
                }
        }
        // The inner block has ended, so the query and the connection handle are gone. Statements
        // cached under this name must go too before the connection can be removed cleanly.
        db::forgetPreparedStatements(name);
        QSqlDatabase::removeDatabase(name);
    };
    QThread *a = QThread::create(worker, 0), *b = QThread::create(worker, 1);
    a->start();
    b->start();
    a->wait();
    b->wait();
    delete a;
    delete b;
    std::set<int> all(taken[0].begin(), taken[0].end());
    all.insert(taken[1].begin(), taken[1].end());
    EXPECT_EQ(taken[0].size() + taken[1].size(), 400u);
    EXPECT_EQ(all.size(), 400u);
    // The 100 interleaved ids from above plus 2 × 200 from the threads.
    EXPECT_EQ(counter("ref_Kasam"), 500);
}

// Four programs writing one company continuously: every unit begins and
// commits (each waits its turn for the lock), and no id is given twice.
TEST_F(RecId, FourProgramsWritingOneCompanyNeverFail)
{
    constexpr int kPrograms = 4, kUnits = 100;
    std::vector<int> taken[kPrograms];
    int failures[kPrograms] = {};
    auto program = [&](int k) {
        db::Session session(QStringLiteral("recid-program-%1").arg(k));
        if (!session.open(dataRoot, folder.file(QStringLiteral("tmp-%1/").arg(k)))
            || !session.openCompany(companyDir)) {
            // A program that cannot open the company counts all its units as failed, so the check
            // after the threads end reports it.
            failures[k] = kUnits;
            return;
        }
        const QSqlDatabase c = session.connection();
        for (int i = 0; i < kUnits; ++i) {
            db::Transaction t(c);
            const int id = GetRecID("ref_Kasam", c);
            // The chain stops at the first failure, so commit is reached only with a valid id and
            // a stored row; otherwise the transaction ends uncommitted with the loop pass.
            const bool ok = t.isActive() && id > 0
                            && db::insertRow("Kasam", {}, {{"SN", id}, {"ACIKLAMA", "program"}},
                                             "Kasam", c)
                            && t.commit();
            if (ok)
                taken[k].push_back(id);
            else
                ++failures[k];
        }
    };
    std::vector<QThread *> threads;
    for (int k = 0; k < kPrograms; ++k)
        threads.push_back(QThread::create(program, k));
    for (QThread *t : threads)
        t->start();
    for (QThread *t : threads) {
        t->wait();
        delete t;
    }
    std::set<int> all;
    for (int k = 0; k < kPrograms; ++k) {
        EXPECT_EQ(failures[k], 0) << k;
        all.insert(taken[k].begin(), taken[k].end());
    }
    EXPECT_EQ(all.size(), size_t(kPrograms * kUnits));
    EXPECT_EQ(counter("ref_Kasam"), kPrograms * kUnits);
    QSqlQuery q(db::connection());
    // Counts the stored rows as well: distinct ids in memory would not prove that all 400 units
    // reached the table.
    ASSERT_TRUE(q.exec("SELECT COUNT(DISTINCT SN) FROM Kasam WHERE ACIKLAMA = 'program'") && q.next());
    EXPECT_EQ(q.value(0).toInt(), kPrograms * kUnits);
}

TEST_F(RecId, DocumentNumberCounters)
{
    // With mode 1 the value is stored as the counter; with mode 0 it is a command, 1 to take the
    // next number and 0 to read. The steps depend on their order, as each starts from the counter
    // the previous one left: 5, then 6.
    struct Step {
        int value, mode;
        bool irsaliye;
        int result, counterAfter;
    } steps[] = {
        {5, 1, false, 5, 5},  // set
        {1, 0, false, 6, 6},  // take the next
        {0, 0, false, 6, 6},  // read
        {7, 0, false, 0, 6},  // anything else: nothing
        {1, 0, true, 41, 41},  // the dispatch-note counter is another table
    };
    for (const auto &s : steps) {
        EXPECT_EQ(GetFaturaNumarasi(s.value, s.mode, s.irsaliye), s.result);
        EXPECT_EQ(counter(s.irsaliye ? "irsaliye_numara" : "fatura_numara"), s.counterAfter);
    }
    exec("DELETE FROM fatura_numara");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_EQ(GetFaturaNumarasi(1, 0, false), -1);
    // Setting a number needs an existing row too: an UPDATE that changes nothing is reported as
    // -1, not taken as done.
    EXPECT_EQ(GetFaturaNumarasi(9, 1, false), -1);
    EXPECT_EQ(prompts.last().caption, "GetFaturaNumarasi");
    EXPECT_TRUE(prompts.last().text.endsWith("\r\r\nUpdate fatura_numara SET REC_ID = 9"));
}

TEST_F(RecId, LastRecordOfACounter)
{
    // The counter decides which row is the last one: the function reads 12 from ref_Kasam, then
    // the Kasam row whose SN is 12.
    exec("UPDATE ref_Kasam SET REC_ID = 12");
    exec("INSERT INTO Kasam (SN, ACIKLAMA, GELIR_TL) VALUES (12, 'kira', 150.5)");
    QString a = "x", b = "y";
    GetLastRecordInf("Kasam", "ACIKLAMA", "GELIR_TL", "SN", a, b);
    EXPECT_EQ(a, "kira");
    EXPECT_EQ(b, "150.5");
    exec("DELETE FROM Kasam");
    // The counter still says 12 but that row is gone: both texts are emptied, unlike after a
    // failing read.
    GetLastRecordInf("Kasam", "ACIKLAMA", "GELIR_TL", "SN", a, b);
    EXPECT_TRUE(a.isEmpty() && b.isEmpty());

    // A failing read leaves the texts as they were.
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    a = "x";
    b = "y";
    GetLastRecordInf("Kasam", "YOK", "GELIR_TL", "SN", a, b);
    EXPECT_EQ(a, "x");
    EXPECT_EQ(b, "y");
    EXPECT_EQ(prompts.last().caption, "GetLastRecordInf");
    EXPECT_TRUE(prompts.last().text.endsWith("\r\r\nSELECT YOK, GELIR_TL FROM Kasam Where SN = 12"));
    // Without its counter the row with key 0 is read, after the counter's own report.
    exec("DROP TABLE ref_Kasam");
    exec("INSERT INTO Kasam (SN, ACIKLAMA, GELIR_TL) VALUES (0, 'sıfır', 1)");
    // The failed counter read yields 0, and that value is used as the key. The last prompt is
    // still the counter's, so reading the row raised none of its own.
    GetLastRecordInf("Kasam", "ACIKLAMA", "GELIR_TL", "SN", a, b);
    EXPECT_EQ(prompts.last().caption, "GetRecordIDValue");
    EXPECT_EQ(a, QString::fromUtf8("sıfır"));
}
