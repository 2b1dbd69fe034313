// The dBase III layout: 32-byte header, 32-byte field descriptors, 0x0D,
// records that start with a blank deletion mark, 0x1A at the end.
#include "platform/export/dbf.h"

#include "platform/encoding.h"
#include "platform/whole_sum.h"

#include <QtEndian>
#include <cmath>

namespace dbf {

namespace {

constexpr char kLanguageCp1254 = char(0xCA);

// Writes the low byte first whatever the byte order of the host, as the file layout requires.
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

QString plainLetters(const QString &text)
{
    // The two strings are paired by index, so they must keep the same length and order.
    static const QString from = QString::fromUtf8("ÇĞİÖŞÜçğıöşüÂâÎîÛû");
    static const QString to = QStringLiteral("CGIOSUcgiosuAaIiUu");
    QString out;
    for (QChar c : text) {
        const int i = from.indexOf(c);
        out += i >= 0 ? to[i] : c;
    }
    return out;
}

} // namespace

QString fieldName(const QString &text, const QStringList &taken)
{
    QString name;
    for (QChar c : plainLetters(text.trimmed())) {
        const char16_t u = c.unicode();
        if (u >= 'a' && u <= 'z')
            name += QChar(u - 'a' + 'A');
        else if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_')
            name += c;
        else
            name += u'_';
    }
    // A name must begin with a letter, so an empty text gives "F" and "2024" gives "F2024".
    if (name.isEmpty() || !(name[0] >= u'A' && name[0] <= u'Z'))
        name.prepend(u'F');
    name = name.left(10);
    QString candidate = name;
    for (int n = 1; taken.contains(candidate, Qt::CaseInsensitive); ++n) {
        const QString suffix = QString::number(n);
        // The number replaces the tail instead of passing 10 characters, and is always put on the
        // original name: if MUSTERI_AD is taken, MUSTERI_A1 is tried next, and after MUSTERI_A9
        // comes MUSTERI_10.
        candidate = name.left(10 - suffix.size()) + suffix;
    }
    return candidate;
}

QByteArray header(const std::vector<Field> &fields, quint32 recordCount, const QDate &updated)
{
    QByteArray b;
    b.append('\x03');
    b.append(char(updated.year() - 1900));
    b.append(char(updated.month()));
    b.append(char(updated.day()));
    put32(b, recordCount);
    // Offset of the first record: with two fields, 32 + 64 + 1 = 97, the last byte being the 0x0D
    // mark.
    put16(b, quint16(32 + 32 * fields.size() + 1));
    // Starts at 1 for the deletion mark. record() must produce exactly this many bytes, or readers
    // lose their place from the second record on.
    int recordLength = 1;
    for (const Field &f : fields)
        recordLength += f.length;
    put16(b, quint16(recordLength));
    b.append(QByteArray(17, '\0'));
    b.append(kLanguageCp1254);
    b.append(QByteArray(2, '\0'));
    for (const Field &f : fields) {
        QByteArray name = f.name.toLatin1().left(10);
        // Pads to 11 bytes, so even a 10-character name ends in a zero. The descriptor then adds
        // up to 11 + 1 + 4 + 1 + 1 + 14 = 32 bytes.
        name.append(QByteArray(11 - name.size(), '\0'));
        b += name;
        b.append(f.type);
        put32(b, 0);
        b.append(char(quint8(f.length)));
        b.append(char(quint8(f.decimals)));
        b.append(QByteArray(14, '\0'));
    }
    b.append('\x0D');
    return b;
}

QByteArray record(const std::vector<Field> &fields, const std::vector<QVariant> &values)
{
    QByteArray b(" ");
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field &f = fields[i];
        // A row shorter than the field list is completed with empty values, so the record keeps
        // its full width.
        const QVariant v = i < values.size() ? values[i] : QVariant();
        QByteArray cell;
        switch (f.type) {
        case 'N':
            if (v.isValid()) {
                const std::optional<qint64> sum = whole_sum::of(v);
                cell = sum ? whole_sum::text(*sum, f.decimals).toLatin1()
                           : QByteArray::number(v.toDouble(), 'f', f.decimals);
                // Drops the sign of a rounded zero: "-0.00" has 3 zeros in 5 characters and
                // becomes "0.00", while "-0.10" has only 2 and stays. Done before the width check,
                // since the sign could make the cell too wide.
                if (cell == "-0" || (cell.startsWith("-0.") && cell.count('0') == cell.size() - 2))
                    cell = cell.mid(1);
                // dBase's mark of a value the field cannot hold: too wide,
                // or no figure at all (a sum past 64 bits).
                if (cell.size() > f.length || !std::isfinite(v.toDouble()))
                    cell = QByteArray(f.length, '*');
            }
            // Figures are right-aligned; an invalid value left the cell empty and becomes all
            // blanks.
            cell = QByteArray(f.length - cell.size(), ' ') + cell;
            break;
        case 'D':
            cell = v.isValid() ? v.toDate().toString(QStringLiteral("yyyyMMdd")).toLatin1() : QByteArray();
            // Always 8 bytes, blank for a missing or invalid date, so a D field must be declared
            // with length 8; likewise the L case writes one byte and needs length 1.
            cell = cell.leftJustified(8, ' ', true);
            break;
        case 'L':
            cell = !v.isValid() ? "?" : v.toBool() ? "T" : "F";
            break;
        default:
            // Cut after conversion, when one character is one byte, so the length counts bytes and
            // no character is split.
            cell = toCp1254(v.toString()).left(f.length).leftJustified(f.length, ' ');
            break;
        }
        b += cell;
    }
    return b;
}

} // namespace dbf
