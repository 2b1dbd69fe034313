// The layout pass: reads the rows once, breaks groups and pages, and turns
// every printed element into positioned page items.
#include "platform/datetime.h"
#include "platform/report/expression.h"
#include "platform/report/format.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <map>

namespace report {

namespace {

// Lays a report out in one forward pass over its rows and returns a Document of positioned items.
// An Engine serves one layout() call: prepare() resolves fonts, columns and expressions into band
// states, then run() walks the rows and calls place() for the bands that are due. place() first
// makes room, which may end one page and start the next, and render() then turns the band's
// elements into items. The bands share the vertical position, the count of open groups and a
// pointer to the row being printed, so the order in which run() changes these decides what
// headers, footers and sums show.
struct ElementState {
    Element *element = nullptr;
    int font = -1;
    int column = -1;                  // data text, BLOB picture
    std::unique_ptr<Expression> expr; // expression element
};

void addLine(std::vector<PageItem> &items, QPointF a, QPointF b, const QColor &colour, double width,
             const QString &element)
{
    PageItem item;
    item.kind = PageItem::Kind::Line;
    item.line = QLineF(a, b);
    item.colour = colour;
    item.penWidth = width;
    item.element = element;
    items.push_back(std::move(item));
}

// A band made ready for printing: fonts and columns are already looked up, and the child band
// hangs below it as an owned chain. The Band itself stays the report's, so its enabled flag and
// height are read afresh whenever it is placed.
struct BandState {
    Band *band = nullptr;
    std::vector<ElementState> elements;
    std::unique_ptr<BandState> child;
};

// Good for a single run(): the finished document is moved out, and page, group and row state is
// not reset for another pass. The report is held by reference and must outlive the engine.
class Engine {
public:
    Engine(const Report &report, RowSource *rows) : r(report), m_rows(rows) {}

    Document run()
    {
        doc.title = r.title;
        doc.page = r.page;
        doc.previewZoom = r.previewZoom;
        doc.previewMaximized = r.previewMaximized;
        m_content = r.page.contentUnits();
        // Taken once, so date and time texts agree across pages however long the layout runs.
        m_now = r.printTime.isValid() ? r.printTime : Clock::now();
        m_columns = m_rows ? m_rows->columns() : QStringList();

        // Must follow the column list and precede the first readRow(): fields are looked up in
        // m_columns, and readRow() fills as many values as prepare() sized m_cur for.
        prepare();

        // Without a first row the document comes back with no pages, unless the report asks to be
        // printed empty. In that case the loop is skipped, and the title, headers, summary and
        // last footer print with no detail between them.
        bool haveRow = readRow();
        if (!haveRow && !r.printIfEmpty)
            return std::move(doc);

        // The first page's headers see the first row, as later pages see theirs.
        m_ctxRow = &m_cur;
        startPage();
        bool first = true;
        while (haveRow) {
            m_ctxRow = &m_cur;
            // With groups city and customer, a new customer in the same city gives 1 and a new
            // city gives 0, which closes the customer too. When nothing changed the result equals
            // the group count and the group step is skipped.
            const size_t changed = first ? 0 : changedGroup();
            if (first || changed < m_groups.size()) {
                if (!first) {
                    // The footers belong to the rows just finished, so they, and the headers of a
                    // page they may start, read the previous row. m_cur already holds the first
                    // row of the next group.
                    m_ctxRow = &m_prev;
                    closeGroups(changed);
                    m_ctxRow = &m_cur;
                }
                for (size_t g = first ? 0 : changed; g < m_groups.size(); ++g) {
                    m_groupValues[g] = groupValue(g, m_cur);
                    place(*m_groups[g].header);
                    // Raised after the header is placed: if the header itself starts a new page,
                    // startPage() repeats just the groups outside it, and this header then prints
                    // once.
                    m_openGroups = g + 1;
                }
            }
            first = false;
            // The page breaks before the row is counted, so that a page's
            // footer sums and the next page's carried sums see only the
            // rows printed on their pages.
            if (m_detail && m_detail->band->enabled)
                makeRoom(m_detail->band->height);
            ++m_detailNo;
            // The row is added before the detail prints, so a running sum in the detail includes
            // its own row: amounts 10, 20 and 5 show 35 on the third detail if the sum is not
            // reset.
            accumulate();
            if (m_detail)
                place(*m_detail);
            // The swap keeps the printed row for footers without copying it; the next successful
            // readRow() overwrites the older values left in m_cur.
            std::swap(m_prev, m_cur);
            haveRow = readRow();
        }
        // Once readRow() has failed, m_cur holds stale values. The last footers, the summary and
        // the page footer therefore read m_prev, the last row printed.
        m_ctxRow = &m_prev;
        if (!first)
            closeGroups(0);
        if (m_summary)
            place(*m_summary);
        // Comes after the summary because placing that band may still start a page; until then it
        // is not known which page is the last.
        endPage(true);
        return std::move(doc);
    }

private:
    // One grouping level; m_groups runs from the outermost to the innermost. The footer is null
    // when the group has none, so closeGroups() tests it.
    struct Group {
        std::unique_ptr<BandState> header;
        std::unique_ptr<BandState> footer;
        int column = -1;
    };

    // Resolves a band for printing, or returns null for a missing band. A font comes from the
    // element, else from the band, else from what the caller passes in: the report's font, or for
    // a child band the font of its parent band.
    std::unique_ptr<BandState> makeState(Band *band, const Font &inherited)
    {
        if (!band)
            return nullptr;
        auto state = std::make_unique<BandState>();
        state->band = band;
        const Font bandFont = band->font ? *band->font : inherited;
        for (const auto &e : band->elements()) {
            ElementState es;
            es.element = e.get();
            if (auto *t = dynamic_cast<TextElement *>(e.get())) {
                Font font = t->font ? *t->font : bandFont;
                if (t->colour.isValid())
                    font.colour = t->colour;
                es.font = doc.fontIndex(font);
                metrics(es.font);
            }
            if (auto *d = dynamic_cast<DataText *>(e.get()))
                es.column = findColumn(m_columns, d->field);
            if (auto *p = dynamic_cast<Picture *>(e.get()); p && !p->field.isEmpty())
                es.column = findColumn(m_columns, p->field);
            if (auto *x = dynamic_cast<ExprText *>(e.get())) {
                es.expr = std::make_unique<Expression>();
                es.expr->compile(x->expression, m_columns);
                // m_aggregating keeps a plain pointer while the element state owns the expression.
                // Moving the state below moves the unique_ptr but not the expression itself, so
                // the pointer stays valid for the engine's life.
                if (es.expr->hasAggregates())
                    m_aggregating.push_back(es.expr.get());
            }
            state->elements.push_back(std::move(es));
        }
        state->child = makeState(band->childBand(), bandFont);
        return state;
    }

    void prepare()
    {
        auto make = [&](BandType type) { return makeState(r.findBand(type), r.font); };
        m_title = make(BandType::Title);
        m_pageHeader = make(BandType::PageHeader);
        m_columnHeader = make(BandType::ColumnHeader);
        m_detail = make(BandType::Detail);
        m_summary = make(BandType::Summary);
        m_pageFooter = make(BandType::PageFooter);
        for (Band *header : r.groupHeaders()) {
            Group g;
            g.header = makeState(header, r.font);
            g.footer = makeState(header->groupFooter, r.font);
            g.column = findColumn(m_columns, header->groupField);
            m_groups.push_back(std::move(g));
        }
        m_groupValues.resize(m_groups.size());
        m_cur.resize(size_t(m_columns.size()));
        m_prev.resize(size_t(m_columns.size()));
    }

    // Loads the next row into m_cur. It returns false at the end of the rows and leaves m_cur as
    // it was.
    bool readRow()
    {
        if (!m_rows) {
            // A report without a source prints its detail once.
            if (m_fakeRowDone)
                return false;
            m_fakeRowDone = true;
            return true;
        }
        if (!m_rows->next())
            return false;
        for (int c = 0; c < int(m_cur.size()); ++c)
            m_cur[size_t(c)] = m_rows->value(c);
        return true;
    }

    // A group without a column has an invalid value for every row, so its value does not change
    // and it does not cause a break.
    QVariant groupValue(size_t g, const std::vector<QVariant> &row) const
    {
        const int c = m_groups[g].column;
        return c >= 0 ? row[size_t(c)] : QVariant();
    }

    // The outermost group whose value differs from the open one, or the
    // group count when none changed.
    size_t changedGroup() const
    {
        for (size_t g = 0; g < m_groups.size(); ++g)
            if (groupValue(g, m_cur) != m_groupValues[g])
                return g;
        return m_groups.size();
    }

    void closeGroups(size_t from)
    {
        // Runs from the innermost group outwards; with three groups and from = 1, g is 2 and then
        // 1. Testing before the decrement lets the unsigned counter stop correctly at from = 0.
        for (size_t g = m_groups.size(); g-- > from;) {
            m_openGroups = g;  // a footer on a new page does not repeat its own header
            if (m_groups[g].footer)
                place(*m_groups[g].footer);
        }
    }

    void accumulate()
    {
        EvalContext ctx{m_ctxRow, m_pageNo, m_now};
        for (Expression *e : m_aggregating)
            e->accumulate(ctx);
    }

    // --- pages ---------------------------------------------------------------

    double footerHeight() const
    {
        if (!m_pageFooter || !m_pageFooter->band->enabled)
            return 0;
        // This space is kept free on every page while the footer is enabled, even on a last page
        // that will not print it, because the last page is not known while it fills.
        return std::max(0.0, m_pageFooter->band->height);
    }

    void startPage()
    {
        // Read before the new page is added, since back() would then be the empty page. The last
        // page's item count is the guess for how many items this one needs.
        const size_t previousItems = m_pageNo == 0 ? 240 : doc.pages.back().items.size();
        doc.pages.emplace_back();
        ++m_pageNo;
        doc.pages.back().items.reserve(previousItems + 16);
        // The callback runs before the footer height and the header bands are read, so what it
        // changes in their heights or enabled flags counts for this page. Fonts were already
        // resolved in prepare().
        if (r.onPageStart)
            r.onPageStart(m_pageNo);
        m_y = m_content.top();
        m_limit = m_content.bottom() - footerHeight();
        // Stops makeRoom() from breaking while the headers are placed; headers taller than the
        // page would otherwise start page after page without end.
        m_inHeaders = true;
        if (m_pageHeader && (m_pageNo > 1 || m_pageHeader->band->printOnFirstPage))
            place(*m_pageHeader);
        if (m_pageNo == 1 && m_title)
            place(*m_title);
        if (m_columnHeader)
            place(*m_columnHeader);
        for (size_t g = 0; g < m_openGroups; ++g)
            if (m_groups[g].header->band->reprintOnNewPage)
                place(*m_groups[g].header);
        m_inHeaders = false;
        // Marks where the headers end. makeRoom() compares against it to tell a page with body
        // content from a fresh one.
        m_bodyTop = m_y;
    }

    // Prints the page footer at the bottom edge of the content area rather than at m_y, so its
    // position does not depend on how full the page is.
    void endPage(bool last)
    {
        if (m_pageFooter && m_pageFooter->band->enabled && (!last || m_pageFooter->band->printOnLastPage)) {
            const double h = footerHeight();
            if (h > 0)
                render(*m_pageFooter, m_content.bottom() - h);
        }
    }

    // A band that does not fit starts a new page, unless the page holds
    // nothing but its headers (a band taller than the page).
    void makeRoom(double h)
    {
        // With m_limit 1000 and m_y 980, a band of 30 would end at 1010 and moves to the next
        // page, while one of 20 ends at 1000 and stays. The small tolerance keeps rounding in the
        // added heights from forcing a break.
        if (h > 0 && !m_inHeaders && m_y + h > m_limit + 1e-6 && m_y > m_bodyTop + 1e-6) {
            endPage(false);
            startPage();
        }
    }

    // Prints a band at the current position and then its child. A disabled band takes its children
    // with it, while a band of no height prints nothing itself but still lets its child print.
    // Each child makes its own room, so it may land on the page after its parent.
    void place(BandState &state)
    {
        Band &band = *state.band;
        if (!band.enabled)
            return;
        const double h = band.height;
        if (h > 0) {
            makeRoom(h);
            render(state, m_y);
            m_y += h;
        }
        if (state.child)
            place(*state.child);
    }

    // --- items ---------------------------------------------------------------

    const QFontMetricsF &metrics(int font)
    {
        auto it = m_metrics.find(font);
        if (it == m_metrics.end()) {
            const Font &f = doc.fonts[size_t(font)];
            it = m_metrics.emplace(font, f.metrics()).first;
        }
        return it->second;
    }

    // figure: set when the text is a number's.
    QString textOf(ElementState &es, bool &figure)
    {
        Element *e = es.element;
        figure = false;
        switch (e->kind) {
        case ElementKind::Label:
            return static_cast<Label *>(e)->caption;
        case ElementKind::DataText: {
            if (es.column < 0 || !m_ctxRow)
                return {};
            const QVariant &v = (*m_ctxRow)[size_t(es.column)];
            figure = isNumber(v);
            return displayText(v, static_cast<DataText *>(e)->mask);
        }
        case ElementKind::Expression: {
            auto *x = static_cast<ExprText *>(e);
            // An expression that did not compile prints its error text after a "#" in the field,
            // so the rest of the report still lays out.
            if (!es.expr->isValid())
                return QStringLiteral("#") + es.expr->error();
            const QVariant v = es.expr->evaluate(EvalContext{m_ctxRow, m_pageNo, m_now});
            // The reset comes after the value is taken, so a group footer prints its total and the
            // next group starts anew.
            if (x->resetAfterPrint)
                es.expr->reset();
            figure = isNumber(v);
            return displayText(v, x->mask);
        }
        case ElementKind::SystemText: {
            auto *s = static_cast<SystemText *>(e);
            QString v;
            switch (s->value) {
            case SystemValue::PageNumber: v = QString::number(m_pageNo); break;
            case SystemValue::Date: v = m_now.toString(QStringLiteral("dd.MM.yyyy")); break;
            case SystemValue::Time: v = m_now.toString(QStringLiteral("HH:mm:ss")); break;
            case SystemValue::DateTime: v = m_now.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")); break;
            case SystemValue::DetailNumber: v = QString::number(m_detailNo); break;
            case SystemValue::ReportTitle: v = r.title; break;
            }
            return s->prefix + v;
        }
        case ElementKind::Memo:
            return static_cast<Memo *>(e)->lines.join(QLatin1Char('\n'));
        default:
            return {};
        }
    }

    void addFrame(std::vector<PageItem> &items, const QRectF &rc, const Frame &frame, const QString &name)
    {
        auto line = [&](QPointF a, QPointF b) { addLine(items, a, b, frame.colour, frame.width, name); };
        if (frame.top) line(rc.topLeft(), rc.topRight());
        if (frame.bottom) line(rc.bottomLeft(), rc.bottomRight());
        if (frame.left) line(rc.topLeft(), rc.bottomLeft());
        if (frame.right) line(rc.topRight(), rc.bottomRight());
    }

    void render(BandState &state, double top)
    {
        Band &band = *state.band;
        // This reference stays valid for the whole call because nothing below adds a page; place()
        // has made room before calling.
        auto &items = doc.pages.back().items;
        const QRectF bandRect(m_content.left(), top, m_content.width(), band.height);
        for (ElementState &es : state.elements) {
            Element *e = es.element;
            if (!e->enabled) {
                // A disabled sum still gathers rows; it does not print or reset.
                continue;
            }
            if (auto *t = dynamic_cast<TextElement *>(e)) {
                renderText(items, bandRect, es, *t);
            } else if (e->kind == ElementKind::Shape) {
                renderShape(items, bandRect, *static_cast<Shape *>(e));
            } else if (e->kind == ElementKind::Picture) {
                renderPicture(items, bandRect, es, *static_cast<Picture *>(e));
            }
        }
        addFrame(items, bandRect, band.frame, band.name);
    }

    // A figure wider than its field prints in a smaller type that fits, down
    // to kSmallestFigurePoints, on the baseline of its own; only a figure
    // wider even then is cut with "…", inside its field, never over the next
    // one. Returns how far the smaller type moves down to keep the baseline.
    double fitFigure(QString &text, int &font, double width)
    {
        // Held across the later metrics() call, which may add an entry. That works because a
        // std::map does not move its entries on insertion.
        const QFontMetricsF &own = metrics(font);
        const double needed = own.horizontalAdvance(text);
        if (needed <= width)
            return 0;
        Font smaller = doc.fonts[size_t(font)];
        // The lower bound never exceeds the field's own size, so a type already below the smallest
        // figure size is not enlarged.
        const double floor = std::min(smaller.pixelSize, Font::points(kSmallestFigurePoints).pixelSize);
        // Quarter-unit steps keep a document's fonts few.
        double size = std::floor(smaller.pixelSize * width / needed * 4) / 4;
        for (;; size -= 0.25) {
            // The first guess scales by width: 13 units, a width of 48 and a need of 65 give 9.6,
            // rounded down to 9.5. Glyph widths need not shrink in step with the size, so the text
            // is measured again and the size lowered until it fits or reaches the bound.
            smaller.pixelSize = std::max(size, floor);
            if (smaller.pixelSize <= floor || smaller.metrics().horizontalAdvance(text) <= width)
                break;
        }
        const int index = doc.fontIndex(smaller);
        const QFontMetricsF &fm = metrics(index);
        if (fm.horizontalAdvance(text) > width)
            text = fm.elidedText(text, Qt::ElideRight, width);
        const double drop = own.ascent() - fm.ascent();
        font = index;
        return drop;
    }

    void renderText(std::vector<PageItem> &items, const QRectF &bandRect, ElementState &es,
                    const TextElement &t)
    {
        bool figure = false;
        QString text = textOf(es, figure);
        const Qt::Alignment h = t.alignment & Qt::AlignHorizontal_Mask;
        double x = t.left, w = t.width;
        int font = es.font;
        double drop = 0;
        if ((figure || isFigureText(text)) && !t.autoSize && !t.wordWrap)
            drop = fitFigure(text, font, w);
        if (t.autoSize && !t.wordWrap) {
            const QFontMetricsF &fm = metrics(es.font);
            double tw = 0;
            for (const QString &line : text.split(QLatin1Char('\n')))
                tw = std::max(tw, fm.horizontalAdvance(line));
            // The field's aligned edge stays put while the box shrinks or grows to the text. With
            // left 100, width 50 and text 30 wide, x is 120 for right alignment and 110 for
            // centred.
            if (h & Qt::AlignRight)
                x = t.left + t.width - tw;
            else if (h & Qt::AlignHCenter)
                x = t.left + (t.width - tw) / 2;
            w = tw;
        }
        // Replaces the x found above but uses the width w, so an auto-sized text is aligned in the
        // band by its measured width.
        if (t.alignToBand) {
            if (h & Qt::AlignRight)
                x = bandRect.width() - w;
            else if (h & Qt::AlignHCenter)
                x = (bandRect.width() - w) / 2;
            else
                x = 0;
        }
        // The top moves down by drop and the height loses the same amount, so the bottom edge
        // stays in place. AlignTop in the flags below is what makes this shift land on the
        // baseline.
        const QRectF rc(bandRect.left() + x, bandRect.top() + t.top + drop, w, t.height - drop);
        PageItem item;
        item.kind = PageItem::Kind::Text;
        item.rect = rc;
        item.text = text;
        item.font = font;
        item.flags = int(h ? h : Qt::AlignLeft) | Qt::AlignTop
                   | (t.wordWrap ? int(Qt::TextWordWrap) : int(Qt::TextDontClip));
        if (!t.transparent)
            item.fill = t.background;
        item.element = t.name;
        items.push_back(std::move(item));
        if (t.frame.any())
            addFrame(items, rc, t.frame, t.name);
    }

    void renderShape(std::vector<PageItem> &items, const QRectF &bandRect, const Shape &s)
    {
        const QRectF rc = s.rect().translated(bandRect.topLeft());
        auto line = [&](QPointF a, QPointF b) { addLine(items, a, b, s.penColour, s.penWidth, s.name); };
        switch (s.type) {
        case Shape::Type::Rectangle: {
            PageItem item;
            item.kind = PageItem::Kind::Rect;
            item.rect = rc;
            item.colour = s.penColour;
            item.penWidth = s.penWidth;
            item.fill = s.brush;
            item.element = s.name;
            items.push_back(std::move(item));
            break;
        }
        case Shape::Type::HorizontalLine:
            line({rc.left(), rc.center().y()}, {rc.right(), rc.center().y()});
            break;
        case Shape::Type::VerticalLine:
            line({rc.center().x(), rc.top()}, {rc.center().x(), rc.bottom()});
            break;
        case Shape::Type::TopAndBottom:
            line(rc.topLeft(), rc.topRight());
            line(rc.bottomLeft(), rc.bottomRight());
            break;
        case Shape::Type::LeftAndRight:
            line(rc.topLeft(), rc.bottomLeft());
            line(rc.topRight(), rc.bottomRight());
            break;
        }
    }

    void renderPicture(std::vector<PageItem> &items, const QRectF &bandRect, const ElementState &es,
                       const Picture &p)
    {
        QImage image = p.image;
        if (!p.field.isEmpty()) {
            // A picture bound to a field ignores its fixed image, so a missing column or bytes
            // that do not decode leave the field empty. An empty picture adds no frame either.
            image = QImage();
            if (es.column >= 0 && m_ctxRow)
                image = QImage::fromData((*m_ctxRow)[size_t(es.column)].toByteArray());
        }
        if (image.isNull())
            return;
        const QRectF rc = p.rect().translated(bandRect.topLeft());
        // Unstretched, one image pixel takes one page unit. Stretched with the aspect kept, an
        // image of 200 x 100 in a field of 100 x 100 becomes 100 x 50 and is centred with 25 units
        // above and below.
        QSizeF size = image.size();
        if (p.stretch) {
            size = rc.size();
            if (p.keepAspect)
                size = QSizeF(image.size()).scaled(rc.size(), Qt::KeepAspectRatio);
        }
        QPointF origin = rc.topLeft();
        if (p.center || (p.stretch && p.keepAspect))
            origin = rc.center() - QPointF(size.width() / 2, size.height() / 2);
        PageItem item;
        item.kind = PageItem::Kind::Picture;
        // rect is the field and target the place of the whole image, which may be larger;
        // drawItem() clips the image to rect.
        item.rect = rc;
        item.target = QRectF(origin, size);
        item.picture = image;
        item.element = p.name;
        items.push_back(std::move(item));
        if (p.frame.any())
            addFrame(items, rc, p.frame, p.name);
    }

    const Report &r;
    RowSource *m_rows;
    Document doc;
    QRectF m_content;
    QDateTime m_now;
    QStringList m_columns;

    std::unique_ptr<BandState> m_title, m_pageHeader, m_columnHeader, m_detail, m_summary, m_pageFooter;
    std::vector<Group> m_groups;
    std::vector<QVariant> m_groupValues;
    // How many groups, counted from the outermost, have a printed header and are not being closed.
    // startPage() repeats headers for these.
    size_t m_openGroups = 0;
    std::vector<Expression *> m_aggregating;
    std::map<int, QFontMetricsF> m_metrics;

    std::vector<QVariant> m_cur, m_prev;
    // Points at m_cur or m_prev and decides which row fields and expressions read; run() switches
    // it around group footers.
    const std::vector<QVariant> *m_ctxRow = nullptr;
    bool m_fakeRowDone = false;
    int m_detailNo = 0;

    int m_pageNo = 0;
    double m_y = 0;
    double m_limit = 0;
    double m_bodyTop = 0;
    bool m_inHeaders = false;
};

} // namespace

Document Report::layout(RowSource &rows) const
{
    return Engine(*this, &rows).run();
}

Document Report::layout() const
{
    return Engine(*this, nullptr).run();
}

} // namespace report
