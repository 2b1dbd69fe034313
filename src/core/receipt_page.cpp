// makbuz.ini's page sections; see receipt_page.h.
#include "core/receipt_page.h"

#include "core/globals.h"
#include "platform/inifile.h"
#include "platform/report/settings.h"

namespace receipts {

// Carries one page section of the receipt settings between the ini file and a ReceiptPage, and
// turns it into a report page setup. A ReceiptPage is read, tested for its margins and written
// back as a whole, while applyReceiptPage skips that record and reads the section straight into
// the caller's page. Both ways take their defaults from ReceiptPage's initial values, so a default
// changed there reaches both.
QString receiptSettingsFile() { return CompanyDir() + QStringLiteral("makbuz.ini"); }

ReceiptPage ReceiptPage::read(const QString &section, const QString &file)
{
    const IniFile ini(file);
    // Each field of this fresh page is passed as its own fallback. Values are not checked for
    // range: a sayfaTipi of 7 comes back as 7, and hasPrintableArea then measures it as A4.
    ReceiptPage p;
    p.feed = ini.readInteger(section, QStringLiteral("drpOutputBin"), p.feed);
    p.paper = ini.readInteger(section, QStringLiteral("sayfaTipi"), p.paper);
    p.widthMm = ini.readFloat(section, QStringLiteral("sgenislik"), p.widthMm);
    p.lengthMm = ini.readFloat(section, QStringLiteral("syukseklik"), p.lengthMm);
    p.top = ini.readInteger(section, QStringLiteral("SAYFA_UST_BOSLUK"), p.top);
    p.bottom = ini.readInteger(section, QStringLiteral("SAYFA_ALT_BOSLUK"), p.bottom);
    p.left = ini.readInteger(section, QStringLiteral("SAYFA_SOL_BOSLUK"), p.left);
    p.right = ini.readInteger(section, QStringLiteral("SAYFA_SAG_BOSLUK"), p.right);
    return p;
}

bool ReceiptPage::write(const QString &section, const QString &file) const
{
    IniFile ini(file);
    // The result comes from endBatch alone, so a key added later must be written between the two
    // batch calls.
    ini.beginBatch();
    ini.writeInteger(section, QStringLiteral("drpOutputBin"), feed);
    ini.writeInteger(section, QStringLiteral("sayfaTipi"), paper);
    ini.writeFloat(section, QStringLiteral("syukseklik"), lengthMm);
    ini.writeFloat(section, QStringLiteral("sgenislik"), widthMm);
    ini.writeInteger(section, QStringLiteral("SAYFA_UST_BOSLUK"), top);
    ini.writeInteger(section, QStringLiteral("SAYFA_ALT_BOSLUK"), bottom);
    ini.writeInteger(section, QStringLiteral("SAYFA_SOL_BOSLUK"), left);
    ini.writeInteger(section, QStringLiteral("SAYFA_SAG_BOSLUK"), right);
    return ini.endBatch();
}

bool ReceiptPage::hasPrintableArea() const
{
    // A4 stands for a paper the section does not name, which keeps the layout's.
    report::PageSetup page;
    if (paper == 1) {
        page.paper = report::PageSetup::Paper::A5Transverse;
    } else if (paper == 2) {
        page.paper = report::PageSetup::Paper::Custom;
        page.customSizeMm = {widthMm, lengthMm};
    }
    // QMarginsF takes left, top, right, bottom. On custom paper 210.1 wide, left 110 and right 110
    // need 220 and leave nothing.
    page.marginsMm = QMarginsF(left, top, right, bottom);
    return page.hasPrintableArea();
}

void applyReceiptPage(const QString &section, report::PageSetup &page, const QString &file)
{
    const ReceiptPage defaults;
    // One margin default serves all four sides and is taken from top, which holds only while the
    // four defaults in ReceiptPage are equal.
    report::readFormPage(IniFile(file), section, page,
                         {.paperType = defaults.paper,
                          .margin = double(defaults.top),
                          .customMm = {defaults.widthMm, defaults.lengthMm},
                          .wholeNumbers = true});
}

} // namespace receipts
