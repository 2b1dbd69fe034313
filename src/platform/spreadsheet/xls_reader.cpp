// The .xls reader: the workbook stream ("Workbook" of Excel 97-2003, "Book"
// of Excel 5.0/95) out of its compound file, then its records: the workbook
// globals (code page, date system, number formats, cell formats, sheet list,
// shared strings), then the first worksheet's cells, formula results
// included. Every record and every field is read against its length, so that
// a damaged file gives a message, never a read past its bytes. Excel 2.x to
// 4.0 files are bare record streams; they are told by their first record and
// refused with the name of their format.
#include "platform/spreadsheet/compound_file.h"
#include "platform/spreadsheet/spreadsheet_reader.h"

#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iconv.h>
#include <optional>
#include <vector>

namespace spreadsheet::detail {

namespace {

enum RecordId : quint16 {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kCodePage = 0x0042,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kRString = 0x00D6,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
    kBof2 = 0x0009,
    kBof3 = 0x0209,
    kBof4 = 0x0409,
};
constexpr quint16 kGlobalsSubstream = 0x0005;
constexpr quint16 kWorksheetSubstream = 0x0010;
constexpr quint8 kWorksheetSheetType = 0;
constexpr int kMaxColumns = 256;  // column IV, the last of these formats

const QByteArray kCompoundSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

quint16 u16(QByteArrayView b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.data() + at);
}

quint32 u32(QByteArrayView b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.data() + at);
}

double f64(QByteArrayView b, qsizetype at)
{
    const quint64 bits = qFromLittleEndian<quint64>(b.data() + at);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A number packed into 30 bits: an integer or the high bits of a double,
// either of them possibly to be divided by 100.
double rkValue(quint32 rk)
{
    double d;
    if (rk & 0x2) {
        d = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&d, &bits, sizeof d);
    }
    return (rk & 0x1) ? d / 100 : d;
}

// The name of an outdated format from its first record, empty when the
// record is not the start of one.
QString oldFormatName(quint16 bof)
{
    switch (bof) {
    case kBof2:
        return QStringLiteral("Excel 2.x");
    case kBof3:
        return QStringLiteral("Excel 3.0");
    case kBof4:
        return QStringLiteral("Excel 4.0");
    default:
        return {};
    }
}

struct Record {
    quint16 id = 0;
    qsizetype start = 0;  // of its header in the stream
    QByteArrayView body;
};

// The records of a stream one after another. next() is false at the
// stream's end and for a record that runs past it.
class Records {
public:
    explicit Records(QByteArrayView data, qsizetype at = 0) : m_data(data), m_at(at) {}

    bool next(Record &r)
    {
        if (m_at < 0 || m_at + 4 > m_data.size())
            return false;
        const qsizetype length = u16(m_data, m_at + 2);
        if (m_at + 4 + length > m_data.size())
            return false;
        r.id = u16(m_data, m_at);
        r.start = m_at;
        r.body = m_data.sliced(m_at + 4, length);
        m_at += 4 + length;
        return true;
    }

    // The bodies of the CONTINUE records that follow, which carry on the
    // last record's data.
    void takeContinues(std::vector<QByteArrayView> &pieces)
    {
        Record r;
        for (Records ahead = *this; ahead.next(r) && r.id == kContinue; *this = ahead)
            pieces.push_back(r.body);
    }

    qsizetype position() const { return m_at; }

private:
    QByteArrayView m_data;
    qsizetype m_at;
};

// Data continued over several records, read as one: only a string's
// characters mark each record they continue in with a first byte that
// tells whether they are stored with one byte or two from there on.
class Pieces {
public:
    explicit Pieces(std::vector<QByteArrayView> pieces) : m_pieces(std::move(pieces)) {}
    explicit Pieces(QByteArrayView one) : m_pieces{one} {}

    bool atEnd()
    {
        skipEmpty();
        return m_off >= current().size();
    }

    bool byte(quint8 &v)
    {
        if (atEnd())
            return false;
        v = quint8(current()[m_off++]);
        return true;
    }

    bool u16(quint16 &v)
    {
        quint8 lo = 0, hi = 0;
        if (!byte(lo) || !byte(hi))
            return false;
        v = quint16(lo | (hi << 8));
        return true;
    }

    bool u32(quint32 &v)
    {
        quint16 lo = 0, hi = 0;
        if (!u16(lo) || !u16(hi))
            return false;
        v = quint32(lo) | (quint32(hi) << 16);
        return true;
    }

    bool skip(qint64 n)
    {
        while (n > 0) {
            if (atEnd())
                return false;
            const qint64 step = std::min<qint64>(n, current().size() - m_off);
            m_off += step;
            n -= step;
        }
        return true;
    }

    bool bytes(qsizetype n, QByteArray &out)
    {
        out.clear();
        while (out.size() < n) {
            if (atEnd())
                return false;
            const qsizetype step = std::min(n - out.size(), current().size() - m_off);
            out.append(current().data() + m_off, step);
            m_off += step;
        }
        return true;
    }

    // n characters of a string, one byte (the low byte, the high one 0) or
    // two each.
    bool characters(qsizetype n, bool twoBytes, QString &out)
    {
        while (n > 0) {
            if (m_off >= current().size()) {
                if (m_piece + 1 >= m_pieces.size())
                    return false;
                ++m_piece;
                m_off = 0;
                if (current().isEmpty())
                    continue;
                twoBytes = current()[0] & 0x1;
                m_off = 1;
                continue;
            }
            const qsizetype available = (current().size() - m_off) / (twoBytes ? 2 : 1);
            if (available == 0)
                return false;
            const qsizetype take = std::min(n, available);
            const char *p = current().data() + m_off;
            for (qsizetype i = 0; i < take; ++i)
                out += twoBytes ? QChar(qFromLittleEndian<quint16>(p + 2 * i)) : QChar(uchar(p[i]));
            m_off += take * (twoBytes ? 2 : 1);
            n -= take;
        }
        return true;
    }

private:
    QByteArrayView current() const { return m_pieces[m_piece]; }
    void skipEmpty()
    {
        while (m_off >= current().size() && m_piece + 1 < m_pieces.size()) {
            ++m_piece;
            m_off = 0;
        }
    }

    std::vector<QByteArrayView> m_pieces;
    size_t m_piece = 0;
    qsizetype m_off = 0;
};

// Texts of Excel 5.0/95 files are bytes in the workbook's code page.
class CodePage {
public:
    CodePage() { set(1252); }
    ~CodePage() { close(); }
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;

    void set(int codePage)
    {
        close();
        QByteArray name;
        switch (codePage) {
        case 367:
            name = "ASCII";
            break;
        case 10000:
        case 32768:
            name = "MACINTOSH";
            break;
        case 1200:
        case 32769:
            name = "CP1252";
            break;
        default:
            name = "CP" + QByteArray::number(codePage);
        }
        m_cd = iconv_open("UTF-16LE", name.constData());
        if (m_cd == iconv_t(-1))
            m_cd = iconv_open("UTF-16LE", "CP1252");
    }

    QString decode(const QByteArray &bytes) const
    {
        if (m_cd == iconv_t(-1))
            return QString::fromLatin1(bytes);
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        QByteArray out(bytes.size() * 4 + 8, '\0');
        char *in = const_cast<char *>(bytes.constData());
        size_t inLeft = size_t(bytes.size());
        char *outPtr = out.data();
        size_t outLeft = size_t(out.size());
        QString text;
        while (inLeft > 0) {
            if (iconv(m_cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1))
                break;
            // A byte the code page leaves undefined becomes "?".
            if (errno != EILSEQ && errno != EINVAL)
                break;
            if (outLeft < 2)
                break;
            *outPtr++ = '?';
            *outPtr++ = '\0';
            outLeft -= 2;
            ++in;
            --inLeft;
        }
        return QString(reinterpret_cast<const QChar *>(out.constData()), (outPtr - out.data()) / 2);
    }

private:
    void close()
    {
        if (m_cd != iconv_t(-1))
            iconv_close(m_cd);
        m_cd = iconv_t(-1);
    }
    iconv_t m_cd = iconv_t(-1);
};

struct SheetEntry {
    quint32 position = 0;  // of its first record in the stream
    quint8 type = 0;
    QString name;
};

struct Book {
    bool biff8 = true;
    bool base1904 = false;
    CodePage codePage;
    QHash<int, QString> formats;
    std::vector<quint16> xfFormats;  // each cell format's number format
    mutable std::vector<std::optional<FormatKind>> xfKinds;
    QStringList strings;  // shared strings
    std::vector<SheetEntry> sheets;

    FormatKind kindOf(quint16 xf) const
    {
        if (xf >= xfFormats.size())
            return FormatKind::Plain;
        xfKinds.resize(xfFormats.size());
        if (!xfKinds[xf])
            xfKinds[xf] = classifyFormat(xfFormats[xf], formats.value(xfFormats[xf]));
        return *xfKinds[xf];
    }

    // A string as the format stores it: Excel 97-2003 as characters of
    // one or two bytes (with formatting runs and phonetic data after them
    // in shared strings), Excel 5.0/95 as bytes in the code page. wideCount:
    // its length takes two bytes, not one.
    bool readString(Pieces &in, bool wideCount, bool rich, QString &out) const
    {
        out.clear();
        quint16 count = 0;
        quint8 small = 0;
        if (wideCount ? !in.u16(count) : !in.byte(small))
            return false;
        if (!wideCount)
            count = small;
        if (!biff8) {
            QByteArray bytes;
            if (!in.bytes(count, bytes))
                return false;
            out = codePage.decode(bytes);
            return true;
        }
        quint8 flags = 0;
        quint16 runs = 0;
        quint32 phonetic = 0;
        if (!in.byte(flags))
            return false;
        if (rich && (flags & 0x8) && !in.u16(runs))
            return false;
        if (rich && (flags & 0x4) && !in.u32(phonetic))
            return false;
        out.reserve(count);
        return in.characters(count, flags & 0x1, out) && in.skip(qint64(runs) * 4) && in.skip(phonetic);
    }
};

struct Failure {
    ReadError error = ReadError::None;
    QString detail;
};

Failure damaged(const Record &r)
{
    return {ReadError::Damaged, QStringLiteral("kayıt %1, konum %2").arg(r.id, 4, 16, QLatin1Char('0')).arg(r.start)};
}

Failure endedEarly()
{
    return {ReadError::Damaged, QStringLiteral("kayıtlar yarıda kesilmiş")};
}

Failure readSharedStrings(Records &records, const Record &sst, Book &book)
{
    std::vector<QByteArrayView> pieces{sst.body};
    records.takeContinues(pieces);
    Pieces in(std::move(pieces));
    quint32 total = 0, unique = 0;
    if (!in.u32(total) || !in.u32(unique))
        return damaged(sst);
    // Writers that count wrong are common; the texts end where the data
    // ends, but never inside a text.
    QString text;
    for (quint32 i = 0; i < unique && !in.atEnd(); ++i) {
        if (!book.readString(in, true, true, text))
            return damaged(sst);
        book.strings << text;
    }
    return {};
}

// The workbook globals, up to their end record.
Failure readGlobals(Records &records, Book &book)
{
    Record r;
    while (records.next(r)) {
        const QByteArrayView b = r.body;
        switch (r.id) {
        case kEof:
            return {};
        case kFilePass:
            return {ReadError::Encrypted, {}};
        case kCodePage:
            if (b.size() >= 2 && !book.biff8)
                book.codePage.set(u16(b, 0));
            break;
        case kDateMode:
            book.base1904 = b.size() >= 2 && u16(b, 0) == 1;
            break;
        case kFormat: {
            if (b.size() < 2)
                return damaged(r);
            Pieces in(b.sliced(2));
            QString code;
            if (!book.readString(in, book.biff8, false, code))
                return damaged(r);
            book.formats.insert(u16(b, 0), code);
            break;
        }
        case kXf:
            if (b.size() < 4)
                return damaged(r);
            book.xfFormats.push_back(u16(b, 2));
            break;
        case kBoundSheet: {
            if (b.size() < 7)
                return damaged(r);
            SheetEntry sheet{u32(b, 0), quint8(b[5]), {}};
            Pieces in(b.sliced(6));
            if (!book.readString(in, false, false, sheet.name))
                return damaged(r);
            book.sheets.push_back(std::move(sheet));
            break;
        }
        case kSst:
            if (book.biff8)
                if (Failure f = readSharedStrings(records, r, book); f.error != ReadError::None)
                    return f;
            break;
        default:
            break;
        }
    }
    return endedEarly();
}

// Whether a worksheet's first record is at position.
bool worksheetStartsAt(QByteArrayView stream, qsizetype position)
{
    Records records(stream, position);
    Record r;
    return records.next(r) && r.id == kBof && r.body.size() >= 4 && u16(r.body, 2) == kWorksheetSubstream;
}

// Where the sheets' records start, in the order they follow the globals,
// for files whose sheet list points elsewhere.
std::vector<qsizetype> substreamStarts(QByteArrayView stream, qsizetype globalsEnd)
{
    std::vector<qsizetype> starts;
    Records records(stream, globalsEnd);
    Record r;
    int depth = 0;
    while (records.next(r)) {
        if (r.id == kBof) {
            if (depth++ == 0)
                starts.push_back(r.start);
        } else if (r.id == kEof && depth > 0) {
            --depth;
        } else if (depth == 0) {
            break;  // past the last sheet
        }
    }
    return starts;
}

class SheetReader {
public:
    SheetReader(const Book &book, Sheet &sheet) : m_book(book), m_sheet(sheet) {}

    Failure read(Records &records)
    {
        Record r;
        if (!records.next(r) || r.id != kBof)
            return endedEarly();
        int depth = 0;  // inside a chart placed on the sheet
        while (records.next(r)) {
            if (r.id == kBof) {
                ++depth;
                continue;
            }
            if (r.id == kEof) {
                if (depth-- == 0)
                    return {};
                continue;
            }
            if (depth > 0)
                continue;
            if (r.id == kString) {
                if (Failure f = formulaText(records, r); f.error != ReadError::None)
                    return f;
                continue;
            }
            if (Failure f = cell(r); f.error != ReadError::None)
                return f;
            if (qint64(m_sheet.cells.size()) > kMaxCells) {
                m_sheet.cells = {};
                return {ReadError::TooManyCells, {}};
            }
        }
        return endedEarly();
    }

private:
    // The cell a record's first six bytes place (row, column, format).
    Cell *place(const Record &r, int column)
    {
        m_pendingText = -1;
        const int row = u16(r.body, 0) + 1;
        if (column > kMaxColumns)
            return nullptr;
        Cell &c = m_sheet.cells.emplace_back();
        c.row = row;
        c.column = column;
        return &c;
    }

    Failure cell(const Record &r)
    {
        const QByteArrayView b = r.body;
        auto needs = [&](qsizetype size) { return b.size() >= size; };
        switch (r.id) {
        case kNumber:
            if (!needs(14) || !number(r, u16(b, 2) + 1, u16(b, 4), f64(b, 6)))
                return damaged(r);
            break;
        case kRk:
            if (!needs(10) || !number(r, u16(b, 2) + 1, u16(b, 4), rkValue(u32(b, 6))))
                return damaged(r);
            break;
        case kMulRk: {
            if (!needs(6))
                return damaged(r);
            const int first = u16(b, 2) + 1;
            const qsizetype count = (b.size() - 4) / 6;
            for (qsizetype i = 0; i < count; ++i)
                if (!number(r, first + int(i), u16(b, 4 + 6 * i), rkValue(u32(b, 6 + 6 * i))))
                    return damaged(r);
            break;
        }
        case kLabelSst: {
            if (!needs(10) || !m_book.biff8)
                return damaged(r);
            const quint32 index = u32(b, 6);
            Cell *c = place(r, u16(b, 2) + 1);
            if (!c || index >= quint32(m_book.strings.size()))
                return damaged(r);
            text(*c, m_book.strings[qsizetype(index)]);
            break;
        }
        case kLabel:
        case kRString: {
            if (!needs(8))
                return damaged(r);
            Pieces in(b.sliced(6));
            QString value;
            Cell *c = place(r, u16(b, 2) + 1);
            if (!c || !m_book.readString(in, true, false, value))
                return damaged(r);
            text(*c, value);
            break;
        }
        case kBoolErr: {
            if (!needs(8))
                return damaged(r);
            Cell *c = place(r, u16(b, 2) + 1);
            if (!c)
                return damaged(r);
            if (b[7] == 0)  // true or false; an error value stays empty
                boolean(*c, b[6] != 0);
            break;
        }
        case kFormula:
            return formula(r);
        default:
            break;
        }
        return {};
    }

    // The result the file keeps with a formula: a number, or marked by
    // 0xFFFF in its last two bytes, a text in the STRING record that
    // follows, true or false, an error or an empty text.
    Failure formula(const Record &r)
    {
        const QByteArrayView b = r.body;
        if (b.size() < 14)
            return damaged(r);
        if (u16(b, 12) != 0xFFFF) {
            if (!number(r, u16(b, 2) + 1, u16(b, 4), f64(b, 6)))
                return damaged(r);
            return {};
        }
        Cell *c = place(r, u16(b, 2) + 1);
        if (!c)
            return damaged(r);
        switch (b[6]) {
        case 0:
            m_pendingText = qsizetype(m_sheet.cells.size()) - 1;
            break;
        case 1:
            boolean(*c, b[8] != 0);
            break;
        default:
            break;
        }
        return {};
    }

    Failure formulaText(Records &records, const Record &r)
    {
        if (m_pendingText < 0)
            return {};
        std::vector<QByteArrayView> pieces{r.body};
        if (m_book.biff8)
            records.takeContinues(pieces);
        Pieces in(std::move(pieces));
        QString value;
        if (!m_book.readString(in, true, false, value))
            return damaged(r);
        text(m_sheet.cells[size_t(m_pendingText)], value);
        m_pendingText = -1;
        return {};
    }

    bool number(const Record &r, int column, quint16 xf, double value)
    {
        Cell *c = place(r, column);
        if (!c)
            return false;
        if (std::isfinite(value))
            setNumber(*c, value, m_book.kindOf(xf), m_book.base1904);
        return true;
    }

    static void text(Cell &c, const QString &value)
    {
        c.text = value;
        c.type = value.isEmpty() ? CellType::Empty : CellType::Text;
    }

    static void boolean(Cell &c, bool value)
    {
        c.type = CellType::Number;
        c.number = value ? 1 : 0;
    }

    const Book &m_book;
    Sheet &m_sheet;
    qsizetype m_pendingText = -1;  // the formula cell whose text comes next
};

ReadResult readStream(QByteArrayView stream, bool fromBookStream, const QString &path)
{
    Records records(stream);
    Record bof;
    if (!records.next(bof))
        return failure(ReadError::Damaged, path, endedEarly().detail);
    if (const QString old = oldFormatName(bof.id); !old.isEmpty())
        return failure(ReadError::OldFormat, path, old);
    if (bof.id != kBof || bof.body.size() < 4 || u16(bof.body, 2) != kGlobalsSubstream)
        return failure(ReadError::Damaged, path, damaged(bof).detail);

    Book book;
    const quint16 version = u16(bof.body, 0);
    // Some writers leave the version out; the stream's name tells it then.
    book.biff8 = version == 0x0500 ? false : version >= 0x0600 || !fromBookStream;
    if (Failure f = readGlobals(records, book); f.error != ReadError::None)
        return failure(f.error, path, f.detail);

    const auto sheet = std::find_if(book.sheets.begin(), book.sheets.end(),
                                    [](const SheetEntry &s) { return s.type == kWorksheetSheetType; });
    if (sheet == book.sheets.end())
        return failure(ReadError::NoSheet, path);
    qsizetype start = sheet->position;
    if (!worksheetStartsAt(stream, start)) {
        const std::vector<qsizetype> starts = substreamStarts(stream, records.position());
        const size_t index = size_t(sheet - book.sheets.begin());
        if (index >= starts.size() || !worksheetStartsAt(stream, starts[index]))
            return failure(ReadError::Damaged, path, QStringLiteral("sayfa %1 bulunamadı").arg(sheet->name));
        start = starts[index];
    }

    ReadResult result;
    result.sheet.name = sheet->name;
    Records sheetRecords(stream, start);
    if (Failure f = SheetReader(book, result.sheet).read(sheetRecords); f.error != ReadError::None)
        return failure(f.error, path, f.detail);
    finish(result.sheet);
    return result;
}

} // namespace

bool isXls(const QByteArray &head)
{
    if (head.startsWith(kCompoundSignature))
        return true;
    if (head.size() < 4)
        return false;
    const quint16 id = u16(head, 0), length = u16(head, 2);
    return (id == kBof || !oldFormatName(id).isEmpty()) && length >= 4 && length <= 32;
}

ReadResult readXls(const QByteArray &content, const QString &path)
{
    if (!content.startsWith(kCompoundSignature))
        return readStream(content, false, path);
    QByteArray stream;
    QString name;
    const QString bookStream = QStringLiteral("Book");
    const QString encrypted = QStringLiteral("EncryptedPackage");
    switch (readCompoundStream(content, {QStringLiteral("Workbook"), bookStream, encrypted}, stream, &name)) {
    case CompoundResult::Damaged:
        return failure(ReadError::Damaged, path);
    case CompoundResult::Missing:
        return failure(ReadError::NotSpreadsheet, path);
    case CompoundResult::Found:
        break;
    }
    // A password-protected .xlsx is a compound file holding the package.
    if (name.compare(encrypted, Qt::CaseInsensitive) == 0)
        return failure(ReadError::Encrypted, path);
    return readStream(stream, name.compare(bookStream, Qt::CaseInsensitive) == 0, path);
}

} // namespace spreadsheet::detail
