// Converting an amount typed in another currency into an amount column at
// the active rate, and the rounding it is stored with.
#include "cash/amount_conversion.h"
#include "cash/active_rate.h"
#include "core/utilities.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

namespace {

// The parse result is dereferenced unchecked, so pass only literals that parse.
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

TEST(AmountConversion, RoundsToCentsHalfUpTowardsPlusInfinity)
{
    struct Case { const char *value, *expected; };
    // An exact half moves up the number line, so -2.125 gives -2.12 and -0.005 gives 0. Note that
    // 1.2349 gives 1.24 although it lies below 1.235, while 1.2345 gives 1.23. Plain half-up on
    // the full value would fail here; going through thousandths first, 1.2349 becomes 1.235 and
    // then 1.24.
    const Case cases[] = {
        {"2.125", "2.13"}, {"2.124", "2.12"}, {"-2.125", "-2.12"}, {"-2.126", "-2.13"},
        {"-2.124", "-2.12"}, {"31.0078", "31.01"}, {"3.1008", "3.1"}, {"0.005", "0.01"},
        {"0.004", "0"},     {"1.2349", "1.24"},   {"1.2345", "1.23"}, {"10", "10"},
        {"-0.005", "0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(amount_conversion::roundToCents(m(c.value)), m(c.expected)) << c.value;
        // Agreement with RoundCurrencyHalfUp is required from 0 upwards only; negative values are
        // held to the table alone.
        if (m(c.value) >= Money())
            EXPECT_EQ(amount_conversion::roundToCents(m(c.value)), RoundCurrencyHalfUp(m(c.value))) << c.value;
    }
}

TEST(AmountConversion, ColumnsAndTheirCurrencies)
{
    // Indexed by column number: 1 is TL, 2 EUR, 3 USD, and the same order repeats for columns 4 to
    // 6. Columns 0 and 7 hold no amount, hence code 0.
    const int currencies[] = {0, 1, 2, 3, 1, 2, 3, 0};
    for (int column = 0; column <= 7; ++column)
        EXPECT_EQ(amount_conversion::currencyOfColumn(column), currencies[column]) << column;
    // The pair is the two currencies other than the column's own: column 4 is in TL, which leaves
    // 2 and 3.
    EXPECT_EQ(amount_conversion::typedCurrencies(4), std::make_pair(2, 3));
    EXPECT_EQ(amount_conversion::typedCurrencies(2), std::make_pair(1, 3));
    EXPECT_EQ(amount_conversion::typedCurrencies(6), std::make_pair(1, 2));
}

class AmountConversionAtRate : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Without this, a rate row left in the table could stand in for the missing rate one test
        // relies on.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Para_Kuru")));
    }
    void rate(double dm, double usd)
    {
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) VALUES ('2024-03-10', ?, ?)"),
                         {dm, usd}));
    }
};

TEST_F(AmountConversionAtRate, ConvertsAtTheActiveRate)
{
    rate(35.5, 32.25);
    struct Case { const char *typed; int from, column; const char *expected; };
    // The result is already rounded to cents: -100 / 32.25 = -3.1008 is expected as -3.1.
    const Case cases[] = {
        {"100", 2, 1, "3550"},    // GELIR_TL, typed in EUR
        {"1000", 1, 6, "31.01"},  // GIDER_USD, typed in TL: 31.0078
        {"100", 1, 6, "3.1"},     // 3.1008
        {"10", 3, 5, "9.08"},     // GIDER_DM, typed in USD: 10 x 32.25 / 35.5 = 9.0845
        {"-100", 1, 3, "-3.1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(amount_conversion::convertForColumn(m(c.typed), c.from, c.column), m(c.expected)) << c.typed;
}

TEST_F(AmountConversionAtRate, RefusesARateOfZeroAndAMissingRate)
{
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // No rate row exists yet, so the conversion is refused with a message, which uses up the first
    // answer.
    EXPECT_FALSE(amount_conversion::convertForColumn(m("100"), 1, 3));
    rate(0, 32.25);
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(amount_conversion::convertForColumn(m("100"), 1, 2));
    // One message for each refusal; the second has to name the zero rate.
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_TRUE(prompts.texts().at(1).contains(QStringLiteral("sıfır")));
    // The EUR rate plays no part in TL into USD.
    EXPECT_EQ(amount_conversion::convertForColumn(m("100"), 1, 3), m("3.1"));
}

} // namespace
