// The balance and value reports filled into bakiyerporu for the listed
// cards, against the per-card sums of the core.
#include "stock_logic_fixture.h"

#include "core/balances.h"
#include "core/data_modules.h"
#include "core/currency_format.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/report/rowsource.h"
#include "platform/whole_sum.h"
#include "stock/stock_reports.h"

#include <QRandomGenerator>

namespace {

using stock_reports::Kind;

// A: critical 5, in 10 (TL, 100) in DEPO1, out 4 (TL, 60) in DEPO2;
// B: in 2.5 (EUR, 25); C: no movements, critical 3.
class Reports : public StockLogicTest {
protected:
    // The base set-up comes first, as the cards and movements go into its tables. Movements name
    // their warehouse by number: 1 is DEPO1 and 2 the DEPO2 added here. Currency 1 is TL and 2 is
    // EUR. Over all currencies the balances are A 10 - 4 = 6, B 2.5 and C 0.
    void SetUp() override
    {
        StockLogicTest::SetUp();
        ASSERT_TRUE(exec("INSERT INTO depolar (GRUPADI) VALUES ('DEPO2')"));
        card(1, "A", "KALEM", "ADET", 5);
        card(2, "B", "SİLGİ", "ADET", 0);
        card(3, "C", "DEFTER", "ADET", 3);
        movement(1, 1, 10, 0, 100, 1, 1);
        movement(2, 1, 0, 4, 60, 1, 2);
        movement(3, 2, 2.5, 0, 25, 2, 1);
        // No condition, so every card is listed. Tests that need fewer cards or another order
        // replace this before they fill.
        listing = {QString(), stock_browser::naturalOrder()};
    }

    // One row of bakiyerporu in plain units. The defaulted comparison lets EXPECT_EQ compare whole
    // vectors, so row order counts too.
    struct Line {
        QString code;
        double in, out, balance;
        QString warehouse;
        bool operator==(const Line &) const = default;
    };
    // Fills the table and reads it back by REC_ID, the order in which the rows were written. A
    // missing warehouse is read as empty text, so reports without one compare with "".
    std::vector<Line> filled(Kind kind, const stock_reports::Options &o)
    {
        // Starts at -1, which no row count can equal, so a fill that does not set it fails the
        // check below.
        int rows = -1;
        EXPECT_TRUE(stock_reports::fill(kind, o, listing, &rows));
        std::vector<Line> lines;
        db::Select s(QStringLiteral("SELECT STOKKODU, GIREN, CIKAN, BAKIYE, COALESCE(DEPO, '') FROM work.bakiyerporu "
                                    "ORDER BY REC_ID"),
                     {}, QStringLiteral("test"));
        // The quantities are whole ten-thousandths.
        while (s.next())
            lines.push_back({s.value(0).toString(), s.value(1).toDouble() / 10000, s.value(2).toDouble() / 10000,
                             s.value(3).toDouble() / 10000, s.value(4).toString()});
        EXPECT_EQ(rows, int(lines.size()));
        return lines;
    }
    // Reads chosen columns of the first row found for a card, or gives an empty list when the
    // report left the card out. The number of values is the number of commas plus one, so a column
    // expression must not hold a comma itself.
    QVariantList row(const QString &code, const QString &columns)
    {
        db::Select s(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM work.bakiyerporu WHERE STOKKODU = ?"),
                     {code}, QStringLiteral("test"));
        QVariantList out;
        if (s.next())
            for (int i = 0; i < columns.count(QLatin1Char(',')) + 1; ++i)
                out << s.value(i);
        return out;
    }

    stock_browser::Listing listing;
};

TEST_F(Reports, TheSixReportsKeepTheirRows)
{
    // The defaults mean TL, all warehouses and no zero balances. B has only a EUR movement and C
    // none, so A alone remains.
    stock_reports::Options tl;
    stock_reports::Options all;
    // -1 takes every currency together, which brings in B.
    all.currency = -1;
    stock_reports::Options zeros = all;
    zeros.zeros = true;
    stock_reports::Options margin1 = all;
    margin1.margin = Money::fromWhole(1);
    EXPECT_EQ(filled(Kind::Balance, tl), (std::vector<Line>{{"A", 10, 4, 6, ""}}));
    EXPECT_EQ(filled(Kind::Balance, all), (std::vector<Line>{{"A", 10, 4, 6, ""}, {"B", 2.5, 0, 2.5, ""}}));
    // With zeros kept, each card gets a row for each warehouse, moved or not: 3 cards by 2
    // warehouses make 6 rows.
    EXPECT_EQ(filled(Kind::WarehouseBalance, zeros),
              (std::vector<Line>{{"A", 10, 0, 10, "DEPO1"}, {"A", 0, 4, -4, "DEPO2"}, {"B", 2.5, 0, 2.5, "DEPO1"},
                                 {"B", 0, 0, 0, "DEPO2"}, {"C", 0, 0, 0, "DEPO1"}, {"C", 0, 0, 0, "DEPO2"}}));
    // C has 0 against a critical 3. A has 6 against 5 and stays out.
    EXPECT_EQ(filled(Kind::Critical, all), (std::vector<Line>{{"C", 0, 0, 0, ""}}));
    // The margin is added to the critical quantity and the limit itself counts: A's 6 reaches 5 +
    // 1 = 6. B stays out, with 2.5 against 0 + 1.
    EXPECT_EQ(filled(Kind::Critical, margin1), (std::vector<Line>{{"A", 10, 4, 6, ""}, {"C", 0, 0, 0, ""}}));
    // The critical report sums every currency whatever its currency says.
    stock_reports::Options criticalEur = margin1;
    // A has no EUR movements, so a sum in EUR alone would show it with 0 instead of 10, 4 and 6.
    criticalEur.currency = 2;
    EXPECT_EQ(filled(Kind::Critical, criticalEur), (std::vector<Line>{{"A", 10, 4, 6, ""}, {"C", 0, 0, 0, ""}}));
    // Only A has an outgoing movement, and its row still carries the incoming quantity and the
    // balance.
    EXPECT_EQ(filled(Kind::Out, all), (std::vector<Line>{{"A", 10, 4, 6, ""}}));
    stock_reports::Options dep2 = all;
    dep2.warehouse = 2;
    // DEPO2 saw only the outgoing 4, so the balance is -4. Leaving out zeros does not leave out
    // negative balances.
    EXPECT_EQ(filled(Kind::Balance, dep2), (std::vector<Line>{{"A", 0, 4, -4, ""}}));
}

TEST_F(Reports, PriceColumnsFollowTheCurrency)
{
    stock_reports::Options all;
    all.currency = -1;
    ASSERT_TRUE(stock_reports::fill(Kind::Balance, all, listing));
    // "<Tümü>" stores the empty symbol, not NULL.
    EXPECT_EQ(row("B", "AFIYATI, SFIYATI, PT IS NULL, PT"), (QVariantList{0.0, 0.0, 0, QString()}));
    stock_reports::Options eur;
    eur.currency = 2;
    // A has only TL movements, so its EUR balance is 0 and without this it would have no row to
    // read the prices from.
    eur.zeros = true;
    ASSERT_TRUE(stock_reports::fill(Kind::Balance, eur, listing));
    EXPECT_EQ(row("A", "AFIYATI, SFIYATI, PT"), (QVariantList{21.0, 22.0, EURSymbol}));
    // The out report leaves the prices empty for every currency.
    ASSERT_TRUE(stock_reports::fill(Kind::Out, all, listing));
    EXPECT_EQ(row("A", "AFIYATI IS NULL, PT IS NULL"), (QVariantList{1, 1}));
}

TEST_F(Reports, ValueAndStateReports)
{
    stock_reports::Options o;
    // The price is the average of the purchases: 100 for 10 pieces gives 10.
    o.price = stock_reports::PriceChoice::AveragePurchase;
    ASSERT_TRUE(stock_reports::fill(Kind::Value, o, listing));
    // Whole ten-thousandths: price 10, balance 6, totals 100 and 60, averages 10 and 15.
    EXPECT_EQ(row("A", "FIYAT, BAKIYE, GTOPLAM, CTOPLAM, GI_ORT_FIY, CI_ORT_FIY"),
              (QVariantList{100'000, 60'000, 1'000'000, 600'000, 100'000, 150'000}));
    EXPECT_TRUE(row("B", "FIYAT").isEmpty());  // no TL movements: balance 0, left out
    ASSERT_TRUE(stock_reports::fill(Kind::State, o, listing));
    db::Select rows(stock_reports::filledStatement(), {}, QStringLiteral("test"));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(QStringLiteral("STOKKODU")).toString(), QStringLiteral("A"));
    // FARK is incoming less outgoing, 100 - 60 = 40, and DEGER is balance by price, 6 x 10 = 60,
    // both in ten-thousandths. ISARET is Z here, where the incoming total is the larger.
    EXPECT_EQ(rows.value(QStringLiteral("FARK")).toLongLong(), 400'000);
    EXPECT_EQ(rows.value(QStringLiteral("ISARET")).toString(), QStringLiteral("Z"));
    EXPECT_EQ(rows.value(QStringLiteral("DEGER")).toLongLong(), 600'000);
}

TEST_F(Reports, PeriodKeepsBothEndDays)
{
    // The first two fall on the end days and the third one day after: 7 + 1 = 8 is expected, where
    // 108 would mean that the end had slipped by a day. A and B have nothing in April and drop
    // out.
    movement(4, 3, 7, 0, 0, 1, 1, QStringLiteral("2026-04-01"));
    movement(5, 3, 1, 0, 0, 1, 1, QStringLiteral("2026-04-30"));
    movement(6, 3, 100, 0, 0, 1, 1, QStringLiteral("2026-05-01"));
    stock_reports::Options o;
    o.period = true;
    o.start = QDate(2026, 4, 1);
    o.end = QDate(2026, 4, 30);
    EXPECT_EQ(filled(Kind::Balance, o), (std::vector<Line>{{"C", 8, 0, 8, ""}}));
    // The same text is handed to the core's sums in GroupedSumsEqualThePerCardSums, so its form
    // matters beyond this report.
    EXPECT_EQ(stock_reports::periodFilter(o), QStringLiteral("( TARIHI BETWEEN '2026-04-01' AND '2026-04-30')"));
}

TEST_F(Reports, OnlyTheListedCardsInTheListOrder)
{
    // The condition removes B and the order puts C before A, the reverse of what the natural order
    // gives in the other tests.
    listing = {QStringLiteral("Where (STOK_KODU <> 'B')"), QStringLiteral("Order By STOK_KODU DESC")};
    stock_reports::Options o;
    // Without zeros C would be left out, and one row could not show the order.
    o.zeros = true;
    EXPECT_EQ(filled(Kind::Balance, o), (std::vector<Line>{{"C", 0, 0, 0, ""}, {"A", 10, 4, 6, ""}}));
}

TEST_F(Reports, AFailingSumLeavesTheTableAsItWas)
{
    stock_reports::Options o;
    // Puts one row in the table, A in TL, so that there is something to lose.
    ASSERT_TRUE(stock_reports::fill(Kind::Balance, o, listing));
    // The failed statement is logged as an error and reported in a prompt. Both are announced
    // before the call that causes them.
    testmain::ExpectedErrorLogs errors;
    prompts.answer(prompt::Ok);
    // A column that does not exist makes the statement fail in the database, not in the code
    // before it.
    listing.where = QStringLiteral("Where (NOSUCHCOLUMN = 1)");
    EXPECT_FALSE(stock_reports::fill(Kind::Balance, o, listing));
    // The one row of the first fill is still there, so the table was neither emptied nor half
    // filled.
    EXPECT_EQ(value("SELECT COUNT(*) FROM work.bakiyerporu").toInt(), 1);
}

TEST_F(Reports, HeadingsNameTheChoices)
{
    stock_reports::Options o;
    o.currencyText = QStringLiteral("TL");
    o.warehouseText = QStringLiteral("<Tüm Depolar>");
    EXPECT_EQ(stock_reports::heading(Kind::Balance, o), QStringLiteral("PT:TL Depo:<Tüm Depolar>"));
    o.period = true;
    o.start = QDate(2026, 1, 1);
    o.end = QDate(2026, 1, 31);
    // Once a period is set its dates lead the heading. The report by warehouse does not name the
    // chosen warehouse, as its rows carry their own.
    EXPECT_EQ(stock_reports::heading(Kind::WarehouseBalance, o), QStringLiteral("01.01.2026 / 31.01.2026 PT:TL"));
    EXPECT_EQ(stock_reports::heading(Kind::Out, o), QStringLiteral("01.01.2026 / 31.01.2026 # PT ") + TLSymbol);
}

TEST_F(Reports, LayoutsPageTheFilledRows)
{
    stock_reports::Options o;
    // Keeps cards with a zero balance, so the layouts get rows for them too.
    o.zeros = true;
    int rows = 0;
    for (Kind kind : {Kind::Balance, Kind::WarehouseBalance, Kind::Out, Kind::Critical, Kind::Value, Kind::State}) {
        ASSERT_TRUE(stock_reports::fill(kind, o, listing, &rows));
        // The layout prints what the last fill left in the table, so each kind is filled right
        // before its page is made, with the row count of that fill.
        const std::optional<report::Document> page = stock_reports::filledReport(kind, o, rows);
        ASSERT_TRUE(page);
        EXPECT_GE(page->pageCount(), 1);
    }
    report::SqlRowSource cards(stock_reports::listedCards(listing));
    EXPECT_GE(stock_reports::printout(stock_reports::Printout::PriceDetailed, 1, cards, 3).pageCount(), 1);
}

// A card whose incoming total passes 64 bits (1,900 movements near the top
// of the range): its total, average, value and difference are no figure,
// shown and printed as "Tutar çok büyük", its mark on the incoming side; the
// other card and every quantity keep their figures, without a word.
TEST_F(Reports, ACardPast64BitsSaysSoInItsOwnCells)
{
    // Each amount is 4,999,999,999,999,900 ten-thousandths, and 1,900 of them make about 9.50e18,
    // above the 64-bit limit of about 9.22e18. The quantities are 1 each, so their sum stays
    // small. The numbers start at 101, clear of the movements added one by one.
    ASSERT_TRUE(exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1900) "
                     "INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, GIREN, CIKAN, TUTAR, PTID, DEPO_ID, MODUL, "
                     "MODUL_ID) SELECT 100 + i, 3, '2026-03-02', 1, 0, 499999999999.99, 1, 1, 'STOK', -1 FROM n"));
    // One piece out for 7 gives the outgoing side a total and an average that can still be shown
    // beside the lost incoming ones.
    movement(4, 3, 0, 1, 7, 1, 1);
    stock_reports::Options o;
    // With this choice FIYAT is the incoming average, so the overflow reaches it and, through it,
    // DEGER.
    o.price = stock_reports::PriceChoice::AveragePurchase;
    for (const Kind kind : {Kind::Value, Kind::State}) {
        ASSERT_TRUE(stock_reports::fill(kind, o, listing));
        db::Dataset filled;
        filled.setSql(stock_reports::filledStatement());
        // Tells the dataset which columns hold whole ten-thousandths, so that displayText gives
        // amounts, or the words for a sum that is no figure.
        stock_reports::markWholeSums(filled);
        ASSERT_TRUE(filled.open());
        // A in row 0 and C in row 1. B has no TL movements and is left out.
        ASSERT_EQ(filled.count(), 2);
        EXPECT_EQ(filled.value(1, QStringLiteral("STOKKODU")).toString(), QStringLiteral("C"));
        for (const char *column : {"GTOPLAM", "GI_ORT_FIY", "FIYAT", "DEGER", "FARK"})
            EXPECT_EQ(filled.displayText(1, column), QStringLiteral("Tutar çok büyük")) << column;
        // Gives -1 for a cell that is no figure. None of the values expected below is -1, so a
        // lost sum cannot pass as a right one.
        const auto whole = [&filled](int row, const char *column) {
            return whole_sum::of(filled.value(row, QLatin1String(column))).value_or(-1);
        };
        // 1,900 in less 1 out leaves 1,899 pieces, as ten-thousandths.
        EXPECT_EQ(whole(1, "BAKIYE"), 18'990'000);
        EXPECT_EQ(whole(1, "CTOPLAM"), 70'000);
        EXPECT_EQ(whole(1, "CI_ORT_FIY"), 70'000);
        EXPECT_EQ(filled.value(1, QStringLiteral("ISARET")).toString(), QStringLiteral("Z"));
        EXPECT_EQ(whole(0, "GTOPLAM"), 1'000'000);
        EXPECT_EQ(whole(0, "GI_ORT_FIY"), 100'000);
        const std::optional<report::Document> page = stock_reports::filledReport(kind, o, 2);
        ASSERT_TRUE(page);
        // The text of all pages is joined, so the check does not depend on where the row is
        // printed.
        QString printed;
        for (const report::Page &p : page->pages)
            printed += p.textList().join(u'|');
        EXPECT_TRUE(printed.contains(QStringLiteral("Tutar çok büyük"))) << printed.toStdString();
    }
    EXPECT_TRUE(prompts.asked().empty());
}

// The export reads the filled table through the data module: its sums show
// as amounts there too.
TEST_F(Reports, TheDataModulesFilledTableKnowsItsWholeSums)
{
    ASSERT_TRUE(stock_reports::fill(Kind::Balance, {}, listing));
    TDATAMOD_TMP tmp;
    db::Dataset &table = *tmp.ds(QStringLiteral("TBAKIYE_"));
    ASSERT_TRUE(table.open());
    // The marks belong to the columns and not to the report: DEGER is an amount here too, though
    // this was a balance fill.
    for (const char *column : {"GIREN", "BAKIYE", "DEGER"})
        EXPECT_TRUE(table.columnFormat(QLatin1String(column)).wholeTenThousandths) << column;
    EXPECT_FALSE(table.columnFormat(QStringLiteral("STOKKODU")).wholeTenThousandths);
}

// The grouped statement gives what the core's per-card sums give, over
// random movements in two currencies, two warehouses and a period.
TEST_F(Reports, GroupedSumsEqualThePerCardSums)
{
    // A fixed seed, so that a mismatch can be met again on the next run.
    QRandomGenerator random(20260214);
    // The cards of the set-up go as well, because REFID 1 to 3 are used again below.
    ASSERT_TRUE(exec("DELETE FROM stokhareketi"));
    ASSERT_TRUE(exec("DELETE FROM anastokgirisi"));
    // One transaction for all the inserts. Otherwise each of them would be committed by itself,
    // which is slow for thousands of rows.
    ASSERT_TRUE(exec("BEGIN"));
    int id = 0;
    for (int c = 1; c <= 1000; ++c) {
        card(c, QStringLiteral("K%1").arg(c), QStringLiteral("KART %1").arg(c));
        // 0 to 3 movements a card, so cards without any are among them.
        const int n = random.bounded(4);
        for (int m = 0; m < n; ++m) {
            const bool in = random.bounded(2) == 0;
            // Quantities run up to 99.999 and amounts up to 999.9999, which the four decimals of
            // Money hold exactly. The sums can therefore be compared without a tolerance.
            const double q = random.bounded(100000) / 1000.0;
            const double amount = random.bounded(10000000) / 10000.0;
            // Each movement goes one way only, in or out. The days run from 1 January to 1 March,
            // so some fall before the period below, some in it and some after it.
            movement(++id, c, in ? q : 0, in ? 0 : q, amount, 1 + random.bounded(2), 1 + random.bounded(2),
                     QDate(2026, 1, 1).addDays(random.bounded(60)).toString(Qt::ISODate));
        }
    }
    ASSERT_TRUE(exec("COMMIT"));
    stock_reports::Options o;
    o.period = true;
    o.start = QDate(2026, 1, 10);
    o.end = QDate(2026, 2, 10);
    int mismatches = 0;
    // cardSums hands over each card's sums, and the core is asked for the same card with the same
    // 2 and 1 and the same period. A failed ASSERT in the callback ends only that call, not the
    // run over the cards.
    ASSERT_TRUE(stock_reports::cardSums(listing, 2, 1, o, [&](qint32 refid, const stock_reports::Sums &s) {
        Money in, out, rest;
        ASSERT_TRUE(GetStokGirisCikis(in, out, rest, refid, 2, 1, stock_reports::periodFilter(o)));
        // Adds one for a card that differs, whether in one sum or in both.
        mismatches += in != s.in || out != s.out;
    }));
    EXPECT_EQ(mismatches, 0);
    ASSERT_TRUE(stock_reports::fill(Kind::Value, o, listing));
    // The report rows hold the card's code but the core asks by REFID, so the card table is joined
    // to get it. The codes K1 to K1000 are unique, so no row is doubled.
    db::Select rows(QStringLiteral("SELECT a.REFID, r.GTOPLAM, r.CTOPLAM, r.GI_ORT_FIY, r.CI_ORT_FIY FROM "
                                   "work.bakiyerporu r JOIN anastokgirisi a ON a.STOK_KODU = r.STOKKODU"),
                    {}, QStringLiteral("test"));
    int checked = 0;
    while (rows.next()) {
        Money in, out, rest, inAmount, outAmount, inAverage, outAverage;
        // -1 and 1 mean every warehouse and TL, which is what fill takes from the options left at
        // their defaults.
        ASSERT_TRUE(GetStokGirisCikisTutar(in, out, rest, inAmount, outAmount, inAverage, outAverage,
                                           rows.value(0).toInt(), -1, 1, stock_reports::periodFilter(o)));
        // The stored whole number is the raw value of Money, so both sides are compared to the
        // last ten-thousandth, the rounding of the averages included.
        EXPECT_EQ(Money::fromRaw(rows.value(1).toLongLong()), inAmount);
        EXPECT_EQ(Money::fromRaw(rows.value(2).toLongLong()), outAmount);
        EXPECT_EQ(Money::fromRaw(rows.value(3).toLongLong()), inAverage);
        EXPECT_EQ(Money::fromRaw(rows.value(4).toLongLong()), outAverage);
        ++checked;
    }
    // Without this the loop would also pass on an empty table. Cards with a zero balance have no
    // row, so the number is well below 1,000.
    EXPECT_GT(checked, 100);
}

} // namespace
