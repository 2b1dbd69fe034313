// Page model helpers: fonts, paper sizes and lookups over laid-out pages.
#include "platform/report/document.h"

#include <QImage>
#include <QStringList>

namespace report {

Font Font::pixels(double size, bool bold)
{
    Font f;
    f.pixelSize = size;
    f.bold = bold;
    return f;
}

Font Font::points(double size, bool bold)
{
    Font f;
    f.setPointSize(size);
    f.bold = bold;
    return f;
}

QFont Font::toQFont(double deviceDpi) const
{
    QFont f(family);
    // A point size scaled so that the font is pixelSize layout units high
    // whatever the device's resolution; pixel sizes would round to whole
    // device pixels.
    f.setPointSizeF(pixelSize * 72.0 / deviceDpi);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    return f;
}

QFontMetricsF Font::metrics() const
{
    // Measured on a 96-dpi image, not the screen, so that sizes agree with
    // the page model.
    static const QImage device = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return QFontMetricsF(toQFont(kUnitsPerInch), const_cast<QImage *>(&device));
}

bool Font::operator==(const Font &o) const
{
    return family == o.family && pixelSize == o.pixelSize && bold == o.bold && italic == o.italic
        && underline == o.underline && strikeOut == o.strikeOut && colour == o.colour;
}

QSizeF PageSetup::sizeMm() const
{
    QSizeF portrait;
    switch (paper) {
    case Paper::A4: portrait = {210, 297}; break;
    case Paper::A5: portrait = {148, 210}; break;
    case Paper::A5Transverse: return {210, 148};  // A5 fed sideways: its own shape
    case Paper::Custom: portrait = customSizeMm; break;
    case Paper::Other: portrait = QPageSize(otherSize).size(QPageSize::Millimeter); break;
    }
    if (orientation == Orientation::Landscape)
        return portrait.transposed();
    return portrait;
}

namespace {
const QString kTransverse = QStringLiteral("A5Transverse");
const QString kCustom = QStringLiteral("Custom");
} // namespace

QStringList PageSetup::paperNames()
{
    QStringList names;
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id)
        if (id != int(QPageSize::Custom))
            names << QPageSize::key(QPageSize::PageSizeId(id));
    names << kTransverse << kCustom;
    return names;
}

QString PageSetup::paperName() const
{
    switch (paper) {
    case Paper::A4: return QPageSize::key(QPageSize::A4);
    case Paper::A5: return QPageSize::key(QPageSize::A5);
    case Paper::A5Transverse: return kTransverse;
    case Paper::Custom: return kCustom;
    case Paper::Other: return QPageSize::key(otherSize);
    }
    return {};
}

bool PageSetup::setPaperByName(const QString &name)
{
    if (name == kTransverse) {
        paper = Paper::A5Transverse;
        return true;
    }
    if (name == kCustom) {
        paper = Paper::Custom;
        return true;
    }
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto sizeId = QPageSize::PageSizeId(id);
        if (sizeId == QPageSize::Custom || QPageSize::key(sizeId) != name)
            continue;
        if (sizeId == QPageSize::A4) {
            paper = Paper::A4;
        } else if (sizeId == QPageSize::A5) {
            paper = Paper::A5;
        } else {
            paper = Paper::Other;
            otherSize = sizeId;
        }
        return true;
    }
    return false;
}

QStringList PageSetup::feedNames()
{
    return {QStringLiteral("Printer"), QStringLiteral("Upper"), QStringLiteral("Lower"),
            QStringLiteral("Middle"), QStringLiteral("Manual"), QStringLiteral("Envelope"),
            QStringLiteral("EnvelopeManual"), QStringLiteral("Auto"), QStringLiteral("Tractor"),
            QStringLiteral("SmallFormat"), QStringLiteral("LargeFormat"),
            QStringLiteral("LargeCapacity"), QStringLiteral("Cassette"), QStringLiteral("FormSource")};
}

QSizeF PageSetup::sizeUnits() const
{
    const QSizeF mm = sizeMm();
    return {mmToUnits(mm.width()), mmToUnits(mm.height())};
}

QRectF PageSetup::contentUnits() const
{
    const QSizeF size = sizeUnits();
    const double l = mmToUnits(marginsMm.left()), t = mmToUnits(marginsMm.top());
    const double r = mmToUnits(marginsMm.right()), b = mmToUnits(marginsMm.bottom());
    return {l, t, size.width() - l - r, size.height() - t - b};
}

std::vector<const PageItem *> Page::texts() const
{
    std::vector<const PageItem *> out;
    for (const PageItem &item : items)
        if (item.kind == PageItem::Kind::Text)
            out.push_back(&item);
    return out;
}

const PageItem *Page::findText(const QString &text) const
{
    for (const PageItem &item : items)
        if (item.kind == PageItem::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

const PageItem *Page::findElement(const QString &name) const
{
    for (const PageItem &item : items)
        if (item.element == name)
            return &item;
    return nullptr;
}

std::vector<const PageItem *> Page::itemsOf(const QString &elementName) const
{
    std::vector<const PageItem *> out;
    for (const PageItem &item : items)
        if (item.element == elementName)
            out.push_back(&item);
    return out;
}

QStringList Page::textList() const
{
    QStringList out;
    for (const PageItem &item : items)
        if (item.kind == PageItem::Kind::Text)
            out << item.text;
    return out;
}

const Font &Document::fontOf(const PageItem &item) const
{
    static const Font none;
    if (item.font < 0 || item.font >= int(fonts.size()))
        return none;
    return fonts[size_t(item.font)];
}

int Document::fontIndex(const Font &font)
{
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i] == font)
            return int(i);
    fonts.push_back(font);
    return int(fonts.size()) - 1;
}

std::vector<std::pair<int, const PageItem *>> Document::itemsOf(const QString &elementName) const
{
    std::vector<std::pair<int, const PageItem *>> out;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const PageItem &item : pages[p].items)
            if (item.element == elementName)
                out.emplace_back(int(p) + 1, &item);
    return out;
}

} // namespace report
