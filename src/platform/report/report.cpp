// Building and looking up the parts of a report layout.
#include "platform/report/report.h"

#include <QImageReader>

namespace report {

// Builds a band layout in memory and finds its parts again by type or name. A report owns its
// top-level bands, and a band owns its elements and at most one child band, all through
// unique_ptr. References handed out here therefore stay good while the lists grow, until the part
// is removed or its owner destroyed. Callers get a band first and then fill it; lookups walk bands
// in the order they were made.
bool Picture::loadFile(const QString &path)
{
    QImageReader reader(path);
    image = reader.read();
    return !image.isNull();
}

Label &Band::addLabel(const QString &caption, double left, double top, double width, double height,
                      const QString &elementName)
{
    Label &label = add<Label>(elementName);
    label.caption = caption;
    label.setRect(left, top, width, height);
    // A label given no width, the default of 0, follows its text; a width of 80 keeps it fixed.
    label.autoSize = width <= 0;
    return label;
}

DataText &Band::addData(const QString &field, double left, double top, double width, double height,
                        const QString &elementName)
{
    DataText &data = add<DataText>(elementName);
    data.field = field;
    data.setRect(left, top, width, height);
    return data;
}

ExprText &Band::addExpression(const QString &expression, double left, double top, double width,
                              double height, const QString &elementName)
{
    ExprText &expr = add<ExprText>(elementName);
    expr.expression = expression;
    expr.setRect(left, top, width, height);
    return expr;
}

Shape &Band::addLine(Shape::Type type, double left, double top, double width, double height,
                     const QString &elementName)
{
    Shape &shape = add<Shape>(elementName);
    shape.type = type;
    shape.setRect(left, top, width, height);
    return shape;
}

// Later calls return the same child, so a second band below needs child().child(). It starts with
// height 0, which the caller sets.
Band &Band::child()
{
    if (!m_child)
        m_child = std::make_unique<Band>(BandType::Child, 0);
    return *m_child;
}

Element *Band::element(const QString &elementName) const
{
    for (const auto &e : m_elements)
        if (e->name == elementName)
            return e.get();
    // The band's own elements win over those of its child chain; names are not checked for
    // duplicates, and the first match is returned.
    return m_child ? m_child->element(elementName) : nullptr;
}

// Removes all elements of that name from this band but not from its child bands. References to
// them dangle afterwards.
void Band::removeElement(const QString &elementName)
{
    std::erase_if(m_elements, [&](const auto &e) { return e->name == elementName; });
}

Report::Report() = default;
Report::~Report() = default;

Band &Report::band(BandType type)
{
    // Groups may repeat and children hang from a parent, so neither can be found by type alone.
    Q_ASSERT(type != BandType::GroupHeader && type != BandType::GroupFooter && type != BandType::Child);
    if (Band *existing = findBand(type))
        return *existing;
    m_bands.push_back(std::make_unique<Band>(type, 0));
    return *m_bands.back();
}

Band *Report::findBand(BandType type) const
{
    for (const auto &b : m_bands)
        if (b->type == type)
            return b.get();
    return nullptr;
}

Band &Report::addGroup(const QString &field, double headerHeight, double footerHeight)
{
    m_bands.push_back(std::make_unique<Band>(BandType::GroupHeader, headerHeight));
    Band &header = *m_bands.back();
    header.groupField = field;
    m_bands.push_back(std::make_unique<Band>(BandType::GroupFooter, footerHeight));
    // A plain pointer suffices, as the report owns both bands. The footer exists even with height
    // 0.
    header.groupFooter = m_bands.back().get();
    m_groupHeaders.push_back(&header);
    return header;
}

// Visits a parent before its child chain. The callback may change bands but must not add top-level
// ones, which would invalidate the loop.
void Report::forEachBand(const std::function<void(Band &)> &fn) const
{
    for (const auto &b : m_bands)
        for (Band *band = b.get(); band; band = band->childBand())
            fn(*band);
}

Element *Report::element(const QString &name) const
{
    for (const auto &b : m_bands)
        if (Element *e = b->element(name))
            return e;
    return nullptr;
}

} // namespace report
