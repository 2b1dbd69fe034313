// Lines filled from stock cards: a code's card in the record's currency
// with its discount, the picker's choice into a new line, and a recipe's
// items times the multiplier as new rows for the line table.
#include "offers/line_fill.h"
#include "offers_fixture.h"

#include "core/data_modules.h"
#include "stock/stock.h"

using namespace offers;

namespace {

// Gives the fixture's two cards a different price per currency, so an amount shows which price
// column was read. The updates must follow the base SetUp, which inserts the cards. Card 7 has a
// 15 percent discount; card 8 is given none.
class LineFill : public OffersTest {
protected:
    void SetUp() override
    {
        OffersTest::SetUp();
        ASSERT_TRUE(exec("UPDATE anastokgirisi SET SFIY1 = 10, SFIY2 = 2, SFIY3 = 3, ISKONTO = 15 WHERE REFID = 7"));
        ASSERT_TRUE(exec("UPDATE anastokgirisi SET SFIY1 = 0.25, SFIY2 = 0.5, SFIY3 = 0.75 WHERE REFID = 8"));
    }
};

// The text must be a valid amount, because the parse result is dereferenced unchecked.
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

} // namespace

// Currency 1, 2 or 3 picks SFIY1, SFIY2 or SFIY3. With a quantity of one, 10 less 15 percent gives
// 8.5, 2 gives 1.7 and 3 gives 2.55.
TEST_F(LineFill, CodeTakesTheCardsPriceOfTheCurrencyAndItsDiscount)
{
    struct Case {
        int currency;
        const char *price, *amount;
    };
    for (const Case &c : {Case{1, "10", "8.5"}, Case{2, "2", "1.7"}, Case{3, "3", "2.55"}}) {
        // Each round starts from an empty table, so the values read after the post belong to this
        // currency's line.
        ASSERT_TRUE(lines.clear());
        ASSERT_TRUE(lines.dataset()->append());
        ASSERT_EQ(cardsWithCode("A1"), 1);
        ASSERT_TRUE(fillFromCode(lines, "A1", c.currency));
        ASSERT_TRUE(lines.dataset()->post());
        db::Dataset &d = *lines.dataset();
        EXPECT_EQ(d.value("STOK_ID").toInt(), 7);
        EXPECT_EQ(d.value("CINSI").toString(), "VİDA");
        EXPECT_EQ(Money::fromVariant(d.value("BIRIM_FIY")), m(c.price)) << c.currency;
        EXPECT_EQ(Money::fromVariant(d.value("ISK_OR")), m("15"));
        EXPECT_EQ(Money::fromVariant(d.value("TUTAR")), m(c.amount)) << c.currency;
    }
    EXPECT_EQ(cardsWithCode("ZZ"), 0);
}

// Recipe 1 goes into warehouse 3, with 2 as both multiplier and currency. Card 7: 4 × 2 = 8 pieces
// at 2 make 16, less 15 percent 13.6. Card 8: 2.5 × 2 = 5 at 0.5 make 2.5. RSTS 1 marks both rows
// as new.
TEST_F(LineFill, RecipeItemsTimesTheMultiplier)
{
    ASSERT_TRUE(exec("INSERT INTO Receteler (REC_ID, RECETE) VALUES (1, 'TAKIM')"));
    ASSERT_TRUE(exec("INSERT INTO recete2stok (Recete_id, Stok_id, Miktar) VALUES (1, 7, 4), (1, 8, 2.5)"));
    registerStock();
    TDATA_TABLOLAR module;
    const std::optional<QList<db::Values>> recipe = recipeLines(lines, 1, 2, 3, 2);
    ASSERT_TRUE(recipe);
    ASSERT_TRUE(lines.insertRows(*recipe));
    EXPECT_EQ(rows("SELECT STOK_ID, STOK_KODU, MIKTAR, BIRIM_FIY, ISK_OR, TUTAR, DEPO_ID, RSTS FROM work." + lines.name()
                   + " ORDER BY RID"),
              "7|A1|8|2|15|13.6|3|1 8|B2|5|0.5|0|2.5|3|1");

    // No warehouse picked: the lines' default one.
    lines.setDefaultWarehouse(5);
    // Warehouse 0 stands for no choice. The earlier recipe's rows are cleared before these go in,
    // so the query sees just the two with warehouse 5.
    const std::optional<QList<db::Values>> unpicked = recipeLines(lines, 1, 1, 0, 1);
    ASSERT_TRUE(unpicked);
    ASSERT_TRUE(lines.clear());
    ASSERT_TRUE(lines.insertRows(*unpicked));
    EXPECT_EQ(rows("SELECT DEPO_ID FROM work." + lines.name()), "5 5");
}

// Unlike a typed code, a picked card does not bring its discount: ISKONTO is 50 here, yet the line
// has rate 0 and the full price of currency 3.
TEST_F(LineFill, PickedCardIsANewLineOfOne)
{
    TStokValue card;
    card.REFID = 8;
    card.STOK_KODU = "B2";
    card.CINSI = "SOMUN";
    card.BIRIMI = "KG";
    card.SFIY3 = m("0.75");
    card.ISKONTO = m("50");
    ASSERT_TRUE(lines.dataset()->append());
    fillPicked(lines, card, 3, 2);
    ASSERT_TRUE(lines.dataset()->post());
    EXPECT_EQ(rows("SELECT STOK_ID, MIKTAR, BIRIM, BIRIM_FIY, ISK_OR, TUTAR, DEPO_ID FROM work." + lines.name()),
              "8|1|KG|0.75|0|0.75|2");
}

// The ids run against the alphabet, 4 for MERKEZ and 9 for ARKA, so a list in id order would fail.
TEST_F(LineFill, WarehousesShowTheirNamesInNameOrderAndKeepTheirIds)
{
    ASSERT_TRUE(exec("DELETE FROM depolar"));
    ASSERT_TRUE(exec("INSERT INTO depolar (GRP_ID, GRUPADI) VALUES (4, 'MERKEZ'), (9, 'ARKA')"));
    const QList<QPair<QString, QVariant>> list = warehouses();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].first, "ARKA");
    EXPECT_EQ(list[0].second.toInt(), 9);
    EXPECT_EQ(list[1].first, "MERKEZ");
    EXPECT_EQ(list[1].second.toInt(), 4);
}
