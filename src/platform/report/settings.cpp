// Reading page setups and element positions from settings files.
#include "platform/report/settings.h"

#include "platform/inifile.h"
#include "platform/report/report.h"

namespace report {

namespace {

// Fills page setups and element positions from sections of a settings file. There are two page
// layouts: readFormPage() takes numbered paper types with defaults from the caller, while
// readPageSection() takes a named paper and applies only when its section is active. Both write
// into a setup the caller already holds, so what they do not set keeps its earlier value. Margins
// are in millimetres, element positions in layout units.
double readMargin(const IniFile &ini, const QString &section, const QString &key,
                  const FormPageDefaults &defaults)
{
    if (defaults.wholeNumbers)
        return ini.readInteger(section, key, int(defaults.margin));
    return ini.readFloat(section, key, defaults.margin);
}

} // namespace

// A missing paper key falls back to the caller's paper type. Margins are overwritten whichever
// paper is chosen.
void readFormPage(const IniFile &ini, const QString &section, PageSetup &page,
                  const FormPageDefaults &defaults)
{
    switch (ini.readInteger(section, QStringLiteral("sayfaTipi"), defaults.paperType)) {
    case 0:
        page.paper = PageSetup::Paper::A4;
        page.orientation = PageSetup::Orientation::Portrait;
        break;
    case 1:
        page.paper = PageSetup::Paper::A5Transverse;
        page.orientation = PageSetup::Orientation::Portrait;
        break;
    case 2:
        // Without custom paper allowed, type 2 acts like an unknown number: paper and orientation
        // stay as the caller set them.
        if (!defaults.customPaper)
            break;
        page.paper = PageSetup::Paper::Custom;
        page.orientation = PageSetup::Orientation::Portrait;
        page.customSizeMm = {ini.readFloat(section, QStringLiteral("sgenislik"), defaults.customMm.width()),
                             ini.readFloat(section, QStringLiteral("syukseklik"), defaults.customMm.height())};
        break;
    default:
        break;
    }
    // QMarginsF takes left, top, right, bottom, and the keys must keep that order.
    page.marginsMm = QMarginsF(readMargin(ini, section, QStringLiteral("SAYFA_SOL_BOSLUK"), defaults),
                               readMargin(ini, section, QStringLiteral("SAYFA_UST_BOSLUK"), defaults),
                               readMargin(ini, section, QStringLiteral("SAYFA_SAG_BOSLUK"), defaults),
                               readMargin(ini, section, QStringLiteral("SAYFA_ALT_BOSLUK"), defaults));
    // A missing key gives automatic feed, whereas a number outside 0 to 2 leaves the feed as it
    // was.
    switch (ini.readInteger(section, QStringLiteral("drpOutputBin"), 0)) {
    case 0: page.feed = PageSetup::Feed::Auto; break;
    case 1: page.feed = PageSetup::Feed::Manual; break;
    case 2: page.feed = PageSetup::Feed::Tractor; break;
    default: break;
    }
}

// A missing Active key counts as false, and then the page is left untouched, so the caller can
// fall back on another setup.
bool readPageSection(const IniFile &ini, const QString &section, PageSetup &page)
{
    if (!ini.readBool(section, QStringLiteral("Active"), false))
        return false;
    page.setPaperByName(ini.readString(section, QStringLiteral("PaperSizeText")));
    // The size keys matter only for custom paper, so the name has to be applied first. Missing
    // sizes give 210 by 297 mm, upright A4.
    if (page.paper == PageSetup::Paper::Custom)
        page.customSizeMm = {ini.readFloat(section, QStringLiteral("PageWidth"), 210),
                             ini.readFloat(section, QStringLiteral("PageLength"), 297)};
    page.marginsMm = QMarginsF(ini.readFloat(section, QStringLiteral("LeftMargin"), 10),
                               ini.readFloat(section, QStringLiteral("Topmargin"), 10),
                               ini.readFloat(section, QStringLiteral("RightMargin"), 10),
                               ini.readFloat(section, QStringLiteral("BottomMargin"), 10));
    // Any number but 0 means landscape. Set after the paper name, so this key has the last word on
    // orientation.
    page.orientation = ini.readInteger(section, QStringLiteral("OrientationCB"), 0) != 0
                           ? PageSetup::Orientation::Landscape
                           : PageSetup::Orientation::Portrait;
    return true;
}

// Moves the element only; its width and height stay. Positions are read as whole units, and each
// coordinate falls back to its own default.
void readPosition(const IniFile &ini, const QString &section, Element &element,
                  const QString &xKey, const QString &yKey, int defaultX, int defaultY)
{
    element.left = ini.readInteger(section, xKey, defaultX);
    element.top = ini.readInteger(section, yKey, defaultY);
}

} // namespace report
