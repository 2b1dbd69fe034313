// Page model helpers: fonts, paper sizes and lookups over laid-out pages.
#include "platform/report/document.h"

#include <QDataStream>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>
#include <deque>
#include <map>
#include <stdexcept>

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

// A height of p points covers p * dpi / 72 device pixels, so the result is pixelSize pixels high
// on the given device: 16 gives 12 pt at 96 dpi and 1.92 pt at 600 dpi. The colour is not carried
// over, as QFont has none.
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
        // One pixel is enough, since only the resolution matters: 3780 dots per metre * 0.0254 is
        // about 96 dpi. Built once and shared by later calls.
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return QFontMetricsF(toQFont(kUnitsPerInch), const_cast<QImage *>(&device));
}

// fontIndex merges fonts that compare equal here, so a field left out would let one font's look
// replace another's. Colour counts: the same face in two colours makes two entries.
bool Font::operator==(const Font &o) const
{
    return family == o.family && pixelSize == o.pixelSize && bold == o.bold && italic == o.italic
        && underline == o.underline && strikeOut == o.strikeOut && colour == o.colour;
}

// Sizes are held upright and turned for landscape, custom ones included: A4 becomes 297 x 210.
// A5Transverse returns early, so the orientation does not affect it.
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
// Written by paperName and recognised by setPaperByName; both must use the same text for a paper
// to survive the round trip.
const QString kTransverse = QStringLiteral("A5Transverse");
const QString kCustom = QStringLiteral("Custom");
} // namespace

// Gives the names setPaperByName accepts. Qt's own Custom entry is skipped because kCustom is
// appended at the end and would otherwise be offered twice.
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

// The match is exact, case included. An unknown name returns false and leaves the setup as it was.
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
        // A4 and A5 get their own enumerators rather than Other, so that each has one
        // representation and code testing for Paper::A4 also works for a paper chosen by name.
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

// Margins apply to the sheet as already turned; they do not rotate with it. Oversized margins give
// a negative width or height, which hasPrintableArea checks for.
QRectF PageSetup::contentUnits() const
{
    const QSizeF size = sizeUnits();
    const double l = mmToUnits(marginsMm.left()), t = mmToUnits(marginsMm.top());
    const double r = mmToUnits(marginsMm.right()), b = mmToUnits(marginsMm.bottom());
    return {l, t, size.width() - l - r, size.height() - t - b};
}

bool PageSetup::hasPrintableArea() const
{
    // On a sheet 210 mm wide, side margins of 110 mm each leave -10 mm, so the answer is false;
    // exactly 0 is refused as well.
    const QRectF content = contentUnits();
    return content.width() > 0 && content.height() > 0;
}

// The pointers lead into this page's items, so they last only as long as the page and its
// unchanged item list. For a page read back from the file, that means while it is cached or
// pinned.
std::vector<const PageItem *> Page::texts() const
{
    std::vector<const PageItem *> out;
    for (const PageItem &item : items)
        if (item.kind == PageItem::Kind::Text)
            out.push_back(&item);
    return out;
}

// Gives the first item whose whole text matches exactly, or null.
const PageItem *Page::findText(const QString &text) const
{
    for (const PageItem &item : items)
        if (item.kind == PageItem::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

// Unlike findText, looks at items of every kind; the first one laid out under the name wins.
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

// Returns copies of the texts, which stay usable after the page has left PageList's cache.
QStringList Page::textList() const
{
    QStringList out;
    for (const PageItem &item : items)
        if (item.kind == PageItem::Kind::Text)
            out << item.text;
    return out;
}

// An index outside the table, -1 included, gives a shared default font instead of reading out of
// bounds.
const Font &Document::fontOf(const PageItem &item) const
{
    static const Font none;
    if (item.font < 0 || item.font >= int(fonts.size()))
        return none;
    return fonts[size_t(item.font)];
}

// Returns the place of an equal font or appends this one. Entries are not moved, so indexes
// already stored in page items keep their meaning.
int Document::fontIndex(const Font &font)
{
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i] == font)
            return int(i);
    fonts.push_back(font);
    return int(fonts.size()) - 1;
}

// Pairs each item with its page number, counted from 1. Pages are first scanned through the cache,
// and only those with a match are pinned, because a pointer into a cached page would dangle once
// that page is evicted.
std::vector<std::pair<int, const PageItem *>> Document::itemsOf(const QString &elementName) const
{
    std::vector<std::pair<int, const PageItem *>> out;
    for (size_t p = 0; p < pages.size(); ++p) {
        const Page &page = pages[p];
        if (std::none_of(page.items.begin(), page.items.end(),
                         [&](const PageItem &item) { return item.element == elementName; }))
            continue;
        for (const PageItem &item : pages.pinned(p).items)
            if (item.element == elementName)
                out.emplace_back(int(p) + 1, &item);
    }
    return out;
}

// --- PageList ------------------------------------------------------------------

namespace {

// pageOf reads these fields back by position, so order and integer widths must be changed in both
// together. The item count comes first, and a flag before each picture tells whether one follows.
QByteArray pageBytes(const Page &page)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint32(page.items.size());
    for (const PageItem &item : page.items) {
        out << qint8(item.kind) << item.rect << item.line << item.text << qint32(item.font) << qint32(item.flags)
            << item.colour << item.fill << item.penWidth << item.target << item.element << !item.picture.isNull();
        if (!item.picture.isNull())
            out << item.picture;
    }
    return bytes;
}

Page pageOf(const QByteArray &bytes)
{
    Page page;
    QDataStream in(bytes);
    quint32 count = 0;
    in >> count;
    page.items.resize(count);
    for (PageItem &item : page.items) {
        // Read into locals of the widths pageBytes wrote, then converted to the item's own types.
        qint8 kind = 0;
        qint32 font = -1, flags = 0;
        bool picture = false;
        in >> kind >> item.rect >> item.line >> item.text >> font >> flags >> item.colour >> item.fill
            >> item.penWidth >> item.target >> item.element >> picture;
        item.kind = PageItem::Kind(kind);
        item.font = font;
        item.flags = flags;
        if (picture)
            in >> item.picture;
    }
    return page;
}

} // namespace

// Page indexes run through kept, then spilled, then last. With k kept pages, spilled[0] is page k,
// and last is the highest index.
struct PageList::Store {
    std::vector<Page> kept;     // the first kKeptPages
    std::unique_ptr<Page> last; // the page being filled, once past them
    // The pages between: where each lies in the file; those the file could
    // not take stay in memory.
    std::vector<std::pair<qint64, qint64>> spilled;  // offset, size
    // Keyed by the page's index in the whole list, not by its place in spilled.
    std::map<size_t, Page> unwritten;
    std::unique_ptr<QTemporaryFile> file;
    // Where the next page goes. It advances only after a complete write, so the remains of a
    // failed one are overwritten by the next attempt.
    qint64 fileEnd = 0;
    bool fileFailed = false;
    // Ordered by when a page was read in; a later hit does not move it forward.
    std::deque<std::pair<size_t, Page>> cache;  // recently read, newest first
    // A map, so that adding a pin leaves references to earlier ones valid. Pins are not evicted,
    // so each costs memory for the life of the store.
    std::map<size_t, Page> pins;

    size_t count() const { return kept.size() + spilled.size() + (last ? 1 : 0); }
    // True for pages whose only lasting copy is in the file: neither kept, nor last, nor held in
    // unwritten.
    bool inFile(size_t index) const
    {
        return index >= kept.size() && index - kept.size() < spilled.size() && !unwritten.count(index);
    }

    // Pages of 500 and 700 bytes are recorded as (0, 500) and (500, 700), leaving fileEnd at 1200.
    // The index is worked out before spilled grows, and last is not part of it.
    void spill(Page &&page)
    {
        const size_t index = kept.size() + spilled.size();
        const QByteArray bytes = pageBytes(page);
        // The file is made at the first spill. If it cannot be opened, fileFailed stays set and
        // later pages go straight to memory.
        if (!file && !fileFailed) {
            file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/report-pages-XXXXXX"));
            fileFailed = !file->open();
        }
        // The seek is needed because read() moves the same file position. A failed write does not
        // set fileFailed, so the next page tries the file again.
        if (!fileFailed && file->seek(fileEnd) && file->write(bytes) == bytes.size()) {
            spilled.emplace_back(fileEnd, bytes.size());
            fileEnd += bytes.size();
            return;
        }
        // A full disk costs memory, never pages.
        spilled.emplace_back(-1, 0);
        // The placeholder (-1, 0) just added keeps spilled aligned with the page indexes; readers
        // must look here before using it.
        unwritten.emplace(index, std::move(page));
    }

    // Only for pages that inFile() accepts; a placeholder has no offset to read from.
    Page read(size_t index)
    {
        const auto [offset, size] = spilled[index - kept.size()];
        if (!file->seek(offset))
            return {};
        return pageOf(file->read(size));
    }

    // The reference holds until kCachedPages other pages have been read in. Adding at the front
    // and dropping at the back of a deque leaves references to the remaining entries valid.
    const Page &cached(size_t index)
    {
        for (const auto &entry : cache)
            if (entry.first == index)
                return entry.second;
        cache.emplace_front(index, read(index));
        if (cache.size() > kCachedPages)
            cache.pop_back();
        return cache.front().second;
    }
};

PageList::PageList() : m_store(std::make_shared<Store>()) {}

size_t PageList::size() const { return m_store->count(); }

// The index is not checked; at() does that. Unwritten pages must be tried before the cache, which
// would read their placeholder, and pins save a second read. Although const, the call may fill the
// cache and move the file position, so threads reading one list need a lock.
const Page &PageList::operator[](size_t index) const
{
    Store &s = *m_store;
    if (index < s.kept.size())
        return s.kept[index];
    if (s.last && index + 1 == s.count())
        return *s.last;
    if (const auto it = s.unwritten.find(index); it != s.unwritten.end())
        return it->second;
    if (const auto it = s.pins.find(index); it != s.pins.end())
        return it->second;
    return s.cached(index);
}

const Page &PageList::at(size_t index) const
{
    if (index >= size())
        throw std::out_of_range("report page");
    return (*this)[index];
}

// Needs at least one page. Changes belong here, while the page is the newest: once written to the
// file, its stored bytes are not updated.
Page &PageList::back()
{
    Store &s = *m_store;
    return s.last ? *s.last : s.kept.back();
}

// Fills kept first and then works through last, writing the previous last page out before starting
// a new one. Past the kept pages, the returned reference is good only until the next call.
Page &PageList::emplace_back()
{
    Store &s = *m_store;
    if (!s.last && s.kept.size() < kKeptPages) {
        // Reserving the full size before the first page means the vector does not reallocate; on
        // later calls it does nothing.
        s.kept.reserve(kKeptPages);  // references to earlier pages stay valid
        return s.kept.emplace_back();
    }
    if (s.last)
        s.spill(std::move(*s.last));
    s.last = std::make_unique<Page>();
    return *s.last;
}

// Gives a reference that cache eviction cannot end. Pages outside the file need no pin, but the
// last one still moves at the next emplace_back().
const Page &PageList::pinned(size_t index) const
{
    Store &s = *m_store;
    if (!s.inFile(index))
        return (*this)[index];
    auto it = s.pins.find(index);
    if (it == s.pins.end())
        it = s.pins.emplace(index, s.read(index)).first;
    return it->second;
}

// Counts pages really in the file. Each unwritten page also has a placeholder in spilled, so 10
// entries with 2 unwritten give 8.
size_t PageList::spilledPages() const { return m_store->spilled.size() - m_store->unwritten.size(); }

} // namespace report
