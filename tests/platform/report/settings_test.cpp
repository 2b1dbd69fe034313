// Page setups and element positions read from real settings files.
#include "platform/inifile.h"
#include "platform/report/report.h"
#include "platform/report/settings.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

using namespace report;

// Each test writes ini text into a ProgramFolder, opens it through IniFile and passes it to one
// reader: readFormPage, readPageSection or readPosition. The reader changes an object the test has
// already prepared, so the expected values mix what the file sets with what the object or the
// given defaults held before. Missing, unknown and malformed keys are therefore checked next to
// good ones.
TEST(ReportSettings, FormPageKeysSetPaperMarginsAndFeed)
{
    ProgramFolder folder;
    // mm is the size after orientation is applied, and margins run left, top, right, bottom: a top
    // of 5 and a left of 7,5 give {7.5, 5, 10, 10}.
    struct Case { QByteArray ini; FormPageDefaults defaults; PageSetup::Paper paper; QSizeF mm;
                  QMarginsF margins; PageSetup::Feed feed; };
    FormPageDefaults receipt;
    receipt.paperType = 1;
    // With wholeNumbers set, the bottom margin "1,5" counts as missing and becomes margin, 0,
    // while the top margin 15 is read.
    FormPageDefaults invoice;
    invoice.margin = 0;
    invoice.wholeNumbers = true;
    invoice.customPaper = false;
    const Case cases[] = {
        // No file: the receipt's defaults.
        {"", receipt, PageSetup::Paper::A5Transverse, {210, 148}, {10, 10, 10, 10}, PageSetup::Feed::Auto},
        {"[ayarlar]\r\nsayfaTipi=2\r\nsgenislik=210,1\r\nsyukseklik=85,7\r\ndrpOutputBin=1\r\n"
         "SAYFA_UST_BOSLUK=5\r\nSAYFA_SOL_BOSLUK=7,5\r\n",
         receipt, PageSetup::Paper::Custom, {210.1, 85.7}, {7.5, 5, 10, 10}, PageSetup::Feed::Manual},
        // An unknown paper type and feed keep what the layout had.
        {"[AYARLAR]\r\nsayfaTipi=7\r\ndrpOutputBin=9\r\n", receipt, PageSetup::Paper::A4, {297, 210},
         {10, 10, 10, 10}, PageSetup::Feed::Printer},
        // Invoice forms: whole numbers only, missing margins are 0.
        {"[ayarlar]\r\nsayfaTipi=1\r\nSAYFA_UST_BOSLUK=15\r\nSAYFA_ALT_BOSLUK=1,5\r\ndrpOutputBin=2\r\n",
         invoice, PageSetup::Paper::A5Transverse, {210, 148}, {0, 15, 0, 0}, PageSetup::Feed::Tractor},
        // Invoice forms offer no custom size: 2 keeps the paper.
        {"[ayarlar]\r\nsayfaTipi=2\r\nsgenislik=100\r\n", invoice, PageSetup::Paper::A4, {297, 210},
         {0, 0, 0, 0}, PageSetup::Feed::Auto},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n);
        const QString file = folder.file(QString("sayfa%1.ini").arg(n++));
        // Empty text creates no file at all, so the first case opens a path that does not exist.
        if (!c.ini.isEmpty())
            folder.writeFile(QFileInfo(file).fileName(), c.ini);
        IniFile ini(file);
        PageSetup page;
        // Set before the read, so cases that keep A4 expect 297 by 210 instead of 210 by 297.
        page.orientation = PageSetup::Orientation::Landscape;
        readFormPage(ini, "ayarlar", page, c.defaults);
        EXPECT_EQ(page.paper, c.paper);
        EXPECT_NEAR(page.sizeMm().width(), c.mm.width(), 1e-9);
        EXPECT_NEAR(page.sizeMm().height(), c.mm.height(), 1e-9);
        EXPECT_EQ(page.marginsMm, c.margins);
        EXPECT_EQ(page.feed, c.feed);
    }
}

TEST(ReportSettings, PageSectionAppliesOnlyWhenActive)
{
    ProgramFolder folder;
    // Letter comes with a PageWidth of 100 that must be ignored, since the stored width and length
    // count for Custom alone.
    folder.writeFile("RepSettings.ini",
                     "[yeni_hizli_hareket_QuickRep1]\r\nActive=1\r\nPaperSizeText=Letter\r\n"
                     "PageWidth=100\r\nTopmargin=3,5\r\nOrientationCB=1\r\n"
                     "[ozel]\r\nActive=1\r\nPaperSizeText=Custom\r\nPageWidth=80\r\nPageLength=200\r\n"
                     "[kapali]\r\nActive=0\r\nPaperSizeText=A5\r\n"
                     "[bilinmeyen]\r\nActive=1\r\nPaperSizeText=Kraft\r\n");
    IniFile ini(folder.file("RepSettings.ini"));

    PageSetup letter;
    ASSERT_TRUE(readPageSection(ini, "yeni_hizli_hareket_QuickRep1", letter));
    EXPECT_EQ(letter.paper, PageSetup::Paper::Other);
    EXPECT_EQ(letter.paperName(), "Letter");
    EXPECT_EQ(letter.orientation, PageSetup::Orientation::Landscape);
    // Letter's long side is 11 inches, 11 * 25.4 = 279.4 mm, and becomes the width in landscape.
    EXPECT_NEAR(letter.sizeMm().width(), 279.4, 0.1);
    EXPECT_EQ(letter.marginsMm, QMarginsF(10, 3.5, 10, 10));

    PageSetup custom;
    ASSERT_TRUE(readPageSection(ini, "ozel", custom));
    EXPECT_EQ(custom.sizeMm(), QSizeF(80, 200));

    PageSetup untouched;
    // Margins of 3 differ from the default 10, so a refused section that still reset the page
    // would show up.
    untouched.marginsMm = {3, 3, 3, 3};
    EXPECT_FALSE(readPageSection(ini, "kapali", untouched));
    EXPECT_FALSE(readPageSection(ini, "yok", untouched));
    EXPECT_EQ(untouched.paper, PageSetup::Paper::A4);
    EXPECT_EQ(untouched.marginsMm, QMarginsF(3, 3, 3, 3));
    // An active section with an unknown paper name still counts as applied; the paper simply stays
    // as it was.
    ASSERT_TRUE(readPageSection(ini, "bilinmeyen", untouched));
    EXPECT_EQ(untouched.paper, PageSetup::Paper::A4);

    // Every listed name sets a paper that gives the same name back.
    for (const QString &name : PageSetup::paperNames()) {
        PageSetup page;
        ASSERT_TRUE(page.setPaperByName(name)) << name.toStdString();
        EXPECT_EQ(page.paperName(), name);
    }
    EXPECT_EQ(PageSetup::paperNames().last(), "Custom");
    EXPECT_EQ(PageSetup::feedNames().size(), 14);
}

TEST(ReportSettings, PositionsComeFromKeyPairs)
{
    ProgramFolder folder;
    folder.writeFile("fatura.ini", "[CIFLI_DEGER]\r\nUNVANI_SS=55\r\nUNVANI_UA=-8\r\n"
                                   "FATURA_NO_SS=12a\r\n");
    IniFile ini(folder.file("fatura.ini"));
    Report r;
    Band &header = r.band(BandType::PageHeader);
    header.height = 255;
    // This reference is used again after the second addLabel, so the band must not move its labels
    // when it grows.
    Label &title = header.addLabel("ÜNVAN", 0, 0, 0, 17, "UNVANIX");
    Label &number = header.addLabel("A-1", 0, 0, 0, 17, "FATURA_NOX");
    readPosition(ini, "cifli_deger", title, "UNVANI_SS", "UNVANI_UA", 0, 0);
    // "12a" is refused whole, not cut to 12, so x falls back to 464; the file has no FATURA_NO_UA,
    // so y takes 5.
    readPosition(ini, "CIFLI_DEGER", number, "FATURA_NO_SS", "FATURA_NO_UA", 464, 5);
    EXPECT_EQ(title.rect().topLeft(), QPointF(55, -8));   // negative positions are used as stored
    EXPECT_EQ(number.rect().topLeft(), QPointF(464, 5));  // not a whole number: the default
}
