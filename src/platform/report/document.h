// The page model: what a laid-out report puts on each page (texts, lines,
// rectangles and pictures at fixed positions). Tests read it directly; the
// renderer paints exactly this, so preview, printer and PDF agree.
//
// Coordinates are layout units from the paper's top-left corner (96 units
// to the inch); unitsToMm/mmToUnits are the one conversion.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <iterator>
#include <memory>
#include <vector>

namespace report {

inline constexpr double kUnitsPerInch = 96.0;
inline constexpr double kMmPerUnit = 25.4 / kUnitsPerInch;
inline double unitsToMm(double units) { return units * kMmPerUnit; }
inline double mmToUnits(double mm) { return mm / kMmPerUnit; }

struct Font {
    QString family = QStringLiteral("Arial");
    double pixelSize = 13;  // layout units (10 points)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor colour = Qt::black;

    static Font pixels(double size, bool bold = false);
    static Font points(double size, bool bold = false);
    void setPointSize(double points) { pixelSize = points * kUnitsPerInch / 72.0; }
    double pointSize() const { return pixelSize * 72.0 / kUnitsPerInch; }
    // A QFont that is pixelSize units high on a device of the given dpi
    // painted at 96 units to the inch.
    QFont toQFont(double deviceDpi = kUnitsPerInch) const;
    // Text measures in layout units, the same whatever the screen.
    QFontMetricsF metrics() const;
    bool operator==(const Font &other) const;
};

struct Frame {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    QColor colour = Qt::black;
    double width = 1;

    bool any() const { return top || bottom || left || right; }
    void setAll(bool on) { top = bottom = left = right = on; }
};

// The paper, as laid out and as sent to the printer.
struct PageSetup {
    // Other: any size of QPageSize, named in otherSize.
    enum class Paper { A4, A5, A5Transverse, Custom, Other };
    enum class Orientation { Portrait, Landscape };
    // The paper trays a printer driver may offer; Printer keeps the
    // printer's own choice.
    enum class Feed { Printer, Upper, Lower, Middle, Manual, Envelope, EnvelopeManual, Auto,
                      Tractor, SmallFormat, LargeFormat, LargeCapacity, Cassette, FormSource };

    Paper paper = Paper::A4;
    QPageSize::PageSizeId otherSize = QPageSize::A4;
    Orientation orientation = Orientation::Portrait;
    QSizeF customSizeMm{210, 297};   // width x length as given, for Paper::Custom
    QMarginsF marginsMm{10, 10, 10, 10};  // left, top, right, bottom
    int copies = 1;
    Feed feed = Feed::Printer;

    QSizeF sizeMm() const;            // as laid out, orientation applied
    QSizeF sizeUnits() const;
    QRectF contentUnits() const;      // the area inside the margins
    // False when the margins leave nothing of the paper to print on; a
    // page settings window refuses such a page with kNoPrintableArea.
    bool hasPrintableArea() const;
    static inline const QString kNoPrintableArea =
        QStringLiteral("\r\nKenar boşlukları kağıtta yazdırılacak bir alan bırakmıyor.");

    // The engine's paper sizes by stable name ("A4", "Letter", ...,
    // "A5Transverse", "Custom" last), for page setup lists and settings files.
    static QStringList paperNames();
    QString paperName() const;
    // False (and the paper unchanged) for a name not in paperNames().
    bool setPaperByName(const QString &name);
    static QStringList feedNames();   // in the order of Feed
};

enum class PreviewZoom { PageWidth, WholePage, Actual };

struct PageItem {
    enum class Kind { Text, Line, Rect, Picture };
    Kind kind = Kind::Text;
    QRectF rect;           // text box, rectangle, picture box
    QLineF line;           // Line only
    QString text;
    int font = -1;         // index into Document::fonts
    int flags = 0;         // Qt alignment and text flags for the text box
    QColor colour;         // line and rectangle pen; text colour lives in the font
    QColor fill;           // background of a text box or rectangle; invalid: none
    double penWidth = 1;
    QImage picture;
    QRectF target;         // where the picture is drawn (clipped to rect)
    QString element;       // name of the element that produced it
};

struct Page {
    std::vector<PageItem> items;

    // Helpers for tests and callers that inspect a page.
    std::vector<const PageItem *> texts() const;
    const PageItem *findText(const QString &text) const;
    const PageItem *findElement(const QString &name) const;
    std::vector<const PageItem *> itemsOf(const QString &elementName) const;
    QStringList textList() const;
};

// The pages of a document. The first kKeptPages stay in memory; each later
// page goes to a temporary file once the next one starts, and is read back
// when asked for, so that laying out, printing and previewing a year of the
// cash book take the memory of a few pages. A reference to such a later
// page stays valid until kCachedPages other later pages have been read.
// Copies share the pages.
class PageList {
public:
    static constexpr size_t kKeptPages = 32;
    static constexpr size_t kCachedPages = 4;

    PageList();
    // Declared so that a moved-from list still shares its pages rather
    // than holding none.
    PageList(const PageList &) = default;
    PageList &operator=(const PageList &) = default;
    size_t size() const;
    bool empty() const { return size() == 0; }
    const Page &operator[](size_t index) const;
    const Page &at(size_t index) const;  // throws std::out_of_range past the end
    const Page &front() const { return (*this)[0]; }
    const Page &back() const { return (*this)[size() - 1]; }
    // The page being filled: always the last, always in memory.
    Page &back();
    // Ends the last page and starts a new one.
    Page &emplace_back();

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Page;
        using difference_type = std::ptrdiff_t;
        using pointer = const Page *;
        using reference = const Page &;
        const_iterator(const PageList *list, size_t index) : m_list(list), m_index(index) {}
        const Page &operator*() const { return (*m_list)[m_index]; }
        const Page *operator->() const { return &(*m_list)[m_index]; }
        const_iterator &operator++() { ++m_index; return *this; }
        bool operator==(const const_iterator &o) const { return m_index == o.m_index; }
        bool operator!=(const const_iterator &o) const { return m_index != o.m_index; }
    private:
        const PageList *m_list;
        size_t m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // A later page's items, kept for as long as the list lives (for
    // callers that hold pointers to items of many pages).
    const Page &pinned(size_t index) const;
    // How many pages wait in the file (for tests and benchmarks).
    size_t spilledPages() const;

private:
    struct Store;
    std::shared_ptr<Store> m_store;
};

struct Document {
    QString title;
    PageSetup page;
    PreviewZoom previewZoom = PreviewZoom::PageWidth;
    bool previewMaximized = true;
    std::vector<Font> fonts;
    PageList pages;

    int pageCount() const { return int(pages.size()); }
    const Font &fontOf(const PageItem &item) const;
    int fontIndex(const Font &font);
    // Every item an element produced, on any page, with its page number from 1.
    std::vector<std::pair<int, const PageItem *>> itemsOf(const QString &elementName) const;
};

// A rectangle of layout units in millimetres, for checks against forms.
inline QRectF rectMm(const QRectF &units)
{
    return {unitsToMm(units.x()), unitsToMm(units.y()), unitsToMm(units.width()),
            unitsToMm(units.height())};
}

} // namespace report
