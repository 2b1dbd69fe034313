// Account balances and stock quantities over a small company that mixes
// sides, currencies, cheque and instalment items, warehouses and dates.
#include "core/balances.h"

#include "support/company_fixture.h"
#include "support/scripted_prompts.h"
#include "support/query_plan.h"

namespace {

// Fills a company with rows whose sums can be worked out by hand. Side 1 adds to an account and
// side 2 takes away. Account 1 mixes currencies and cheques, account 2 has one movement, account 3
// has none, and account 4 has decimals that cancel out. A changed or added row moves the expected
// figures in several tests.
class Balances : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        int id = 0;
        // The amount is text pasted into the statement, so it reaches SQL as typed and does not
        // pass through a double in the test.
        auto move = [&](int cari, int side, int pt, const char *amount, const char *date) {
            exec(QStringLiteral("INSERT INTO cari_hareketleri (ID, MRID, HAREKET_TURU, PTID, TUTAR, KTARIHI) "
                                "VALUES (%1, %2, %3, %4, %5, '%6')")
                     .arg(++id).arg(cari).arg(side).arg(pt).arg(QLatin1String(amount), QLatin1String(date)));
        };
        // The group goes into HAREKET_CINSI, which decides whether the item counts in a balance:
        // 20 and 4 do, 15 does not.
        auto item = [&](int cari, int side, int pt, int group, const char *amount, const char *due) {
            exec(QStringLiteral("INSERT INTO cari_taksitler (TAKSREF, CRID, HAREKET_TURU, PTID, HAREKET_CINSI, "
                                "TAKSIT_TUTAR, TAKSIT_TARIH) VALUES (%1, %2, %3, %4, %5, %6, '%7')")
                     .arg(++id).arg(cari).arg(side).arg(pt).arg(group).arg(QLatin1String(amount), QLatin1String(due)));
        };
        move(1, 1, 1, "100", "2024-01-10");
        move(1, 1, 1, "30.5", "2024-02-10");
        move(1, 2, 1, "20", "2024-03-10");
        move(1, 2, 2, "7.25", "2024-03-10");
        // The only movement of account 2. A sum that forgot its account condition would take in
        // this 999.
        move(2, 1, 1, "999", "2024-03-10");
        move(4, 1, 1, "0.1", "2024-01-01");  // float sums would leave noise here
        move(4, 1, 1, "0.2", "2024-01-01");
        move(4, 2, 1, "0.3", "2024-01-01");
        item(1, 1, 1, 20, "50", "2024-02-15");    // customer cheque: counts
        item(1, 2, 1, 4, "10", "2024-05-01");     // firm cheque: counts
        item(1, 1, 1, 15, "1000", "2024-02-20");  // instalment: never counts
        item(1, 1, 2, 20, "3", "2024-02-20");     // another currency

        // TUTAR is the amount of the whole line, not a unit price: 10 pieces for 100 and 5 for 60
        // make the 160 that the averages divide by 15.
        auto stock = [&](int card, double in, double out, double amount, int depo, int pt, const char *date) {
            exec(QStringLiteral("INSERT INTO stokhareketi (REFID, STOK_REFID, GIREN, CIKAN, TUTAR, DEPO_ID, PTID, "
                                "TARIHI) VALUES (%1, %2, %3, %4, %5, %6, %7, '%8')")
                     .arg(++id).arg(card).arg(in).arg(out).arg(amount).arg(depo).arg(pt).arg(QLatin1String(date)));
        };
        // Only card 1 gets a master row, with a critical level of 5; card 2 appears in the stock
        // lines alone.
        exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, KRITIK) VALUES (1, 'S1', 5)");
        stock(1, 10, 0, 100, 1, 1, "2024-01-05");
        stock(1, 5, 0, 60, 2, 1, "2024-02-05");
        stock(1, 0, 3, 45, 1, 1, "2024-01-20");
        stock(1, 2, 0, 4, 1, 2, "2024-02-05");
        stock(1, 1, 0, 3, 1, 0, "2024-02-05");
        stock(2, 0, 0, 0, 1, 1, "2024-02-05");
    }
};

// The text has to be a valid amount, because the parse result is dereferenced without a check.
Money m(const char *text) { return *Money::parse(QLatin1String(text)); }

} // namespace

TEST_F(Balances, AccountBalances)
{
    struct Case { qint32 cari; qint16 pt; const char *balance; };
    const Case cases[] = {
        {1, 1, "150.5"},  // (130.5 - 20) + (50 - 10)
        {1, 2, "-4.25"},  // -7.25 + 3
        {1, 3, "0"},
        {2, 1, "999"},
        {3, 1, "0"},      // no movements at all
        {4, 1, "0"},      // 0.1 + 0.2 - 0.3 is exactly nothing
    };
    for (const Case &c : cases) {
        const auto b = GetCariBakiye(c.cari, c.pt);
        ASSERT_TRUE(b.has_value());
        EXPECT_EQ(*b, m(c.balance)) << c.cari << "/" << c.pt << ": " << b->toPlainString().toStdString();
    }
    Money t1, t2, bakiye, fark;
    // The same account taken apart: side 1 is 130.5 + 50 = 180.5, side 2 is 20 + 10 = 30, the
    // balance is their difference, and fark is the cheques' share of it, 50 - 10 = 40.
    ASSERT_TRUE(GetCariBakiyeDetay(1, 1, t1, t2, bakiye, fark));
    EXPECT_EQ(t1, m("180.5"));
    EXPECT_EQ(t2, m("30"));
    EXPECT_EQ(bakiye, m("150.5"));
    EXPECT_EQ(fark, m("40"));
}

TEST_F(Balances, PeriodSums)
{
    // Movements are picked by KTARIHI and give t1, t2 and net; cheques are picked by TAKSIT_TARIH
    // and give v1, v2 and vnet. In February and March the cheque due on 15 February counts, the
    // one due on 1 May does not, and the instalment of 1000 stays out although its date fits.
    struct Case { QDate from, to; const char *t1, *t2, *net, *v1, *v2, *vnet; };
    const Case cases[] = {
        {QDate(2024, 2, 1), QDate(2024, 3, 31), "30.5", "20", "10.5", "50", "0", "50"},
        {QDate(2024, 1, 10), QDate(2024, 2, 10), "130.5", "0", "130.5", "0", "0", "0"},  // both ends count
        {QDate(2024, 1, 1), QDate(2024, 12, 31), "130.5", "20", "110.5", "50", "10", "40"},
        {QDate(2025, 1, 1), QDate(2025, 12, 31), "0", "0", "0", "0", "0", "0"},
    };
    for (const Case &c : cases) {
        // Starts at 9 so that the call has to overwrite it. In the year without movements, a value
        // left as it was would show as 9 instead of 0.
        Money t1 = Money::fromWhole(9), t2, net, v1, v2, vnet;
        ASSERT_TRUE(GetCariDonemToplam(1, 1, t1, c.from, c.to, t2, net));
        EXPECT_EQ(t1, m(c.t1)) << c.from.toString().toStdString();
        EXPECT_EQ(t2, m(c.t2));
        EXPECT_EQ(net, m(c.net));
        ASSERT_TRUE(GetCariTaksitToplam(1, 1, v1, c.from, c.to, v2, vnet));
        EXPECT_EQ(v1, m(c.v1)) << c.from.toString().toStdString();
        EXPECT_EQ(v2, m(c.v2));
        EXPECT_EQ(vnet, m(c.vnet));
    }
}

TEST_F(Balances, StockQuantities)
{
    // Every warehouse and currency together: 10 + 5 + 2 + 1 in, 3 out. Whole numbers of this size
    // are exact in a double, so they can be compared directly.
    EXPECT_EQ(GetStokMiktar(1), 15.0);
    EXPECT_EQ(GetStokMiktar(2), 0.0);
    double kritik = -1;
    EXPECT_EQ(GetStokMiktarKritik(1, kritik), 15.0);
    EXPECT_EQ(kritik, 5.0);

    // A warehouse or currency of 0 means no condition here. The filter is SQL text that narrows
    // the lines further: January alone has 10 in and 3 out, which leaves 7.
    struct Case { qint32 card, depo, pt; QString filter; const char *in, *out, *rest; };
    const Case cases[] = {
        {1, 0, 0, {}, "18", "3", "15"},  // every warehouse and currency
        {1, 2, 0, {}, "5", "0", "5"},
        {1, 1, 1, {}, "10", "3", "7"},
        {1, 0, 1, {}, "15", "3", "12"},
        {1, 0, 0, QStringLiteral("(TARIHI BETWEEN '2024-01-01' AND '2024-01-31')"), "10", "3", "7"},
        {2, 0, 0, {}, "0", "0", "0"},    // zero quantities only
    };
    for (const Case &c : cases) {
        Money in, out, rest;
        ASSERT_TRUE(GetStokGirisCikis(in, out, rest, c.card, c.depo, c.pt, c.filter));
        EXPECT_EQ(in, m(c.in)) << c.card << "/" << c.depo << "/" << c.pt;
        EXPECT_EQ(out, m(c.out));
        EXPECT_EQ(rest, m(c.rest));
    }
}

TEST_F(Balances, StockAmountsAndAverages)
{
    // Averages are amount by quantity to four decimals: 160 / 15 gives 10.6667 and 45 / 3 gives
    // 15. With no quantity on a side its average is 0 rather than a division by zero. Warehouse 0
    // still means all of them.
    struct Case { qint32 depo, pt; const char *inQ, *outQ, *rest, *inA, *outA, *inAvg, *outAvg; };
    const Case cases[] = {
        {0, 1, "15", "3", "12", "160", "45", "10.6667", "15"},
        {0, 0, "1", "0", "1", "3", "0", "3", "0"},  // currency 0 is a condition too
        {2, 1, "5", "0", "5", "60", "0", "12", "0"},
    };
    for (const Case &c : cases) {
        Money inQ, outQ, rest, inA, outA, inAvg, outAvg;
        ASSERT_TRUE(GetStokGirisCikisTutar(inQ, outQ, rest, inA, outA, inAvg, outAvg, 1, c.depo, c.pt, {}));
        EXPECT_EQ(inQ, m(c.inQ)) << c.depo << "/" << c.pt;
        EXPECT_EQ(outQ, m(c.outQ));
        EXPECT_EQ(rest, m(c.rest));
        EXPECT_EQ(inA, m(c.inA));
        EXPECT_EQ(outA, m(c.outA));
        EXPECT_EQ(inAvg, m(c.inAvg));
        EXPECT_EQ(outAvg, m(c.outAvg));
    }
}

TEST_F(Balances, SumsReadThroughTheirIndexes)
{
    // A covering index answers the sum without touching the table, so it has to hold TUTAR besides
    // the three columns of the condition. Dropping one of them from the index would change the
    // plan.
    const std::optional<QString> plan = queryPlan("SELECT SUM(TUTAR) FROM cari_hareketleri "
                                                  "WHERE (MRID = 1) AND (HAREKET_TURU = 1) AND (PTID = 1)");
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->contains(QStringLiteral("COVERING INDEX IX_cari_hareketleri_bakiye"))) << plan->toStdString();
}

TEST_F(Balances, FailedSumsAreNeverZero)
{
    // The movements table stays, so the balance fails through its cheque half alone. It must then
    // give no value, not the movements' sum.
    exec("DROP TABLE cari_taksitler");
    exec("DROP TABLE anastokgirisi");
    ScriptedPrompts prompts;
    // One answer for each of the four calls below that fail and tell the user.
    for (int i = 0; i < 4; ++i)
        prompts.answer(prompt::Ok);

    EXPECT_FALSE(GetCariBakiye(1, 1).has_value());
    EXPECT_EQ(prompts.last().caption, QStringLiteral("GetCariBakiye"));
    // A non-zero start shows that a failed call clears its output. The zero then means nothing by
    // itself; the false return is what tells failure from an empty account.
    Money t1 = Money::fromWhole(1), t2, net;
    EXPECT_FALSE(GetCariTaksitToplam(1, 1, t1, QDate(2024, 1, 1), QDate(2024, 12, 31), t2, net));
    EXPECT_TRUE(t1.isZero());
    Money a, b, c, d;
    EXPECT_FALSE(GetCariBakiyeDetay(1, 1, a, b, c, d));

    // the critical level's failure leaves the quantity standing
    double kritik = 9;
    EXPECT_EQ(GetStokMiktarKritik(1, kritik), 15.0);
    EXPECT_EQ(kritik, 0.0);
    // The caption names the helper that reads the single field, not the stock function that called
    // it.
    EXPECT_EQ(prompts.last().caption, QStringLiteral("GetFieldValueR"));
    EXPECT_TRUE(prompts.last().text.endsWith(QStringLiteral("\r\r\nSELECT  KRITIK FROM anastokgirisi WHERE REFID = 1")));
}

// A balance past one amount's range is exact; movements summing past what
// 64 bits hold are told in words, never as the engine's error, never as 0.
TEST_F(Balances, BalancesPastOneAmountAndPast64Bits)
{
    // 1200 + 499999999999.99 is 500000001199.99, which is 5000000011999900 in the ten-thousandths
    // that Money keeps. Each movement is within the range and only their sum is past it.
    exec("INSERT INTO cari_hareketleri (ID, MRID, HAREKET_TURU, PTID, TUTAR, KTARIHI) VALUES "
         "(100, 7, 1, 1, 1200, '2024-01-01'), (101, 7, 1, 1, 499999999999.99, '2024-01-02')");
    const auto past = GetCariBakiye(7, 1);
    ASSERT_TRUE(past);
    EXPECT_EQ(*past, Money::fromRaw(5'000'000'011'999'900LL));

    // 1845 movements at the top of the range pass 64 bits.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1845) "
         "INSERT INTO cari_hareketleri (ID, MRID, HAREKET_TURU, PTID, TUTAR, KTARIHI) "
         "SELECT 1000 + i, 8, 1, 1, 499999999999.9999, '2024-01-01' FROM n");
    const QString told = QStringLiteral("\r\nTutar çok büyük: Bakiye");
    ScriptedPrompts prompts;
    for (int i = 0; i < 3; ++i)
        prompts.answer(prompt::Ok);
    // In ten-thousandths each movement is just under 5 * 10^15. 1844 of them come to about 9.220 *
    // 10^18 and still fit a signed 64-bit number, whose limit is about 9.223 * 10^18; the 1845th
    // takes the sum to about 9.225 * 10^18.
    EXPECT_FALSE(GetCariBakiye(8, 1));
    Money a, b, c, d;
    EXPECT_FALSE(GetCariBakiyeDetay(8, 1, a, b, c, d));
    Money t1, t2, net;
    // All the movements carry this one date, so a period of a single day already meets the
    // overflow.
    EXPECT_FALSE(GetCariDonemToplam(8, 1, t1, QDate(2024, 1, 1), QDate(2024, 1, 1), t2, net));
    EXPECT_TRUE(t1.isZero());
    // The three calls give the same text, word for word, with nothing from the engine added.
    EXPECT_EQ(prompts.texts(), QStringList(3, told));
}
