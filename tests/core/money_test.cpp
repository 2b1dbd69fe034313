// The money type: rounding on the way in, exactness afterwards, and the
// plain decimal text the SQL formatter writes.
#include "core/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Money, FromDoubleRoundsHalfToEven)
{
    struct Case { double in; qint64 raw; };
    const Case cases[] = {
        {0.0, 0},
        {1.0, 10000},
        {0.0001, 1},
        {0.00005, 0},       // tie to the even 0
        {0.00015, 2},       // tie to the even 2, though stored just below the tie
        {0.00025, 2},       // tie to the even 2, though stored just above it
        {2.00005, 20000},
        {2.00015, 20002},
        {-0.00015, -2},
        {1234.56789, 12345679},
        {0.1 + 0.2, 3000},  // the sum's binary noise does not leak in
        {-1234.5, -12345000},
        {123456789.1234, 1234567891234},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Money::fromDouble(c.in).raw(), c.raw) << c.in;
}

TEST(Money, SumsStayExact)
{
    Money total;
    for (int i = 0; i < 1000; ++i)
        total += Money::fromDouble(0.1);
    EXPECT_EQ(total, Money::fromWhole(100));
    EXPECT_EQ((Money::fromDouble(100) + Money::fromDouble(30.5) - Money::fromDouble(20)).toPlainString(),
              QStringLiteral("110.5"));
}

TEST(Money, ParseAndPlainText)
{
    struct Case { const char *text; bool ok; qint64 raw; const char *plain; };
    const Case cases[] = {
        {"1234.5", true, 12345000, "1234.5"},
        {"10", true, 100000, "10"},
        {"-0.25", true, -2500, "-0.25"},
        {"0.0001", true, 1, "0.0001"},
        {"0", true, 0, "0"},
        {"0.00005", true, 0, "0"},
        {"0.00015", true, 2, "0.0002"},
        {"0.000151", true, 2, "0.0002"},
        {"2.000050001", true, 20001, "2.0001"},
        {".5", true, 5000, "0.5"},
        {"0.005", true, 50, "0.005"},
        {"-12.0500", true, -120500, "-12.05"},
        {"1,5", false, 0, ""},
        {"abc", false, 0, ""},
        {"", false, 0, ""},
        {"99999999999999999999", false, 0, ""},
    };
    for (const Case &c : cases) {
        const auto m = Money::parse(QString::fromLatin1(c.text));
        ASSERT_EQ(m.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(m->raw(), c.raw) << c.text;
            EXPECT_EQ(m->toPlainString(), QString::fromLatin1(c.plain)) << c.text;
        }
    }
    EXPECT_EQ(Money::fromRaw(-Money::MaxRaw).toPlainString(), QStringLiteral("-499999999999.9999"));
    // Past the range no figure at all, not even the raw integer's.
    EXPECT_EQ(Money::fromRaw(std::numeric_limits<qint64>::min() + 1).toPlainString(), QStringLiteral("NaN"));
    EXPECT_EQ(Money::fromRaw(std::numeric_limits<qint64>::min() + 1).sumValue(),
              QVariant(QStringLiteral("-922337203685477.5807")));
}

TEST(Money, FromDatabaseValues)
{
    EXPECT_EQ(Money::fromVariant(QVariant()).raw(), 0);
    EXPECT_EQ(Money::fromVariant(QVariant(QMetaType(QMetaType::Double))).raw(), 0);
    EXPECT_EQ(Money::fromVariant(QVariant(qlonglong(7))).raw(), 70000);
    EXPECT_EQ(Money::fromVariant(QVariant(12.34567)).raw(), 123457);
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("12.5"))).raw(), 125000);
    EXPECT_EQ(Money::fromVariant(QVariant(QString())).raw(), 0);
}

TEST(Money, ProductsRoundHalfToEven)
{
    EXPECT_EQ(exact::multiply(Money::fromDouble(10.25), Money::fromWhole(3)), Money::fromDouble(30.75));
    EXPECT_EQ(exact::multiply(Money::fromRaw(3), Money::fromDouble(0.5)), Money::fromRaw(2));  // 1.5 to the even 2
    EXPECT_EQ(exact::multiply(Money::fromRaw(5), Money::fromDouble(0.5)), Money::fromRaw(2));  // 2.5 to the even 2
}

// No result is made of an operand that is no figure, however small the
// other operand would make it (0.01 % of it once gave a figure in range).
TEST(Money, NoProductQuotientOrSumOfNoFigure)
{
    const Money none = Money::outOfRange();
    const Money small = Money::fromRaw(100);
    const Money past = Money::fromRaw(std::numeric_limits<qint64>::max());
    EXPECT_FALSE(exact::percentOf(small, none));
    EXPECT_FALSE(exact::percentOf(none, small));
    EXPECT_FALSE(exact::multiply(none, Money()));
    EXPECT_FALSE(exact::divide(none, past));
    EXPECT_FALSE(exact::divide(small, none));
    EXPECT_FALSE(exact::sum({none, past}));
    EXPECT_EQ(exact::sum({past, -past, small}), small);
}

// Sums and differences against exact 128-bit arithmetic: equal while they
// fit 64 bits, past one amount's range too (a balance is no stored amount);
// no figure (never wrapped) past 64 bits, and for good once an operand is.
TEST(Money, SumsAndDifferencesAreExactOrNoFigure)
{
    using Wide = exact::Wide;
    constexpr qint64 max = Money::MaxRaw;
    constexpr qint64 out = Money::OutOfRangeRaw;
    constexpr qint64 big = std::numeric_limits<qint64>::max();
    struct Case { qint64 a, b; };
    const Case cases[] = {
        {0, 0},
        {1, -1},
        {max, 0},
        {max, 1},                                  // one past the range: a figure still
        {-max, -1},
        {max, -max},
        {max, max},
        {-max, -max},
        {2'500'000'000'000'000LL, 2'499'999'999'999'999LL},  // exactly the top
        {big, 1},                                  // wraps 64 bits
        {big, 0},
        {-big, -1},                                // the one value that is no figure
        {out, 0},                                  // an operand that already is none
        {out, out},
        {big, -big},
    };
    const auto fits64 = [](Wide raw) { return raw > out && raw <= big; };
    for (const Case &c : cases) {
        const Money a = Money::fromRaw(c.a), b = Money::fromRaw(c.b);
        for (const bool subtract : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.a << (subtract ? " - " : " + ") << c.b);
            const Wide expected = subtract ? Wide(c.a) - c.b : Wide(c.a) + c.b;
            const bool fits = c.a != out && c.b != out && fits64(expected);
            Money assigned = a;
            subtract ? assigned -= b : assigned += b;
            for (const Money result : {subtract ? a - b : a + b, assigned}) {
                EXPECT_EQ(result.isFigure(), fits);
                EXPECT_EQ(result.raw(), fits ? qint64(expected) : out);
                EXPECT_EQ(result.inRange(), fits && expected >= -max && expected <= max);
            }
        }
    }
    // Once no figure, nothing brings it back.
    const Money none = Money::fromRaw(big) + Money::fromRaw(1);
    EXPECT_FALSE((-none).isFigure());
    EXPECT_FALSE((none - none).isFigure());
    EXPECT_FALSE((none + Money::fromRaw(-max)).isFigure());
}

// A balance past the range is a figure, but never a stored amount: the
// forms that reach an amount column refuse it; a report's sum takes it.
TEST(Money, ABalancePastTheRangeIsAFigureButNoStoredAmount)
{
    const Money past = Money::fromRaw(Money::MaxRaw) + Money::fromRaw(1);
    EXPECT_DOUBLE_EQ(past.toDouble(), 500'000'000'000.0);
    EXPECT_EQ(past.toPlainString(), QStringLiteral("NaN"));
    EXPECT_EQ(past.sumValue(), QVariant(QStringLiteral("500000000000")));
    EXPECT_EQ((-past - Money::fromRaw(11'999'900)).sumValue(), QVariant(QStringLiteral("-500000001199.99")));
    EXPECT_TRUE(std::isnan(Money::outOfRange().toDouble()));
    EXPECT_TRUE(std::isnan(Money::outOfRange().sumValue().toDouble()));
}

TEST(Money, AnAmountOutOfRangeShowsNoFigure)
{
    const Money none = Money::outOfRange();
    EXPECT_TRUE(std::isnan(none.toDouble()));
    EXPECT_EQ(none.toPlainString(), QStringLiteral("NaN"));
    EXPECT_FALSE(Money::parse(none.toPlainString()));
    // A whole number past the range (a stored integer) is no figure.
    EXPECT_TRUE(Money::fromWhole(499'999'999'999LL).inRange());
    EXPECT_FALSE(Money::fromWhole(500'000'000'000LL).inRange());
    EXPECT_FALSE(Money::fromVariant(QVariant(qlonglong(-1'000'000'000'000'000LL))).inRange());
    // Nor an amount an older version stored past today's range: never read as 0.
    EXPECT_FALSE(Money::fromVariant(QVariant(800'000'000'000.0)).inRange());
    EXPECT_FALSE(Money::fromDouble(-std::numeric_limits<double>::infinity()).inRange());
    EXPECT_EQ(Money::fromDouble(std::numeric_limits<double>::quiet_NaN()), Money());
}

// The side of a sum is its sign; past 64 bits the side of the term past 64
// bits while the others together fit them, never the no-figure marker's
// sign; a sum converted or scaled stays a figure while it fits 64 bits.
TEST(Money, SidesAndScaledSumsPast64Bits)
{
    const auto m = [](double v) { return Money::fromDouble(v); };
    const Money none = Money::outOfRange();
    const Money big = Money::fromRaw(std::numeric_limits<qint64>::max());
    const struct {
        Money income, expense, carry;
        std::optional<int> side;
    } cases[] = {
        {m(5), m(2), m(-4), -1},
        {m(0.0001), m(0), m(0), 1},
        {m(2), m(2), m(0), 0},
        {big, m(0), big, 1},               // all figures, the sum past 64 bits
        {m(0), big, -big, -1},
        {none, m(10), m(-3), 1},           // all of it income
        {m(10), none, m(3), -1},
        {none, big, -big, std::nullopt},   // the rest past 64 bits too
        {none, none, m(0), std::nullopt},  // both sides
        {m(1), m(0), none, std::nullopt},  // a balance past 64 bits has no side of its own
    };
    for (const auto &c : cases)
        EXPECT_EQ(exact::sideOf({{c.income, 1}, {-c.expense, -1}, {c.carry, 0}}), c.side)
            << c.income.raw() << " " << c.expense.raw() << " " << c.carry.raw();

    // 600 billion EUR at 35.5 TL: past one amount's range, a figure still.
    EXPECT_EQ(exact::scaledSum(Money::fromRaw(6'000'000'000'000'000LL), 355'000, 10'000),
              Money::fromRaw(213'000'000'000'000'000LL));
    EXPECT_EQ(exact::scaledSum(m(10), 10'000, 30'000), m(3.3333));
    EXPECT_EQ(exact::scaledSum(m(-2.5), 1, 2), Money::fromRaw(-12'500));
    EXPECT_FALSE(exact::scaledSum(big, 2, 1).isFigure());
    EXPECT_FALSE(exact::scaledSum(none, 1, 1'000'000).isFigure());
}
