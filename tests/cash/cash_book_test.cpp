// The cash book's figures of a day, the keys of its amount cells, and its
// row moves and deletes, on a real company database.
#include "cash/cash_book.h"
#include "core/applog.h"
#include "core/rights.h"
#include "core/schema.h"
#include "platform/datetime.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

namespace {

// The reference day of the book. Rows are placed at offsets from it, and the one row of rates that
// SetUp inserts is dated on it.
const QDate kDay{2024, 5, 14};

Money m(double v) { return Money::fromDouble(v); }

// Logs in with full rights because moves and deletes check them; the refusal test switches single
// rights off again. The tests write rows straight into Kasam with row() and then ask cash_book for
// figures, so the per-day sums and the description list have to keep up with plain SQL writes, not
// just with calls into cash_book.
class CashBook : public CompanyTest {
protected:
    CashBook() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Leaves one row of rates, 35.5 TL for a EUR and 32.25 TL for a USD, so that each
        // conversion below can be worked out by hand.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Para_Kuru")));
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) VALUES (?, 35.5, 32.25)"),
                         {kDay}));
    }
    // A row: amounts income TL, EUR, USD, expense TL, EUR, USD.
    void row(qint64 sn, const QDate &day, std::array<double, 6> a, const QString &text = {}, qint64 crhid = 0)
    {
        // The EUR amounts a[1] and a[4] go into the DM columns, and the income one is spelled
        // GELUR_DM in the table. Type and document number are the same for each row. CRHID is the
        // number of a linked row in cari_hareketleri; the default 0 stands for no link.
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, "
                                        "GIDER_TL, GIDER_DM, GIDER_USD, ACIKLAMA, SIRA_NO, CRHID) "
                                        "VALUES (?, ?, 'KİRA', ?, ?, ?, ?, ?, ?, ?, 'E1', ?)"),
                         {sn, day, a[0], a[1], a[2], a[3], a[4], a[5], text, crhid}));
    }
    // The acceptance book: an earlier day 1000 in, 300 out; the day 500 TL
    // in, 200 TL out, 10 EUR in.
    void acceptanceBook()
    {
        // Before kDay this leaves 1000 - 300 = 700 TL to carry over, and nothing in EUR or USD.
        row(1, kDay.addDays(-3), {1000, 0, 0, 300, 0, 0});
        row(2, kDay, {500, 0, 0, 0, 0, 0});
        row(3, kDay, {0, 0, 0, 200, 0, 0});
        row(4, kDay, {0, 10, 0, 0, 0, 0});
    }
};

TEST_F(CashBook, DayFiguresOfTheAcceptanceBook)
{
    acceptanceBook();
    struct Case {
        bool withoutCarryOver;
        cash_book::Amounts result;
    };
    // TL with the carry-over is 700 + 500 - 200 = 1000, and without it 500 - 200 = 300. EUR is 10
    // in both cases because no EUR was carried over.
    const Case cases[] = {{false, {m(1000), m(10), m(0)}}, {true, {m(300), m(10), m(0)}}};
    for (const Case &c : cases) {
        const auto f = cash_book::dayFigures(kDay, c.withoutCarryOver);
        ASSERT_TRUE(f);
        // The flag changes the result alone: the carry-over is still reported as 700 when it is
        // left out of the sum.
        EXPECT_EQ(f->carryOver, (cash_book::Amounts{m(700), m(0), m(0)}));
        EXPECT_EQ(f->sums.rows, 3);
        EXPECT_EQ(f->sums.income, (cash_book::Amounts{m(500), m(10), m(0)}));
        EXPECT_EQ(f->sums.expense, (cash_book::Amounts{m(200), m(0), m(0)}));
        EXPECT_EQ(f->result, c.result) << c.withoutCarryOver;
        EXPECT_EQ(f->indicators[0], cash_book::Indicator::res1);
        // USD is zero while TL and EUR are positive, which gives the mixed zero res5 and not the
        // res4 of a day where all three are zero.
        EXPECT_EQ(f->indicators[2], cash_book::Indicator::res5);
        // 10 EUR at 35.5 TL, and on to USD at 32.25; 500 TL in EUR.
        EXPECT_EQ(f->incomeIn[1][0], m(355));
        // The first index is the currency the amount was booked in, the second the one it is shown
        // in. EUR reaches USD by way of TL: 10 x 35.5 / 32.25 = 11.00775..., rounded to four
        // decimals.
        EXPECT_EQ(f->incomeIn[1][2], m(11.0078));
        // 500 / 35.5 = 14.08450..., kept to four decimals.
        EXPECT_EQ(f->incomeIn[0][1], m(14.0845));
        // 200 / 32.25 = 6.20155..., which rounds up in the fourth decimal.
        EXPECT_EQ(f->expenseIn[0][2], m(6.2016));
    }
}

// Each day inside the range, the balance past it: the result, every later
// carry-over and a day's sum converted past the range (20.000.000.000 EUR at
// 35,5 TL) stay exact figures. A day sum past what 64 bits hold (rows
// an older version let in) or a carry-over past it (1,900 days near the top
// of the range) is no figure, and so is what is made of it, without a word:
// the other figures and the rate stay.
TEST_F(CashBook, BalancesPastOneAmountAndSumsPast64Bits)
{
    row(1, kDay.addDays(1), {0, 0, 150, 0, 0, 0});
    row(2, kDay.addDays(2), {0, 0, 499'999'999'999.99, 0, 0, 0});
    row(6, kDay.addDays(2), {0, 20'000'000'000.0, 0, 0, 0, 0});
    // A raw value counts ten-thousandths: 150 + 499,999,999,999.99 = 500,000,000,149.99, times
    // 10,000.
    const Money past = Money::fromRaw(5'000'000'001'499'900LL);
    // On the second day the large amount is still that day's income on top of a carry-over of 150.
    // A day later it has moved into the carry-over and the day has no rows, so the result must
    // stay the same figure.
    for (const auto &[day, carry] : {std::pair{kDay.addDays(2), m(150)}, std::pair{kDay.addDays(3), past}}) {
        const auto f = cash_book::dayFigures(day, false);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->carryOver[2], carry);
        EXPECT_EQ(f->result[2], past);
        EXPECT_EQ(f->indicators[2], cash_book::Indicator::res1);
    }
    const auto converted = cash_book::dayFigures(kDay.addDays(2), false);
    ASSERT_TRUE(converted);
    // 20,000,000,000 x 35.5 = 710,000,000,000 TL, in ten-thousandths. The rate dated kDay is used
    // here two days later, since no newer one exists.
    EXPECT_EQ(converted->incomeIn[1][0], Money::fromRaw(7'100'000'000'000'000LL));

    const QDate lastDay = kDay.addDays(2000);
    // Writes one row a day from kDay + 11 to kDay + 1910, all before lastDay, with numbers from 11
    // up so that they miss the other rows. In raw units the sum is about 1900 x 5.0e15 = 9.5e18,
    // above the signed 64-bit top of about 9.22e18. Fewer days, say 1800 with about 9.0e18, would
    // still fit and test nothing.
    ASSERT_TRUE(exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1900) "
                                    "INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, "
                                    "GIDER_DM, GIDER_USD, ACIKLAMA, SIRA_NO, CRHID) SELECT 10 + i, date(?, '+' || i || "
                                    "' days'), 'KİRA', 499999999999.99, 0, 0, 0, 0, 0, '', 'E1', 0 FROM n"),
                     {kDay.addDays(10)}));
    row(3, lastDay, {5, 10, 0, 0, 0, 0});
    // Must come before the two inserts below, which are meant to go in without the work of this
    // trigger. One amount of 900,000,000,000,000 is 9.0e18 raw and fits in 64 bits; the two
    // together, 1.8e19, do not.
    ASSERT_TRUE(exec(QStringLiteral("DROP TRIGGER cash_day_totals_insert")));
    for (int sn : {4, 5})
        row(sn, lastDay.addDays(1), {900'000'000'000'000.0, 10, 0, 0, 0, 0});
    ScriptedPrompts prompts;
    struct Case {
        QDate day;
        // On lastDay just the carry-over has overflowed and the day's own 5 TL is a normal figure.
        // On the day after, the day's own sum has overflowed as well.
        bool carryOver, income;  // figures or none
    } cases[] = {{lastDay, false, true}, {lastDay.addDays(1), false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        const auto f = cash_book::dayFigures(c.day, false);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->carryOver[0].isFigure(), c.carryOver);
        EXPECT_EQ(f->sums.income[0].isFigure(), c.income);
        // A conversion made from a sum that is no figure has to be no figure too, so TL shown in
        // EUR follows the TL income.
        EXPECT_EQ(f->incomeIn[0][1].isFigure(), c.income);
        // The TL result takes in the carry-over, so it is lost on both days, even where the day's
        // own income is known.
        EXPECT_FALSE(f->result[0].isFigure());
        // The overflow stays within its currency: later rows add no USD, so the USD balance is the
        // one reached on the third day.
        EXPECT_EQ(f->result[2], past);
        EXPECT_TRUE(f->sums.income[1].isFigure());
        EXPECT_TRUE(f->rate);
    }
    // Rules out a message for any of the missing figures, as the prompts were being recorded
    // before the first of these calls.
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(CashBook, EmptyDayAndNoEarlierDay)
{
    auto f = cash_book::dayFigures(kDay, false);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->sums.rows, 0);
    // A default Amounts is zero in all three currencies, so an empty book yields real zeros and
    // not a failure or a missing figure.
    EXPECT_EQ(f->result, cash_book::Amounts{});
    // res4 is the indicator of a day on which all three currencies are zero.
    EXPECT_EQ(f->indicators[0], cash_book::Indicator::res4);

    row(1, kDay, {0, 0, 0, 0, 0, 2.5});
    f = cash_book::dayFigures(kDay, false);
    // The expense is dated kDay itself, and a carry-over takes in earlier days alone.
    EXPECT_EQ(f->carryOver, cash_book::Amounts{});
    EXPECT_EQ(f->result[2], m(-2.5));

    // The day after: the result was carried over, nothing typed that day.
    f = cash_book::dayFigures(kDay.addDays(1), false);
    // The row count is what tells a day without entries from one with them; its result can still
    // differ from zero through the carry-over.
    EXPECT_EQ(f->sums.rows, 0);
    EXPECT_EQ(f->result, f->carryOver);
    EXPECT_EQ(f->carryOver[2], m(-2.5));
}

TEST_F(CashBook, RateOfZeroGivesNoConversionAndNoPrompt)
{
    // Sets the EUR rate to zero, the divisor when TL is shown in EUR.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE Para_Kuru SET DM = 0")));
    row(1, kDay, {100, 1, 0, 0, 0, 0});
    ScriptedPrompts prompts;
    const auto f = cash_book::dayFigures(kDay, false);
    ASSERT_TRUE(f);
    // The conversion comes back as a plain zero, while the same income in its own currency,
    // checked next, keeps its 100 TL.
    EXPECT_EQ(f->incomeIn[0][1], Money());
    EXPECT_EQ(f->incomeIn[0][0], m(100));
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(CashBook, Indicators)
{
    using I = cash_book::Indicator;
    using Side = std::optional<int>;
    struct Case {
        // The sign of each currency's result, in the order TL, EUR, USD. An empty optional stands
        // for a result that is no figure.
        std::array<Side, 3> sides;
        std::array<I, 3> shown;
    };
    // When all three signs agree, one common indicator is shown: res6 for positive, res3 for
    // negative, res4 for zero. Otherwise each currency has its own: res1 positive, res2 negative,
    // res5 zero. A missing side breaks the agreement, which is why two zeros beside it give res5
    // and not res4.
    const Case cases[] = {
        {{1, -1, 0}, {I::res1, I::res2, I::res5}},
        {{1, 1, 1}, {I::res6, I::res6, I::res6}},
        {{-1, -1, -1}, {I::res3, I::res3, I::res3}},
        {{0, 0, 0}, {I::res4, I::res4, I::res4}},
        {{std::nullopt, 1, 0}, {I::none, I::res1, I::res5}},
        {{std::nullopt, 0, 0}, {I::none, I::res5, I::res5}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cash_book::indicators(c.sides), c.shown);
}

// The carry-over and the description list follow every write of the book,
// whoever makes it.
TEST_F(CashBook, CarryOverAndDescriptionsFollowEveryWrite)
{
    // value() throws if the carry-over could not be read, so a failed read ends the test instead
    // of passing for zeros.
    const auto carry = [](const QDate &d) { return cash_book::carryOver(d).value(); };
    // Returns the variant unconverted, because a text without an entry gives an invalid one, and
    // toInt() would make that look like a count of 0.
    const auto uses = [this](const QString &text) {
        return value(QStringLiteral("SELECT ROW_COUNT FROM cash_descriptions WHERE ACIKLAMA = ?"), {text});
    };
    row(1, kDay.addDays(-2), {100.125, 0, 0, 0.0001, 0, 0}, QStringLiteral("kira"));
    row(2, kDay.addDays(-1), {0, 0, 7, 0, 0, 0}, QStringLiteral("kira"));
    row(3, kDay, {50, 0, 0, 0, 0, 0}, QStringLiteral("maaş"));
    // 100.125 - 0.0001 = 100.1249, exact to the fourth decimal. The 50 TL dated kDay is not part
    // of the carry-over into kDay.
    EXPECT_EQ(carry(kDay), (cash_book::Amounts{m(100.1249), m(0), m(7)}));
    EXPECT_EQ(uses(QStringLiteral("kira")).toInt(), 2);

    // One update changes day, amount and description together. The old values must be taken out of
    // the old day and the old text, and the new ones added to the new day and the new text.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE Kasam SET TARIH = ?, GELIR_USD = 9, ACIKLAMA = 'maaş' WHERE SN = 2"),
                     {kDay.addDays(5)}));
    // The 7 USD are gone from before kDay, since their row now lies five days after it.
    EXPECT_EQ(carry(kDay), (cash_book::Amounts{m(100.1249), m(0), m(0)}));
    // 100.1249 + 50 = 150.1249 TL, with the moved row counted at its new 9 USD and not at 7 or 16.
    EXPECT_EQ(carry(kDay.addDays(6)), (cash_book::Amounts{m(150.1249), m(0), m(9)}));
    EXPECT_EQ(uses(QStringLiteral("kira")).toInt(), 1);
    EXPECT_EQ(uses(QStringLiteral("maaş")).toInt(), 2);

    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Kasam WHERE SN = 1")));
    // What is left is dated kDay or later, so the carry-over into kDay falls back to zero.
    EXPECT_EQ(carry(kDay), cash_book::Amounts{});
    // With its last row deleted, the text loses its entry altogether; a leftover entry with a
    // count of 0 would still give a valid value.
    EXPECT_FALSE(uses(QStringLiteral("kira")).isValid());
}

// The book keeps a description to its width; rows whose texts differ only
// beyond it share one entry of the list, and none of them is refused.
TEST_F(CashBook, DescriptionsLongerThanTheColumnAreCutAndCounted)
{
    // One hundred characters, the width kept. The first two rows run past it with different
    // endings, the third fits exactly.
    const QString head(100, QLatin1Char('a'));
    row(1, kDay, {1, 0, 0, 0, 0, 0}, head + QStringLiteral("-bir"));
    row(2, kDay, {2, 0, 0, 0, 0, 0}, head + QStringLiteral("-iki"));
    row(3, kDay, {3, 0, 0, 0, 0, 0}, head);
    // Finding three rows by the bare head shows that the cut is made in the stored row, not just
    // in the list.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Kasam WHERE ACIKLAMA = ?"), {head}).toInt(), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT ROW_COUNT FROM cash_descriptions WHERE ACIKLAMA = ?"), {head}).toInt(), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM cash_descriptions")).toInt(), 1);

    // The new text is cut to the same head, so the update has to leave the count as it was. If the
    // uncut text were counted here, one entry would lose a row and a second one would appear. The
    // delete then takes the count from 3 to 2.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE Kasam SET ACIKLAMA = ? WHERE SN = 1"), {head + QStringLiteral("-üç")}));
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Kasam WHERE SN = 2")));
    EXPECT_EQ(value(QStringLiteral("SELECT ROW_COUNT FROM cash_descriptions WHERE ACIKLAMA = ?"), {head}).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM cash_descriptions")).toInt(), 1);
}

TEST_F(CashBook, AnOlderCompanysBookIsSummedWhenItIsUpgraded)
{
    row(1, kDay.addDays(-2), {10, 0, 0, 0, 0, 0}, QStringLiteral("kira"));
    row(2, kDay.addDays(-2), {0, 0, 0, 2.5, 0, 1}, QStringLiteral("kira"));
    // What a company from before the per-day sums holds.
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM cash_day_totals")));
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM cash_descriptions")));
    // The stored version number is what makes UpgradeCompany run its steps again; the tables were
    // emptied before, so the sums found afterwards can come from nothing but the rows of Kasam.
    ASSERT_TRUE(exec(QStringLiteral("PRAGMA user_version = 1")));
    ASSERT_TRUE(schema::UpgradeCompany(db::connection()));
    // 10 - 2.5 = 7.5 TL and 0 - 1 = -1 USD, built from two rows of one day.
    EXPECT_EQ(cash_book::carryOver(kDay), (cash_book::Amounts{m(7.5), m(0), m(-1)}));
    EXPECT_EQ(value(QStringLiteral("SELECT ROW_COUNT FROM cash_descriptions WHERE ACIKLAMA = 'kira'")).toInt(), 2);
    // The triggers are there again.
    row(3, kDay.addDays(-1), {1, 0, 0, 0, 0, 0}, QStringLiteral("kira"));
    // 7.5 plus the 1 TL written after the upgrade. A missing trigger would leave 7.5, a doubled
    // one would give 9.5.
    EXPECT_EQ(cash_book::carryOver(kDay)->at(0), m(8.5));
}

TEST_F(CashBook, AmountKeys)
{
    using K = cash_book::AmountKey;
    // The third string is left empty on purpose: a type with an empty kind may be used on the
    // income and the expense side.
    const QString gelir = QStringLiteral("GELİR"), gider = QStringLiteral("GİDER"), both;
    struct Case {
        const char *what;
        QString type;
        // No value means that the type is not known at all, which differs from a known type whose
        // kind is empty.
        std::optional<QString> kind;
        bool income;
        QChar key;
        K expected;
    };
    // The side is judged before the key, so a star on the wrong side gives WrongSide and not
    // Convert. The calculator key works in lower case too. For an unknown type even 'H' is treated
    // as ordinary typing. Without a type the star gives NoType, yet a digit may still be typed,
    // also when the type is a single blank.
    const Case cases[] = {
        {"digit in the income cell of an expense type", "KİRA", gider, true, '5', K::WrongSide},
        {"digit in the expense cell of an income type", "SATIŞ", gelir, false, '1', K::WrongSide},
        {"star on the wrong side", "KİRA", gider, true, '*', K::WrongSide},
        {"digit on its side", "KİRA", gider, false, '5', K::Type},
        {"H opens the calculator", "KİRA", gider, false, 'h', K::Calculator},
        {"star converts on its side", "SATIŞ", gelir, true, '*', K::Convert},
        {"star converts for a type of both sides", "VİRMAN", both, false, '*', K::Convert},
        {"an unknown type has no keys", "YOK", std::nullopt, true, 'H', K::Type},
        {"star without a type", "", std::nullopt, true, '*', K::NoType},
        {"digit without a type", " ", std::nullopt, true, '5', K::Type},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cash_book::amountKey(c.type, c.kind, c.income, c.key), c.expected) << c.what;
}

TEST_F(CashBook, MovingAllRowsOfADayKeepsTheirNumbersAndOrder)
{
    // The rows go in out of numerical order, and number 5 already waits on the target day, so
    // renumbering or appending the moved rows would show in the list read back.
    row(7, kDay, {1, 0, 0, 0, 0, 0});
    row(3, kDay, {2, 0, 0, 0, 0, 0});
    row(9, kDay, {3, 0, 0, 0, 0, 0});
    row(5, kDay.addDays(1), {4, 0, 0, 0, 0, 0});
    ASSERT_TRUE(cash_book::moveDay(kDay, kDay.addDays(1)));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Kasam WHERE TARIH = ?"), {kDay}).toInt(), 0);
    // The moved rows fall in around number 5, which shows that they kept their own numbers.
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(SN) FROM (SELECT SN FROM Kasam WHERE TARIH = ? "
                                   "ORDER BY SN)"),
                    {kDay.addDays(1)})
                  .toString(),
              QStringLiteral("3,5,7,9"));

    // Moves a single row by its number, back to the day that was just emptied, while the others
    // stay.
    ASSERT_TRUE(cash_book::moveRow(5, kDay));
    EXPECT_EQ(value(QStringLiteral("SELECT TARIH FROM Kasam WHERE SN = 5")).toDate(), kDay);
}

TEST_F(CashBook, MovesAndDeletesNeedTheirRightsBeforeAnyWrite)
{
    row(1, kDay, {1, 0, 0, 0, 0, 0});
    // The right to change and the right to delete are separate flags; the two moves depend on the
    // first, the delete on the second.
    Rights_kasa.Updx = false;
    Rights_kasa.Delx = false;
    ScriptedPrompts prompts;
    // One answer for each of the three refused calls below, as each shows its own message.
    prompts.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(cash_book::moveDay(kDay, kDay.addDays(1)));
    EXPECT_FALSE(cash_book::moveRow(1, kDay.addDays(1)));
    EXPECT_FALSE(cash_book::deleteRow(1, cash_book::LinkedMovement::None));
    EXPECT_EQ(prompts.texts(), QStringList(3, QStringLiteral("\r\nYetkiniz yetersiz !")));
    EXPECT_EQ(value(QStringLiteral("SELECT TARIH FROM Kasam WHERE SN = 1")).toDate(), kDay);
    // An empty archive shows that the delete was turned down before its first step, not undone
    // after it.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM kasa_silinen")).toInt(), 0);
}

// Row 8 and movement 40 point at each other, through CRHID in Kasam and KASA_ID in
// cari_hareketleri; row 9 has no link. The clock is fixed because the archive stamps each deleted
// row with the time and log() finds its file by the date, so both would otherwise change from run
// to run.
class CashBookDelete : public CashBook {
protected:
    void SetUp() override
    {
        CashBook::SetUp();
        Clock::set(QDateTime(QDate(2024, 6, 2), QTime(9, 5, 30)));
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO cari_hareketleri (ID, MRID, TUTAR, KASA_ID) VALUES (40, 1, 12, 8)")));
        // Five decimals, one more than the book keeps, so that the rounding can be seen in the
        // archive.
        row(8, kDay, {12.34567, 0, 0, 0, 0, 0}, QStringLiteral("tahsilat"), 40);
        row(9, kDay, {1, 0, 0, 0, 0, 0}, QStringLiteral("tahsilat"));
    }
    QStringList log() const
    {
        QStringList lines;
        // Builds the file name from the same clock as the code under test, so SetUp must have set
        // it before this is called.
        ReadAppLog(lines, applog::fileNameFor(Clock::now()));
        return lines;
    }
};

TEST_F(CashBookDelete, ArchivesTheRowAndTreatsItsMovementAsAnswered)
{
    struct Case {
        cash_book::LinkedMovement linked;
        qint64 sn;
        const char *line;
        int movements;  // rows of cari_hareketleri left
        int kasaId;     // its KASA_ID then
    };
    // The order matters: the first case sets the movement's KASA_ID to 0, and the second expects
    // to find it still there and still 0. The number ahead of the logged statement depends on the
    // choice made for the movement: 11 for Unlink, 12 for None, and 10 for Delete in the test
    // below.
    const Case cases[] = {
        {cash_book::LinkedMovement::Unlink, 8, "11:Delete from Kasam where SN = 8", 1, 0},
        {cash_book::LinkedMovement::None, 9, "12:Delete from Kasam where SN = 9", 1, 0},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(cash_book::deleteRow(c.sn, c.linked)) << c.line;
        EXPECT_TRUE(log().last().endsWith(QLatin1String(c.line))) << log().last().toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Kasam WHERE SN = ?"), {c.sn}).toInt(), 0);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM cari_hareketleri")).toInt(), c.movements);
        // Needs no condition, as movement 40 is the one row in the table.
        EXPECT_EQ(value(QStringLiteral("SELECT KASA_ID FROM cari_hareketleri")).toInt(), c.kasaId);
    }
    // 12.34567 rounded to four decimals.
    EXPECT_EQ(value(QStringLiteral("SELECT GELIR_TL FROM kasa_silinen WHERE SN = 8")).toDouble(), 12.3457);
    // The stamp is text in day.month.year order and drops the 30 seconds of the clock.
    EXPECT_EQ(value(QStringLiteral("SELECT SILINME_TARIHI FROM kasa_silinen WHERE SN = 8")).toString(),
              QStringLiteral("02.06.2024 09:05"));
    EXPECT_EQ(value(QStringLiteral("SELECT ACIKLAMA || '/' || SIRA_NO || '/' || TUR FROM kasa_silinen WHERE SN = 8"))
                  .toString(),
              QStringLiteral("tahsilat/E1/KİRA"));
    // Both rows with this text are gone by now, so the list has no entry for it and the value is
    // invalid.
    EXPECT_EQ(value(QStringLiteral("SELECT ROW_COUNT FROM cash_descriptions WHERE ACIKLAMA = 'tahsilat'")),
              QVariant());
}

TEST_F(CashBookDelete, DeletesTheLinkedMovementWhenAsked)
{
    ASSERT_TRUE(cash_book::deleteRow(8, cash_book::LinkedMovement::Delete));
    // The movement goes together with its cash row; with Unlink it would stay behind with KASA_ID
    // 0.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM cari_hareketleri")).toInt(), 0);
    EXPECT_TRUE(log().last().endsWith(QLatin1String("10:Delete from Kasam where SN = 8")));
}

TEST_F(CashBookDelete, NothingIsDeletedWhenTheArchiveCannotBeWritten)
{
    // An archive row of the same number is in the way.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO kasa_silinen (SN, TARIH) VALUES (8, ?)"), {kDay}));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(cash_book::deleteRow(8, cash_book::LinkedMovement::Delete));
    // Just the last message is compared, so an earlier one may precede it; two answers are queued
    // for that.
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Kasam WHERE SN = 8")).toInt(), 1);
    // Deleting the movement was asked for too, but the failed archive write must leave it in place
    // along with the cash row. One removed without the other would leave a link that points
    // nowhere.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM cari_hareketleri")).toInt(), 1);
    // The log must not name a delete that did not take place.
    EXPECT_TRUE(log().isEmpty());
}

} // namespace
