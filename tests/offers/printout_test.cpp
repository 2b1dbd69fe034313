// The printout of an offer over its line table: the header on the first
// page only, a row per line, "---" for a date not set, the company's lines
// only under the last page's summary.
#include "offers/offer_print.h"
#include "offers_fixture.h"

#include "platform/report/document.h"
#include "support/printed_texts.h"

using namespace offers;

using Printout = OffersTest;

TEST_F(Printout, HeaderFirstFooterLastAndEveryLine)
{
    ASSERT_TRUE(exec("INSERT INTO firmablg (FIRMA_ADI, FIRMAADRESI, FIRMAADRESI2) VALUES ('NORVAN', 'Yol 1', 'Ankara')"));
    for (int i = 0; i < 60; ++i)
        add({"A1", "VİDA", "1", "2", "0"});
    OfferPrintout p;
    p.firm = "ACME LTD";
    p.recordDate = "01.12.2026";
    p.endDate = "---";
    p.deadline = "---";
    p.number = "5  A";
    p.totals = {"120,00", "0,00", "0,00", "120,00", "120,00", "0,00", "120,00"};
    const report::Document d = offerDocument(p, {"Ayşe Kaya", "Müdür"}, lines);
    ASSERT_GT(d.pageCount(), 1);
    EXPECT_EQ(d.itemsOf("Ust0").size(), 1u);
    EXPECT_EQ(d.itemsOf("Ust0").front().second->text, "ACME LTD");
    EXPECT_EQ(d.itemsOf("Sag1").front().second->text, "---");
    EXPECT_EQ(d.itemsOf("Sag2").front().second->text, "5  A");
    EXPECT_EQ(d.itemsOf("Kosul2").front().second->text, "---");
    EXPECT_EQ(d.itemsOf("SiraNo").size(), 60u);
    EXPECT_EQ(d.itemsOf("SiraNo").back().second->text, "60");
    const auto footer = d.itemsOf("Alt0");
    ASSERT_EQ(footer.size(), 1u);
    EXPECT_EQ(footer.front().first, d.pageCount());
    EXPECT_EQ(footer.front().second->text, "NORVAN");
    EXPECT_EQ(d.itemsOf("Onaylayan").front().second->text, "Ayşe Kaya");
    EXPECT_EQ(d.itemsOf("Tutar4").front().second->text, "120,00");
}

TEST_F(Printout, NoFooterWithoutExactlyOneCompanyRow)
{
    add({"A1", "VİDA", "1", "2", "0"});
    EXPECT_TRUE(offerDocument({}, {}, lines).itemsOf("Alt0").empty());
}

// The range's widest figures, positive and negative, in every figure
// column of a line and in the totals: each prints whole, inside its
// column, over no other text.
TEST_F(Printout, TheWidestFiguresPrintWhole)
{
    const QString widest = QStringLiteral("499.999.999.999,99"), lowest = QLatin1Char('-') + widest;
    for (const char *figure : {"499999999999.99", "-499999999999.99"}) {
        add({"A1", "VİDA", figure, "1", "0"});
        add({"A2", "SOMUN", "1", figure, "0"});
    }
    OfferPrintout p;
    p.totals = {widest, lowest, widest, lowest, widest, lowest, widest};
    expectFiguresWhole(offerDocument(p, {}, lines), {widest, lowest});
}
