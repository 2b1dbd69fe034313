// The report layout: bands stacked down a page, each holding positioned
// elements (labels, data texts, expressions, memos, shapes, pictures).
// Callers build and rearrange a layout in code, then lay it out over a
// forward-only row source into a page model (document.h) that can be
// painted to a preview, a printer or a PDF file (render.h).
//
// Positions and sizes are layout units: pixels of a 96 dpi screen, so one
// unit is 25.4/96 mm. Page size and margins are millimetres. Laying out
// measures text, so it needs a QGuiApplication.
#pragma once

#include "platform/report/document.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace report {

class RowSource;

// --- elements ---------------------------------------------------------------

enum class ElementKind { Label, DataText, Expression, SystemText, Memo, Shape, Picture };

class Element {
public:
    explicit Element(ElementKind kind) : kind(kind) {}
    virtual ~Element() = default;
    Element(const Element &) = delete;
    Element &operator=(const Element &) = delete;

    const ElementKind kind;
    QString name;
    bool enabled = true;
    double left = 0;
    double top = 0;
    double width = 65;
    double height = 17;
    Frame frame;
    bool transparent = true;
    QColor background = Qt::white;  // filled when not transparent

    QRectF rect() const { return {left, top, width, height}; }
    void setRect(double l, double t, double w, double h) { left = l; top = t; width = w; height = h; }
    void moveTo(double l, double t) { left = l; top = t; }
};

// A figure (a number, or a label holding one as printed) wider than its
// element prints in a smaller type that fits, down to this size: six points
// still read on paper. Only a figure wider even then is cut with "…".
inline constexpr double kSmallestFigurePoints = 6;
// The width a field needs for the range's widest figure in that type: an
// amount "-499.999.999.999,99", a quantity to three decimals
// "-499.999.999.999,999". A layout gives its figures at least these.
inline constexpr double kAmountFieldUnits = 74;
inline constexpr double kQuantityFieldUnits = 79;

class TextElement : public Element {
public:
    using Element::Element;
    std::optional<Font> font;          // unset: the band's font, else the report's
    QColor colour;                     // when valid, the text colour whatever the font says
    Qt::Alignment alignment = Qt::AlignLeft;  // horizontal; text sits at the top
    bool alignToBand = false;          // place at the band's left, centre or right by alignment
    bool autoSize = false;             // width follows the text; the aligned edge stays put
    bool wordWrap = false;
    QString mask;                      // Delphi-style number mask for numeric values
};

class Label : public TextElement {
public:
    Label() : TextElement(ElementKind::Label) {}
    QString caption;
};

// The value of one column of the current row.
class DataText : public TextElement {
public:
    DataText() : TextElement(ElementKind::DataText) {}
    QString field;
};

// An expression over the row's columns, with aggregates (SUM, COUNT, MIN,
// MAX, AVERAGE) that gather every detail row since their last reset, and
// PAGENUMBER, DATE, TIME. See expression.h for the grammar.
class ExprText : public TextElement {
public:
    ExprText() : TextElement(ElementKind::Expression) {}
    QString expression;
    bool resetAfterPrint = false;      // aggregates start again after each print (group sums)
};

enum class SystemValue { PageNumber, Date, Time, DateTime, DetailNumber, ReportTitle };

// A value the engine knows (page number, print date...) after a fixed prefix.
class SystemText : public TextElement {
public:
    SystemText() : TextElement(ElementKind::SystemText) {}
    SystemValue value = SystemValue::PageNumber;
    QString prefix;
};

class Memo : public TextElement {
public:
    Memo() : TextElement(ElementKind::Memo) { wordWrap = true; }
    QStringList lines;
};

class Shape : public Element {
public:
    enum class Type { Rectangle, HorizontalLine, VerticalLine, TopAndBottom, LeftAndRight };
    Shape() : Element(ElementKind::Shape) {}
    Type type = Type::Rectangle;
    double penWidth = 1;
    QColor penColour = Qt::black;
    QColor brush;  // invalid: not filled
};

// A picture from an image, a file, or a BLOB column of the current row.
class Picture : public Element {
public:
    Picture() : Element(ElementKind::Picture) {}
    QImage image;
    QString field;      // when set, the picture is the row's BLOB value
    bool stretch = false;
    bool keepAspect = false;  // with stretch: scale without distortion
    bool center = false;
    bool loadFile(const QString &path);  // false (and no picture) when it cannot be read
};

// --- bands ------------------------------------------------------------------

enum class BandType {
    Title,          // once, at the top of the first page
    PageHeader,     // top of every page
    ColumnHeader,   // after the page header (and title) on every page
    GroupHeader,    // when the group's field changes
    Detail,         // once per row
    GroupFooter,    // closes its group
    Summary,        // once after the last row
    PageFooter,     // bottom of every page
    Child,          // follows its parent band whenever that prints
};

class Band {
public:
    explicit Band(BandType type, double height = 0) : type(type), height(height) {}
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    const BandType type;
    QString name;
    double height;
    bool enabled = true;
    Frame frame;
    std::optional<Font> font;
    bool printOnFirstPage = true;  // page header: also on page 1
    bool printOnLastPage = true;   // page footer: also on the last page

    // Group header only.
    QString groupField;
    bool reprintOnNewPage = false;
    Band *groupFooter = nullptr;   // set by Report::addGroup

    template <class T>
    T &add(const QString &elementName = {})
    {
        auto element = std::make_unique<T>();
        element->name = elementName;
        T &ref = *element;
        m_elements.push_back(std::move(element));
        return ref;
    }
    Label &addLabel(const QString &caption, double left, double top, double width = 0,
                    double height = 17, const QString &elementName = {});
    DataText &addData(const QString &field, double left, double top, double width,
                      double height = 17, const QString &elementName = {});
    ExprText &addExpression(const QString &expression, double left, double top, double width,
                            double height = 17, const QString &elementName = {});
    Shape &addLine(Shape::Type type, double left, double top, double width, double height,
                   const QString &elementName = {});

    // The band printed right after this one (created on first call).
    Band &child();
    Band *childBand() const { return m_child.get(); }

    const std::vector<std::unique_ptr<Element>> &elements() const { return m_elements; }
    Element *element(const QString &elementName) const;
    void removeElement(const QString &elementName);

private:
    std::vector<std::unique_ptr<Element>> m_elements;
    std::unique_ptr<Band> m_child;
};

// --- report -----------------------------------------------------------------

class Report {
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    QString title;                 // window caption of the preview, PDF title
    PageSetup page;
    Font font;                     // for elements and bands without their own
    bool printIfEmpty = false;     // lay out headers and summary when there is no row
    PreviewZoom previewZoom = PreviewZoom::PageWidth;
    bool previewMaximized = true;

    // Called as each page starts, with its number from 1, before anything is
    // placed on it: elements switched here print on that page.
    std::function<void(int page)> onPageStart;

    // The moment the print date and time stand for (the program clock's now when unset).
    QDateTime printTime;

    // Bands of each type other than groups, created on first call.
    Band &band(BandType type);
    Band *findBand(BandType type) const;
    // A group on a column, outermost first; its header and footer.
    Band &addGroup(const QString &field, double headerHeight, double footerHeight = 0);
    const std::vector<Band *> &groupHeaders() const { return m_groupHeaders; }

    // An element by name, searched in every band and child band.
    Element *element(const QString &name) const;
    template <class T>
    T *elementAs(const QString &name) const { return dynamic_cast<T *>(element(name)); }
    void forEachBand(const std::function<void(Band &)> &fn) const;

    // Reads the rows once and places every band. Throws nothing: a field that
    // the source lacks prints empty, a bad expression prints its error text.
    Document layout(RowSource &rows) const;
    // A report without data (a title or summary only): one row-less pass.
    Document layout() const;

private:
    std::vector<std::unique_ptr<Band>> m_bands;
    std::vector<Band *> m_groupHeaders;
};

} // namespace report
