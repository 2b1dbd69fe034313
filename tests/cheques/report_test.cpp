// The cheque reports over a real company, read from the page model: the
// totals lines per currency name, the due reports' exact selection, the
// custom report's conditions, the number of days typed, page numbers and
// the summary.
#include "cheques/cheque_reports.h"
#include "cheques/cheques.h"
#include "cheque_fixture.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "platform/db/dataset.h"
#include "platform/report/document.h"
#include "support/printed_texts.h"
#include "support/scripted_prompts.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

using namespace cheque_reports;

// Runs the due, custom and full-list reports on inserted cheques and compares the printed
// elements, found by name, with the expected texts. SetUp prepares the base company first, then
// registers the cheque part and creates the data module the tests run with, which TearDown
// releases. Tests insert cheques, call a report function and read the returned document through
// numbers and textOf. A report with nothing to print shows a message and returns nothing, so its
// answer is queued beforehand. Totals text, conditions and sort order are also checked directly,
// without a document.
class ChequeReport : public ChequeTest {
protected:
    void SetUp() override
    {
        ChequeTest::SetUp();
        registerCheques();
        module = std::make_unique<TGlobalDataMod>();
        TLDispMask = QStringLiteral("#,##0.00");
    }
    void TearDown() override { module.reset(); }
    // The cheque numbers a report printed, in order.
    static QStringList numbers(const report::Document &doc)
    {
        QStringList out;
        for (const auto &[page, item] : doc.itemsOf(QStringLiteral("CEK_NUMARASI")))
            out << item->text;
        return out;
    }
    static QString textOf(const report::Document &doc, const QString &element)
    {
        // Texts of several items are joined with a bar, so an expected text without one also
        // proves that the element was printed exactly once.
        QStringList out;
        for (const auto &[page, item] : doc.itemsOf(element))
            out << item->text;
        return out.join(QLatin1Char('|'));
    }
    std::unique_ptr<TGlobalDataMod> module;
};

TEST_F(ChequeReport, TotalsHaveALinePerCurrencyName)
{
    firmCheque("ÖDENMEDİ", "TL", 100.5);
    firmCheque("ÖDENDİ", "TL", 1200);
    firmCheque("ÖDENMEDİ", "€", 50);
    firmCheque("ÖDENMEDİ", "GBP", 7);
    // 100,50 and 1.200,00 add up to the TL line. $ has no cheque and still gets its line, while
    // the GBP cheque appears nowhere because its name is not in the list.
    EXPECT_EQ(totalsText(Kind::Firm, {}, currencyNames()), "TL\t: 1.300,50\r\n€\t: 50,00\r\n$\t: 0,00\r\n");
    // The condition drops the paid 1200 and leaves 100,50 for TL.
    EXPECT_EQ(totalsText(Kind::Firm, QStringLiteral("WHERE (CEK_DURUMU = 'ÖDENMEDİ')"), currencyNames()),
              "TL\t: 100,50\r\n€\t: 50,00\r\n$\t: 0,00\r\n");
    // The file's names replace the built-in ones, so a pound cheque is counted.
    QFile file(AppDir + QStringLiteral("cek_para_turleri.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The lines follow the order in the file, so GBP comes before TL.
    file.write("GBP\nTL\n");
    file.close();
    EXPECT_EQ(totalsText(Kind::Firm, {}, currencyNames()), "GBP\t: 7,00\r\nTL\t: 1.300,50\r\n");
}

TEST_F(ChequeReport, DueReportsSelectTheOpenStateOnTheExactDay)
{
    // Only F-1 fits: F-2 is paid, F-3 is due a day later, and F-4 has the state in small letters,
    // which must not match.
    firmCheque("ÖDENMEDİ", "TL", 10, today(), false, QStringLiteral("F-1"));
    firmCheque("ÖDENDİ", "TL", 20, today(), false, QStringLiteral("F-2"));
    firmCheque("ÖDENMEDİ", "TL", 30, today().addDays(1), false, QStringLiteral("F-3"));
    firmCheque("ödenmedi", "TL", 40, today(), false, QStringLiteral("F-4"));
    std::optional<report::Document> doc = dueReport(Kind::Firm, today(), QStringLiteral("yok"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(numbers(*doc), QStringList{"F-1"});
    // The totals follow the same selection: 10,00, where all four cheques would make 100,00. On
    // the page the lines are parted by \n alone.
    EXPECT_EQ(textOf(*doc, QStringLiteral("firma_top_1")), "TL\t: 10,00\n€\t: 0,00\n$\t: 0,00");

    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // Two days ahead nothing is due, F-3 being due after one. The third argument is the message
    // shown in that case.
    EXPECT_FALSE(dueReport(Kind::Firm, today().addDays(2), QStringLiteral("\r\nVadesi Dolan Çek Bulunamadı.")));
    EXPECT_EQ(prompts.last().text, "\r\nVadesi Dolan Çek Bulunamadı.");

    customerCheque("PORTFÖYDE", "TL", 5);
    customerCheque("CİRO EDİLDİ", "TL", 5);
    // For customers the open state is PORTFÖYDE; the endorsed cheque due the same day is left out,
    // so the count is 1.
    doc = dueReport(Kind::Customer, today(), QStringLiteral("yok"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(textOf(*doc, QStringLiteral("KayitSayisi")), "Listelenen Kayıt Sayısı : 1");
}

TEST_F(ChequeReport, DaysTypedForTheXDayReport)
{
    // Anything but a whole number gives 0: 2,5 is not cut to 2. Blanks around the number are
    // ignored, and a negative number is passed on as it is.
    const struct {
        const char *answer;
        int days;
    } cases[] = {{"abc", 0}, {"", 0}, {"3", 3}, {" 12 ", 12}, {"2,5", 0}, {"-1", -1}};
    for (const auto &c : cases)
        EXPECT_EQ(daysOf(QString::fromUtf8(c.answer)), c.days) << c.answer;
}

TEST_F(ChequeReport, CustomConditions)
{
    const QDate start(2024, 3, 1), end(2024, 3, 31);
    // The conditions come in a fixed order: states, parties, date range, and the currencies added
    // last by withCurrencies. An apostrophe is doubled, so O'K becomes 'O''K'. Parties mean the
    // bank for a firm cheque and the account holder for a customer's, and recordDate moves the
    // range from VADE_TARIHI to KAYIT_TARIHI.
    struct Case {
        const char *name;
        Kind kind;
        Custom custom;
        const char *where;
    } cases[] = {
        {"nothing checked", Kind::Firm, {.currencies = {"TL"}}, "WHERE (PARATURU IN ('TL'))"},
        {"states with an apostrophe",
         Kind::Firm,
         {.states = {"ÖDENDİ", "O'K"}, .currencies = {"TL", "€"}},
         "WHERE (CEK_DURUMU IN ('ÖDENDİ', 'O''K')) AND (PARATURU IN ('TL', '€'))"},
        {"banks and the due range",
         Kind::Firm,
         {.parties = {"ZİRAAT"}, .currencies = {"$"}, .range = true, .start = start, .end = end},
         "WHERE (BANKA_ADI IN ('ZİRAAT')) AND (VADE_TARIHI BETWEEN '2024-03-01' AND '2024-03-31') AND (PARATURU IN ('$'))"},
        {"customer holders, states and the record date",
         Kind::Customer,
         {.states = {"PORTFÖYDE"}, .parties = {"AHMET"}, .currencies = {"TL"}, .range = true, .recordDate = true,
          .start = start, .end = end},
         "WHERE (CEK_DURUM IN ('PORTFÖYDE')) AND (HESAPSAHIBI IN ('AHMET')) AND (KAYIT_TARIHI BETWEEN '2024-03-01' AND "
         "'2024-03-31') AND (PARATURU IN ('TL'))"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(withCurrencies(customWhere(c.kind, c.custom), c.custom.currencies), QString::fromUtf8(c.where)) << c.name;
    // Index 0 means unsorted, even with descending set. The other indexes count within the columns
    // of the book in question, so a changed column order changes what they sort by.
    EXPECT_EQ(customOrder(Kind::Firm, 0, true), QString());
    EXPECT_EQ(customOrder(Kind::Firm, 5, false), "ORDER BY CEKI_ALAN ASC");
    EXPECT_EQ(customOrder(Kind::Customer, 7, true), "ORDER BY KIME_CIRO DESC");
}

TEST_F(ChequeReport, CustomReportLimitsRowsAndTotals)
{
    firmCheque("ÖDENMEDİ", "TL", 10, today(), false, QStringLiteral("A"), QStringLiteral("ZİRAAT"));
    firmCheque("ÖDENMEDİ", "TL", 20, today().addDays(40), false, QStringLiteral("B"), QStringLiteral("ZİRAAT"));
    firmCheque("ÖDENMEDİ", "€", 30, today(), false, QStringLiteral("C"), QStringLiteral("ZİRAAT"));
    firmCheque("ÖDENDİ", "TL", 40, today(), false, QStringLiteral("D"), QStringLiteral("HALK"));
    // C falls out by its currency and D by its state. B is due in 40 days, inside the range of 50,
    // so A and B remain, and the descending order puts B first.
    Custom c{.states = {"ÖDENMEDİ"},
             .currencies = {"TL", "$"},
             .range = true,
             .start = today(),
             .end = today().addDays(50),
             .sortIndex = 2,
             .descending = true,
             .title = QStringLiteral("BENİM RAPORUM"),
             .output = Output::Second};
    std::optional<CustomResult> r = customReport(Kind::Firm, c);
    ASSERT_TRUE(r && r->document);
    EXPECT_EQ(numbers(*r->document), (QStringList{"B", "A"}));
    EXPECT_EQ(textOf(*r->document, QStringLiteral("Baslik")), "BENİM RAPORUM");
    // 10 and 20 make 30,00. Only the chosen currencies get a line, so € is missing here and $
    // shows 0,00.
    EXPECT_EQ(textOf(*r->document, QStringLiteral("firma_top_2")), "TL\t: 30,00\n$\t: 0,00");
    EXPECT_EQ(r->document->page.orientation, report::PageSetup::Orientation::Landscape);

    // The same criteria as an export give rows instead of a document, and the same two cheques.
    c.output = Output::Export;
    r = customReport(Kind::Firm, c);
    ASSERT_TRUE(r && r->exportRows);
    EXPECT_EQ(r->exportRows->count(), 2);

    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // No cheque is in this state, so the result is empty and the message appears.
    c.states = {QStringLiteral("İADE ALINDI")};
    EXPECT_FALSE(customReport(Kind::Firm, c));
    EXPECT_EQ(prompts.last().text, "\r\nBelirlediğiniz Kriterlere Uyan Çek Kaydı Bulunamadı.");
}

TEST_F(ChequeReport, AllReportPrintsTheTableButNotAnEmptyGrid)
{
    // Enough rows to fill at least three pages, in two states by turns, so a report limited to one
    // state would print only 60.
    for (int i = 0; i < 120; ++i)
        customerCheque(i % 2 ? "PORTFÖYDE" : "TAHSİL EDİLDİ", "TL", 1);
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // With false the report is refused although the table holds 120 cheques: the flag stands for
    // rows in the grid, not in the table.
    EXPECT_FALSE(allReport(Kind::Customer, false));
    EXPECT_EQ(prompts.last().text, "\r\nRaporlanacak kayıt yok.");

    const std::optional<report::Document> doc = allReport(Kind::Customer, true);
    ASSERT_TRUE(doc);
    // Several pages are needed for the page number check to mean something; on a single page the
    // first and last number would be the same.
    ASSERT_GE(doc->pageCount(), 3);
    EXPECT_EQ(doc->itemsOf(QStringLiteral("CEK_DURUM")).size(), 120u);
    // The page number, not the running row number, on every page.
    QStringList pages;
    for (const auto &[page, item] : doc->itemsOf(QStringLiteral("SayfaNo")))
        pages << item->text;
    EXPECT_EQ(pages.first(), "Sayfa No: 1");
    EXPECT_EQ(pages.last(), QStringLiteral("Sayfa No: %1").arg(doc->pageCount()));
    EXPECT_EQ(textOf(*doc, QStringLiteral("KayitSayisi")), "Listelenen Kayıt Sayısı : 120");
    // 120 cheques of 1 each, whatever their state.
    EXPECT_EQ(textOf(*doc, QStringLiteral("musteri_top_1")), "TL\t: 120,00\n€\t: 0,00\n$\t: 0,00");
    EXPECT_EQ(doc->title, "ALINAN ÇEKLER");
}

// A cheque of the range's widest amount prints it whole in every layout of
// both books, inside its column, over no other text.
TEST_F(ChequeReport, EveryLayoutPrintsTheWidestAmountWhole)
{
    firmCheque("ÖDENMEDİ", "TL", kWidestAmount);
    customerCheque("PORTFÖYDE", "TL", kWidestAmount);
    // Two books with two layouts each give four documents; the trace names the failing one by its
    // enum numbers.
    for (const Kind kind : {Kind::Firm, Kind::Customer})
        for (const Output output : {Output::First, Output::Second}) {
            SCOPED_TRACE(std::to_string(int(kind)) + " " + std::to_string(int(output)));
            const std::optional<CustomResult> r =
                customReport(kind, {.currencies = {"TL"}, .title = QStringLiteral("RAPOR"), .output = output});
            ASSERT_TRUE(r && r->document);
            expectFiguresWhole(*r->document, {QStringLiteral("499.999.999.999,99")});
        }
}
