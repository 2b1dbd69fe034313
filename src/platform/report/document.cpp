// Page model helpers: fonts, paper sizes and lookups over laid-out pages.
#include "platform/report/document.h"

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
    }
    if (orientation == Orientation::Landscape)
        return portrait.transposed();
    return portrait;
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
