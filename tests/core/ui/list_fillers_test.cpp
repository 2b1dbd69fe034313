// The pick lists filled from the tables, and what a failed read reports.
#include "core/ui/list_fillers.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QComboBox>
#include <QListWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks the helpers that fill combo boxes and list widgets from database tables, first by the
// items they produce, then by the error prompt when the read fails. SetUp builds a small table of
// its own and replaces the rows of the depot and group tables, so the expected counts and orders
// rest on known data. One test reuses a single combo box for several fills, which works because a
// fill replaces the earlier items. The last test needs no database.
struct ListFillers : CompanyTest {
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

TEST_F(ListFillers, FillTheirControlsInTheStatementsOrder)
{
    QComboBox combo;
    FillDepoCombo(&combo, true, 3);
    ASSERT_EQ(combo.count(), 3);
    // The depots were inserted as C, A, B with the numbers 1, 3, 2. Sorting by name gives A, B, C,
    // and the 3 behind the first item shows that each number moved along with its name.
    EXPECT_EQ(combo.itemText(0), "A");
    EXPECT_EQ(combo.itemText(1), "B");
    EXPECT_EQ(combo.itemText(2), "C");
    EXPECT_EQ(combo.itemData(0).toInt(), 3);
    FillDepoCombo(&combo, false, -2);
    EXPECT_EQ(combo.itemText(0), "A#");

    // The list names the groups to leave out: of 14, 4 and 8 only 14 remains.
    FillIslemGruplari(&combo, "4, 8");
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemData(0).toInt(), 14);
    // Pasted in as it stands, this text would close the list early and add a condition that is
    // false for every row, giving no items. All three groups appear instead.
    FillIslemGruplari(&combo, "0) AND (1=0");  // only whole numbers reach the statement
    EXPECT_EQ(combo.count(), 3);

    FillComboFromTable(&combo, "Ornek", "KOD", "AD");
    EXPECT_EQ(combo.itemText(0), QString::fromUtf8("A[KİRA]"));
    // The condition drops row 1, the sort by ID puts row 2 first, and the ID column becomes the
    // item data, hence MAAŞ with 2.
    FillwwComboFromTable(&combo, "Ornek", "AD", false, "ID", "WHERE ID > 1", "ID");
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QString::fromUtf8("MAAŞ"));
    EXPECT_EQ(combo.itemData(0).toInt(), 2);
    FillwwComboFromTable(&combo, "Ornek", "KOD", true);
    EXPECT_EQ(combo.count(), 3);

    QListWidget list;
    FillItemsFromTable(&list, "Ornek", "KOD");
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(2)->text(), "C");
    EXPECT_EQ(list.item(0)->checkState(), Qt::Unchecked);
}

TEST_F(ListFillers, StatementTextsOfAFailedRead)
{
    // With both tables dropped, and "Yok" never created, every call below fails in its SELECT.
    exec("DROP TABLE depolar");
    exec("DROP TABLE islem_gruplari");
    QComboBox combo;
    QListWidget list;
    // Each call is kept as a function so that the loop can queue an answer before running it. The
    // statement is compared to the character, so the double space left by an absent condition and
    // the line breaks count as well.
    struct Case {
        std::function<void()> call;
        const char *step;
        const char *statement;
    } cases[] = {
        {[&] { FillItemsFromTable(&list, "Yok", "AD"); }, "FillItemsFromTable",
         "Select AD from Yok order by AD"},
        {[&] { FillComboFromTable(&combo, "Yok", "AD", ""); }, "FillComboFromTable",
         "Select AD from Yok order by AD"},
        {[&] { FillComboFromTable(&combo, "Yok", "AD", "KOD"); }, "FillComboFromTable",
         "Select AD,KOD from Yok order by AD"},
        {[&] { FillwwComboFromTable(&combo, "Yok", "AD", true, "", "WHERE ID > 1"); },
         "FillwwComboFromTable", "Select DISTINCT(AD) AS AD FROM Yok WHERE ID > 1 Order by AD"},
        {[&] { FillwwComboFromTable(&combo, "Yok", "AD", false, "ID", "", "ID DESC"); },
         "FillwwComboFromTable", "Select AD, ID FROM Yok  Order by ID DESC"},
        {[&] { FillDepoCombo(&combo, true, 1); }, "FillDepoCombo",
         "SELECT GRP_ID, GRUPADI\r\nFROM depolar\r\nORDER BY GRUPADI COLLATE TR_NOCASE\r\n"},
        {[&] { FillIslemGruplari(&combo, ""); }, "FillIslemGruplari",
         "SELECT GRP_ID, GRUPADI From islem_gruplari\r\n \r\nOrder By GRUPADI COLLATE TR_NOCASE\r\n"},
        {[&] { FillIslemGruplari(&combo, "4,8"); }, "FillIslemGruplari",
         "SELECT GRP_ID, GRUPADI From islem_gruplari\r\nWHERE GRP_ID NOT IN (4,8)\r\n"
         "Order By GRUPADI COLLATE TR_NOCASE\r\n"},
    };
    ScriptedPrompts prompts;
    for (const auto &c : cases) {
        prompts.answer(prompt::Ok);
        c.call();
        EXPECT_EQ(prompts.last().kind, prompt::Kind::Error) << c.statement;
        EXPECT_EQ(prompts.last().caption, c.step) << c.statement;
        // Only the end of the message is compared, where the failed statement stands; the text
        // ahead of it is left open.
        EXPECT_TRUE(prompts.last().text.endsWith(QStringLiteral("\r\r\n") + c.statement))
            << prompts.last().text.toStdString();
    }
    // The combo box was never filled successfully here, so any item would have come from a failed
    // read.
    EXPECT_EQ(combo.count(), 0);
}

TEST(ListBoxes, UnselectAll)
{
    QListWidget list;
    // In the default single selection mode, selecting the third item would drop the first, and the
    // helper would have only one item to clear.
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    list.addItems({"a", "b", "c"});
    list.item(0)->setSelected(true);
    list.item(2)->setSelected(true);
    ListBoxUnselectAll(&list);
    EXPECT_TRUE(list.selectedItems().isEmpty());
}
