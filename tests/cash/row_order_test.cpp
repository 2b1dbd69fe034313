// Reordering a cash-book day: entries move whole, with their links.
#include "cash/row_order.h"
#include "core/recid.h"
#include "core/rights.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

namespace {

class RowOrder : public CompanyTest {
protected:
    // Reordering checks the user's rights, so the tests start with all of them and the last one
    // takes some away.
    RowOrder() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}

    // One entry of day d; its SN is taken from the counter as the book does.
    qint64 entry(const QString &tur, double income, double expense, int movementId = 0)
    {
        const qint64 sn = GetRecID(QStringLiteral("ref_Kasam"));
        // Income goes into GELIR_TL but expense into GIDER_DM, with GIDER_TL left at 0, so an
        // expense must be recognised in a column other than the TL one.
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL,"
                                        " GIDER_DM, GIDER_USD, ACIKLAMA, SIRA_NO, CRHID)"
                                        " VALUES (?, ?, ?, ?, 0, 0, 0, ?, 0, '', '', ?)"),
                         {sn, d, tur, income, expense, movementId}));
        // The link runs both ways: CRHID names the movement and KASA_ID names the entry's SN. A
        // reorder that changes the SN has to update KASA_ID too.
        if (movementId)
            EXPECT_TRUE(exec(QStringLiteral("INSERT INTO cari_hareketleri (ID, MRID, KASA_ID) VALUES (?, 5, ?)"),
                             {movementId, sn}));
        return sn;
    }
    // The order of a day is the order of its SN values, so reordering shows up as a different
    // sequence of TUR texts.
    QStringList day() const
    {
        QStringList out;
        QSqlQuery q(db::connection());
        q.prepare(QStringLiteral("SELECT TUR FROM Kasam WHERE TARIH = ? ORDER BY SN"));
        q.addBindValue(d);
        q.exec();
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    const QDate d{2024, 3, 10};
};

TEST_F(RowOrder, GroupingPutsExpenseEntriesLastInTheirOrder)
{
    const qint64 e1 = entry(QStringLiteral("E1"), 0, 10);
    entry(QStringLiteral("E2"), 0, 20);
    const qint64 i1 = entry(QStringLiteral("I1"), 5, 0);
    entry(QStringLiteral("M3"), 5, 1); // income and expense: an expense entry
    const qint64 i2 = entry(QStringLiteral("I2"), 7, 0);
    // The result is the number of entries moved: E1, E2 and M3.
    EXPECT_EQ(row_order::groupExpenses(d), 3);
    EXPECT_EQ(day(), (QStringList{"I1", "I2", "E1", "E2", "M3"}));
    EXPECT_EQ(value(QStringLiteral("SELECT TUR FROM Kasam WHERE SN = ?"), {i1}), QStringLiteral("I1"));
    EXPECT_EQ(value(QStringLiteral("SELECT TUR FROM Kasam WHERE SN = ?"), {i2}), QStringLiteral("I2"));
    // Income entries keep their SN while the expenses get new ones behind them, so E1's old number
    // is now unused.
    EXPECT_FALSE(value(QStringLiteral("SELECT TUR FROM Kasam WHERE SN = ?"), {e1}).isValid());
    // 10 + 20 + 1: no entry was lost or doubled on the way.
    EXPECT_EQ(value(QStringLiteral("SELECT sum(GIDER_DM) FROM Kasam")).toDouble(), 31);
}

TEST_F(RowOrder, GroupingWithoutExpensesChangesNothing)
{
    const qint64 a = entry(QStringLiteral("A"), 1, 0);
    entry(QStringLiteral("B"), 2, 0);
    EXPECT_EQ(row_order::groupExpenses(d), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT min(SN) FROM Kasam")).toLongLong(), a);
}

TEST_F(RowOrder, SwapAndMoveKeepLinkedMovementsOnTheirEntry)
{
    const qint64 a = entry(QStringLiteral("A"), 1, 0, 700);
    const qint64 b = entry(QStringLiteral("B"), 2, 0);
    // A second kind of link: the banka row finds its cash entry through MODUL 'KA' and the SN in
    // MODUL_ID.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO banka (REC_ID, MODUL, MODUL_ID) VALUES (1, 'KA', ?)"), {a}));
    ASSERT_TRUE(row_order::swapEntries(a, b));
    EXPECT_EQ(day(), (QStringList{"B", "A"}));
    // Follows the movement to the entry it points at, so it shows whether the link went along with
    // A or stayed on the old SN.
    const auto linkedTo = [&] {
        return value(QStringLiteral("SELECT TUR FROM Kasam WHERE SN ="
                                    " (SELECT KASA_ID FROM cari_hareketleri WHERE ID = 700)")).toString();
    };
    EXPECT_EQ(linkedTo(), QStringLiteral("A"));
    EXPECT_EQ(value(QStringLiteral("SELECT CRHID FROM Kasam WHERE TUR = 'A'")).toInt(), 700);
    // A now sits under the SN that was b's, so its banka row must name b.
    EXPECT_EQ(value(QStringLiteral("SELECT MODUL_ID FROM banka")).toLongLong(), b);

    ASSERT_TRUE(row_order::moveToEnd(b)); // A now holds b's old id
    EXPECT_EQ(day(), (QStringList{"B", "A"}));
    // The SN of B is looked up by its TUR, since the numbers have changed owners by now.
    ASSERT_TRUE(row_order::moveToEnd(value(QStringLiteral("SELECT SN FROM Kasam WHERE TUR = 'B'")).toLongLong()));
    EXPECT_EQ(day(), (QStringList{"A", "B"}));
    EXPECT_EQ(linkedTo(), QStringLiteral("A"));
}

TEST_F(RowOrder, RefusedWithoutTheRightWritingNothing)
{
    const qint64 a = entry(QStringLiteral("A"), 0, 1);
    const qint64 b = entry(QStringLiteral("B"), 2, 0);
    Rights_kasa.Updx = false;
    Rights_kasa.Insx = false;
    ScriptedPrompts prompts;
    // One answer for each of the three refused calls, as each shows its own message.
    prompts.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(row_order::swapEntries(a, b));
    EXPECT_FALSE(row_order::moveToEnd(a));
    // -1 means refused, as distinct from 0 for a day without expenses.
    EXPECT_EQ(row_order::groupExpenses(d), -1);
    EXPECT_EQ(prompts.texts(), QStringList(3, QStringLiteral("\r\nYetkiniz Yetersiz !")));
    EXPECT_EQ(day(), (QStringList{"A", "B"}));
    // Moving or grouping A would have given it an SN above b, so an unchanged maximum shows that
    // nothing was renumbered.
    EXPECT_EQ(value(QStringLiteral("SELECT max(SN) FROM Kasam")).toLongLong(), b);
}

} // namespace
