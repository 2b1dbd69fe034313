// Writes BIFF8 or BIFF5 records into a compound file of version 3 (512-byte
// sectors) or 4 (4096-byte sectors) with one FAT sector, one directory
// sector and, for small streams, one mini FAT sector.
#include "biff_writer.h"

#include "platform/encoding.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace testxls {

namespace {

// Builds spreadsheet files byte by byte, so that tests can read cells whose stored form is known
// exactly. The BiffSheet methods queue one Record per call and return the sheet for chaining; row,
// column and format are put in front later. workbookStream() turns the queue into bytes, with the
// workbook-wide records first and the sheets after them in the order they were added. file()
// passes that stream to compoundFile(), which wraps it in sectors, allocation tables and a
// directory. oldWorksheet() stands apart and returns a bare record stream.
constexpr quint16 kSst = 0x00FC, kContinue = 0x003C, kLabel = 0x0204, kString = 0x0207;

// The formats store integers low byte first, so 0x0204 is appended as 04 02 whatever the byte
// order of the host.
void put16(QByteArray &b, quint16 v)
{
    char d[2];
    qToLittleEndian(v, d);
    b.append(d, 2);
}

void put32(QByteArray &b, quint32 v)
{
    char d[4];
    qToLittleEndian(v, d);
    b.append(d, 4);
}

void putDouble(QByteArray &b, double v)
{
    // The bits are copied into an integer so that they can be byte-swapped; reading the double
    // through a cast pointer would be undefined behaviour.
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    char d[8];
    qToLittleEndian(bits, d);
    b.append(d, 8);
}

void putUtf16(QByteArray &b, const QString &s)
{
    for (QChar c : s)
        put16(b, c.unicode());
}

// The length leaves out the four header bytes and has 16 bits, so a body must stay below 65536
// bytes.
void record(QByteArray &out, quint16 id, const QByteArray &body)
{
    put16(out, id);
    put16(out, quint16(body.size()));
    out += body;
}

// A formula record's body after its cell: the result, then the formula
// itself (a reference to A1).
QByteArray formulaBody(const QByteArray &result)
{
    QByteArray b = result;
    put16(b, 0);
    put32(b, 0);
    // This length must match the token bytes below. Their explicit size of 5 is needed because the
    // literal contains zero bytes, where a plain C string would end.
    put16(b, 5);
    return b + QByteArray("\x24\x00\x00\x00\xC0", 5);
}

// A result that is no number: its kind and its value byte, marked by 0xFFFF
// in the last two bytes.
QByteArray specialResult(quint8 kind, quint8 value)
{
    // These eight bytes take the place of the double. With 0xFFFF on top they would read as a NaN,
    // so no ordinary result can be mistaken for one of these.
    QByteArray b(8, '\0');
    b[0] = char(kind);
    b[2] = char(value);
    b[6] = b[7] = '\xFF';
    return formulaBody(b);
}

} // namespace

// Counting from 30 December 1899 matches Excel's numbering from 1 March 1900 on, which is day 61,
// because Excel also counts a 29 February 1900. The time is added as a fraction of a day, so noon
// adds 0.5; an invalid time adds nothing.
double serialOf(const QDate &date, const QTime &time)
{
    double serial = double(QDate(1899, 12, 30).daysTo(date));
    if (time.isValid())
        serial += time.msecsSinceStartOfDay() / 86400000.0;
    return serial;
}

BiffSheet &BiffSheet::add(Record r)
{
    m_records.push_back(std::move(r));
    return *this;
}

BiffSheet &BiffSheet::number(int row, int col, double value, Xf xf)
{
    QByteArray b;
    putDouble(b, value);
    return add({row, col, 0x0203, b, xf});
}

// The value sits above two flag bits, so 5 is stored as 5 * 4 + 2 = 22. The cast to unsigned keeps
// the shift of a negative number well defined. The top two bits are lost, so values must lie
// between -2^29 and 2^29 - 1.
BiffSheet &BiffSheet::integer(int row, int col, int value)
{
    QByteArray b;
    put32(b, (quint32(value) << 2) | 0x2);  // integer, not divided by 100
    return add({row, col, 0x027E, b, General});
}

BiffSheet &BiffSheet::integers(int row, int col, const std::vector<int> &values)
{
    // The first cell's format is written with the row and column; each
    // further one carries its own.
    QByteArray b;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            put16(b, General);
        put32(b, (quint32(values[i]) << 2) | 0x2);
    }
    // The record ends with its last column: three values from column 2 on give 4.
    put16(b, quint16(col + int(values.size()) - 1));
    return add({row, col, 0x00BD, b, General});
}

// The body stays empty because the text's index is known only once workbookStream() has collected
// the table of shared texts.
BiffSheet &BiffSheet::text(int row, int col, const QString &value)
{
    return add({row, col, 0x00FD, {}, General, Shared, value});
}

BiffSheet &BiffSheet::label(int row, int col, const QString &value)
{
    return add({row, col, kLabel, {}, General, Label, value});
}

BiffSheet &BiffSheet::blank(int row, int col)
{
    return add({row, col, 0x0201, {}, General});
}

BiffSheet &BiffSheet::date(int row, int col, const QDate &d, Xf xf)
{
    return number(row, col, serialOf(d), xf);
}

BiffSheet &BiffSheet::boolean(int row, int col, bool value)
{
    // The second byte tells the two uses of this record apart: 0 for a boolean, 1 for an error
    // code as in error().
    return add({row, col, 0x0205, QByteArray(1, char(value)) + '\0', General});
}

BiffSheet &BiffSheet::error(int row, int col)
{
    return add({row, col, 0x0205, QByteArray("\x07\x01", 2), General});
}

BiffSheet &BiffSheet::formula(int row, int col, double result, Xf xf)
{
    QByteArray b;
    putDouble(b, result);
    return add({row, col, 0x0006, formulaBody(b), xf});
}

// The record itself says only that the result is text; workbookStream() writes the text in a
// string record of its own after it.
BiffSheet &BiffSheet::formulaText(int row, int col, const QString &result)
{
    return add({row, col, 0x0006, specialResult(0, 0), General, FormulaText, result});
}

BiffSheet &BiffSheet::formulaBoolean(int row, int col, bool result)
{
    return add({row, col, 0x0006, specialResult(1, result ? 1 : 0), General});
}

BiffSheet &BiffSheet::formulaError(int row, int col)
{
    return add({row, col, 0x0006, specialResult(2, 0x07), General});
}

BiffSheet &BiffSheet::formulaEmptyText(int row, int col)
{
    return add({row, col, 0x0006, specialResult(3, 0), General});
}

// The zeros are placeholders, but row and column still count as cell 0,0 when the sheet's used
// range is worked out.
BiffSheet &BiffSheet::embeddedChart()
{
    return add({0, 0, 0, {}, General, Chart});
}

BiffSheet &BiffWorkbook::addSheet(const QString &name)
{
    return m_sheets.emplace_back(name, false);
}

BiffSheet &BiffWorkbook::addChart(const QString &name)
{
    return m_sheets.emplace_back(name, true);
}

// BIFF8: characters of two bytes; BIFF5: bytes of the Turkish code page.
QByteArray BiffWorkbook::string(const QString &s, bool wideCount) const
{
    QByteArray b;
    if (wideCount)
        put16(b, quint16(s.size()));
    else
        b.append(char(s.size()));
    // BIFF5 text has no option byte. The count written above comes from the characters, so it
    // relies on one byte for each of them.
    if (m_biff == Biff::Biff5)
        return b + toCp1254(s);
    // Marks two-byte characters: "AB" with a short count becomes 02 01 41 00 42 00.
    b.append('\x01');
    putUtf16(b, s);
    return b;
}

// The SST record and its CONTINUE records. As Excel does, a text's header
// and first character stay together, and a record that goes on with a
// text's characters starts with a byte telling their width, which changes
// here whenever a character needs two bytes.
QByteArray BiffWorkbook::sharedStrings(const QStringList &strings, quint32 total) const
{
    std::vector<QByteArray> bodies(1);
    // Measures the newest record, so the result is right again as soon as another one is opened.
    auto room = [&] { return m_maxRecord - int(bodies.back().size()); };
    // The first number counts cells and the second distinct texts: cells A, A and B give 3 and 2.
    put32(bodies[0], total);
    put32(bodies[0], quint32(strings.size()));
    for (const QString &s : strings) {
        bool wide = !s.isEmpty() && s[0].unicode() > 0xFF;
        QByteArray header;
        put16(header, quint16(s.size()));
        header.append(char((wide ? 0x1 : 0) | (m_rich ? 0xC : 0)));
        if (m_rich) {
            // Two formatting runs and 10 bytes of phonetic data are announced here; the tail
            // written after the characters must have exactly these sizes.
            put16(header, 2);
            put32(header, 10);
        }
        if (room() < header.size() + (wide ? 2 : 1))
            bodies.emplace_back();
        bodies.back() += header;
        for (QChar c : s) {
            const bool needsWide = c.unicode() > 0xFF;
            // In "abğc" the first two characters take one byte each, then ğ (0x011F) opens a new
            // record that starts with 01. The c after it also takes two bytes, since the width can
            // change only at the start of a record.
            if ((needsWide && !wide) || room() < (wide ? 2 : 1)) {
                wide = needsWide;
                bodies.emplace_back(1, char(wide ? 1 : 0));
            }
            if (wide)
                put16(bodies.back(), c.unicode());
            else
                bodies.back().append(char(c.unicode()));
        }
        if (m_rich) {
            QByteArray tail;
            put16(tail, 0);  // run: from the first character, font 0
            put16(tail, 0);
            put16(tail, quint16(s.size() / 2));
            put16(tail, 5);
            tail += QByteArray("\x01\x00\x06\x00\xAA\xBB\xCC\xDD\xEE\xFF", 10);  // phonetic data
            for (char byte : tail) {
                // The tail holds no characters, so a record that continues it starts without a
                // width byte.
                if (room() < 1)
                    bodies.emplace_back();
                bodies.back().append(byte);
            }
        }
    }
    QByteArray out;
    for (size_t i = 0; i < bodies.size(); ++i)
        record(out, i == 0 ? kSst : kContinue, bodies[i]);
    return out;
}

QByteArray BiffWorkbook::workbookStream() const
{
    const bool biff8 = m_biff == Biff::Biff8;
    // Kept in order of first use, because a cell stores its text's position in this list. It stays
    // empty for BIFF5, where shared texts are written as labels.
    QStringList sst;
    quint32 sstTotal = 0;
    for (const BiffSheet &s : m_sheets)
        for (const auto &r : s.m_records)
            if (r.kind == BiffSheet::Shared && biff8) {
                ++sstTotal;
                if (!sst.contains(r.text))
                    sst << r.text;
            }

    auto bof = [&](quint16 kind) {
        QByteArray b;
        put16(b, biff8 ? 0x0600 : 0x0500);
        put16(b, kind);
        put16(b, 0x0DBB);
        put16(b, 0x07CC);
        if (biff8) {
            put32(b, 0);
            put32(b, 6);
        }
        return b;
    };
    auto xf = [&](quint16 format, bool style) {
        QByteArray b;
        put16(b, 0);  // font
        put16(b, format);
        put16(b, style ? quint16(0xFFF4) : quint16(0x0001));  // parent and style flag, locked
        // Fills the record up to its fixed size, 20 bytes in BIFF8 and 16 in BIFF5.
        b.append(QByteArray(biff8 ? 14 : 10, '\0'));
        return b;
    };

    auto globals = [&](const std::vector<quint32> &offsets) {
        QByteArray g;
        record(g, 0x0809, bof(0x0005));
        // Only announces encryption, with filler in place of real key data; the records after it
        // are still written plain.
        if (m_password) {
            QByteArray b;
            put16(b, 1);  // RC4
            put16(b, 1);
            put16(b, 1);
            b.append(QByteArray(48, '\x5A'));
            record(g, 0x002F, b);
        }
        QByteArray cp;
        put16(cp, biff8 ? 1200 : 1254);
        record(g, 0x0042, cp);
        QByteArray dm;
        // The flag only tells a reader where day counting starts; cell values are written as they
        // were queued.
        put16(dm, m_date1904 ? 1 : 0);
        record(g, 0x0022, dm);
        for (auto [id, code] : {std::pair<quint16, const char *>{164, "dd\\.mm\\.yyyy"},
                                std::pair<quint16, const char *>{165, "hh:mm"},
                                std::pair<quint16, const char *>{166, "[$-F400]h:mm:ss\\ AM/PM"},
                                std::pair<quint16, const char *>{167, "dd/mm/yyyy h:mm:ss AM/PM"}}) {
            QByteArray f;
            put16(f, id);
            f += string(QString::fromLatin1(code), biff8);
            record(g, 0x041E, f);
        }
        // Cells refer to these records by position, counted from this style record as 0. Their
        // order must agree with the Xf values, and each format number of 164 or more needs its
        // entry in the list above.
        record(g, 0x00E0, xf(0, true));
        record(g, 0x00E0, xf(0, false));
        record(g, 0x00E0, xf(14, false));
        record(g, 0x00E0, xf(164, false));
        record(g, 0x00E0, xf(22, false));
        record(g, 0x00E0, xf(165, false));
        record(g, 0x00E0, xf(166, false));
        record(g, 0x00E0, xf(167, false));
        for (size_t i = 0; i < m_sheets.size(); ++i) {
            QByteArray b;
            // The measuring pass has no offsets yet and writes 0. The field takes four bytes
            // either way, so both passes have the same length.
            put32(b, m_wrongPositions || i >= offsets.size() ? 0 : offsets[i]);
            b.append('\0');
            b.append(m_sheets[i].m_chart ? '\x02' : '\0');
            b += string(m_sheets[i].m_name, false);
            record(g, 0x0085, b);
        }
        if (biff8)
            g += sharedStrings(sst, sstTotal);
        record(g, 0x000A, {});
        return g;
    };

    QByteArray sheets;
    std::vector<quint32> offsets;
    // Sheet positions depend on the size of the globals, which contain those positions, so the
    // globals are built once just to be measured.
    const qsizetype globalsSize = globals({}).size();
    for (const BiffSheet &s : m_sheets) {
        // Positions count from the start of the stream: with 900 bytes of globals and a first
        // sheet of 200, the sheets start at 900 and 1100.
        offsets.push_back(quint32(globalsSize + sheets.size()));
        if (s.m_chart) {
            record(sheets, 0x0809, bof(0x0020));
            record(sheets, 0x000A, {});
            continue;
        }
        record(sheets, 0x0809, bof(0x0010));
        // The minimums start above any expected index. The upper bounds are one past the last
        // cell, so a single cell in row 4 gives 4 and 5; a sheet without records gives zeros.
        int rows = 0, cols = 0, firstRow = s.m_records.empty() ? 0 : 1 << 20, firstCol = 1 << 20;
        for (const auto &r : s.m_records) {
            rows = std::max(rows, r.row + 1);
            cols = std::max(cols, r.col + 1);
            firstRow = std::min(firstRow, r.row);
            firstCol = std::min(firstCol, r.col);
        }
        QByteArray dim;
        if (biff8) {
            put32(dim, s.m_records.empty() ? 0 : quint32(firstRow));
            put32(dim, quint32(rows));
        } else {
            put16(dim, s.m_records.empty() ? 0 : quint16(firstRow));
            put16(dim, quint16(rows));
        }
        put16(dim, s.m_records.empty() ? 0 : quint16(firstCol));
        put16(dim, quint16(cols));
        put16(dim, 0);
        record(sheets, 0x0200, dim);
        for (const auto &r : s.m_records) {
            QByteArray b;
            put16(b, quint16(r.row));
            put16(b, quint16(r.col));
            put16(b, r.xf);
            switch (r.kind) {
            case BiffSheet::Plain:
                record(sheets, r.id, b + r.body);
                break;
            case BiffSheet::Shared:
                if (biff8) {
                    // The text is always found, since the list was filled from these same records
                    // at the top of the function.
                    put32(b, quint32(sst.indexOf(r.text)));
                    record(sheets, r.id, b);
                    break;
                }
                [[fallthrough]];
            case BiffSheet::Label:
                record(sheets, kLabel, b + string(r.text, true));
                break;
            case BiffSheet::FormulaText:
                // The formula, a shared-formula record that may stand
                // between it and its text, then the text.
                record(sheets, r.id, b + r.body);
                record(sheets, 0x04BC, QByteArray(10, '\0'));
                record(sheets, kString, string(r.text, true));
                break;
            case BiffSheet::Chart: {
                // A complete substream nested in the sheet. A reader that does not skip to its end
                // record would take the 999 for cell A1 or stop reading the sheet too early.
                record(sheets, 0x0809, bof(0x0020));
                QByteArray number;
                put16(number, 0);
                put16(number, 0);
                put16(number, General);
                putDouble(number, 999);
                record(sheets, 0x0203, number);
                record(sheets, 0x000A, {});
                break;
            }
            }
        }
        record(sheets, 0x000A, {});
    }
    return globals(offsets) + sheets;
}

QByteArray BiffWorkbook::file(bool small, int version) const
{
    // Readers tell the two formats apart by stream name as well, so the name has to follow m_biff.
    return compoundFile({{m_biff == Biff::Biff8 ? QStringLiteral("Workbook") : QStringLiteral("Book"),
                          workbookStream()}},
                        !small, version);
}

bool BiffWorkbook::save(const QString &path, bool small, int version) const
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(file(small, version)) >= 0;
}

QByteArray compoundFile(const std::vector<std::pair<QString, QByteArray>> &input, bool pad, int version)
{
    const int sectorSize = version == 4 ? 4096 : 512;
    constexpr quint32 kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFat = 0xFFFFFFFD;
    constexpr int kCutoff = 4096;
    struct Stream {
        QByteArray data;
        bool mini;
        quint32 start = kEnd;
    };
    std::vector<Stream> streams;
    bool anyMini = false;
    for (const auto &s : input) {
        QByteArray data = s.second;
        // Padding lifts a short stream to the cutoff and so into ordinary sectors; the directory
        // then gives the padded size.
        if (pad && data.size() < kCutoff)
            data.append(QByteArray(kCutoff - data.size(), '\0'));
        const bool mini = data.size() < kCutoff;
        anyMini = anyMini || mini;
        streams.push_back({data, mini});
    }

    // Sector 0 holds the FAT, sector 1 the directory, sector 2 the mini
    // FAT when there is one; the streams follow, the mini stream last.
    std::vector<quint32> fat = {kFat, kEnd};
    if (anyMini)
        fat.push_back(kEnd);
    // Appends one chain to an allocation table and returns its first index. With 2 entries
    // present, 1300 bytes in 512-byte units need 3 more: 3, 4 and the end mark, starting at 2.
    // Empty data adds nothing and returns the end mark.
    auto chain = [](std::vector<quint32> &table, qsizetype bytes, int unit) {
        const quint32 count = quint32((bytes + unit - 1) / unit);
        const quint32 start = count ? quint32(table.size()) : kEnd;
        for (quint32 i = 0; i < count; ++i)
            table.push_back(i + 1 < count ? quint32(table.size() + 1) : kEnd);
        return start;
    };
    QByteArray miniStream;
    std::vector<quint32> miniFat;
    for (Stream &s : streams) {
        if (s.mini) {
            s.start = chain(miniFat, s.data.size(), 64);
            miniStream += s.data;
            // Each short stream must begin on a 64-byte boundary, because its chain counts in
            // whole units.
            if (miniStream.size() % 64)
                miniStream.append(QByteArray(64 - miniStream.size() % 64, '\0'));
        } else {
            s.start = chain(fat, s.data.size(), sectorSize);
        }
    }
    // Its size is known only after the loop, so its chain comes last, and its data must be written
    // last as well.
    const quint32 miniStart = chain(fat, miniStream.size(), sectorSize);
    const size_t perSector = size_t(sectorSize / 4);
    // One FAT sector is all there is: with 512-byte sectors its 128 entries, less the FAT and
    // directory, leave 126 sectors or 64512 bytes, shared with any mini FAT. The check vanishes in
    // builds without assertions.
    Q_ASSERT(fat.size() <= perSector && miniFat.size() <= perSector);

    QByteArray out;
    out.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    out.append(QByteArray(16, '\0'));
    put16(out, 0x003E);
    put16(out, quint16(version));
    put16(out, 0xFFFE);
    // Sizes are given as powers of two: 2^12 = 4096 or 2^9 = 512, and 2^6 = 64 for the mini
    // sectors below.
    put16(out, version == 4 ? 12 : 9);
    put16(out, 6);
    out.append(QByteArray(6, '\0'));
    put32(out, version == 4 ? 1 : 0);  // directory sectors (always 0 in version 3)
    put32(out, 1);     // FAT sectors
    put32(out, 1);     // first directory sector
    put32(out, 0);
    put32(out, kCutoff);
    put32(out, anyMini ? 2 : kEnd);  // first mini FAT sector
    put32(out, anyMini ? 1 : 0);
    put32(out, kEnd);  // no DIFAT sectors
    put32(out, 0);
    put32(out, 0);     // the FAT's sector
    // The header lists 109 FAT sectors; the first is written above, the rest are unused.
    for (int i = 1; i < 109; ++i)
        put32(out, kFree);
    // The fields fill exactly 512 bytes, so this adds nothing in version 3 and 3584 bytes in
    // version 4. Sector 0 starts right after.
    out.append(QByteArray(sectorSize - out.size(), '\0'));

    auto table = [&](const std::vector<quint32> &entries) {
        QByteArray sector;
        for (size_t i = 0; i < perSector; ++i)
            put32(sector, i < entries.size() ? entries[i] : kFree);
        return sector;
    };
    out += table(fat);

    // Makes one 128-byte entry. The name field has 64 bytes with its closing zero, so names may
    // have up to 31 characters; the stored length is in bytes and counts that zero, 10 for "Book".
    auto entry = [](const QString &name, quint8 type, quint32 left, quint32 right, quint32 child,
                    quint32 start, quint32 size) {
        QByteArray e;
        putUtf16(e, name);
        e.append(QByteArray(64 - e.size(), '\0'));
        put16(e, name.isEmpty() ? quint16(0) : quint16((name.size() + 1) * 2));
        e.append(char(type));
        e.append('\x01');  // black
        put32(e, left);
        put32(e, right);
        put32(e, child);
        e.append(QByteArray(16 + 4 + 16, '\0'));  // class, state, times
        put32(e, start);
        put32(e, size);
        put32(e, 0);
        return e;
    };
    // The root entry's start and size describe the mini stream, and its child 1 is the first
    // stream's entry.
    QByteArray dir = entry(QStringLiteral("Root Entry"), 5, kFree, kFree, 1, miniStart,
                           quint32(miniStream.size()));
    // Stream i has directory index i + 1, so its right-hand neighbour is i + 2; the streams form a
    // simple list instead of a balanced tree.
    for (size_t i = 0; i < streams.size(); ++i)
        dir += entry(input[i].first, 2, kFree, i + 1 < streams.size() ? quint32(i + 2) : kFree,
                     kFree, streams[i].start, quint32(streams[i].data.size()));
    // The directory has a single sector, so beside the root there is room for 3 streams in version
    // 3 and 31 in version 4.
    while (dir.size() < sectorSize)
        dir += entry(QString(), 0, kFree, kFree, kFree, 0, 0);
    out += dir;
    if (anyMini)
        out += table(miniFat);

    auto sectors = [&](const QByteArray &data) {
        out += data;
        if (data.size() % sectorSize)
            out.append(QByteArray(sectorSize - data.size() % sectorSize, '\0'));
    };
    // The order must repeat that of the chain() calls above, since the start sectors were handed
    // out there.
    for (const Stream &s : streams)
        if (!s.mini)
            sectors(s.data);
    sectors(miniStream);
    return out;
}

QByteArray oldWorksheet(int version)
{
    const quint16 bof = version == 2 ? 0x0009 : version == 3 ? 0x0209 : 0x0409;
    QByteArray out, b;
    put16(b, 0);
    put16(b, 0x0010);
    // Version 2 has a shorter opening record, without this third word.
    if (version > 2)
        put16(b, 0);
    record(out, bof, b);
    QByteArray number;
    put16(number, 0);
    put16(number, 0);
    put16(number, 0x0F);
    putDouble(number, 42);
    record(out, 0x0203, number);
    record(out, 0x000A, {});
    return out;
}

} // namespace testxls
