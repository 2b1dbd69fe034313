// makbuz.ini's sections and the dispatch-note receipt through the page
// model: defaults, one section saved without touching the other, the
// custom size, the window's memory, the lines from a given one, the unit
// cut to ten characters.
#include "invoices/receipt_print.h"
#include "printing_fixture.h"

#include "platform/db/statement.h"
#include "platform/inifile.h"

#include <QFile>

using namespace invoices;

namespace {

using ReceiptPrint = PrintingTest;

// Both sections answer like a default-constructed ReceiptPage, so the struct's own initial values
// have to stay in step with what a fresh makbuz.ini gives. Changing a default in one place only
// fails the first comparison.
TEST_F(ReceiptPrint, DefaultCopyAndMissingSections)
{
    const ReceiptPage accounts = ReceiptPage::read(kAccountReceipts);
    EXPECT_EQ(accounts, ReceiptPage{});
    EXPECT_EQ(ReceiptPage::read(kDispatchReceipt), ReceiptPage{});
    report::PageSetup page;
    applyReceiptPage(kAccountReceipts, page);
    EXPECT_EQ(page.paper, report::PageSetup::Paper::A5Transverse);
    EXPECT_EQ(page.feed, report::PageSetup::Feed::Auto);
    EXPECT_EQ(page.marginsMm, QMarginsF(10, 10, 10, 10));
}

TEST_F(ReceiptPrint, ASavedSectionLeavesTheOtherAndReadsBack)
{
    // The bytes are taken before the write, and the file must already exist here, since a
    // read-only open fails on a missing one. The later startsWith check holds only if the write
    // adds its section behind these bytes and rewrites none of them.
    QFile f(receiptSettingsFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    ReceiptPage custom;
    // Paper 2 becomes Custom and feed 2 becomes Tractor in the page setup below. The negative top
    // margin has to survive the round trip without being clamped to zero.
    custom.paper = 2;
    custom.widthMm = 100.5;
    custom.lengthMm = 60.25;
    custom.top = -3;
    custom.feed = 2;
    ASSERT_TRUE(custom.write(kDispatchReceipt));
    EXPECT_EQ(ReceiptPage::read(kDispatchReceipt), custom);
    EXPECT_EQ(ReceiptPage::read(kAccountReceipts), ReceiptPage{});
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith(before));

    report::PageSetup page;
    applyReceiptPage(kDispatchReceipt, page);
    EXPECT_EQ(page.paper, report::PageSetup::Paper::Custom);
    EXPECT_EQ(page.customSizeMm, QSizeF(100.5, 60.25));
    EXPECT_EQ(page.feed, report::PageSetup::Feed::Tractor);
    // The custom size must reach the finished document as well, even with no lines and an empty
    // memory. It is compared within 0.01 mm instead of exactly.
    const report::Document d = dispatchReceiptDocument({}, {}, page);
    EXPECT_NEAR(d.page.sizeMm().width(), 100.5, 0.01);
    EXPECT_NEAR(d.page.sizeMm().height(), 60.25, 0.01);
}

TEST_F(ReceiptPrint, RealsWithEitherPoint)
{
    IniFile ini(receiptSettingsFile());
    // A decimal comma is read like a point, so "150,5" gives 150.5. Text that is no number falls
    // back to the field's default of 85.7, not to 0.
    ASSERT_TRUE(ini.writeString(kDispatchReceipt, "sgenislik", "150,5"));
    ASSERT_TRUE(ini.writeString(kDispatchReceipt, "syukseklik", "abc"));
    const ReceiptPage p = ReceiptPage::read(kDispatchReceipt);
    EXPECT_DOUBLE_EQ(p.widthMm, 150.5);
    EXPECT_DOUBLE_EQ(p.lengthMm, 85.7);
    EXPECT_DOUBLE_EQ(ReceiptPage::read(kAccountReceipts).lengthMm, 85.7);  // "85.70" in the default copy
}

TEST_F(ReceiptPrint, MemoryIsKeptPerCompany)
{
    // With nothing saved yet the copy count is 1, not 0.
    EXPECT_EQ(ReceiptMemory::read().copies, 1);
    ReceiptMemory m;
    m.copies = 3;
    m.texts = {"Ali Veli", "Depo", "Ayşe", "Şoför", "Acil"};
    ASSERT_TRUE(m.write());
    const ReceiptMemory back = ReceiptMemory::read();
    EXPECT_EQ(back.copies, 3);
    EXPECT_EQ(back.texts, m.texts);
}

TEST_F(ReceiptPrint, LinesFromTheThirdOfFiveAndTheirSum)
{
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(db::insertRow(invoiceLines().table(), {},
                                  {{"STOK_KODU", QString("K%1").arg(i)}, {"CINSI", QString("Mal %1").arg(i)},
                                   {"MIKTAR", i}, {"BIRIMI", i == 4 ? "KİLOGRAMLIK" : "ADET"}, {"FIYAT", 2.5},
                                   {"TUTAR", i * 2.5}, {"DRM", 1}},
                                  "test"));
    // The start is a zero-based index: 2 skips K1 and K2 and leaves K3 to K5.
    const auto lines = receiptLinesOf(invoiceLines().table(), 2);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 3);
    EXPECT_EQ(lines->front().code, "K3");
    // KİLOGRAMLIK has eleven characters and loses its last. The cut counts characters, not UTF-8
    // bytes, in which İ takes two.
    EXPECT_EQ(lines->at(1).unit, "KİLOGRAMLI");
    ReceiptMemory m;
    m.texts = {"Alan", "Ünvan A", "Eden", "Ünvan E", "Not"};
    report::PageSetup page;
    // The memory's five texts land in Edit1 to Edit5 by position; the first and the last are
    // checked.
    const report::Document d = dispatchReceiptDocument(*lines, m, page);
    EXPECT_EQ(d.itemsOf("STOK_KODU").size(), 3u);
    EXPECT_EQ(d.itemsOf("BIRIMI").at(1).second->text, "KİLOGRAMLI");
    EXPECT_EQ(d.itemsOf("Toplam").front().second->text, "30,00");  // 7,5 + 10 + 12,5
    EXPECT_EQ(d.itemsOf("Edit1").front().second->text, "Alan");
    EXPECT_EQ(d.itemsOf("Edit5").front().second->text, "Not");
}

TEST_F(ReceiptPrint, AnEmptyReceiptStillPrints)
{
    // No lines still give one page with a zero total, not a document without pages.
    const report::Document d = dispatchReceiptDocument({}, {}, report::PageSetup{});
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.itemsOf("Toplam").front().second->text, "0,00");
}

} // namespace
