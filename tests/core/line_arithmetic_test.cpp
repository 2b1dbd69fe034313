// The one line arithmetic of every document, to the kuruş, and its refusal
// of a figure beyond Money's range: the exact helpers against 128-bit
// arithmetic done here, every document's rounding in one table, and the
// edges where a product or sum would once have wrapped.
#include "core/line_arithmetic.h"
#include "core/money.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using lines::Rounding;
using Wide = __int128;

Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

std::string text(std::optional<Money> v) { return v ? v->toPlainString().toStdString() : "refused"; }

// num / den (den > 0) to the nearest integer, a tie to the even one, by long
// division: the expectation the helpers are held to.
Wide nearestEven(Wide num, Wide den)
{
    const bool negative = num < 0;
    const Wide n = negative ? -num : num;
    Wide q = n / den;
    const Wide twice = (n % den) * 2;
    if (twice > den || (twice == den && q % 2 != 0))
        ++q;
    return negative ? -q : q;
}

// nullopt outside the range, as the helpers say it.
std::optional<Money> expected(Wide raw)
{
    if (raw > Money::MaxRaw || raw < -Money::MaxRaw)
        return std::nullopt;
    return Money::fromRaw(qint64(raw));
}

constexpr Wide S = Money::Scale;
const Money Max = Money::fromRaw(Money::MaxRaw);

TEST(ExactArithmetic, ProductsQuotientsAndSumsAreExactOrRefused)
{
    const struct {
        const char *a, *b;
    } pairs[] = {
        {"1000", "400000000000"},          // a line far past the range
        {"1000000", "400000000000"},
        {"499999999999.9999", "1"},        // the largest amount times one
        {"499999999999.9999", "1.0001"},
        {"-499999999999.9999", "-1"},
        {"0.0001", "0.5"},                 // a tie below the last decimal: to the even 0
        {"0.0003", "0.5"},                 // 0.00015: to the even 0.0002
        {"-0.0003", "0.5"},
        {"1000000", "500000"},             // 5e11: one past the range
        {"999999.9999", "500000"},
        {"2.5", "0"},
        {"12.25", "3"},
    };
    for (const auto &p : pairs) {
        SCOPED_TRACE(std::string(p.a) + " and " + p.b);
        const Money a = m(p.a), b = m(p.b);
        const Wide ab = Wide(a.raw()) * b.raw();
        EXPECT_EQ(text(exact::multiply(a, b)), text(expected(nearestEven(ab, S))));
        EXPECT_EQ(text(exact::percentOf(a, b)), text(expected(nearestEven(ab, S * 100))));
        const std::optional<Money> quotient =
            b.isZero() ? Money()
                       : expected(b.raw() < 0 ? nearestEven(-Wide(a.raw()) * S, -Wide(b.raw()))
                                              : nearestEven(Wide(a.raw()) * S, b.raw()));
        EXPECT_EQ(text(exact::divide(a, b)), text(quotient));
        EXPECT_EQ(text(exact::sum({a, b})), text(expected(Wide(a.raw()) + b.raw())));
        EXPECT_EQ(text(exact::sum({a, -b})), text(expected(Wide(a.raw()) - b.raw())));
    }
    EXPECT_EQ(text(exact::sum({Max, Max, -Max})), text(Max)) << "only the result keeps the range";
    EXPECT_FALSE(exact::product(Wide(1) << 100, Wide(1) << 30)) << "a product past 128 bits";
}

TEST(ExactArithmetic, TheRangeIsWhatAnAmountCanBeTyped)
{
    EXPECT_EQ(Money::parse("499999999999.9999"), Max);
    EXPECT_FALSE(Money::parse("499999999999.99995")) << "rounds up out of the range";
    EXPECT_FALSE(Money::parse("500000000000"));
    EXPECT_FALSE(Money::parse("99999999999999.99"));
    EXPECT_EQ(Money::fromDoubleInRange(499999999999.9999), Max);
    for (double outside : {5e11, -5e11, 99999999999999.99, 1e20, std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(Money::fromDoubleInRange(outside)) << outside;
}

// Every case the invoices, dispatch notes, offers, orders and stock
// movements compute, each under its document's options.
TEST(LineArithmetic, EveryDocumentsLinesToTheKurus)
{
    struct Case {
        const char *what;
        lines::LineOptions options;
        const char *quantity, *price, *discountRate, *vatRate;
        const char *discount, *net, *vat, *total;
        const char *netPrice;  // KDVSIZ_FIYAT; nullptr where the document has none
    };
    const lines::LineOptions invoice{}, vatIncluded{.vatIncluded = true};
    const lines::LineOptions movement{.rounding = Rounding::Final}, quickOut{.rounding = Rounding::EachStep};
    const lines::LineOptions offer{.rounding = Rounding::FromRoundedGross, .documentVat = true};
    const Case cases[] = {
        // Invoices and dispatch notes: the discount and VAT as shown.
        {"VAT excluded with discount", invoice, "3", "10", "10", "18", "3", "27", "4.86", "31.86", "10"},
        {"a VAT half rounds away from zero", invoice, "1", "2.25", "0", "10", "0", "2.25", "0.23", "2.48", "2.25"},
        {"VAT included", vatIncluded, "2", "11.80", "0", "18", "0", "20", "3.6", "23.6", "10"},
        {"VAT included with discount", vatIncluded, "2", "11.80", "10", "18", "2", "18", "3.24", "21.24", "10"},
        // Once 1,24: the net price kept to four decimals, the VAT rounded,
        // then net and VAT rounded again.
        {"VAT included: the price is the total", vatIncluded, "1", "1.23", "0", "20", "0", "1.03", "0.2", "1.23",
         "1.025"},
        {"VAT included: a large price", vatIncluded, "1", "1234567.89", "0", "20", "0", "1028806.58", "205761.31",
         "1234567.89", "1028806.575"},
        {"no VAT, no discount", invoice, "4", "7.5", "0", "0", "0", "30", "0", "30", "7.5"},
        // Stock movements: four decimals from the unrounded steps.
        {"2,5 at 10, 10 %, 18 %", movement, "2.5", "10", "10", "18", "2.5", "22.5", "4.05", "26.55", nullptr},
        {"net rounded half to even", movement, "1.5", "10.0003", "0", "18", "0", "15.0004", "2.7001", "17.7005",
         nullptr},
        {"the same line with the VAT kept whole", movement, "3", "12.25", "5", "18", "1.8375", "34.9125", "6.2842",
         "41.1968", nullptr},
        {"price 0 computes zeros", movement, "4", "0", "10", "18", "0", "0", "0", "0", nullptr},
        {"a negative quantity", movement, "-2", "5", "0", "10", "0", "-10", "-1", "-11", nullptr},
        {"a large line stays exact", movement, "1000000", "99999.9999", "33.3333", "18", "33333299966.6667",
         "66666699933.3333", "12000005988", "78666705921.3333", nullptr},
        // The quick stock-out: each step rounded before the next.
        {"quick stock-out: each step rounded", quickOut, "3", "12.25", "5", "18", "1.8375", "34.9125", "6.2842",
         "41.1967", nullptr},
        // Offers and orders: quantity × price rounded first, no line VAT.
        {"offer line", offer, "3", "10", "15", "0", "4.5", "25.5", "0", "25.5", nullptr},
        {"offer: 0.03125 a tie, to the even neighbour", offer, "1", "0.25", "12.5", "0", "0.0312", "0.2188", "0",
         "0.2188", nullptr},
        {"offer: quantity 0", offer, "0", "10", "15", "0", "0", "0", "0", "0", nullptr},
        {"offer without discount", offer, "3", "1", "0", "0", "0", "3", "0", "3", nullptr},
        {"offer: 2 / 3 rounded, not truncated", offer, "3", "0.6667", "0", "0", "0", "2.0001", "0", "2.0001", nullptr},
        {"offer: all discounted", offer, "3", "1", "100", "0", "3", "0", "0", "0", nullptr},
        {"offer: the gross rounded first", offer, "2.5", "3.3333", "10", "0", "0.8333", "7.4999", "0", "7.4999",
         nullptr},
        {"offer: a VAT rate on the line is the document's", offer, "2", "10", "0", "18", "0", "20", "0", "20",
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto a = lines::lineFigures(m(c.quantity), m(c.price), m(c.discountRate), m(c.vatRate), c.options);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->discount, m(c.discount)) << a->discount.toPlainString().toStdString();
        EXPECT_EQ(a->net, m(c.net)) << a->net.toPlainString().toStdString();
        EXPECT_EQ(a->vat, m(c.vat)) << a->vat.toPlainString().toStdString();
        EXPECT_EQ(a->total, m(c.total)) << a->total.toPlainString().toStdString();
        if (c.netPrice)
            EXPECT_EQ(a->netPrice, m(c.netPrice)) << a->netPrice.toPlainString().toStdString();
    }
}

// A price with VAT is what the line costs: its total is price × quantity
// less the discount, rounded once, whatever the rate; the net and the VAT
// split it, each the nearest kuruş, and the discount is the one without VAT.
TEST(LineArithmetic, APriceWithVatIsThePriceCharged)
{
    const char *const prices[] = {"0.05", "1.23", "10.01", "1234567.89"};
    const char *const quantities[] = {"1", "3", "0.5"};
    struct Total {
        const char *discountRate;
        const char *totals[4][3];  // by price, then quantity
    };
    const Total byDiscount[] = {
        {"0", {{"0.05", "0.15", "0.03"}, {"1.23", "3.69", "0.62"}, {"10.01", "30.03", "5.01"},
               {"1234567.89", "3703703.67", "617283.95"}}},
        {"10", {{"0.05", "0.14", "0.02"}, {"1.11", "3.32", "0.55"}, {"9.01", "27.03", "4.5"},
                {"1111111.1", "3333333.3", "555555.55"}}},
    };
    // |exact − shown| at most half a kuruş (50 ten-thousandths) of an amount
    // of num / den ten-thousandths.
    const auto nearestKurus = [](Money shown, Wide num, Wide den) {
        const Wide gap = Wide(shown.raw()) * den - num;
        return (gap < 0 ? -gap : gap) <= 50 * den;
    };
    for (const Total &t : byDiscount) {
        for (int p = 0; p < 4; ++p) {
            for (int q = 0; q < 3; ++q) {
                for (const char *rate : {"1", "8", "10", "18", "20"}) {
                    SCOPED_TRACE(std::string(quantities[q]) + " × " + prices[p] + ", " + t.discountRate + " %, VAT "
                                 + rate + " %");
                    const Money price = m(prices[p]), quantity = m(quantities[q]), discountRate = m(t.discountRate),
                                vatRate = m(rate);
                    const auto a = lines::lineFigures(quantity, price, discountRate, vatRate, {.vatIncluded = true});
                    ASSERT_TRUE(a);
                    EXPECT_EQ(a->total, m(t.totals[p][q])) << a->total.toPlainString().toStdString();
                    EXPECT_EQ(a->net + a->vat, a->total);
                    const Wide withVat = 100 * S + vatRate.raw();
                    EXPECT_TRUE(nearestKurus(a->net, Wide(a->total.raw()) * 100 * S, withVat))
                        << a->net.toPlainString().toStdString();
                    const Wide discount = Wide(price.raw()) * quantity.raw() * discountRate.raw();  // S³ × 100
                    EXPECT_TRUE(nearestKurus(a->discount, discount * 100 * S, S * S * 100 * withVat))
                        << a->discount.toPlainString().toStdString();
                }
            }
        }
    }
    // A gross past the range is refused however much of it the VAT is.
    EXPECT_FALSE(lines::lineFigures(m("2"), m("300000000000"), m("60"), m("20"), {.vatIncluded = true}));
}

// A line whose figure would leave the range is refused in every document
// and leaves the line as it was; one just inside is exact.
TEST(LineArithmetic, FiguresBeyondTheRangeRefuseTheLine)
{
    struct Case {
        const char *what;
        const char *quantity, *price, *discountRate, *vatRate;
        const char *total;  // nullptr: refused
    };
    const Case cases[] = {
        {"1.000 × 400.000.000.000", "1000", "400000000000", "0", "0", nullptr},
        {"1.000.000 × 400.000.000.000", "1000000", "400000000000", "0", "0", nullptr},
        {"a negative quantity past the range", "-1000", "400000000000", "0", "0", nullptr},
        {"the largest amount once", "1", "499999999999.9999", "0", "0", "499999999999.9999"},
        {"the largest amount a ten-thousandth at a time", "0.0001", "499999999999.9999", "0", "0",
         "50000000"},
        {"a gross past the range however discounted", "2", "300000000000", "60", "0", nullptr},
        {"a discount rate that takes the discount past it", "1", "1000000000", "1000000", "0", nullptr},
        {"VAT that takes the total past it", "1", "450000000000", "0", "18", nullptr},
        {"VAT that takes the total to the range's end", "1", "400000000000", "0", "25", nullptr},
        {"VAT just inside", "1", "400000000000", "0", "24.9999", "499999600000"},
    };
    const lines::LineOptions every[] = {{}, {.rounding = Rounding::Final}, {.rounding = Rounding::EachStep},
                                        {.rounding = Rounding::FromRoundedGross}};
    for (const Case &c : cases) {
        for (const lines::LineOptions &o : every) {
            SCOPED_TRACE(std::string(c.what) + ", rounding " + std::to_string(int(o.rounding)));
            lines::LineAmounts line;
            line.quantity = m(c.quantity);
            line.price = m(c.price);
            line.discountRate = m(c.discountRate);
            line.vatRate = m(c.vatRate);
            line.total = m("7");
            const bool taken = lines::recalcLine(line, o);
            if (!c.total) {
                EXPECT_FALSE(taken);
                EXPECT_EQ(line.total, m("7")) << "the line keeps its figures";
            } else {
                ASSERT_TRUE(taken);
                EXPECT_EQ(line.total, m(c.total)) << line.total.toPlainString().toStdString();
                // Without discount and VAT every document agrees with the exact product.
                if (QByteArray(c.discountRate) == "0" && QByteArray(c.vatRate) == "0")
                    EXPECT_EQ(line.total.raw(), qint64(nearestEven(Wide(line.price.raw()) * line.quantity.raw(), S)));
            }
        }
    }
}

TEST(LineArithmetic, QuantitiesAndPricesDerivedFromEachOtherStayInTheRange)
{
    lines::LineAmounts line;
    line.quantity = m("100000000000");
    line.unitFactor = m("0.0001");
    EXPECT_FALSE(lines::secondQuantityFromQuantity(line, {})) << "divided by a ten-thousandth";
    EXPECT_TRUE(line.quantity2.isZero());
    line.quantity2 = m("100000000000");
    line.unitDivisor = m("10");
    EXPECT_FALSE(lines::quantityFromSecondQuantity(line, {}));
    EXPECT_EQ(line.quantity, m("100000000000"));

    lines::LineAmounts typed;
    typed.quantity = m("0.0001");
    typed.total = m("400000000000");
    EXPECT_FALSE(lines::priceFromTypedTotal(typed, {}, QStringLiteral("###0.00")));
    EXPECT_TRUE(typed.price.isZero());
}

// A figure outside the range, or made of a sum past 64 bits, is no figure
// (nullptr below) and the totals do not fit; the others stay exact.
TEST(DocumentVatTotals, TheDocumentsOwnVat)
{
    struct Case {
        Money amounts;
        const char *discounts;
        int vat;
        const char *received;
        const char *gross, *net, *vatAmount, *grand, *balance;
    };
    const char *none = nullptr;
    const Case cases[] = {
        {m("25.5"), "4.5", 18, "0", "30", "25.5", "4.59", "30.09", "30.09"},
        {m("25.5"), "4.5", 18, "10", "30", "25.5", "4.59", "30.09", "20.09"},
        // 0.335 + 0.005: the unrounded VAT counts in the grand total.
        {m("1.675"), "0", 20, "0", "1.675", "1.675", "0.34", "2.01", "2.01"},
        {m("0"), "0", 18, "5", "0", "0", "0", "0", "-5"},
        {m("450000000000"), "0", 18, "0", "450000000000", "450000000000", "81000000000", none, none},
        {m("400000000000"), "200000000000", 0, "0", none, "400000000000", "0", "400000000000", "400000000000"},
        // Lines summed past the range, then past 64 bits.
        {Money::fromRaw(6'000'000'000'000'000), "0", 18, "0", none, none, "108000000000", none, none},
        {Money::outOfRange(), "0", 18, "0", none, none, none, none, none},
    };
    const auto expected = [](const char *figure) { return figure ? m(figure) : Money::outOfRange(); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amounts.raw());
        const lines::DocumentVatTotals t = lines::documentVatTotals(c.amounts, m(c.discounts), c.vat, m(c.received));
        EXPECT_EQ(t.gross, expected(c.gross));
        EXPECT_EQ(t.net, expected(c.net));
        EXPECT_EQ(t.discount, m(c.discounts));
        EXPECT_EQ(t.vat, expected(c.vatAmount));
        EXPECT_EQ(t.grand, expected(c.grand));
        EXPECT_EQ(t.balance, expected(c.balance));
        EXPECT_EQ(t.fits(), c.gross && c.net && c.vatAmount && c.grand && c.balance);
    }
}

} // namespace
