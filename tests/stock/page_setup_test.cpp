// The page-setup rules and the bulk voucher's stored page.
#include "core/globals.h"
#include "platform/inifile.h"
#include "stock/page_setup.h"
#include "support/company_fixture.h"

namespace {

using report::PageSetup;

class PageSetupTest : public CompanyTest {};

TEST_F(PageSetupTest, ANewPageShowsA4PortraitAndNoFileKeepsIt)
{
    PageSetup page;
    // With nothing stored the read returns false and must leave the page as it was; the checks
    // below then see the defaults of a new page.
    EXPECT_FALSE(stock::readVoucherPage(page));
    const stock::PageForm f = stock::pageForm(page);
    EXPECT_EQ(PageSetup::paperNames().at(f.paper), "A4");
    EXPECT_EQ(f.width, "210,00");
    EXPECT_EQ(f.length, "297,00");
    EXPECT_FALSE(f.landscape);
    for (const QString &margin : {f.top, f.bottom, f.left, f.right})
        EXPECT_EQ(margin, "10,00");
    EXPECT_EQ(stock::trayCaptions().at(f.tray), "First");
}

TEST_F(PageSetupTest, ACustomPageIsStoredAndReadBack)
{
    PageSetup page;
    stock::PageForm f = stock::pageForm(page);
    // The custom paper is the last name in the list, so its index is taken from the size and still
    // fits if papers are added before it.
    f.paper = int(PageSetup::paperNames().size()) - 1;
    f.width = "100";
    f.length = "150";
    f.landscape = true;
    f.top = "5,5";
    f.tray = 4;
    // The result is the refused box, so an empty one means the form was accepted.
    ASSERT_FALSE(stock::applyPageForm(f, page));
    EXPECT_EQ(page.paper, PageSetup::Paper::Custom);
    EXPECT_EQ(page.feed, PageSetup::Feed::Manual);
    // The form holds the upright size; landscape swaps it, so 100 by 150 becomes 150 by 100.
    EXPECT_EQ(page.sizeMm(), QSizeF(150, 100));
    ASSERT_TRUE(stock::storeVoucherPage(page, f));

    PageSetup back;
    ASSERT_TRUE(stock::readVoucherPage(back));
    EXPECT_EQ(back.paper, PageSetup::Paper::Custom);
    // The size is stored upright, apart from the orientation. Storing the turned size would turn
    // it a second time after reading.
    EXPECT_EQ(back.customSizeMm, QSizeF(100, 150));
    EXPECT_EQ(back.orientation, PageSetup::Orientation::Landscape);
    // QMarginsF takes left, top, right, bottom, so the 5.5 typed as "5,5" is the top margin.
    EXPECT_EQ(back.marginsMm, QMarginsF(10, 5.5, 10, 10));
    IniFile ini(AppDir + "RepSettings.ini");
    EXPECT_EQ(ini.readInteger(stock::voucherSection(), "PaperSize", -1), f.paper);
}

TEST_F(PageSetupTest, ABoxThatIsNoNumberOrMarginsLeavingNoRoomChangeNothing)
{
    const struct {
        const char *name;
        std::function<void(stock::PageForm &)> change;
        std::optional<stock::PageBox> refused;
    } cases[] = {
        {"a margin", [](stock::PageForm &f) { f.left = "on"; }, stock::PageBox::Left},
        {"an empty margin", [](stock::PageForm &f) { f.bottom = ""; }, stock::PageBox::Bottom},
        {"the custom width", [](stock::PageForm &f) { f.paper = int(PageSetup::paperNames().size()) - 1; f.width = "1.0.0"; },
         stock::PageBox::Width},
        {"a standard paper ignores its width", [](stock::PageForm &f) { f.width = "x"; }, std::nullopt},
        {"margins wider than the paper", [](stock::PageForm &f) { f.left = "200"; f.right = "97"; },
         stock::PageBox::Margins},
        {"a margin past the paper's length", [](stock::PageForm &f) { f.bottom = "99999"; }, stock::PageBox::Margins},
        {"a custom paper of no width", [](stock::PageForm &f) { f.paper = int(PageSetup::paperNames().size()) - 1; f.width = "0"; },
         stock::PageBox::Margins},
        {"margins leaving a sliver", [](stock::PageForm &f) { f.left = "200"; f.right = "96"; }, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PageSetup page;
        stock::PageForm f = stock::pageForm(page);
        // Orientation and top margin are valid changes made beside the bad one. If applyPageForm
        // wrote boxes before checking them all, these would reach the page despite the refusal.
        f.landscape = true;
        f.top = "20";
        c.change(f);
        EXPECT_EQ(stock::applyPageForm(f, page), c.refused);
        EXPECT_EQ(page.orientation == PageSetup::Orientation::Landscape, !c.refused);
        // 10 is the margin of a new page, kept on refusal.
        EXPECT_EQ(page.marginsMm.top(), c.refused ? 10 : 20);
    }
}

} // namespace
