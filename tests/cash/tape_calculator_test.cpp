// The adding machine of the amount cells' tape calculator.
#include "cash/tape_calculator.h"

#include <gtest/gtest.h>

namespace {

// Runs keys separated by blanks: a number is typed into the entry, an
// operator or "=" is pressed with the entry's value (after a result the
// entry holds it, as the window shows it). Returns the value handed back,
// or nothing.
std::optional<Money> run(TapeCalculator &calc, const QString &keys)
{
    Money entry;
    for (const QString &k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (k == QLatin1String("=")) {
            switch (calc.equals(entry)) {
            case TapeCalculator::Equals::Shown: entry = calc.result(); break;
            case TapeCalculator::Equals::HandBack: return calc.rakam();
            case TapeCalculator::Equals::Ignored: break;
            }
        } else if (k.size() == 1 && QStringLiteral("+-*/").contains(k)) {
            if (calc.press(k.at(0), entry))
                entry = Money();
        } else {
            entry = *Money::parse(k);
        }
    }
    return std::nullopt;
}

TEST(TapeCalculator, AddingMachineSemantics)
{
    struct Case { const char *keys; const char *caption; };
    const Case cases[] = {
        {"5 + 3 =", "8,00"},
        {"5 * 3 + 2 =", "10,00"},   // 5 loaded, 3 added by "+", 2 by the pending "+"
        {"5 + 3 * 2 =", "30,00"},   // 3 multiplied in by "*", 2 by the pending "*"
        {"10 / 4 =", "2,50"},
        {"1 / 3 =", "0,33"},
        {"5 - 7.25 =", "-2,25"},
        {"5 + 0 + 3 =", "8,00"},     // a zero entry is ignored
        {"5 + 3 = * 2 =", "16,00"},  // the result starts the next tape
    };
    for (const Case &c : cases) {
        TapeCalculator calc;
        EXPECT_FALSE(run(calc, QString::fromUtf8(c.keys))) << c.keys;
        EXPECT_EQ(calc.caption(), QString::fromUtf8(c.caption)) << c.keys;
        EXPECT_TRUE(calc.showingResult()) << c.keys;
        EXPECT_TRUE(calc.rakam().isZero()) << c.keys;
    }
}

TEST(TapeCalculator, SecondEqualsHandsBackAndFourDecimalsAreKept)
{
    TapeCalculator calc;
    EXPECT_EQ(run(calc, QStringLiteral("1 / 3 = =")), Money::fromRaw(3333));
    calc.reset();
    EXPECT_EQ(run(calc, QStringLiteral("5 + 3 = =")), Money::fromWhole(8));
    // 2/3 is 0.66666…: half to even at the fourth decimal.
    calc.reset();
    EXPECT_EQ(run(calc, QStringLiteral("2 / 3 = =")), Money::fromRaw(6667));
}

TEST(TapeCalculator, TapeAndIgnoredKeys)
{
    TapeCalculator calc;
    // "=" with nothing pending, or with 0, does nothing.
    EXPECT_EQ(calc.equals(Money::fromWhole(5)), TapeCalculator::Equals::Ignored);
    EXPECT_FALSE(run(calc, QStringLiteral("5 + 3 =")));
    EXPECT_EQ(calc.tape(), QStringList({"5 +", "3 =", "8,00"}));
    EXPECT_EQ(calc.equals(Money()), TapeCalculator::Equals::Ignored);
    EXPECT_TRUE(calc.showingResult());
    // An operator after the result empties the tape first.
    EXPECT_TRUE(calc.press(QLatin1Char('-'), Money::fromWhole(8)));
    EXPECT_EQ(calc.tape(), QStringList({"8 -"}));
    calc.reset();
    EXPECT_TRUE(calc.tape().isEmpty());
    EXPECT_EQ(calc.caption(), "0");
}

// A key whose result would leave Money's range is ignored: the running
// total, the tape and the pending operator stay as they were.
TEST(TapeCalculator, AResultBeyondTheRangeIsRefused)
{
    const Money big = *Money::parse("400000000000");
    for (QChar op : {QLatin1Char('+'), QLatin1Char('*'), QLatin1Char('/')}) {
        SCOPED_TRACE(QString(op).toStdString());
        TapeCalculator calc;
        ASSERT_TRUE(calc.press(op, big));
        const Money second = op == QLatin1Char('/') ? *Money::parse("0.0001") : big;
        EXPECT_FALSE(calc.press(op, second));
        EXPECT_EQ(calc.rakam(), big);
        EXPECT_EQ(calc.tape().size(), 1);
        EXPECT_EQ(calc.equals(second), TapeCalculator::Equals::Ignored);
        EXPECT_EQ(calc.equals(Money::fromWhole(1)), TapeCalculator::Equals::Shown);
    }
    TapeCalculator calc;
    ASSERT_TRUE(calc.press(QLatin1Char('-'), -big));
    EXPECT_FALSE(calc.press(QLatin1Char('-'), big));
    EXPECT_EQ(calc.rakam(), -big);
}

} // namespace
