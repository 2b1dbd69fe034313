// Bulk pricing's steps and its run over the listed cards, and the group
// change's joined text.
#include "stock_logic_fixture.h"

#include "stock/bulk_pricing.h"
#include "support/another_program.h"
#include "support/scripted_prompts.h"

namespace {

using bulk_pricing::Choice;
using bulk_pricing::Operation;

// Dereferences the parse result without a check, so the text passed in must be a number that
// Money::parse accepts.
Money m(const char *text) { return *Money::parse(QLatin1String(text)); }

TEST(BulkPricingSteps, EachStepRoundsHalfToEven)
{
    // Choice is filled by position here: target, base, operation, included discount, included VAT,
    // value, VAT to add. A changed field order would feed the numbers to the wrong steps. The
    // "discount, then an amount off" case fixes the order of the steps: 100 less 10 percent is 90,
    // less 5 is 85, while taking the 5 off first would give 85.5. The half case is 10.01 * 1.025 =
    // 10.26025, which goes to the even 10.2602 and not to 10.2603.
    const struct {
        const char *what;
        const char *base;
        Choice choice;
        const char *price;
    } cases[] = {
        {"VAT taken out", "118", {0, 0, Operation::None, {}, m("18"), {}, {}}, "100"},
        {"VAT taken out and added again", "118", {0, 0, Operation::None, {}, m("18"), {}, m("18")}, "118"},
        {"discount taken off", "100", {0, 0, Operation::None, m("10"), {}, {}, {}}, "90"},
        {"discount, then an amount off", "100", {0, 0, Operation::SubtractAmount, m("10"), {}, m("5"), {}}, "85"},
        {"a percentage added, the half going to even", "10.01", {0, 0, Operation::AddPercent, {}, {}, m("2.5"), {}},
         "10.2602"},
        {"a percentage off", "200", {0, 0, Operation::SubtractPercent, {}, {}, m("12.5"), {}}, "175"},
        {"an amount added", "1.5", {0, 0, Operation::AddAmount, {}, {}, m("0.25"), {}}, "1.75"},
        {"zero percent changes nothing", "7.77", {0, 0, Operation::AddPercent, {}, {}, {}, {}}, "7.77"},
        {"a price may go below zero", "3", {0, 0, Operation::SubtractAmount, {}, {}, m("5"), {}}, "-2"},
        {"a third VAT out rounds", "100", {0, 0, Operation::None, {}, m("8"), {}, {}}, "92.5926"},
    };
    // Money values are compared exactly, with no tolerance, so a difference in the fourth decimal
    // fails the case.
    for (const auto &c : cases)
        EXPECT_EQ(bulk_pricing::priced(m(c.base), c.choice), m(c.price)) << c.what;
}

TEST(BulkPricingSteps, GroupChoiceIsJoined)
{
    EXPECT_EQ(bulk_pricing::joinedChoice({"A", "B"}), QStringLiteral("A ; B"));
    EXPECT_EQ(bulk_pricing::joinedChoice({"TEK"}), QStringLiteral("TEK"));
    // No chosen groups must give an empty text that is still not null. GroupTextIsWrittenAsChosen
    // passes the same result to changeGroup and expects the column not to become NULL.
    EXPECT_FALSE(bulk_pricing::joinedChoice({}).isNull());
    EXPECT_TRUE(bulk_pricing::joinedChoice({}).isEmpty());
}

// Gives the tests three cards: two priced at 118, and a third that differs in both unit and price,
// so that a test can tell a card left alone from one that was repriced.
class BulkPricing : public StockLogicTest {
protected:
    void SetUp() override
    {
        StockLogicTest::SetUp();
        card(1, "A", "KALEM");
        card(2, "B", "SİLGİ");
        card(3, "C", "DEFTER", "KG");
        // 118 holds 18 percent VAT over exactly 100, so the expected price has no rounding in it.
        ASSERT_TRUE(exec("UPDATE anastokgirisi SET SFIY1 = 118 WHERE REFID IN (1, 2)"));
        ASSERT_TRUE(exec("UPDATE anastokgirisi SET SFIY1 = 50 WHERE REFID = 3"));
    }
    double price(int id, const char *column)
    {
        // A column name can't be bound as a parameter, so it is put into the text; the id is
        // bound. Pass column names from the tests' own literals.
        return value(QStringLiteral("SELECT %1 FROM anastokgirisi WHERE REFID = ?").arg(QLatin1String(column)), {id})
            .toDouble();
    }
};

TEST_F(BulkPricing, OnlyTheListedCardsGetTheirNewPrice)
{
    Choice c;
    c.target = c.base = 3;  // SFIY1 from itself
    c.vatIncluded = m("18");
    // The condition leaves out card 3, whose unit is KG, so two cards change: 118 / 1.18 = 100.
    // Card 3 keeps its 50.
    const auto r = bulk_pricing::apply(c, {QStringLiteral("Where (BIRIMI='ADET')"), QString()});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.changed, 2);
    EXPECT_DOUBLE_EQ(price(1, "SFIY1"), 100);
    EXPECT_DOUBLE_EQ(price(2, "SFIY1"), 100);
    EXPECT_DOUBLE_EQ(price(3, "SFIY1"), 50);
    // 11 is what AFIY1 holds before any pricing, so this shows that a run aimed at SFIY1 leaves
    // the other price column alone.
    EXPECT_DOUBLE_EQ(price(1, "AFIY1"), 11);
}

TEST_F(BulkPricing, ACardThatFailsIsLeftAndTold)
{
    // ABORT undoes the failing UPDATE but keeps earlier changes of the same transaction, so cards
    // 1 and 3 can still be priced around card 2.
    ASSERT_TRUE(exec("CREATE TRIGGER fail_b BEFORE UPDATE ON anastokgirisi WHEN OLD.REFID = 2 "
                     "BEGIN SELECT RAISE(ABORT, 'kilitli'); END"));
    Choice c;
    c.target = 0;  // AFIY1 from SFIY1
    c.base = 3;
    c.operation = Operation::AddAmount;
    c.value = m("1");
    bulk_pricing::Result r;
    {
        // The expected-error scope is kept to this one call, which is why the result is declared
        // outside the block.
        testmain::ExpectedErrorLogs errors;
        // The answer has to be queued before apply runs, because the error window opens inside
        // that call.
        prompts.answer(prompt::Ok);
        r = bulk_pricing::apply(c, {QString(), QString()});
    }
    // ok stays true although a card failed: it speaks for the run, while failed names the cards
    // left out. The others get SFIY1 plus 1, so 119 and 51.
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.changed, 2);
    EXPECT_EQ(r.failed, QList<qint32>{2});
    EXPECT_DOUBLE_EQ(price(1, "AFIY1"), 119);
    EXPECT_DOUBLE_EQ(price(2, "AFIY1"), 11);
    EXPECT_DOUBLE_EQ(price(3, "AFIY1"), 51);
    ASSERT_EQ(prompts.asked().size(), 1u);  // the error window, after the unit
    EXPECT_FALSE(prompts.asked().front().insideUnit);
}

// A new price past the range leaves its card as it was, the others priced,
// and is told once, after the unit.
TEST_F(BulkPricing, APricePastTheRangeLeavesItsCardAndIsToldOnce)
{
    // Cards 1 and 2 would come to 400000000000 + 200000000000 = 600000000000, which is refused.
    // Card 3 comes to 200000000050, which is still in range.
    ASSERT_TRUE(exec("UPDATE anastokgirisi SET SFIY1 = 400000000000 WHERE REFID IN (1, 2)"));
    Choice c;
    c.target = 0;  // AFIY1 from SFIY1
    c.base = 3;
    c.operation = Operation::AddAmount;
    c.value = m("200000000000");
    prompts.answer(prompt::Ok);
    const auto r = bulk_pricing::apply(c, {QString(), QString()});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.changed, 1);
    // Both refused cards are named here in id order, yet the check below finds a single window.
    EXPECT_EQ(r.failed, (QList<qint32>{1, 2}));
    EXPECT_DOUBLE_EQ(price(1, "AFIY1"), 11);
    EXPECT_DOUBLE_EQ(price(3, "AFIY1"), 200000000050.0);
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("Tutar çok büyük"))) << prompts.last().text.toStdString();
    EXPECT_FALSE(prompts.last().insideUnit);
}

TEST_F(BulkPricing, ChoiceIsKept)
{
    // Discount, value and VAT to add hold different numbers, so two settings stored under each
    // other's key would show. The 0.125 also checks that three decimals survive.
    Choice c;
    c.target = 4;
    c.base = 4;
    c.operation = Operation::SubtractPercent;
    c.discountIncluded = m("2.5");
    c.vatIncluded = m("18");
    c.value = m("0.125");
    c.vatToAdd = m("8");
    ASSERT_TRUE(bulk_pricing::writeChoice(c));
    const Choice back = bulk_pricing::readChoice();
    EXPECT_EQ(back.target, 4);
    EXPECT_EQ(back.operation, Operation::SubtractPercent);
    EXPECT_EQ(back.discountIncluded, c.discountIncluded);
    EXPECT_EQ(back.value, c.value);
    EXPECT_EQ(back.vatToAdd, c.vatToAdd);
}

TEST_F(BulkPricing, GroupTextIsWrittenAsChosen)
{
    ASSERT_TRUE(bulk_pricing::changeGroup(1, QStringLiteral("BAĞLANTI ; HIRDAVAT")));
    EXPECT_EQ(value("SELECT GRUBU FROM anastokgirisi WHERE REFID = 1").toString(), QStringLiteral("BAĞLANTI ; HIRDAVAT"));
    // Clearing the group writes empty text, so IS NULL reads 0 below.
    ASSERT_TRUE(bulk_pricing::changeGroup(1, bulk_pricing::joinedChoice({})));
    EXPECT_EQ(value("SELECT GRUBU IS NULL FROM anastokgirisi WHERE REFID = 1").toInt(), 0);
}

TEST_F(BulkPricing, GroupOfACardAnotherProgramDeletedIsRefusedAndToldGone)
{
    // The row goes away behind this program's back, so changeGroup can find out only when it works
    // on the card.
    ASSERT_TRUE(asAnotherProgram(QStringLiteral("DELETE FROM anastokgirisi WHERE REFID = 1")));
    // This local object hides the prompts that the other tests reach through the fixture; the
    // answer and the checks below all use this one.
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(bulk_pricing::changeGroup(1, QStringLiteral("HIRDAVAT")));
    ASSERT_EQ(prompts.texts(), QStringList{"\r\nStok kaydı bulunamadı..."});
    EXPECT_EQ(prompts.last().caption, "Uyarı");
    EXPECT_EQ(value("SELECT COUNT(*) FROM anastokgirisi WHERE GRUBU = 'HIRDAVAT'").toInt(), 0);
}

} // namespace
