// The name table follows the platform's own: the standard colours convert
// both ways, the system colours only into a colour, since a QColor cannot
// say that it came from the system palette.
#include "platform/colortext.h"

#include "platform/inifile.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// Converts colours between QColor, an integer with blue in the high byte and red in the low one,
// and text. Reading text tries the name tables first, then a number, which passes through
// colorFromBgr; writing goes through colorToBgr and then looks for a standard name. An invalid
// QColor stands for "no colour" throughout, so callers must tell it apart from black.
constexpr int kNone = 0x1FFFFFFF;
constexpr int kDefault = 0x20000000;
// The top bit marks a system colour, whose index is in the low byte. It makes the int negative,
// hence the tests on unsigned bits.
constexpr quint32 kSystemFlag = 0x80000000u;

struct Named {
    const char *name;
    quint32 bgr;
};

// The standard colours, in the order a name is chosen for a value.
const Named kStandard[] = {
    {"clBlack", 0x000000},     {"clMaroon", 0x000080},   {"clGreen", 0x008000},
    {"clOlive", 0x008080},     {"clNavy", 0x800000},     {"clPurple", 0x800080},
    {"clTeal", 0x808000},      {"clGray", 0x808080},     {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},       {"clLime", 0x00FF00},     {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},      {"clFuchsia", 0xFF00FF},  {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},     {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},     {"clMedGray", 0xA4A0A0},
};

// Names that read but are never written (the table above names their value).
const Named kAliases[] = {{"clLtGray", 0xC0C0C0}, {"clDkGray", 0x808080}};

// System colours: index into the system palette, and the classic value used
// when the application's palette has no counterpart.
struct System {
    const char *name;
    int index;
    quint32 classic;  // BGR
    int role;         // QPalette::ColorRole, -1 for none
};

// Index 25 is absent, so rows must be found by their index field and not by position.
const System kSystem[] = {
    {"clScrollBar", 0, 0xC8C8C8, -1},
    {"clBackground", 1, 0x000000, -1},
    {"clActiveCaption", 2, 0xD1B499, -1},
    {"clInactiveCaption", 3, 0xDBCDBF, -1},
    {"clMenu", 4, 0xF0F0F0, QPalette::Window},
    {"clWindow", 5, 0xFFFFFF, QPalette::Base},
    {"clWindowFrame", 6, 0x646464, -1},
    {"clMenuText", 7, 0x000000, QPalette::WindowText},
    {"clWindowText", 8, 0x000000, QPalette::Text},
    {"clCaptionText", 9, 0x000000, -1},
    {"clActiveBorder", 10, 0xB4B4B4, -1},
    {"clInactiveBorder", 11, 0xFCF7F4, -1},
    {"clAppWorkSpace", 12, 0xABABAB, -1},
    {"clHighlight", 13, 0xFF9933, QPalette::Highlight},
    {"clHighlightText", 14, 0xFFFFFF, QPalette::HighlightedText},
    {"clBtnFace", 15, 0xF0F0F0, QPalette::Button},
    {"clBtnShadow", 16, 0xA0A0A0, QPalette::Dark},
    {"clGrayText", 17, 0x6D6D6D, QPalette::PlaceholderText},
    {"clBtnText", 18, 0x000000, QPalette::ButtonText},
    {"clInactiveCaptionText", 19, 0x000000, -1},
    {"clBtnHighlight", 20, 0xFFFFFF, QPalette::Light},
    {"cl3DDkShadow", 21, 0x696969, QPalette::Shadow},
    {"cl3DLight", 22, 0xE3E3E3, QPalette::Midlight},
    {"clInfoText", 23, 0x000000, QPalette::ToolTipText},
    {"clInfoBk", 24, 0xE1FFFF, QPalette::ToolTipBase},
    {"clHotLight", 26, 0xCC6600, QPalette::Link},
    {"clGradientActiveCaption", 27, 0xEAD1B9, -1},
    {"clGradientInactiveCaption", 28, 0xF2E4D7, -1},
    {"clMenuHighlight", 29, 0xFF9933, QPalette::Highlight},
    {"clMenuBar", 30, 0xF0F0F0, QPalette::Window},
};

// Red comes from the lowest byte: 0xF0CAA6 gives red 166, green 202, blue 240.
QColor fromBgrBits(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The palette is asked only when a GUI application exists; otherwise, or for a row without a role,
// the classic value serves. An index not in the table gives an invalid colour.
QColor systemColor(int index)
{
    for (const System &s : kSystem) {
        if (s.index != index)
            continue;
        if (s.role >= 0 && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return QGuiApplication::palette().color(QPalette::ColorRole(s.role));
        return fromBgrBits(s.classic);
    }
    return {};
}

bool sameName(const QString &text, const char *name)
{
    return QString::compare(text, QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

QColor colorFromBgr(int bgr)
{
    const auto bits = quint32(bgr);
    if (bgr == kNone || bgr == kDefault)
        return {};
    // Tested before the size check, which would refuse every flagged value. For example,
    // -2147483633 is 0x8000000F, index 15, clBtnFace.
    if (bits & kSystemFlag)
        return systemColor(int(bits & 0xFF));
    if (bits > 0xFFFFFF)
        return {};
    return fromBgrBits(bits);
}

int colorToBgr(const QColor &color)
{
    // An invalid QColor has zero components and would otherwise come out as black.
    if (!color.isValid())
        return kNone;
    // Alpha is dropped. Red 255, green 128, blue 0 gives 255 + 32768 = 33023, or 0x0080FF.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// An invalid result means the text asked for no colour; text that cannot be read, or asks for the
// default, gives the fallback.
QColor colorFromText(const QString &text, const QColor &fallback)
{
    const QString t = text.trimmed();
    for (const Named &n : kStandard)
        if (sameName(t, n.name))
            return fromBgrBits(n.bgr);
    for (const Named &n : kAliases)
        if (sameName(t, n.name))
            return fromBgrBits(n.bgr);
    for (const System &s : kSystem)
        if (sameName(t, s.name))
            return systemColor(s.index);
    if (sameName(t, "clNone"))
        return {};
    if (sameName(t, "clDefault"))
        return fallback;
    int value = 0;
    if (!parseIntegerText(t, value) || value == kDefault)
        return fallback;
    // Caught before colorFromBgr, whose invalid result would be taken for a failure below and
    // turned into the fallback.
    if (value == kNone)
        return {};
    const QColor c = colorFromBgr(value);
    return c.isValid() ? c : fallback;
}

QString colorToText(const QColor &color)
{
    if (!color.isValid())
        return QStringLiteral("clNone");
    const auto bgr = quint32(colorToBgr(color));
    for (const Named &n : kStandard)
        if (n.bgr == bgr)
            return QLatin1String(n.name);
    // Eight hex digits after "$", blue before green before red: red 255, green 128, blue 0 becomes
    // "$000080FF".
    return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}
