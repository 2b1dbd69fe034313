// Writes BIFF8 records into a version 3 compound file with 512-byte
// sectors, one FAT sector and one directory sector.
#include "biff_writer.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace testxls {

namespace {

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

void record(QByteArray &out, quint16 id, const QByteArray &body)
{
    put16(out, id);
    put16(out, quint16(body.size()));
    out += body;
}

QByteArray bof(quint16 kind)
{
    QByteArray b;
    put16(b, 0x0600);
    put16(b, kind);
    put16(b, 0x0DBB);
    put16(b, 0x07CC);
    put32(b, 0);
    put32(b, 6);
    return b;
}

// An XLUnicodeString in UTF-16.
QByteArray unicodeString(const QString &s)
{
    QByteArray b;
    put16(b, quint16(s.size()));
    b.append('\x01');
    putUtf16(b, s);
    return b;
}

QByteArray xf(quint16 format, bool style)
{
    QByteArray b;
    put16(b, 0);        // font
    put16(b, format);
    put16(b, style ? quint16(0xFFF4) : quint16(0x0001));  // parent and style flag, locked
    b.append(QByteArray(14, '\0'));
    b[6] = '\x20';      // alignment: bottom
    return b;
}

} // namespace

double serialOf(const QDate &date, const QTime &time)
{
    double serial = double(QDate(1899, 12, 30).daysTo(date));
    if (time.isValid())
        serial += time.msecsSinceStartOfDay() / 86400000.0;
    return serial;
}

BiffSheet &BiffSheet::number(int row, int col, double value, Xf xf)
{
    QByteArray b;
    putDouble(b, value);
    m_records.push_back({row, col, 0x0203, b, xf, {}});
    return *this;
}

BiffSheet &BiffSheet::integer(int row, int col, int value)
{
    QByteArray b;
    put32(b, (quint32(value) << 2) | 0x2);  // integer, not divided by 100
    m_records.push_back({row, col, 0x027E, b, General, {}});
    return *this;
}

BiffSheet &BiffSheet::text(int row, int col, const QString &value)
{
    m_records.push_back({row, col, 0x00FD, {}, General, value});
    return *this;
}

BiffSheet &BiffSheet::blank(int row, int col)
{
    m_records.push_back({row, col, 0x0201, {}, General, {}});
    return *this;
}

BiffSheet &BiffSheet::date(int row, int col, const QDate &d, Xf xf)
{
    return number(row, col, serialOf(d), xf);
}

BiffSheet &BiffWorkbook::addSheet(const QString &name)
{
    m_sheets.emplace_back(name);
    return m_sheets.back();
}

QByteArray BiffWorkbook::workbookStream() const
{
    QStringList sst;
    quint32 sstTotal = 0;
    for (const BiffSheet &s : m_sheets)
        for (const auto &r : s.m_records)
            if (r.id == 0x00FD) {
                ++sstTotal;
                if (!sst.contains(r.sst))
                    sst << r.sst;
            }

    auto globals = [&](const std::vector<quint32> &offsets) {
        QByteArray g;
        record(g, 0x0809, bof(0x0005));
        if (m_password) {
            QByteArray b;
            put16(b, 1);  // RC4
            put16(b, 1);
            put16(b, 1);
            b.append(QByteArray(48, '\x5A'));
            record(g, 0x002F, b);
        }
        QByteArray cp;
        put16(cp, 1200);
        record(g, 0x0042, cp);
        QByteArray dm;
        put16(dm, 0);
        record(g, 0x0022, dm);
        for (auto [id, code] : {std::pair<quint16, const char *>{164, "dd\\.mm\\.yyyy"},
                                std::pair<quint16, const char *>{165, "hh:mm"}}) {
            QByteArray f;
            put16(f, id);
            f += unicodeString(QString::fromLatin1(code));
            record(g, 0x041E, f);
        }
        record(g, 0x00E0, xf(0, true));
        record(g, 0x00E0, xf(0, false));
        record(g, 0x00E0, xf(14, false));
        record(g, 0x00E0, xf(164, false));
        record(g, 0x00E0, xf(22, false));
        record(g, 0x00E0, xf(165, false));
        for (size_t i = 0; i < m_sheets.size(); ++i) {
            QByteArray b;
            put32(b, i < offsets.size() ? offsets[i] : 0);
            b.append('\0');
            b.append('\0');
            b.append(char(m_sheets[i].m_name.size()));
            b.append('\x01');
            putUtf16(b, m_sheets[i].m_name);
            record(g, 0x0085, b);
        }
        QByteArray s;
        put32(s, sstTotal);
        put32(s, quint32(sst.size()));
        for (const QString &t : sst)
            s += unicodeString(t);
        record(g, 0x00FC, s);
        // Filler so that the stream lives in regular sectors, not the
        // compound file's mini stream.
        while (g.size() < 4096)
            record(g, 0x005C, QByteArray(112, ' '));
        record(g, 0x000A, {});
        return g;
    };

    QByteArray sheets;
    std::vector<quint32> offsets;
    const int globalsSize = globals({}).size();
    for (const BiffSheet &s : m_sheets) {
        offsets.push_back(quint32(globalsSize + sheets.size()));
        record(sheets, 0x0809, bof(0x0010));
        int rows = 0, cols = 0, firstRow = s.m_records.empty() ? 0 : 1 << 20, firstCol = 1 << 20;
        for (const auto &r : s.m_records) {
            rows = std::max(rows, r.row + 1);
            cols = std::max(cols, r.col + 1);
            firstRow = std::min(firstRow, r.row);
            firstCol = std::min(firstCol, r.col);
        }
        QByteArray dim;
        put32(dim, s.m_records.empty() ? 0 : quint32(firstRow));
        put32(dim, quint32(rows));
        put16(dim, s.m_records.empty() ? 0 : quint16(firstCol));
        put16(dim, quint16(cols));
        put16(dim, 0);
        record(sheets, 0x0200, dim);
        for (const auto &r : s.m_records) {
            QByteArray b;
            put16(b, quint16(r.row));
            put16(b, quint16(r.col));
            put16(b, r.xf);
            if (r.id == 0x00FD)
                put32(b, quint32(sst.indexOf(r.sst)));
            else
                b += r.body;
            record(sheets, r.id, b);
        }
        record(sheets, 0x000A, {});
    }
    return globals(offsets) + sheets;
}

QByteArray BiffWorkbook::file() const
{
    return compoundFile({{QStringLiteral("Workbook"), workbookStream()}});
}

bool BiffWorkbook::save(const QString &path) const
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(file()) >= 0;
}

QByteArray compoundFile(const std::vector<std::pair<QString, QByteArray>> &input)
{
    constexpr quint32 kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFat = 0xFFFFFFFD;
    std::vector<QByteArray> streams;
    for (const auto &s : input) {
        QByteArray data = s.second;
        if (data.size() < 4096)
            data.append(QByteArray(4096 - data.size(), '\0'));
        streams.push_back(data);
    }

    // Sector 0 holds the FAT, sector 1 the directory, the streams follow.
    std::vector<quint32> fat = {kFat, kEnd};
    std::vector<quint32> starts;
    for (const QByteArray &data : streams) {
        const quint32 count = quint32((data.size() + 511) / 512);
        starts.push_back(quint32(fat.size()));
        for (quint32 i = 0; i < count; ++i)
            fat.push_back(i + 1 < count ? quint32(fat.size() + 1) : kEnd);
    }
    Q_ASSERT(fat.size() <= 128);

    QByteArray out;
    out.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    out.append(QByteArray(16, '\0'));
    put16(out, 0x003E);
    put16(out, 0x0003);
    put16(out, 0xFFFE);
    put16(out, 9);
    put16(out, 6);
    out.append(QByteArray(6, '\0'));
    put32(out, 0);     // directory sectors (always 0 in version 3)
    put32(out, 1);     // FAT sectors
    put32(out, 1);     // first directory sector
    put32(out, 0);
    put32(out, 4096);  // mini stream cut-off
    put32(out, kEnd);  // no mini FAT
    put32(out, 0);
    put32(out, kEnd);  // no DIFAT sectors
    put32(out, 0);
    put32(out, 0);     // the FAT's sector
    for (int i = 1; i < 109; ++i)
        put32(out, kFree);

    QByteArray fatSector;
    for (size_t i = 0; i < 128; ++i)
        put32(fatSector, i < fat.size() ? fat[i] : kFree);
    out += fatSector;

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
    QByteArray dir = entry(QStringLiteral("Root Entry"), 5, kFree, kFree, 1, kEnd, 0);
    for (size_t i = 0; i < streams.size(); ++i)
        dir += entry(input[i].first, 2, kFree, i + 1 < streams.size() ? quint32(i + 2) : kFree,
                     kFree, starts[i], quint32(streams[i].size()));
    while (dir.size() < 512)
        dir += entry(QString(), 0, kFree, kFree, kFree, 0, 0);
    out += dir.left(512);

    for (const QByteArray &data : streams) {
        out += data;
        if (data.size() % 512)
            out.append(QByteArray(512 - data.size() % 512, '\0'));
    }
    return out;
}

} // namespace testxls
