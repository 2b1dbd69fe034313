// The stock browser's condition line, ordering and balance column over
// real cards.
#include "stock_logic_fixture.h"

#include "platform/db/dataset.h"

namespace {

// Four cards whose units, classes, groups and barcode each serve some condition below. The tests
// share the one list of the fixture, so a condition or order set on it stays until it is replaced.
class Browser : public StockLogicTest {
protected:
    void SetUp() override
    {
        StockLogicTest::SetUp();
        card(1, "V1", "VIDA", "ADET", 0, "BAĞLANTI");
        // Two groups joined in one text: a search for BAĞLANTI has to find it inside the field,
        // where an equality test would miss this card.
        card(2, "V2", "VIDA M5", "KG", 0, "HIRDAVAT ; BAĞLANTI");
        // The apostrophe in the unit would end an SQL string early if the condition did not quote
        // it.
        card(3, "S1", "SOMUN", "M'2");
        card(4, "P1", "PUL", "ADET");
        // card() writes an empty SINIFI, so the classes are set afterwards. The second card holds
        // two classes in one text, like its groups.
        ASSERT_TRUE(exec("UPDATE anastokgirisi SET SINIFI = 'A' WHERE REFID = 1"));
        ASSERT_TRUE(exec("UPDATE anastokgirisi SET SINIFI = 'B ; A' WHERE REFID = 2"));
        ASSERT_TRUE(exec("INSERT INTO anastokgirisi_bar (REFID, BARKODNO, Aciklama) VALUES (3, '869001', '')"));
    }

    QStringList listed(const stock_browser::Query &q)
    {
        db::Dataset &l = list();
        l.close();
        l.setSqlLine(1, stock_browser::conditionLine(q));
        // An ASSERT macro cannot be used here, because it returns without a value and this method
        // returns a list.
        EXPECT_TRUE(l.open());
        QStringList codes;
        for (int r = 0; r < l.count(); ++r)
            codes << l.value(r, QStringLiteral("STOK_KODU")).toString();
        l.close();
        return codes;
    }
};

TEST_F(Browser, ConditionsListTheCardsTheyName)
{
    using Q = stock_browser::Query;
    const QString name = QStringLiteral("CINSI");
    // The query's values stand in this order: units, classes, groups, field, typed text, joker,
    // inside. Choices within one list widen the result, while the lists and the typed text narrow
    // each other: ADET alone gives V1 and P1, and with BAĞLANTI only V1.
    const struct {
        const char *what;
        Q query;
        QStringList codes;
    } cases[] = {
        {"nothing ticked, nothing typed", {}, {"V1", "V2", "S1", "P1"}},
        {"the example: two units, a class, a name with the joker",
         {{"ADET", "KG"}, {"A"}, {}, name, "VIDA", true, false}, {"V1", "V2"}},
        {"joker off: the name only exactly", {{}, {}, {}, name, "VIDA", false, false}, {"V1"}},
        {"joker off, the value trimmed", {{}, {}, {}, name, "  VIDA ", false, false}, {"V1"}},
        {"joker on: a prefix", {{}, {}, {}, name, "VIDA", true, false}, {"V1", "V2"}},
        {"inside without the joker changes nothing", {{}, {}, {}, name, "M5", false, true}, {}},
        {"inside with the joker: anywhere", {{}, {}, {}, name, "M5", true, true}, {"V2"}},
        {"an underscore is a character", {{}, {}, {}, name, "VID_", true, false}, {}},
        {"a unit with an apostrophe", {{"M'2"}, {}, {}, name, {}, false, false}, {"S1"}},
        {"a group inside a joined group text", {{}, {}, {"BAĞLANTI"}, name, {}, false, false}, {"V1", "V2"}},
        {"units and groups together", {{"ADET"}, {}, {"BAĞLANTI"}, name, {}, false, false}, {"V1"}},
        {"a known barcode", {{}, {}, {}, "BARKOD", "869001", false, false}, {"S1"}},
        {"an unknown barcode adds no condition", {{"ADET"}, {}, {}, "BARKOD", "000", false, false}, {"V1", "P1"}},
        {"the code field", {{}, {}, {}, "STOK_KODU", "P", true, false}, {"P1"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(listed(c.query), c.codes) << c.what;
}

TEST_F(Browser, TheExampleLineReadsAsWritten)
{
    // Units are compared for equality, but the class with LIKE '%A%', since a card may hold
    // several, as in "B ; A". The joker adds % only after the typed text, which makes it a prefix
    // search.
    const QString line = stock_browser::conditionLine(
        {{"ADET", "KG"}, {"A"}, {}, QStringLiteral("CINSI"), QStringLiteral("VIDA"), true, false});
    // simplified() folds runs of blanks, so the wording is fixed here but not the spacing.
    EXPECT_EQ(line.simplified(), QStringLiteral("Where ((BIRIMI='ADET') or (BIRIMI='KG')) and ((SINIFI LIKE '%A%' "
                                                "ESCAPE '\\')) and (CINSI LIKE 'VIDA%' ESCAPE '\\')"));
    // With no conditions the line is a single blank, not an empty string.
    EXPECT_EQ(stock_browser::conditionLine({}), QStringLiteral(" "));
}

TEST_F(Browser, TitleOrderAndNaturalOrder)
{
    db::Dataset &l = list();
    // True asks for descending order: VIDA M5 comes before VIDA, SOMUN and PUL, so V2 leads. False
    // gives ASC, as the end of this test shows.
    l.setOrderBy(stock_browser::orderLine(QStringLiteral("CINSI"), true));
    ASSERT_TRUE(l.open());
    EXPECT_EQ(l.value(0, QStringLiteral("STOK_KODU")).toString(), QStringLiteral("V2"));
    l.close();
    // Natural order is not order by code, which would put P1 first.
    l.setOrderBy(stock_browser::naturalOrder());
    ASSERT_TRUE(l.open());
    EXPECT_EQ(l.value(0, QStringLiteral("STOK_KODU")).toString(), QStringLiteral("V1"));
    // The listed cards' order reaches the list-wide actions.
    l.setSqlLine(1, QStringLiteral("Where (BIRIMI='ADET')"));
    l.setOrderBy(stock_browser::orderLine(QStringLiteral("STOK_KODU"), false));
    // The listing takes its condition and order from what is set on the dataset; the list is not
    // reopened after the two changes above.
    const stock_browser::Listing listing = stock_browser::listingOf(l);
    EXPECT_EQ(listing.where, QStringLiteral("Where (BIRIMI='ADET')"));
    EXPECT_EQ(listing.order, QStringLiteral("Order By STOK_KODU ASC"));
}

TEST_F(Browser, BalanceComesFromTheListStatementOnlyWhenSwitchedOn)
{
    // Card 1 gets 10 in and 4 out under different currencies, and its balance is still 10 - 4 = 6:
    // quantities are summed whatever the currency.
    movement(1, 1, 10, 0, 0, 1, 1);
    movement(2, 1, 0, 4, 0, 2, 1);
    movement(3, 2, 2.5, 0, 0, 1, 1);
    db::Dataset &l = list();
    // The switch has to be set before opening, as it decides whether the balance part (BKY) is in
    // the statement that open() runs. That is why the list is closed and opened again further
    // down.
    l.setAutoCalcFields(true);
    ASSERT_TRUE(l.open());
    EXPECT_TRUE(l.statement().contains(QStringLiteral("BKY")));
    EXPECT_DOUBLE_EQ(l.value(0, QStringLiteral("BAKIYE")).toDouble(), 6.0);
    EXPECT_DOUBLE_EQ(l.value(1, QStringLiteral("BAKIYE")).toDouble(), 2.5);
    // A card without movements has a NULL balance, which is different from a balance of 0.
    EXPECT_TRUE(l.value(2, QStringLiteral("BAKIYE")).isNull());
    l.close();
    l.setAutoCalcFields(false);
    ASSERT_TRUE(l.open());
    EXPECT_FALSE(l.statement().contains(QStringLiteral("BKY")));
    EXPECT_TRUE(l.value(0, QStringLiteral("BAKIYE")).isNull());
}

TEST_F(Browser, SearchRefusesTheReservedCharacters)
{
    for (QChar c : QStringLiteral("!\"%'*;^"))
        EXPECT_TRUE(stock_browser::refusedInSearch(c)) << QString(c).toStdString();
    // The underscore is allowed although LIKE treats it as a wildcard; the condition escapes it,
    // so "VID_" finds no VIDA.
    for (QChar c : QStringLiteral("aZ9 _-ğİ€"))
        EXPECT_FALSE(stock_browser::refusedInSearch(c)) << QString(c).toStdString();
}

TEST_F(Browser, OptionsAreKeptByTheirKeys)
{
    // Read before anything is written: loadAll is on by default.
    EXPECT_TRUE(stock_browser::readOptions().loadAll);
    EXPECT_TRUE(stock_browser::writeOption(QStringLiteral("stokjoker"), true));
    EXPECT_TRUE(stock_browser::writeOption(QStringLiteral("chkKartListe"), false));
    // The keys differ from the field names: stokjoker feeds joker and chkKartListe feeds loadAll.
    // The option that was not written stays off.
    const stock_browser::Options o = stock_browser::readOptions();
    EXPECT_TRUE(o.joker);
    EXPECT_FALSE(o.loadAll);
    EXPECT_FALSE(o.inside);
}

TEST_F(Browser, CardCheckCountsById)
{
    EXPECT_EQ(stock_browser::cardsWithId(1), 1);
    EXPECT_EQ(stock_browser::cardsWithId(99), 0);
}

} // namespace
