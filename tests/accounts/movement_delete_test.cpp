// A movement deleted with its linked records on a real company: cash- and
// bank-posted movements, the head of a due-dated record with payments of
// every sort, a payment movement alone, and a statement failing halfway
// through, which must leave every row where it was.
#include "accounts/movement_delete.h"
#include "books/books.h"
#include "core/applog.h"
#include "core/globals.h"
#include "platform/datetime.h"
#include "platform/db/transaction.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace {

const QDate kDay(2026, 3, 2);

// Builds movements, postings and due-dated records row by row, then deletes through remove() and
// compares table counts and log lines. The links between the rows are set by hand, so each test
// decides which of them the delete can follow.
struct MovementDelete : CompanyTest {
    MovementDelete() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The clock is fixed because logLines() derives the log file's name from it.
        Clock::set(QDateTime(kDay, QTime(9, 0)));
    }

    // A movement through the books, its record links set as the due-dated
    // records write them.
    qint64 movement(qint64 recordId = -1, qint64 paymentRef = -1, qint64 cashId = 0, qint64 bankId = -1)
    {
        db::Transaction t;
        books::Movement m;
        m.accountId = 7;
        m.date = kDay;
        m.amount = Money::fromWhole(100);
        m.cashId = cashId;
        m.bankId = bankId;
        const qint64 id = books::insertMovement(m, books::Audit::Logged);
        EXPECT_GT(id, 0);
        EXPECT_TRUE(t.commit());
        // The id is known only after the insert, so 0 stands for "its own id" and is replaced
        // here. The default -1 means that the movement belongs to no record.
        if (recordId == 0)
            recordId = id;  // the head of its own record
        // VDL_ID holds the head movement's id and TAKS_OD_ID the ODEMEREF of the payment, the two
        // links that tie a payment movement to its record.
        exec("UPDATE cari_hareketleri SET VDL_ID = ?, TAKS_OD_ID = ? WHERE ID = ?", {recordId, paymentRef, id});
        return id;
    }
    // With movementId 0 the cash row is linked to no movement; otherwise the id ends up in CRHID.
    qint64 cashRow(qint64 movementId = 0)
    {
        db::Transaction t;
        books::CashRow r;
        r.date = kDay;
        r.type = QStringLiteral("TAHSİLAT");
        r.income[0] = Money::fromWhole(100);
        r.movementId = movementId;
        const qint64 sn = books::insertCashRow(r);
        EXPECT_TRUE(t.commit());
        return sn;
    }
    qint64 bankRow(qint64 movementId = 0)
    {
        db::Transaction t;
        books::BankRow r;
        r.date = kDay;
        r.bank = QStringLiteral("ZİRAAT / MERKEZ");
        r.in = books::BankSide{Money::fromWhole(100), 1};
        // A bank row has no CRHID; it names its movement by the pair of module and module id,
        // which is set only when there is a movement to name.
        if (movementId > 0) {
            r.module = QStringLiteral("FTR");
            r.moduleId = movementId;
        }
        const qint64 id = books::insertBankRow(r);
        EXPECT_TRUE(t.commit());
        return id;
    }
    // The ref is what the payment's movement carries in TAKS_OD_ID, and record is the id of the
    // head movement.
    void payment(qint64 ref, qint64 record, int kind)
    {
        exec("INSERT INTO cari_taksit_odemeler (ODEMEREF, CHID, ODEME_SEKLI, TAKSIT_TUTAR) VALUES (?, ?, ?, 50)",
             {ref, record, kind});
    }
    void instalment(qint64 ref, qint64 record)
    {
        exec("INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TUTAR) VALUES (?, ?, 50)", {ref, record});
    }
    int rows(const char *table) const
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    // Every table the delete touches, counted: "movements|cash|bank|payments|instalments|headers".
    QString counts() const
    {
        // A fixed order of tables lets one string comparison cover the whole effect of a delete.
        return QStringLiteral("%1|%2|%3|%4|%5|%6")
            .arg(rows("cari_hareketleri"))
            .arg(rows("Kasam"))
            .arg(rows("banka"))
            .arg(rows("cari_taksit_odemeler"))
            .arg(rows("cari_taksitler"))
            .arg(rows("cari_hareketleri_araci"));
    }
    QStringList logLines() const
    {
        QStringList lines;
        ReadAppLog(lines, applog::fileNameFor(Clock::now()));
        QStringList messages;
        // Keeps only what follows "Mesaj:", whose length is the 6 added here, so the changing
        // start of a log line does not matter.
        for (const QString &l : lines)
            messages << l.mid(l.indexOf(QStringLiteral("Mesaj:")) + 6);
        return messages;
    }
    bool remove(qint64 id)
    {
        // Follows the two steps of a delete: the links are read first, then handed over. A missing
        // movement fails the test and returns false without a delete being tried.
        const auto links = movement_delete::readLinks(id);
        EXPECT_TRUE(links.has_value());
        return links && movement_delete::deleteWithLinks(*links);
    }
    // A record headed by a movement, with a cash and a transfer payment, a
    // payment of a kind islem_gruplari does not know, two instalments and
    // its header row.
    qint64 record()
    {
        // The head comes first because its id goes into every other row of the record. The result
        // is 4 movements, 1 cash row, 2 bank rows, 3 payments, 2 instalments and 1 header.
        const qint64 head = movement(0);
        instalment(1, head);
        instalment(2, head);
        exec("INSERT INTO cari_hareketleri_araci (CHID, CID) VALUES (?, 7)", {head});
        const struct {
            qint64 ref;
            int kind;
        } payments[] = {{11, 14}, {12, 8}, {13, 999}};
        for (const auto &p : payments) {
            payment(p.ref, head, p.kind);
            const qint64 m = movement(head, p.ref);
            // Kind 14 is posted in cash; 8 and the unknown 999 both get a bank row.
            if (p.kind == 14)
                cashRow(m);
            else
                bankRow(m);
        }
        return head;
    }
};

} // namespace

TEST_F(MovementDelete, PostedMovementTakesItsCashOrBankRow)
{
    struct Case {
        const char *name;
        bool cash;
    };
    const Case cases[] = {{"cash", true}, {"bank", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run on one database, so the rows of the first are cleared and the cash
        // counter starts again from 0.
        exec("DELETE FROM Kasam");
        exec("DELETE FROM banka");
        exec("DELETE FROM ref_Kasam");
        exec("INSERT INTO ref_Kasam VALUES (0)");
        const qint64 other = movement();  // an unrelated movement stays
        const qint64 otherCash = cashRow();
        // The posting is written first because the movement needs its number. The cash row's link
        // back can only follow once the movement has an id; the bank row gets none, so the
        // movement's BANKA_ID alone leads to it.
        const qint64 posting = c.cash ? cashRow() : bankRow();
        const qint64 id = c.cash ? movement(-1, -1, posting) : movement(-1, -1, 0, posting);
        if (c.cash)
            exec("UPDATE Kasam SET CRHID = ? WHERE SN = ?", {id, posting});
        // The log file is shared by both cases, so only the lines added after this point are
        // compared.
        const QStringList before = logLines();
        ASSERT_TRUE(remove(id));
        EXPECT_EQ(value("SELECT COUNT(*) FROM cari_hareketleri WHERE ID = ?", {id}).toInt(), 0);
        EXPECT_EQ(value("SELECT COUNT(*) FROM cari_hareketleri WHERE ID = ?", {other}).toInt(), 1);
        EXPECT_EQ(value("SELECT COUNT(*) FROM Kasam WHERE SN = ?", {otherCash}).toInt(), 1);
        // The one row left is otherCash, which no movement names.
        EXPECT_EQ(rows("Kasam") + rows("banka"), 1);
        const QStringList added = logLines().mid(before.size());
        // Only the deletion of a cash row is logged here, with its SN; a bank row goes without a
        // line.
        EXPECT_EQ(added, c.cash ? QStringList{QStringLiteral("2:Delete from Kasam where SN = %1").arg(posting)}
                                : QStringList());
    }
}

TEST_F(MovementDelete, HeadOfARecordTakesTheWholeRecordAndEveryPosting)
{
    const qint64 head = record();
    // The stranger has the same account 7 as the record, so only the record links keep it out of
    // the delete.
    const qint64 stranger = movement();  // another account's movement, posted in cash
    const qint64 strangerCash = cashRow(stranger);
    // The record's 4|1|2|3|2|1 plus one movement and one cash row.
    ASSERT_EQ(counts(), "5|2|2|3|2|1");
    // Read before the delete, as the log line below names an id that is gone by then.
    const qint64 cashPayment = value("SELECT ID FROM cari_hareketleri WHERE TAKS_OD_ID = 11").toLongLong();

    ASSERT_TRUE(remove(head));
    // Only the stranger and its cash row are left; the payment of a kind
    // islem_gruplari does not know went too, with its bank row.
    EXPECT_EQ(counts(), "1|1|0|0|0|0");
    EXPECT_EQ(value("SELECT CRHID FROM Kasam").toLongLong(), stranger);
    EXPECT_EQ(value("SELECT SN FROM Kasam").toLongLong(), strangerCash);
    // One line for the record's only cash posting, found by CRHID; its two bank rows leave none.
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("1:Delete from Kasam where CRHID = %1").arg(cashPayment)});
}

TEST_F(MovementDelete, PaymentMovementTakesItsPaymentAndLeavesTheInstalments)
{
    const qint64 head = record();
    const qint64 cashPayment = value("SELECT ID FROM cari_hareketleri WHERE TAKS_OD_ID = 11").toLongLong();
    ASSERT_TRUE(remove(cashPayment));
    EXPECT_EQ(value("SELECT COUNT(*) FROM cari_taksit_odemeler WHERE ODEMEREF = 11").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM Kasam WHERE CRHID = ?", {cashPayment}).toInt(), 0);
    // From 4|1|2|3|2|1 the movement, its cash row and its payment are gone; the other two
    // payments, the instalments and the header stay.
    EXPECT_EQ(counts(), "3|0|2|2|2|1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM cari_hareketleri WHERE ID = ?", {head}).toInt(), 1);
    // Unlike the delete of a head, this path writes no log line for the cash row.
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(MovementDelete, AFailingStatementLeavesEveryRow)
{
    const qint64 head = record();
    const QString before = counts();
    // The instalments come after the payments and their postings.
    ASSERT_TRUE(exec("CREATE TRIGGER keep BEFORE DELETE ON cari_taksitler BEGIN SELECT RAISE(ABORT, 'kilitli'); END"));
    // One answer is enough: the failure is reported by a single error prompt.
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(remove(head));
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked().front().kind, prompt::Kind::Error);
    EXPECT_EQ(counts(), before);
    // The record has a cash posting whose deletion is logged when the delete succeeds, so an
    // undone delete must leave no line about it.
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(MovementDelete, AMissingMovementHasNoLinks)
{
    EXPECT_FALSE(movement_delete::readLinks(4711).has_value());
    // No cash or bank row is written for 5 and 6: readLinks reports what the movement's own
    // columns hold.
    const qint64 id = movement(-1, -1, 5, 6);
    const auto links = movement_delete::readLinks(id);
    ASSERT_TRUE(links.has_value());
    EXPECT_EQ(links->cashId, 5);
    EXPECT_EQ(links->bankId, 6);
    EXPECT_EQ(links->recordId, -1);
}
