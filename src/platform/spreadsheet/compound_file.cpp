// The compound file's layout: a header, sectors of 512 or 4096 bytes found
// through the sector allocation table (itself listed by the header and the
// DIFAT sectors), a directory of 128-byte entries kept as a tree, and small
// streams stored in 64-byte pieces inside the root entry's mini stream.
// Every chain is walked with a mark per sector, so that a loop in a damaged
// table ends the read instead of running forever.
#include "platform/spreadsheet/compound_file.h"

#include <QtEndian>
#include <functional>
#include <vector>

namespace spreadsheet::detail {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr qsizetype kHeaderDifatEntries = 109;
constexpr qsizetype kEntrySize = 128;
constexpr qsizetype kMiniSectorSize = 64;

enum EntryType : quint8 { StreamEntry = 2, RootEntry = 5 };

quint16 u16(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

struct Entry {
    QString name;
    quint8 type = 0;
    quint32 left = kNoStream, right = kNoStream, child = kNoStream;
    quint32 start = 0;
    quint64 size = 0;
};

class Container {
public:
    explicit Container(const QByteArray &file) : m_file(file) {}

    bool open()
    {
        if (m_file.size() < 512)
            return false;
        const quint16 major = u16(m_file, 0x1A);
        const quint16 shift = u16(m_file, 0x1E);
        if (u16(m_file, 0x1C) != 0xFFFE || !((major == 3 && shift == 9) || (major == 4 && shift == 12)))
            return false;
        m_version = major;
        m_sectorSize = qsizetype(1) << shift;
        if (m_file.size() <= m_sectorSize)
            return false;
        // The last sector may be cut short by writers that end the file
        // with the last stream's bytes; what is missing reads as zeros.
        m_sectorCount = quint32((m_file.size() - m_sectorSize + m_sectorSize - 1) / m_sectorSize);
        return readFat() && readDirectory() && readMiniStream();
    }

    // The top-level stream named like the first of names that has one.
    CompoundResult stream(const QStringList &names, QByteArray &out, QString *found)
    {
        std::vector<quint32> topLevel;
        std::vector<char> seen(m_entries.size(), 0);
        std::vector<quint32> pending{m_entries[0].child};
        bool brokenTree = false;
        while (!pending.empty()) {
            const quint32 id = pending.back();
            pending.pop_back();
            if (id == kNoStream)
                continue;
            if (id >= m_entries.size() || seen[id]) {
                brokenTree = true;
                continue;
            }
            seen[id] = 1;
            topLevel.push_back(id);
            pending.push_back(m_entries[id].left);
            pending.push_back(m_entries[id].right);
        }
        for (const QString &name : names) {
            for (quint32 id : topLevel) {
                const Entry &e = m_entries[id];
                if (e.type != StreamEntry || e.name.compare(name, Qt::CaseInsensitive) != 0)
                    continue;
                if (!readStream(e, out))
                    return CompoundResult::Damaged;
                if (found)
                    *found = e.name;
                return CompoundResult::Found;
            }
        }
        return brokenTree ? CompoundResult::Damaged : CompoundResult::Missing;
    }

private:
    // Appends one sector's bytes; false for a sector past the file.
    bool appendSector(quint32 sector, QByteArray &out) const
    {
        if (sector >= m_sectorCount)
            return false;
        const qsizetype at = (qsizetype(sector) + 1) * m_sectorSize;
        const qsizetype available = std::min(m_sectorSize, m_file.size() - at);
        out.append(m_file.constData() + at, available);
        if (available < m_sectorSize)
            out.append(QByteArray(m_sectorSize - available, '\0'));
        return true;
    }

    // The bytes of a chain of sectors through a table of next sectors.
    // False when the chain leaves the table, the file or loops.
    static bool walk(const std::vector<quint32> &table, quint32 start, quint32 limit,
                     const std::function<bool(quint32)> &take)
    {
        std::vector<char> visited(std::min<size_t>(table.size(), limit), 0);
        for (quint32 s = start; s != kEndOfChain; s = table[s]) {
            if (s >= visited.size() || visited[s])
                return false;
            visited[s] = 1;
            if (!take(s))
                return false;
        }
        return true;
    }

    bool readChain(quint32 start, QByteArray &out) const
    {
        out.clear();
        if (start == kEndOfChain)
            return true;
        return walk(m_fat, start, m_sectorCount, [&](quint32 s) { return appendSector(s, out); });
    }

    bool readFat()
    {
        const quint32 fatSectors = u32(m_file, 0x2C);
        if (fatSectors == 0 || fatSectors > m_sectorCount)
            return false;
        std::vector<quint32> fatIds;
        for (qsizetype i = 0; i < kHeaderDifatEntries && fatIds.size() < fatSectors; ++i)
            fatIds.push_back(u32(m_file, 0x4C + i * 4));
        // Further FAT sectors are listed in a chain of DIFAT sectors, each
        // ending with the next one's number.
        const qsizetype perDifat = m_sectorSize / 4 - 1;
        std::vector<char> visited(m_sectorCount, 0);
        for (quint32 d = u32(m_file, 0x44); fatIds.size() < fatSectors;) {
            if (d >= m_sectorCount || visited[d])
                return false;
            visited[d] = 1;
            QByteArray sector;
            appendSector(d, sector);
            for (qsizetype i = 0; i < perDifat && fatIds.size() < fatSectors; ++i)
                fatIds.push_back(u32(sector, i * 4));
            d = u32(sector, perDifat * 4);
        }
        QByteArray fat;
        for (quint32 id : fatIds)
            if (!appendSector(id, fat))
                return false;
        m_fat.resize(size_t(fat.size() / 4));
        for (size_t i = 0; i < m_fat.size(); ++i)
            m_fat[i] = u32(fat, qsizetype(i) * 4);
        return true;
    }

    bool readDirectory()
    {
        QByteArray dir;
        if (!readChain(u32(m_file, 0x30), dir) || dir.size() < kEntrySize)
            return false;
        for (qsizetype at = 0; at + kEntrySize <= dir.size(); at += kEntrySize) {
            Entry e;
            const qsizetype nameBytes = std::min<qsizetype>(u16(dir, at + 64), 64);
            for (qsizetype i = 0; i + 1 < nameBytes; i += 2) {
                const QChar c(u16(dir, at + i));
                if (c.isNull())
                    break;
                e.name += c;
            }
            e.type = quint8(dir[at + 66]);
            e.left = u32(dir, at + 68);
            e.right = u32(dir, at + 72);
            e.child = u32(dir, at + 76);
            e.start = u32(dir, at + 116);
            // Version 3 files leave the high half of the size undefined.
            e.size = m_version == 3 ? u32(dir, at + 120) : qFromLittleEndian<quint64>(dir.constData() + at + 120);
            m_entries.push_back(std::move(e));
        }
        return m_entries[0].type == RootEntry;
    }

    bool readMiniStream()
    {
        m_miniCutoff = u32(m_file, 0x38);
        const Entry &root = m_entries[0];
        if (root.size > quint64(m_file.size()))
            return false;
        if (root.size == 0)
            return true;
        if (!readChain(root.start, m_miniStream) || quint64(m_miniStream.size()) < root.size)
            return false;
        QByteArray miniFat;
        const quint32 first = u32(m_file, 0x3C);
        if (first != kEndOfChain && !readChain(first, miniFat))
            return false;
        m_miniFat.resize(size_t(miniFat.size() / 4));
        for (size_t i = 0; i < m_miniFat.size(); ++i)
            m_miniFat[i] = u32(miniFat, qsizetype(i) * 4);
        return true;
    }

    bool readStream(const Entry &e, QByteArray &out) const
    {
        if (e.size > quint64(m_file.size()))
            return false;
        const qsizetype size = qsizetype(e.size);
        out.clear();
        if (size == 0)
            return true;
        bool ok = false;
        if (e.size < m_miniCutoff) {
            const quint32 limit = quint32(m_miniStream.size() / kMiniSectorSize);
            ok = walk(m_miniFat, e.start, limit, [&](quint32 s) {
                out.append(m_miniStream.constData() + qsizetype(s) * kMiniSectorSize, kMiniSectorSize);
                return true;
            });
        } else {
            ok = readChain(e.start, out);
        }
        if (!ok || out.size() < size)
            return false;
        out.truncate(size);
        return true;
    }

    const QByteArray &m_file;
    int m_version = 3;
    qsizetype m_sectorSize = 512;
    quint32 m_sectorCount = 0;
    quint32 m_miniCutoff = 4096;
    std::vector<quint32> m_fat;
    std::vector<quint32> m_miniFat;
    std::vector<Entry> m_entries;
    QByteArray m_miniStream;
};

} // namespace

CompoundResult readCompoundStream(const QByteArray &file, const QStringList &names, QByteArray &stream,
                                  QString *found)
{
    stream.clear();
    Container container(file);
    if (!container.open())
        return CompoundResult::Damaged;
    return container.stream(names, stream, found);
}

} // namespace spreadsheet::detail
