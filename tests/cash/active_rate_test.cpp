// Which exchange-rate row the books use for a day, the pin, and conversions
// that refuse a rate of 0.
#include "cash/active_rate.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

namespace {

class ActiveRate : public CompanyTest {
protected:
    // Each test starts from an empty rate table, so the rows it adds itself are the sole
    // candidates for the lookup.
    void SetUp() override
    {
        CompanyTest::SetUp();
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Para_Kuru")));
    }
    // Rows in the order given; returns the SN of each.
    qint64 add(const QDate &day, double dm, double usd = 30)
    {
        // EXPECT, not ASSERT: a function that returns a value cannot use ASSERT, which returns
        // void.
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) VALUES (?, ?, ?)"),
                         {day, dm, usd}));
        return value(QStringLiteral("SELECT max(SN) FROM Para_Kuru")).toLongLong();
    }
    const QDate d{2024, 3, 10};
};

TEST_F(ActiveRate, NearestDayLaterFirstThenSnOrderElseLatest)
{
    struct Case {
        const char *what;
        std::vector<std::pair<int, double>> rows; // day offset, DM
        double expected;
    };
    // Offsets count from d. In the first case both rows lie exactly 15 days away, so they still
    // qualify and the later one wins with DM 2. In the last case -40, 16 and -16 all fall outside
    // the window, so distance no longer matters and the row added last, with DM 3, is taken.
    const Case cases[] = {
        {"only fifteen days away, both sides: the later", {{-15, 1}, {15, 2}}, 2},
        {"nearer earlier beats farther later", {{-3, 1}, {4, 2}}, 1},
        {"two rows on the day: first in SN order", {{0, 5}, {0, 6}, {1, 7}}, 5},
        {"none within fifteen days: highest SN", {{-40, 8}, {16, 9}, {-16, 3}}, 3},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Para_Kuru")));
        for (const auto &[offset, dm] : c.rows)
            add(d.addDays(offset), dm);
        const auto row = rates::rowForDay(d);
        ASSERT_TRUE(row) << c.what;
        EXPECT_EQ(row->DM, Money::fromDouble(c.expected)) << c.what;
    }
}

TEST_F(ActiveRate, EmptyTableHasNoRow)
{
    EXPECT_FALSE(rates::rowForDay(d));
    EXPECT_FALSE(rates::activateForDay(d));
    EXPECT_FALSE(rates::active());
}

TEST_F(ActiveRate, PinnedRowServesEveryDay)
{
    // A hundred days off, this row loses to the one on d unless the pin holds it.
    const qint64 early = add(d.addDays(-100), 20);
    add(d, 35.5);
    EXPECT_EQ(rates::activateForDay(d)->DM, Money::fromDouble(35.5));
    // The pin keeps the row that is active, so early has to be made active before pinning; the
    // lookup above was for d's own row.
    rates::setActive(early);
    rates::setPinned(true);
    EXPECT_EQ(rates::activateForDay(d)->sn, early);
    EXPECT_EQ(rates::activateForDay(d.addDays(5))->sn, early);
    rates::setPinned(false);
    EXPECT_EQ(rates::activateForDay(d)->DM, Money::fromDouble(35.5));
}

TEST_F(ActiveRate, DeletedActiveRowFallsBackToLatest)
{
    const qint64 first = add(d, 10);
    add(d.addDays(1), 11);
    rates::setActive(first);
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Para_Kuru WHERE SN = ?"), {first}));
    EXPECT_EQ(rates::active()->DM, Money::fromWhole(11));
}

TEST(RateConversion, ConvertsThroughTlAndRefusesRatesNotAboveZero)
{
    const rates::RateRow row{1, {}, Money::fromDouble(35.5), Money::fromDouble(32.25)};
    EXPECT_EQ(rates::convert(Money::fromWhole(10), 2, 1, row), Money::fromWhole(355));
    EXPECT_EQ(rates::convert(Money::fromWhole(355), 1, 2, row), Money::fromWhole(10));
    // Goes through TL: 10 x 35.5 = 355, then 355 / 32.25 = 11.00775, kept to four decimals as
    // 11.0078.
    EXPECT_EQ(rates::convert(Money::fromWhole(10), 2, 3, row), Money::fromDouble(11.0078));
    EXPECT_EQ(rates::convert(Money::fromWhole(7), 1, 1, row), Money::fromWhole(7));

    // A zero EUR rate stops TL into EUR, while TL into USD uses 32.25 and still converts.
    const rates::RateRow zero{1, {}, Money(), Money::fromDouble(32.25)};
    EXPECT_FALSE(rates::convert(Money::fromWhole(10), 1, 2, zero));
    EXPECT_TRUE(rates::convert(Money::fromWhole(10), 1, 3, zero));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(rates::usable(zero));
    EXPECT_EQ(prompts.asked().size(), 1u);
}

} // namespace
