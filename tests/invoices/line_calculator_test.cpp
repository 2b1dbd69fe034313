// The line and header arithmetic to the kuruş: where each rounding sits,
// half to even at four decimals, half away from zero on display.
#include "core/currency_format.h"
#include "invoices/line_calculator.h"

#include <gtest/gtest.h>

using namespace invoices;

namespace {

// Checks line and header arithmetic by filling plain amount structs from decimal text, running the
// calculators on them and comparing the fields they wrote back. Line tests work on LineAmounts
// alone; header tests hand LineSums to a HeaderCalculator, which updates the HeaderTotals passed
// in. The calculator is shared as a const object, so what carries from one step to the next lives
// in the header struct, and many blocks depend on the figures the previous call left there. The
// text helper dereferences the parse result unchecked, so a literal must be a valid amount.
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

// The lines' figures of every document are one table: tests/core/line_arithmetic_test.cpp.

TEST(LineCalculator, DisplayRoundingFollowsTheTlEditMaskWhateverItsText)
{
    struct Case {
        const char *mask, *value, *expected;
    };
    // The values sit on or just beside a half, so the rounding rule shows: half to even would turn
    // 0.225 into 0.22 and 1234.5 into 1234, where 0.23 and 1235 are expected. The negative case
    // proves the half moves away from zero, not upwards.
    const Case cases[] = {
        {"###0.00", "0.225", "0.23"},
        {"###0.00", "-0.225", "-0.23"},
        {"###0.00", "0.2249", "0.22"},
        {"###0.000", "1.2345", "1.235"},
        {"#,##0", "1234.5", "1235"},
        // The mask's decimals count, not whether its text reads back.
        {"'T.L. '0.00", "1.2345", "1.23"},
        {"", "1.235", "1.24"},
    };
    for (const Case &c : cases) {
        // The mask is a global that roundToDisplay reads for itself, so it has to be set before
        // the call in each case.
        TLEditMask = QString::fromLatin1(c.mask);
        EXPECT_EQ(roundToDisplay(m(c.value)), m(c.expected)) << c.mask << " " << c.value;
    }
}

TEST(LineCalculator, SecondQuantityDrivesTheLineOnlyWhenAskedAndSet)
{
    LineAmounts l;
    l.price = m("10");
    l.quantity = m("10");
    // Factor and divisor are both 12, so the unreversed conversion gives 10 / 12 = 0.8333 and the
    // reversed one 10 × 12 = 120. The options are positional: VAT included, second quantity drives
    // the line, conversion reversed.
    l.unitFactor = m("12");
    l.unitDivisor = m("12");
    EXPECT_TRUE(secondQuantityFromQuantity(l, {}));
    EXPECT_EQ(l.quantity2, m("0.8333"));
    // Works on a copy, because the recalculation below still needs 0.8333 in l.
    LineAmounts reversed = l;
    EXPECT_TRUE(secondQuantityFromQuantity(reversed, {false, false, true}));
    EXPECT_EQ(reversed.quantity2, m("120"));

    // The total is 10 × 0.8333 = 8.333: it is built on the second quantity as already rounded to
    // four decimals, not on 10 / 12 afresh.
    EXPECT_TRUE(recalcLine(l, {false, true, false}));
    EXPECT_EQ(l.total, m("8.333")) << "the second quantity used";
    l.quantity2 = Money();
    EXPECT_TRUE(recalcLine(l, {false, true, false}));
    EXPECT_EQ(l.total, m("100")) << "an empty second quantity falls back";

    // The way back mirrors the first conversion: 2 × 12 = 24 normally, 2 / 12 = 0.1667 when
    // reversed. Each call overwrites the quantity and leaves the second quantity as its source.
    l.quantity2 = m("2");
    EXPECT_TRUE(quantityFromSecondQuantity(l, {}));
    EXPECT_EQ(l.quantity, m("24"));
    EXPECT_TRUE(quantityFromSecondQuantity(l, {false, false, true}));
    EXPECT_EQ(l.quantity, m("0.1667"));
}

TEST(LineCalculator, TypedTotalDerivesThePriceWithoutVat)
{
    struct Case {
        const char *what;
        const char *price, *quantity, *vatRate, *total;
        const char *expectedPrice, *expectedQuantity;
    };
    // The price is the total without VAT divided by the quantity, then rounded by the mask: 118 /
    // 1.18 / 1 = 100, and 10 / 3 = 3.33. Derivation happens only while the price is 0. The call
    // returns true even where it derives nothing, so true doesn't mean that a price was set.
    const Case cases[] = {
        {"118 at 18 %", "0", "1", "18", "118", "100", "1"},
        {"split over the quantity", "0", "4", "0", "10", "2.5", "4"},
        {"a negative quantity becomes 1", "0", "-3", "18", "118", "100", "1"},
        {"quantity 0 derives nothing", "0", "0", "18", "118", "0", "0"},
        {"a line with a price keeps it", "5", "1", "18", "118", "5", "1"},
        {"through the currency's edit mask", "0", "3", "0", "10", "3.33", "3"},
    };
    for (const Case &c : cases) {
        LineAmounts l;
        l.price = m(c.price);
        l.quantity = m(c.quantity);
        l.vatRate = m(c.vatRate);
        l.total = m(c.total);
        EXPECT_TRUE(priceFromTypedTotal(l, {}, QStringLiteral("###0.00")));
        EXPECT_EQ(l.price, m(c.expectedPrice)) << c.what;
        EXPECT_EQ(l.quantity, m(c.expectedQuantity)) << c.what;
    }
    // On a VAT-excluded invoice the recalculated total comes back.
    LineAmounts l;
    // The derived price is 100. Recalculated with VAT on top it gives 118 again; recalculated as
    // VAT-included, the same 100 is already the whole total.
    l.quantity = m("1");
    l.vatRate = m("18");
    l.total = m("118");
    EXPECT_TRUE(priceFromTypedTotal(l, {}, QStringLiteral("###0.00")));
    EXPECT_TRUE(recalcLine(l, {}));
    EXPECT_EQ(l.total, m("118"));
    // On a VAT-included one the derived price is then taken as VAT-included.
    EXPECT_TRUE(recalcLine(l, {true, false, false}));
    EXPECT_EQ(l.total, m("100"));
}

TEST(LineCalculator, VatInclusivePriceEntry)
{
    EXPECT_EQ(priceWithoutVat(m("118"), m("18")), m("100"));
    // 10 / 1.08 = 9.25926, kept as 9.2593. Rounding to 9.26 here would lose the digits needed to
    // get back to 10.
    EXPECT_EQ(priceWithoutVat(m("10"), m("8")), m("9.2593")) << "kept past the two shown decimals";
    EXPECT_EQ(priceWithoutVat(m("10"), m("0")), m("10"));
}

// Sums of lines that carry neither discount nor VAT of their own. Both amounts stay at zero, which
// lets the header's own rates apply; a line discount or VAT would make recalcTotals clear them.
LineSums noLineVat(const char *t)
{
    LineSums s;
    s.priceTimesQuantity = m(t);
    s.totals = m(t);
    return s;
}

TEST(HeaderTotals, HeaderCostsDiscountsAndVat)
{
    const HeaderCalculator calc;
    {
        // Packing is 10 % of 100 and enters the subtotal, so VAT is 18 % of 110 = 19.8. The extra
        // cost stays out of the subtotal and the VAT base, and the grand total is 110 + 19.8 − 5 =
        // 124.8.
        HeaderTotals h;
        h.kdvOrani = m("18");
        h.ambalajOran = m("10");
        h.ekgider = m("5");
        calc.recalcTotals(h, noLineVat("100"));
        EXPECT_EQ(h.ambalaj, m("10"));
        EXPECT_EQ(h.araToplam, m("110"));
        EXPECT_EQ(h.kdv, m("19.8"));
        EXPECT_EQ(h.genelToplam, m("124.8"));
    }
    {
        // With VAT included the 118 is split instead of raised: 118 / 1.18 = 100, and the
        // remaining 18 is the VAT.
        HeaderTotals h;
        h.vatIncluded = true;
        h.kdvOrani = m("18");
        calc.recalcTotals(h, noLineVat("118"));
        EXPECT_EQ(h.araToplam, m("100"));
        EXPECT_EQ(h.kdv, m("18"));
        EXPECT_EQ(h.genelToplam, m("118"));
    }
    {
        // The second discount is taken of what the first leaves, as shown.
        HeaderTotals h;
        // 10 % of 33.33 is 3.333, shown as 3.33, which leaves 30.00; 5 % of that is 1.5. VAT is
        // then 18 % of 28.5 = 5.13.
        h.kdvOrani = m("18");
        h.iskontoOran = m("10");
        h.iskonto2Oran = m("5");
        calc.recalcTotals(h, noLineVat("33.33"));
        EXPECT_EQ(h.iskonto, m("3.33"));
        EXPECT_EQ(h.iskonto2, m("1.5"));
        EXPECT_EQ(h.araToplam, m("28.5"));
        EXPECT_EQ(h.kdv, m("5.13"));
        EXPECT_EQ(h.genelToplam, m("33.63"));
    }
}

// Prices with VAT are what the invoice charges: its grand total is their
// sum, split into subtotal and VAT.
TEST(HeaderTotals, PricesWithVatAddUpToTheGrandTotal)
{
    const struct {
        const char *quantity, *price, *vatRate;
    } typed[] = {{"1", "1.23", "20"}, {"1", "1234567.89", "20"}, {"3", "10.01", "18"}, {"0.5", "0.05", "8"},
                 {"3", "1.23", "1"}};
    LineSums sums;
    for (const auto &t : typed) {
        const auto a = lines::lineFigures(m(t.quantity), m(t.price), Money(), m(t.vatRate), {.vatIncluded = true});
        ASSERT_TRUE(a);
        // The products are summed unrounded, 0.5 × 0.05 adding 0.025. They reach 1234602.865,
        // which the header shows as 1234602.87.
        sums.priceTimesQuantity += *exact::multiply(m(t.quantity), m(t.price));
        sums.totals += a->total;
        sums.discounts += a->discount;
        sums.vat += a->vat;
    }
    HeaderTotals h;
    h.vatIncluded = true;
    HeaderCalculator().recalcTotals(h, sums);
    EXPECT_EQ(h.toplam, m("1234602.87"));
    EXPECT_EQ(h.genelToplam, h.toplam);
    // Subtotal and VAT must add up exactly; rounding the two independently could leave them a
    // kuruş away from the grand total.
    EXPECT_EQ(h.araToplam + h.kdv, h.genelToplam);
}

TEST(HeaderTotals, LineDiscountOrVatClearsTheHeaderDiscountsAndRate)
{
    // One line: 10 × 3, 10 %, 18 %.
    LineAmounts l;
    l.price = m("10");
    l.quantity = m("3");
    l.discountRate = m("10");
    l.vatRate = m("18");
    EXPECT_TRUE(recalcLine(l, {}));
    // Members in order: price × quantity, totals, discounts, VAT. The line gives 30, 31.86, 3 and
    // 4.86: 30 less 10 % is 27, and 18 % of 27 is 4.86.
    const LineSums sums{m("30"), l.total, l.discount, l.vat};

    const HeaderCalculator calc;
    HeaderTotals h;
    h.kdvOrani = m("18");
    h.iskontoOran = m("10");
    h.iskonto = m("3");
    h.iskonto2Oran = m("5");
    h.iskonto2 = m("1");
    h.nakliye = m("2");
    calc.recalcTotals(h, sums);
    EXPECT_EQ(h.toplam, m("30")) << "price × quantity before the discount";
    EXPECT_EQ(h.iskonto, Money());
    EXPECT_EQ(h.iskontoOran, Money());
    EXPECT_EQ(h.iskonto2, Money());
    EXPECT_EQ(h.iskonto2Oran, Money());
    EXPECT_EQ(h.kdvOrani, Money());
    EXPECT_EQ(h.kdv, m("4.86"));
    // The subtotal is 27 + 2 = 29, while the VAT remains the lines' 4.86 rather than 18 % of 29.
    // The grand total is therefore 29 + 4.86 = 33.86.
    EXPECT_EQ(h.araToplam, m("29")) << "the costs carry no VAT and D is not subtracted";
    EXPECT_EQ(h.genelToplam, m("33.86"));

    // A header discount by percentage is cleared again at once.
    EXPECT_TRUE(calc.applyPercent(h, sums, HeaderCost::Iskonto, m("10")));
    EXPECT_EQ(h.iskonto, Money());
    EXPECT_EQ(h.iskontoOran, Money());
}

TEST(HeaderTotals, PercentagesAndTypedAmounts)
{
    const HeaderCalculator calc;
    LineSums sums = noLineVat("200");
    HeaderTotals h;
    // Fills TOPLAM first, since applyPercent refuses a percentage while it is 0.
    calc.recalcTotals(h, sums);

    // The extra cost's base leaves out the lines' VAT; it is never recomputed.
    sums.vat = m("20");
    // 10 % of 200 − 20 gives 18. After the lines grow to 400 the amount remains 18, although its
    // percentage is still stored.
    EXPECT_TRUE(calc.applyPercent(h, sums, HeaderCost::Ekgider, m("10")));
    EXPECT_EQ(h.ekgider, m("18"));
    EXPECT_EQ(h.ekgiderOran, m("10"));
    sums = noLineVat("400");
    calc.recalcTotals(h, sums);
    EXPECT_EQ(h.ekgider, m("18")) << "not following TOPLAM";

    // Packing follows its percentage of TOPLAM; a typed amount is replaced.
    EXPECT_TRUE(calc.applyPercent(h, sums, HeaderCost::Ambalaj, m("5")));
    EXPECT_EQ(h.ambalaj, m("20"));
    // The stored 5 % wins over the typed 7, because 5 % of 400 is worked out again. Only a typed 0
    // ends this, by clearing the percentage as well.
    h.ambalaj = m("7");
    calc.amountEdited(h, sums, HeaderCost::Ambalaj);
    EXPECT_EQ(h.ambalaj, m("20"));
    // Typing 0 clears both.
    h.ambalaj = Money();
    calc.amountEdited(h, sums, HeaderCost::Ambalaj);
    EXPECT_EQ(h.ambalaj, Money());
    EXPECT_EQ(h.ambalajOran, Money());
    // A percentage of 0 clears; a typed extra cost stays.
    h.ekgider = m("3.456");
    calc.amountEdited(h, sums, HeaderCost::Ekgider);
    EXPECT_EQ(h.ekgider, m("3.46")) << "rounded to its edit's mask";
    EXPECT_EQ(h.ekgiderOran, m("10"));
    EXPECT_TRUE(calc.applyPercent(h, sums, HeaderCost::Ekgider, Money()));
    EXPECT_EQ(h.ekgider, Money());
    EXPECT_EQ(h.ekgiderOran, Money());

    // No percentage while TOPLAM is 0.
    HeaderTotals empty;
    EXPECT_FALSE(calc.applyPercent(empty, {}, HeaderCost::Nakliye, m("5")));
    EXPECT_EQ(empty.nakliyeOran, Money());
}

TEST(HeaderTotals, CashPartFollowsTheClosedSwitch)
{
    const HeaderCalculator calc;
    HeaderTotals h;
    // A closed invoice counts as paid in full: the typed 3 is replaced by the grand total of 50,
    // leaving nothing open.
    h.closed = true;
    h.pesinOdenen = m("3");
    calc.recalcTotals(h, noLineVat("50"));
    EXPECT_EQ(h.pesinOdenen, m("50"));
    EXPECT_EQ(h.kalan, Money());

    h.closed = false;
    h.pesinOdenen = m("20");
    calc.recalcTotals(h, noLineVat("50"));
    EXPECT_EQ(h.kalan, m("30"));

    // cashPartEdited compares with the grand total left by the last recalcTotals. One kuruş above
    // 50 empties both the cash part and the remainder; exactly 50 is within the limit.
    h.pesinOdenen = m("50.01");
    calc.cashPartEdited(h);
    EXPECT_EQ(h.pesinOdenen, Money());
    EXPECT_EQ(h.kalan, Money());
    h.pesinOdenen = m("50");
    calc.cashPartEdited(h);
    EXPECT_EQ(h.kalan, Money());
}

// Each total once wrapped past the 64 bits, then refused the whole header:
// now a figure past the range is no figure in its own box, the others
// exact, whether the lines, a cost or the VAT take it there.
TEST(HeaderTotals, AFigurePastTheRangeIsNoFigureTheOthersExact)
{
    const HeaderCalculator calc;
    const Money none = Money::outOfRange();
    const struct {
        const char *what;
        Money lines;
        const char *nakliye, *vatRate;
        // The raw value counts ten-thousandths, so 6e15 is 600000000000. The second case passes
        // the limit only at the last step: 450000000000 + 81000000000.
        Money toplam, araToplam, kdv, genelToplam;
    } cases[] = {
        {"costs beside the lines", m("300000000000"), "300000000000", "0", m("300000000000"), none, none, none},
        {"the VAT on top", m("450000000000"), "0", "18", m("450000000000"), m("450000000000"), m("81000000000"),
         none},
        {"lines summed past the range", Money::fromRaw(6'000'000'000'000'000), "0", "18", none, none, none, none},
        {"lines summed past 64 bits", none, "5", "18", none, none, none, none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LineSums sums;
        sums.priceTimesQuantity = sums.totals = c.lines;
        HeaderTotals h;
        h.nakliye = m(c.nakliye);
        h.kdvOrani = m(c.vatRate);
        calc.recalcTotals(h, sums);
        EXPECT_EQ(h.toplam, c.toplam);
        EXPECT_EQ(h.araToplam, c.araToplam);
        EXPECT_EQ(h.kdv, c.kdv);
        EXPECT_EQ(h.genelToplam, c.genelToplam);
        EXPECT_EQ(h.kalan, c.genelToplam);
        EXPECT_EQ(h.nakliye, m(c.nakliye)) << "a typed cost stays";
    }

    // A percentage whose amount leaves the range is refused, nothing changed.
    HeaderTotals h;
    // TOPLAM is set by hand because no recalculation has run yet. 200 % of it would be
    // 900000000000, past the range; 20 % is 90000000000 and fits, though the grand total it leads
    // to does not.
    h.toplam = m("450000000000");
    EXPECT_FALSE(calc.applyPercent(h, noLineVat("450000000000"), HeaderCost::Nakliye, m("200")));
    EXPECT_EQ(h.nakliye, Money());
    EXPECT_EQ(h.nakliyeOran, Money());
    // One inside it is taken; the totals it passes say so.
    EXPECT_TRUE(calc.applyPercent(h, noLineVat("450000000000"), HeaderCost::Nakliye, m("20")));
    EXPECT_EQ(h.nakliye, m("90000000000"));
    EXPECT_EQ(h.genelToplam, none);
    // Its amount typed 0 brings them back.
    h.nakliye = Money();
    calc.amountEdited(h, noLineVat("450000000000"), HeaderCost::Nakliye);
    EXPECT_EQ(h.nakliyeOran, Money());
    EXPECT_EQ(h.genelToplam, m("450000000000"));
}

TEST(HeaderTotals, CardPriceByKindAndCurrency)
{
    TStokValue card;
    card.AFIY1 = m("1");
    card.AFIY2 = m("2");
    card.AFIY3 = m("3");
    card.SFIY1 = m("11");
    card.SFIY2 = m("12");
    card.SFIY3 = m("13");
    card.SF_KDV_DAHIL = true;
    struct Case {
        int kind, currency;
        const char *expected;
        bool includesVat;
    };
    // The sign of the kind is ignored: 1 and -1 read the AFIY prices, 2 and -2 the SFIY prices,
    // and the currency picks the column. Currency 4 has no column and gives 0, while the VAT flag
    // still follows the kind alone.
    const Case cases[] = {{1, 1, "1", false},  {-1, 3, "3", false}, {2, 2, "12", true},
                          {-2, 1, "11", true}, {2, 4, "0", true}};
    for (const Case &c : cases) {
        EXPECT_EQ(cardPrice(card, c.kind, c.currency), m(c.expected)) << c.kind << "/" << c.currency;
        EXPECT_EQ(cardPriceIncludesVat(card, c.kind), c.includesVat) << c.kind;
    }
}

} // namespace
