// The recycle bin puts deleted cash rows back under their old SN, deletes
// them for good, and empties; each in one unit of work.
#include "cash/recycle_bin.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

namespace {

class RecycleBin : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Two rows that differ only in their SN, so a test can act on one and see what happens to
        // the other.
        for (int sn : {7, 9})
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO kasa_silinen VALUES (?, '2024-03-08', 'KİRA', 500, 10, 0, "
                                            "0, 0, 12.3456, 'ocak kirası; 50*2', 'A1', '09.03.2024 10:15')"),
                             {sn}));
    }
    QString cashRow(int sn) const
    {
        // Joined into one text so that a single comparison covers the row. In SQLite a NULL makes
        // the whole join NULL; quote() writes it out as a word instead, so a CRHID of 0 can be
        // told from a missing one.
        return value(QStringLiteral("SELECT SN || '|' || TARIH || '|' || TUR || '|' || GELIR_TL || '|' || GELUR_DM "
                                    "|| '|' || GIDER_USD || '|' || ACIKLAMA || '|' || SIRA_NO || '|' || "
                                    "quote(CRHID) FROM Kasam WHERE SN = ?"),
                     {sn})
            .toString();
    }
    int binRows() const { return value(QStringLiteral("SELECT COUNT(*) FROM kasa_silinen")).toInt(); }
};

TEST_F(RecycleBin, RestoresUnderTheOldSnOnItsOwnOrAChosenDay)
{
    EXPECT_EQ(recycle_bin::count(), 2);
    EXPECT_TRUE(recycle_bin::restore(7));
    EXPECT_EQ(cashRow(7), "7|2024-03-08|KİRA|500.0|10.0|12.3456|ocak kirası; 50*2|A1|0");
    EXPECT_TRUE(recycle_bin::restore(9, QDate(2024, 4, 1)));
    // Sections count from 0, so 1 is TARIH: the chosen day has replaced the 2024-03-08 kept in the
    // bin.
    EXPECT_EQ(cashRow(9).section(QLatin1Char('|'), 1, 1), "2024-04-01");
    EXPECT_EQ(recycle_bin::count(), 0);
    // Twice is impossible: the row has left the bin.
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(recycle_bin::restore(7));
}

TEST_F(RecycleBin, ARestoreOverAnExistingRowChangesNothing)
{
    // SN 7 is taken before the restore, so putting the deleted row back under its old number must
    // fail.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, CRHID) VALUES (7, '2024-01-01', 'X', 5)")));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);  // the error window, then the message
    EXPECT_FALSE(recycle_bin::restore(7));
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.asked()[0].kind, prompt::Kind::Error);
    EXPECT_EQ(prompts.last().text, "\r\nKayıt işlemi gerçekleştirilemedi.");
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Error);
    // The failed insert must not cost the deleted row: both are still in the bin.
    EXPECT_EQ(binRows(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT TUR FROM Kasam WHERE SN = 7")).toString(), "X");
}

TEST_F(RecycleBin, DeletesOneAndEmpties)
{
    EXPECT_TRUE(recycle_bin::remove(7));
    EXPECT_EQ(value(QStringLiteral("SELECT SN FROM kasa_silinen")).toInt(), 9);
    EXPECT_TRUE(recycle_bin::empty());
    EXPECT_EQ(binRows(), 0);
    // Emptying a bin that is already empty counts as success.
    EXPECT_TRUE(recycle_bin::empty());
    // Deleting for good must not bring anything back into the cash book.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Kasam")).toInt(), 0);
}

} // namespace
