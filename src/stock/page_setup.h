// The page-setup dialog's rules without its window, and the bulk voucher's
// page section of RepSettings.ini.
#pragma once

#include "platform/report/document.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace stock {

// The trays' captions, in the order of report::PageSetup::Feed.
QStringList trayCaptions();

// What the dialog's boxes hold; paper and tray are list positions.
struct PageForm {
    int paper = 0;
    QString width, length;
    bool landscape = false;
    QString top, bottom, left, right;
    int tray = 0;
};

// The boxes of a page: sizes and margins in millimetres as "##0.00".
PageForm pageForm(const report::PageSetup &page);

// Margins: the margins leave nothing of the paper to print on.
enum class PageBox { Width, Length, Top, Bottom, Left, Right, Margins };

// Checks every box it will read before it changes anything: the first one
// that is no number is returned, or Margins for a page with no printable
// area, and the page is left as it was. Width and length count only for
// the custom paper.
std::optional<PageBox> applyPageForm(const PageForm &form, report::PageSetup &page);

// The bulk voucher's section of RepSettings.ini in the program folder.
QString voucherSection();
// Applies the stored section to page; false (page untouched) without one.
bool readVoucherPage(report::PageSetup &page);
// Stores page as the dialog left it, with its list positions.
bool storeVoucherPage(const report::PageSetup &page, const PageForm &form);

} // namespace stock
