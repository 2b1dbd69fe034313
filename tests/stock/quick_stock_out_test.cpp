// The quick stock-out and check without their windows: the look-up's price
// and rates, the issue's row, and the balance shown.
#include "platform/datetime.h"
#include "stock/quick_stock_out.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

namespace {

Money m(double v) { return Money::fromDouble(v); }

// Two cards carry these tests: VİDA, which has a barcode and a VAT rate that is added to its
// price, and SOMUN, whose price already holds the VAT. Figures expected further down follow from
// the card rows inserted in SetUp.
class QuickStockOut : public CompanyTest {
protected:
    QuickStockOut() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    void SetUp() override
    {
        CompanyTest::SetUp();
        // VİDA's sale price excludes VAT, SOMUN's includes it.
        exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, SFIY1, SFIY2, KDV, ISKONTO, SF_KDV_DAHIL) "
             "VALUES (1, 'VİDA', 'VİDA M5', 'ADET', 12.25, 1.5, 18, 5, 0), "
             "(2, 'SOMUN', 'SOMUN M5', 'KG', 8, 0, 18, -3, 1)");
        // The barcode sits in its own table and points at card 1. SOMUN has none, so it can be
        // found by its code alone.
        exec("INSERT INTO anastokgirisi_bar (REFID, BARKODNO, Aciklama) VALUES (1, '8690001', '')");
    }
};

TEST_F(QuickStockOut, TheLookUpFillsPriceAndRatesByTheCard)
{
    // The currency picks the price column: 1 takes SFIY1 (12.25), 2 takes SFIY2 (1.5). SOMUN has
    // KDV 18 and ISKONTO -3 on its card, yet both rates come back as 0.
    const struct {
        const char *typed;
        bool barcode;
        int currency;
        stock::QuickLookup result;
        double price, vat, discount;
    } cases[] = {
        {"8690001", true, 1, stock::QuickLookup::Found, 12.25, 18, 5},
        {"VİDA", false, 2, stock::QuickLookup::Found, 1.5, 18, 5},
        {"SOMUN", false, 1, stock::QuickLookup::Found, 8, 0, 0},  // VAT-inclusive price, negative discount
        {"404", true, 1, stock::QuickLookup::NotFound, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedPrompts p;
        // A failed look-up shows a message, so its answer must be scripted before the call.
        if (c.result != stock::QuickLookup::Found)
            p.answer(prompt::Ok);
        // A fresh card for each case, so that the zeros expected for NotFound cannot be hidden by
        // figures left from the case before.
        stock::QuickCard card;
        EXPECT_EQ(stock::lookUpQuickCard(c.typed, c.barcode, c.currency, card), c.result);
        EXPECT_EQ(card.price, m(c.price));
        EXPECT_EQ(card.vatRate, m(c.vat));
        EXPECT_EQ(card.discountRate, m(c.discount));
        if (c.result == stock::QuickLookup::NotFound)
            EXPECT_EQ(p.last().text, "\r\nGİRMİŞ OLDUĞUNUZ STOK BULUNAMADI.");
    }
}

TEST_F(QuickStockOut, TheIssueRowEachStepRounded)
{
    // The issue carries no date of its own; TARIHI is expected to be the day set here.
    Clock::set(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    books::StockMovement row;
    ASSERT_EQ(stock::writeQuickIssue({.code = "VİDA", .unit = "ADET", .counterparty = "KASA; 1", .price = m(12.25),
                                      .quantity = m(3), .vatRate = m(18), .discountRate = m(5), .currency = 1,
                                      .warehouse = 2},
                                     &row),
              stock::QuickIssueResult::Written);
    EXPECT_EQ(row.id, 1);
    // 3 x 12.25 = 36.75; 5% off is 1.8375, leaving 34.9125; 18% of that is 6.28425, kept as
    // 6.2842; the sum is 41.1967. Rounding only at the end would start from 41.19675.
    EXPECT_EQ(row.total, m(41.1967));
    // One NULL column would turn the whole joined text into NULL, so this also proves that every
    // listed column is filled. The quantity lands in CIKAN, with GIREN at 0.
    EXPECT_EQ(value("SELECT STOK_REFID || '|' || TARIHI || '|' || ISLEMYAPILAN || '|' || ACIKLAMA1 || '|' || GIREN "
                    "|| '|' || CIKAN || '|' || BIRIMI || '|' || FIYAT || '|' || TUTAR || '|' || ISKONTO || '|' || KDV "
                    "|| '|' || ISK_TUT || '|' || KDV_TUT || '|' || MODUL || '|' || MODUL_ID || '|' || PTID || '|' || "
                    "DEPO_ID FROM stokhareketi")
                  .toString()
                  .toStdString(),
              "1|2026-06-01|KASA; 1||0.0|3.0|ADET|12.25|41.1967|5.0|18.0|1.8375|6.2842|STOK|-1|1|2");

    // No card of that code: nothing written, nothing said.
    EXPECT_EQ(stock::writeQuickIssue({.code = "", .quantity = m(1)}), stock::QuickIssueResult::NoCard);
    EXPECT_EQ(stock::writeQuickIssue({.code = "CİVATA", .quantity = m(1)}), stock::QuickIssueResult::NoCard);
    EXPECT_EQ(value("SELECT COUNT(*) FROM stokhareketi").toInt(), 1);
}

TEST_F(QuickStockOut, TheCheckShowsNameAndBalance)
{
    // Balances are GIREN less CIKAN per card: 10 - 2.5 = 7.5 for VİDA and 0 - 4 = -4 for SOMUN.
    exec("INSERT INTO stokhareketi (REFID, STOK_REFID, GIREN, CIKAN) VALUES (1, 1, 10, 0), (2, 1, 0, 2.5), "
         "(3, 2, 0, 4)");
    // The balance is display text with a decimal comma and no trailing zeros. An unknown card
    // gives an empty name and "0", not an error.
    const struct {
        const char *typed;
        bool barcode;
        const char *name, *balance;
    } cases[] = {{"8690001", true, "VİDA M5", "7,5"},
                 {"SOMUN", false, "SOMUN M5", "-4"},
                 {"YOK", false, "", "0"},
                 {"VİDA", true, "", "0"}};  // a code read as a barcode finds no card
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const stock::StockCheck check = stock::checkStock(c.typed, c.barcode);
        EXPECT_EQ(check.name.toStdString(), c.name);
        EXPECT_EQ(check.balance.toStdString(), c.balance);
    }
}

} // namespace
