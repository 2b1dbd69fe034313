// The .xlsx reader: the workbook is a zip of XML parts. The first worksheet
// is found through the workbook's relationships, texts come from the shared
// strings, and the cell formats of the styles part tell dates and times
// from plain numbers.
#include "platform/spreadsheet/spreadsheet_reader.h"

#include <QHash>
#include <QXmlStreamReader>
#include <quazip.h>
#include <quazipfile.h>
#include <unzip.h>

namespace spreadsheet::detail {

namespace {

struct Relationship {
    QString type;
    QString target;  // zip part name
};

class Package {
public:
    explicit Package(const QString &path) : m_zip(path) {}
    bool open() { return m_zip.open(QuaZip::mdUnzip); }
    int zipError() const { return m_zip.getZipError(); }

    // False when the part is missing, cannot be inflated, or takes what the
    // workbook unpacks past kMaxUnpackedBytes (then tooLarge() is true).
    bool read(const QString &part, QByteArray &out)
    {
        out.clear();
        if (m_tooLarge || !m_zip.setCurrentFile(part, QuaZip::csInsensitive))
            return false;
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // Counted as it inflates: the sizes a zip declares may lie. Read
        // straight into the array: appending a piece at a time is several
        // times slower with this Qt.
        constexpr qsizetype kPiece = 1 << 16;
        qint64 n = 0;
        do {
            const qsizetype size = out.size();
            out.resize(size + kPiece);
            n = file.read(out.data() + size, kPiece);
            out.resize(size + std::max<qint64>(n, 0));
            m_unpacked += std::max<qint64>(n, 0);
            if (m_unpacked > kMaxUnpackedBytes) {
                m_tooLarge = true;
                out.clear();
                return false;
            }
        } while (n > 0);
        file.close();
        return n == 0 && file.getZipError() == UNZ_OK;
    }
    bool tooLarge() const { return m_tooLarge; }

private:
    QuaZip m_zip;
    qint64 m_unpacked = 0;
    bool m_tooLarge = false;
};

QString folderOf(const QString &part)
{
    const int slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

// Part names in relationships are relative to the source part's folder
// unless they start with "/".
QString resolve(const QString &folder, const QString &target)
{
    QString joined = target.startsWith(u'/') ? target.mid(1) : folder + target;
    QStringList out;
    for (const QString &piece : joined.split(u'/', Qt::SkipEmptyParts)) {
        if (piece == u"..") {
            if (!out.isEmpty())
                out.removeLast();
        } else if (piece != u".") {
            out << piece;
        }
    }
    return out.join(u'/');
}

QString relsPartOf(const QString &part)
{
    const QString folder = folderOf(part);
    return folder + QStringLiteral("_rels/") + part.mid(folder.size()) + QStringLiteral(".rels");
}

// The relationship id attribute carries a namespace prefix that files
// spell differently; its local name is always "id".
QString relationshipId(const QXmlStreamAttributes &attrs)
{
    for (const QXmlStreamAttribute &a : attrs)
        if (a.name() == u"id" && !a.namespaceUri().isEmpty())
            return a.value().toString();
    return {};
}

bool readRelationships(Package &zip, const QString &part, QHash<QString, Relationship> &rels)
{
    QByteArray xml;
    if (!zip.read(relsPartOf(part), xml))
        return false;
    const QString folder = folderOf(part);
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"Relationship") {
            const auto a = r.attributes();
            if (a.value(QLatin1String("TargetMode")) == u"External")
                continue;
            rels.insert(a.value(QLatin1String("Id")).toString(),
                        {a.value(QLatin1String("Type")).toString(), resolve(folder, a.value(QLatin1String("Target")).toString())});
        }
    }
    return !r.hasError();
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Characters XML cannot carry (a carriage return among them) are written in
// cell texts as "_xHHHH_", and a text that itself holds such a pattern has
// its "_" written as "_x005F_". One pass from the left undoes both.
QString unescapeText(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            int code = 0;
            bool hex = true;
            for (qsizetype k = i + 2; k < i + 6 && hex; ++k) {
                const int d = hexDigit(text[k]);
                hex = d >= 0;
                code = code * 16 + d;
            }
            if (hex) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The text of a shared or inline string: its runs, without the phonetic
// guides some files add.
QString readStringItem(QXmlStreamReader &r)
{
    QString text;
    const QString end = r.name().toString();
    int phonetic = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == u"rPh")
                ++phonetic;
            else if (r.name() == u"t" && phonetic == 0)
                text += unescapeText(r.readElementText());
        } else if (r.isEndElement()) {
            if (r.name() == u"rPh")
                --phonetic;
            else if (r.name() == end)
                break;
        }
    }
    return text;
}

// tooMuch: the strings held past kMaxSharedTextBytes; reading stopped there.
// held: what they take.
bool readSharedStrings(const QByteArray &xml, QStringList &strings, bool &tooMuch, qint64 &held)
{
    // What a string costs held, besides its characters: its header and
    // the list's slot.
    constexpr qint64 kPerString = 32;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si") {
            strings << readStringItem(r);
            held += kPerString + strings.back().size() * qint64(sizeof(QChar));
            if (held > kMaxSharedTextBytes) {
                tooMuch = true;
                strings.clear();
                return false;
            }
        }
    }
    return !r.hasError();
}

// Each cell format's kind, by its index in cellXfs.
bool readStyles(const QByteArray &xml, std::vector<FormatKind> &kinds)
{
    QHash<int, QString> custom;
    std::vector<int> formatIds;
    QXmlStreamReader r(xml);
    bool inCellXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == u"numFmt")
                custom.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                              r.attributes().value(QLatin1String("formatCode")).toString());
            else if (r.name() == u"cellXfs")
                inCellXfs = true;
            else if (inCellXfs && r.name() == u"xf")
                formatIds.push_back(r.attributes().value(QLatin1String("numFmtId")).toInt());
        } else if (r.isEndElement() && r.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    for (int id : formatIds)
        kinds.push_back(classifyFormat(id, custom.value(id)));
    return !r.hasError();
}

struct SheetContext {
    const QStringList &strings;
    const std::vector<FormatKind> &kinds;
    bool base1904 = false;
    // What the shared strings hold, and what the cells' own texts add to
    // it, counted against kMaxSharedTextBytes.
    qint64 textHeld = 0;
};

bool readCell(QXmlStreamReader &r, SheetContext &ctx, int &row, int &column, Cell &c,
              QString &problem)
{
    const auto attrs = r.attributes();
    const QString ref = attrs.value(QLatin1String("r")).toString();
    if (!ref.isEmpty()) {
        int rr = 0, cc = 0;
        if (!parseCellReference(ref, rr, cc)) {
            problem = QStringLiteral("hücre adresi ") + ref;
            return false;
        }
        row = rr;
        column = cc;
    } else {
        ++column;
    }
    c.row = row;
    c.column = column;
    const QString type = attrs.value(QLatin1String("t")).toString();
    const int style = attrs.value(QLatin1String("s")).toInt();
    const FormatKind kind =
        style >= 0 && size_t(style) < ctx.kinds.size() ? ctx.kinds[size_t(style)] : FormatKind::Plain;

    QString value;
    bool hasValue = false;
    QString inlineText;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == u"v") {
                value = r.readElementText();
                hasValue = true;
            } else if (r.name() == u"is") {
                inlineText = readStringItem(r);
                hasValue = true;
            } else {
                r.skipCurrentElement();
            }
        } else if (r.isEndElement() && r.name() == u"c") {
            break;
        }
    }
    if (!hasValue)
        return true;

    if (type == u"s") {
        bool ok = false;
        const int index = value.trimmed().toInt(&ok);
        if (!ok || index < 0 || index >= ctx.strings.size()) {
            problem = QStringLiteral("paylaşılan metin ") + value;
            return false;
        }
        c.text = ctx.strings[index];
    } else if (type == u"inlineStr") {
        c.text = inlineText;
        ctx.textHeld += c.text.size() * qint64(sizeof(QChar));
    } else if (type == u"str") {
        c.text = unescapeText(value);
        ctx.textHeld += c.text.size() * qint64(sizeof(QChar));
    } else if (type == u"e") {
        return true;  // an error value (#DIV/0!...) shows no value to import
    } else if (type == u"b") {
        c.type = CellType::Number;
        c.number = value.trimmed() == u"1" ? 1 : 0;
        return true;
    } else if (type == u"d") {
        const QDateTime dt = QDateTime::fromString(value.trimmed(), Qt::ISODateWithMs);
        const QDate d = dt.isValid() ? dt.date() : QDate::fromString(value.trimmed(), Qt::ISODate);
        if (!d.isValid()) {
            problem = QStringLiteral("tarih ") + value;
            return false;
        }
        c.type = CellType::Date;
        c.date = d;
        if (dt.isValid() && dt.time() != QTime(0, 0))
            c.time = dt.time();
        return true;
    } else {
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        if (value.trimmed().isEmpty())
            return true;
        if (!ok) {
            problem = QStringLiteral("sayı ") + value;
            return false;
        }
        setNumber(c, number, kind, ctx.base1904);
        return true;
    }
    if (!c.text.isEmpty())
        c.type = CellType::Text;
    return true;
}

// tooMany: more than kMaxCells cells with a value, tooMuch: texts past
// kMaxSharedTextBytes; reading stopped there.
bool readWorksheet(const QByteArray &xml, SheetContext &ctx, Sheet &sheet, QString &problem, bool &tooMany,
                   bool &tooMuch)
{
    QXmlStreamReader r(xml);
    int row = 0, column = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == u"row") {
            const auto rowNumber = r.attributes().value(QLatin1String("r"));
            row = rowNumber.isEmpty() ? row + 1 : rowNumber.toInt();
            if (row < 1 || row > 1048576) {
                problem = QStringLiteral("satır ") + rowNumber.toString();
                return false;
            }
            column = 0;
        } else if (r.name() == u"c") {
            Cell c;
            if (!readCell(r, ctx, row, column, c, problem))
                return false;
            if (ctx.textHeld > kMaxSharedTextBytes) {
                tooMuch = true;
                sheet.cells = {};
                return false;
            }
            if (!c.isEmpty()) {
                if (qint64(sheet.cells.size()) >= kMaxCells) {
                    tooMany = true;
                    sheet.cells = {};
                    return false;
                }
                sheet.cells.push_back(std::move(c));
            }
        }
    }
    if (r.hasError()) {
        problem = r.errorString();
        return false;
    }
    return true;
}

} // namespace

ReadResult readXlsx(const QString &path)
{
    Package zip(path);
    if (!zip.open())
        return failure(ReadError::Damaged, path, QStringLiteral("zip %1").arg(zip.zipError()));
    // A part refused for its size makes every later read fail: the
    // failure is then told as the size, not as damage.
    auto broken = [&](const QString &detail) {
        return zip.tooLarge() ? failure(ReadError::TooLarge, path) : failure(ReadError::Damaged, path, detail);
    };

    // The workbook part is named by the package's own relationships.
    QHash<QString, Relationship> rootRels;
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    if (readRelationships(zip, QStringLiteral(""), rootRels)) {
        for (const Relationship &rel : std::as_const(rootRels))
            if (rel.type.endsWith(u"/officeDocument"))
                workbookPart = rel.target;
    }
    QByteArray workbookXml;
    if (!zip.read(workbookPart, workbookXml))
        return broken(workbookPart);
    QHash<QString, Relationship> rels;
    if (!readRelationships(zip, workbookPart, rels))
        return broken(relsPartOf(workbookPart));

    ReadResult result;
    bool base1904 = false;
    QString sheetPart;
    {
        QXmlStreamReader r(workbookXml);
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement())
                continue;
            if (r.name() == u"workbookPr") {
                const auto v = r.attributes().value(QLatin1String("date1904"));
                base1904 = v == u"1" || v == u"true";
            } else if (r.name() == u"sheet" && sheetPart.isEmpty()) {
                const Relationship rel = rels.value(relationshipId(r.attributes()));
                if (rel.type.endsWith(u"/worksheet")) {
                    sheetPart = rel.target;
                    result.sheet.name = r.attributes().value(QLatin1String("name")).toString();
                }
            }
        }
        if (r.hasError())
            return broken(r.errorString());
    }
    if (sheetPart.isEmpty())
        return failure(ReadError::NoSheet, path);

    QStringList strings;
    std::vector<FormatKind> kinds;
    qint64 textHeld = 0;
    for (const Relationship &rel : std::as_const(rels)) {
        QByteArray xml;
        if (rel.type.endsWith(u"/sharedStrings")) {
            bool tooMuch = false;
            if (!zip.read(rel.target, xml) || !readSharedStrings(xml, strings, tooMuch, textHeld))
                return tooMuch ? failure(ReadError::TooMuchText, path) : broken(rel.target);
        } else if (rel.type.endsWith(u"/styles")) {
            if (!zip.read(rel.target, xml) || !readStyles(xml, kinds))
                return broken(rel.target);
        }
    }

    QByteArray sheetXml;
    if (!zip.read(sheetPart, sheetXml))
        return broken(sheetPart);
    QString problem;
    SheetContext ctx{strings, kinds, base1904, textHeld};
    bool tooMany = false;
    bool tooMuch = false;
    if (!readWorksheet(sheetXml, ctx, result.sheet, problem, tooMany, tooMuch))
        return tooMany   ? failure(ReadError::TooManyCells, path)
               : tooMuch ? failure(ReadError::TooMuchText, path)
                         : broken(problem);
    finish(result.sheet);
    return result;
}

} // namespace spreadsheet::detail
