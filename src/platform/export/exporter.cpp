// The writers of each export format, and the values and display texts they
// share.
#include "platform/export/exporter.h"

#include "platform/datetime.h"
#include "platform/export/dbf.h"
#include "platform/export/xlsx_api.h"
#include "platform/numbermask.h"
#include "platform/report/document.h"
#include "platform/report/render.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QXmlStreamWriter>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace dataexport {

namespace {

QString cannotWrite(const QString &path, const QString &reason)
{
    QString text = QStringLiteral("\r\nDosya yazılamadı.\r\n\r\n") + QDir::toNativeSeparators(path);
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n\r\n") + reason;
    return text;
}

// A temporary file beside the target that takes the target's place only
// when the export is complete.
class Target {
public:
    bool prepare(const QString &path, QString &error)
    {
        m_final = QFileInfo(path).absoluteFilePath();
        const QFileInfo info(m_final);
        if (info.isDir()) {
            error = QStringLiteral("Bu bir klasör.");
            return false;
        }
        // The owner's write permission is what marks a file read-only, even
        // for a user whom the system would let write anyway.
        if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner)) {
            error = QStringLiteral("Dosya yazmaya kapalı.");
            return false;
        }
        QTemporaryFile file(info.absolutePath() + QLatin1Char('/') + info.fileName()
                            + QStringLiteral(".XXXXXX"));
        file.setAutoRemove(false);
        if (!file.open()) {
            error = file.errorString();
            return false;
        }
        m_temp = file.fileName();
        return true;
    }
    QString temp() const { return m_temp; }
    bool commit(QString &error)
    {
        if (std::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_final).constData())
            != 0) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        // The temporary file is created private to its owner; the export
        // gets the permissions of any new file.
        QFile::setPermissions(m_final, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                           | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        m_temp.clear();
        return true;
    }
    ~Target()
    {
        if (!m_temp.isEmpty())
            QFile::remove(m_temp);
    }

private:
    QString m_final, m_temp;
};

// The shared frame of one export: the model, the columns with their kinds
// resolved, progress and cancelling.
struct Job {
    const QAbstractItemModel &model;
    std::vector<Column> columns;
    const Options &options;
    const Progress &progress;
    int rows = 0;
    bool cancelled = false;

    QVariant value(int row, size_t col) const { return columnValue(model, row, columns[col]); }
    bool step(int done)
    {
        if (progress && (done % 50 == 0 || done == rows) && !progress(done, rows))
            cancelled = true;
        return !cancelled;
    }
    QString text(int row, size_t col) const
    {
        return displayText(value(row, col), columns[col], options);
    }
};

bool isNumeric(ValueKind k)
{
    return k == ValueKind::Integer || k == ValueKind::Number || k == ValueKind::Currency;
}

QString numberText(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Raw values for XML and SQL: "." decimals, ISO dates and times.
QString rawText(const QVariant &v, ValueKind kind)
{
    switch (kind) {
    case ValueKind::Integer:
        return QString::number(v.toLongLong());
    case ValueKind::Number:
    case ValueKind::Currency:
        return numberText(v.toDouble());
    case ValueKind::Date:
        return v.toDate().toString(Qt::ISODate);
    case ValueKind::DateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case ValueKind::Time:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case ValueKind::Boolean:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return v.toString();
    }
}

// The letters of the program's date formats, as spreadsheets write them.
QString spreadsheetDateFormat(const QString &mask)
{
    QString out;
    bool quoted = false;
    for (QChar c : mask) {
        if (c == u'"')
            quoted = !quoted;
        out += (!quoted && (c == u'n' || c == u'N')) ? QChar(u'm') : c;
    }
    return out;
}

QString effectiveMask(const Column &c, const Options &o)
{
    if (!c.mask.isEmpty())
        return c.mask;
    switch (c.kind) {
    case ValueKind::Currency: return o.currencyMask;
    case ValueKind::Date: return QStringLiteral("dd.mm.yyyy");
    case ValueKind::DateTime: return QStringLiteral("dd.mm.yyyy hh:nn");
    case ValueKind::Time: return QStringLiteral("hh:nn:ss");
    default: return {};
    }
}

// The rows as an HTML table, for the HTML file and the documents.
QString htmlTable(Job &job, bool forDocument)
{
    QString h;
    h.reserve(job.rows * int(job.columns.size()) * 24 + 512);
    h += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n");
    if (job.options.withTitles) {
        h += QStringLiteral("<thead><tr>");
        for (const Column &c : job.columns)
            h += QStringLiteral("<th>") + c.title.toHtmlEscaped() + QStringLiteral("</th>");
        h += QStringLiteral("</tr></thead>\n");
    }
    h += QStringLiteral("<tbody>\n");
    for (int r = 0; r < job.rows; ++r) {
        h += QStringLiteral("<tr>");
        for (size_t c = 0; c < job.columns.size(); ++c) {
            const QString text = job.text(r, c).toHtmlEscaped();
            h += isNumeric(job.columns[c].kind) ? QStringLiteral("<td align=\"right\">")
                                                : QStringLiteral("<td>");
            h += text.isEmpty() && !forDocument ? QStringLiteral("&nbsp;") : text;
            h += QStringLiteral("</td>");
        }
        h += QStringLiteral("</tr>\n");
        if (!job.step(r + 1))
            return {};
    }
    h += QStringLiteral("</tbody>\n</table>\n");
    return h;
}

QString htmlPage(Job &job, bool forDocument)
{
    const QString table = htmlTable(job, forDocument);
    if (job.cancelled)
        return {};
    const QString title = job.options.title.toHtmlEscaped();
    QString h = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>")
                + title + QStringLiteral("</title>\n</head>\n<body>\n");
    if (!title.isEmpty())
        h += QStringLiteral("<h2>") + title + QStringLiteral("</h2>\n");
    return h + table + QStringLiteral("</body>\n</html>\n");
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString &error)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()
        || !f.flush()) {
        error = f.errorString();
        return false;
    }
    f.close();
    if (f.error() != QFileDevice::NoError) {
        error = f.errorString();
        return false;
    }
    return true;
}

bool writeText(Job &job, const QString &path, QString &error)
{
    const QString sep = job.options.separator;
    auto field = [&](const QString &s) {
        if (s.contains(sep) || s.contains(u'"') || s.contains(u'\n') || s.contains(u'\r')) {
            QString q = s;
            q.replace(u'"', QStringLiteral("\"\""));
            return QLatin1Char('"') + q + QLatin1Char('"');
        }
        return s;
    };
    QString out;
    if (job.options.withTitles) {
        QStringList titles;
        for (const Column &c : job.columns)
            titles << field(c.title);
        out += titles.join(sep) + QStringLiteral("\r\n");
    }
    for (int r = 0; r < job.rows; ++r) {
        QStringList cells;
        for (size_t c = 0; c < job.columns.size(); ++c)
            cells << field(job.text(r, c));
        out += cells.join(sep) + QStringLiteral("\r\n");
        if (!job.step(r + 1))
            return false;
    }
    // The byte order mark tells spreadsheets the text is UTF-8.
    return writeBytes(path, QByteArray("\xEF\xBB\xBF") + out.toUtf8(), error);
}

bool writeHtml(Job &job, const QString &path, QString &error)
{
    const QString page = htmlPage(job, false);
    return !job.cancelled && writeBytes(path, page.toUtf8(), error);
}

QTextDocument *buildDocument(Job &job, QObject *parent)
{
    const QString page = htmlPage(job, true);
    if (job.cancelled)
        return nullptr;
    auto *doc = new QTextDocument(parent);
    doc->setDefaultFont(QFont(QStringLiteral("Arial"), 8));
    doc->setHtml(page);
    return doc;
}

bool writeOdt(Job &job, const QString &path, QString &error)
{
    QObject owner;
    QTextDocument *doc = buildDocument(job, &owner);
    if (!doc)
        return false;
    QTextDocumentWriter writer(path, "odf");
    if (!writer.write(doc)) {
        error = writer.device() ? writer.device()->errorString() : QString();
        return false;
    }
    return true;
}

// The rows laid out as a table on the report engine's pages, so that the
// PDF is drawn exactly as the program's reports are.
bool writePdf(Job &job, const QString &path, QString &error)
{
    report::Document doc;
    doc.title = job.options.title;
    doc.page.orientation = job.columns.size() > 6 ? report::PageSetup::Orientation::Landscape
                                                   : report::PageSetup::Orientation::Portrait;
    const QRectF area = doc.page.contentUnits();
    const report::Font body = report::Font::points(8);
    const report::Font head = report::Font::points(8, true);
    const report::Font big = report::Font::points(12, true);
    const int bodyFont = doc.fontIndex(body), headFont = doc.fontIndex(head), titleFont = doc.fontIndex(big);
    const QFontMetricsF bodyMetrics = body.metrics(), headMetrics = head.metrics();
    const double pad = 3, rowHeight = body.pixelSize * 1.6;
    const size_t n = job.columns.size();

    // Each column as wide as its widest text, narrowed alike to fit the page.
    std::vector<double> widths(n);
    for (size_t c = 0; c < n; ++c)
        widths[c] = (job.options.withTitles ? headMetrics.horizontalAdvance(job.columns[c].title) : 0)
                    + 2 * pad;
    for (int r = 0; r < job.rows; ++r)
        for (size_t c = 0; c < n; ++c)
            widths[c] = std::max(widths[c], bodyMetrics.horizontalAdvance(job.text(r, c)) + 2 * pad);
    double total = 0;
    for (double w : widths)
        total += w;
    if (total > area.width()) {
        for (double &w : widths)
            w *= area.width() / total;
        total = area.width();
    }

    double y = 0;
    auto text = [&](const QRectF &rect, const QString &t, int font, int flags) {
        report::PageItem item;
        item.kind = report::PageItem::Kind::Text;
        item.rect = rect;
        item.text = t;
        item.font = font;
        item.flags = flags;
        doc.pages.back().items.push_back(item);
    };
    auto newPage = [&] {
        doc.pages.emplace_back();
        y = area.top();
        if (doc.pages.size() == 1 && !job.options.title.isEmpty()) {
            text(QRectF(area.left(), y, area.width(), big.pixelSize * 1.6), job.options.title, titleFont,
                 Qt::AlignLeft | Qt::AlignVCenter);
            y += big.pixelSize * 2;
        }
        if (!job.options.withTitles)
            return;
        double x = area.left();
        for (size_t c = 0; c < n; ++c) {
            report::PageItem cell;
            cell.kind = report::PageItem::Kind::Rect;
            cell.rect = QRectF(x, y, widths[c], rowHeight);
            cell.colour = Qt::black;
            cell.fill = QColor(230, 230, 230);
            doc.pages.back().items.push_back(cell);
            text(cell.rect.adjusted(pad, 0, -pad, 0), job.columns[c].title, headFont,
                 Qt::AlignLeft | Qt::AlignVCenter);
            x += widths[c];
        }
        y += rowHeight;
    };
    newPage();
    for (int r = 0; r < job.rows; ++r) {
        if (y + rowHeight > area.bottom())
            newPage();
        double x = area.left();
        for (size_t c = 0; c < n; ++c) {
            const int align = isNumeric(job.columns[c].kind) ? Qt::AlignRight : Qt::AlignLeft;
            text(QRectF(x + pad, y, widths[c] - 2 * pad, rowHeight), job.text(r, c), bodyFont,
                 align | Qt::AlignVCenter);
            x += widths[c];
        }
        report::PageItem line;
        line.kind = report::PageItem::Kind::Line;
        line.line = QLineF(area.left(), y + rowHeight, area.left() + total, y + rowHeight);
        line.colour = QColor(190, 190, 190);
        line.penWidth = 0.5;
        doc.pages.back().items.push_back(line);
        y += rowHeight;
        if (!job.step(r + 1))
            return false;
    }
    if (!report::savePdf(doc, path)) {
        error = QStringLiteral("PDF oluşturulamadı.");
        return false;
    }
    return true;
}

bool writeXml(Job &job, const QString &path, QString &error)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = f.errorString();
        return false;
    }
    static const char *const kTypes[] = {"text", "text", "integer", "number", "currency",
                                         "date", "datetime", "time", "boolean"};
    QXmlStreamWriter x(&f);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("dataset"));
    x.writeAttribute(QStringLiteral("name"), job.options.tableName);
    if (!job.options.title.isEmpty())
        x.writeAttribute(QStringLiteral("title"), job.options.title);
    x.writeStartElement(QStringLiteral("fields"));
    for (const Column &c : job.columns) {
        x.writeEmptyElement(QStringLiteral("field"));
        x.writeAttribute(QStringLiteral("name"), c.field);
        x.writeAttribute(QStringLiteral("title"), c.title);
        x.writeAttribute(QStringLiteral("type"), QLatin1String(kTypes[int(c.kind)]));
    }
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("rows"));
    for (int r = 0; r < job.rows; ++r) {
        x.writeStartElement(QStringLiteral("row"));
        for (size_t c = 0; c < job.columns.size(); ++c) {
            const QVariant v = job.value(r, c);
            if (!v.isValid()) {
                x.writeEmptyElement(QStringLiteral("value"));
                x.writeAttribute(QStringLiteral("field"), job.columns[c].field);
                x.writeAttribute(QStringLiteral("null"), QStringLiteral("true"));
            } else {
                x.writeStartElement(QStringLiteral("value"));
                x.writeAttribute(QStringLiteral("field"), job.columns[c].field);
                x.writeCharacters(rawText(v, job.columns[c].kind));
                x.writeEndElement();
            }
        }
        x.writeEndElement();
        if (!job.step(r + 1))
            return false;
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    if (x.hasError() || !f.flush()) {
        error = f.errorString();
        return false;
    }
    return true;
}

// Longest text of each text column, for the column widths that SQL and
// dBase declare (Windows-1254 keeps one byte per character).
std::vector<int> textWidths(const Job &job)
{
    std::vector<int> widths(job.columns.size(), 1);
    for (int r = 0; r < job.rows; ++r)
        for (size_t c = 0; c < job.columns.size(); ++c) {
            const ValueKind k = job.columns[c].kind;
            if (k != ValueKind::Text && k != ValueKind::Auto)
                continue;
            const QVariant v = job.value(r, c);
            if (v.isValid())
                widths[c] = std::max(widths[c], int(v.toString().size()));
        }
    return widths;
}

QString sqlString(const QString &s)
{
    QString q = s;
    q.remove(QChar(0));
    q.replace(u'\'', QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

QString sqlName(const QString &s)
{
    QString q = s;
    q.replace(u'"', QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

bool writeSql(Job &job, const QString &path, QString &error)
{
    const std::vector<int> widths = textWidths(job);
    QString out;
    QStringList names, defs;
    for (size_t c = 0; c < job.columns.size(); ++c) {
        const Column &col = job.columns[c];
        QString type;
        switch (col.kind) {
        case ValueKind::Integer: type = QStringLiteral("INTEGER"); break;
        case ValueKind::Number:
        case ValueKind::Currency: type = QStringLiteral("FLOAT"); break;
        case ValueKind::Date: type = QStringLiteral("DATE"); break;
        case ValueKind::DateTime: type = QStringLiteral("TIMESTAMP"); break;
        case ValueKind::Time: type = QStringLiteral("TIME"); break;
        case ValueKind::Boolean: type = QStringLiteral("BOOLEAN"); break;
        default: type = QStringLiteral("VARCHAR(%1)").arg(widths[c]); break;
        }
        names << sqlName(col.field);
        defs << sqlName(col.field) + QLatin1Char(' ') + type;
    }
    const QString table = sqlName(job.options.tableName);
    out += QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + defs.join(QStringLiteral(", "))
           + QStringLiteral(");\r\n");
    const QString insert =
        QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", "))
        + QStringLiteral(") VALUES (");
    for (int r = 0; r < job.rows; ++r) {
        QStringList values;
        for (size_t c = 0; c < job.columns.size(); ++c) {
            const QVariant v = job.value(r, c);
            const ValueKind k = job.columns[c].kind;
            if (!v.isValid() || (isNumeric(k) && !std::isfinite(v.toDouble())))
                values << QStringLiteral("NULL");
            else if (isNumeric(k))
                values << rawText(v, k);
            else if (k == ValueKind::Boolean)
                values << (v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            else
                values << sqlString(rawText(v, k));
        }
        out += insert + values.join(QStringLiteral(", ")) + QStringLiteral(");\r\n");
        if (!job.step(r + 1))
            return false;
    }
    return writeBytes(path, out.toUtf8(), error);
}

int maskDecimals(const QString &mask)
{
    const QString first = mask.section(u';', 0, 0);
    const int dot = first.indexOf(u'.');
    if (dot < 0)
        return 0;
    int n = 0;
    for (int i = dot + 1; i < first.size() && (first[i] == u'0' || first[i] == u'#'); ++i)
        ++n;
    return n;
}

bool writeDbf(Job &job, const QString &path, QString &error)
{
    const std::vector<int> widths = textWidths(job);
    std::vector<dbf::Field> fields;
    QStringList taken;
    for (size_t c = 0; c < job.columns.size(); ++c) {
        const Column &col = job.columns[c];
        dbf::Field f;
        f.name = dbf::fieldName(col.field, taken);
        taken << f.name;
        switch (col.kind) {
        case ValueKind::Integer:
        case ValueKind::Number:
        case ValueKind::Currency: {
            f.type = 'N';
            const QString mask = effectiveMask(col, job.options);
            // Amounts are kept to four decimals; a display format that
            // shows fewer must not round the data away.
            f.decimals = col.kind == ValueKind::Integer ? 0 : std::min(std::max(maskDecimals(mask), 4), 15);
            int width = 1;
            for (int r = 0; r < job.rows; ++r) {
                const QVariant v = job.value(r, c);
                if (v.isValid() && std::isfinite(v.toDouble()))
                    width = std::max(width, int(QByteArray::number(v.toDouble(), 'f', f.decimals).size()));
            }
            f.length = std::min(std::max(width, f.decimals ? f.decimals + 2 : 1), 19);
            break;
        }
        case ValueKind::Date:
            f.type = 'D';
            f.length = 8;
            break;
        case ValueKind::Boolean:
            f.type = 'L';
            f.length = 1;
            break;
        case ValueKind::DateTime:
            f.length = 19;
            break;
        case ValueKind::Time:
            f.length = 8;
            break;
        default:
            f.length = std::min(widths[c], 254);
            break;
        }
        fields.push_back(f);
    }
    // The header keeps its own length and the record length in 16 bits;
    // past them the table would be written broken.
    int recordLength = 1;
    for (const dbf::Field &f : fields)
        recordLength += f.length;
    if (32 + 32 * fields.size() + 1 > 0xFFFF || recordLength > 0xFFFF) {
        error = QStringLiteral("Sütunlar bir dBase tablosuna sığmıyor.");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = file.errorString();
        return false;
    }
    bool ok = file.write(dbf::header(fields, quint32(job.rows), Clock::today())) >= 0;
    for (int r = 0; ok && r < job.rows; ++r) {
        std::vector<QVariant> values;
        for (size_t c = 0; c < job.columns.size(); ++c) {
            QVariant v = job.value(r, c);
            const ValueKind k = job.columns[c].kind;
            if (v.isValid() && k == ValueKind::DateTime)
                v = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else if (v.isValid() && k == ValueKind::Time)
                v = rawText(v, k);
            values.push_back(v);
        }
        ok = file.write(dbf::record(fields, values)) >= 0;
        if (!job.step(r + 1))
            return false;
    }
    ok = ok && file.putChar(dbf::kEndOfFile) && file.flush();
    if (!ok)
        error = file.errorString();
    return ok;
}

bool writeXlsx(Job &job, const QString &path, QString &error)
{
    const XlsxApi *x = xlsxApi(&error);
    if (!x)
        return false;
    if (job.rows + (job.options.withTitles ? 1 : 0) > 1048576 || job.columns.size() > 16384) {
        error = QStringLiteral("Satır ya da sütun sayısı bir Excel sayfasına sığmıyor.");
        return false;
    }
    lxw_workbook_options opts{};
    opts.constant_memory = 1;  // rows go to disk as written, whatever the export's size
    lxw_workbook *wb = x->workbook_new_opt(QFile::encodeName(path).constData(), &opts);
    if (!wb) {
        error = QStringLiteral("Excel dosyası oluşturulamadı.");
        return false;
    }
    QString sheetName = job.options.sheetTitle;
    for (QChar bad : QStringLiteral("[]:*?/\\"))
        sheetName.replace(bad, u'_');
    sheetName = sheetName.left(31);
    if (sheetName.isEmpty())
        sheetName = QStringLiteral("Sheet 1");
    lxw_worksheet *ws = x->workbook_add_worksheet(wb, sheetName.toUtf8().constData());

    lxw_format *bold = x->workbook_add_format(wb);
    x->format_set_bold(bold);
    std::vector<lxw_format *> formats;
    for (size_t c = 0; c < job.columns.size(); ++c) {
        const Column &col = job.columns[c];
        const QString mask = effectiveMask(col, job.options);
        lxw_format *f = nullptr;
        if (!mask.isEmpty() && col.kind != ValueKind::Text) {
            f = x->workbook_add_format(wb);
            const bool dateLike = col.kind == ValueKind::Date || col.kind == ValueKind::DateTime
                                  || col.kind == ValueKind::Time;
            x->format_set_num_format(
                f, (dateLike ? spreadsheetDateFormat(mask) : mask).toUtf8().constData());
        }
        formats.push_back(f);
        const double width = std::clamp(double(col.title.size()) + 2, 10.0, 60.0);
        x->worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), width, nullptr);
    }

    lxw_row_t row = 0;
    if (job.options.withTitles) {
        for (size_t c = 0; c < job.columns.size(); ++c)
            x->worksheet_write_string(ws, 0, lxw_col_t(c), job.columns[c].title.toUtf8().constData(), bold);
        row = 1;
    }
    for (int r = 0; r < job.rows; ++r, ++row) {
        for (size_t c = 0; c < job.columns.size(); ++c) {
            const QVariant v = job.value(r, c);
            if (!v.isValid())
                continue;
            const lxw_col_t col = lxw_col_t(c);
            lxw_format *f = formats[c];
            switch (job.columns[c].kind) {
            case ValueKind::Integer:
            case ValueKind::Number:
            case ValueKind::Currency:
                if (std::isfinite(v.toDouble()))
                    x->worksheet_write_number(ws, row, col, v.toDouble(), f);
                break;
            case ValueKind::Boolean:
                x->worksheet_write_boolean(ws, row, col, v.toBool(), f);
                break;
            case ValueKind::Date:
            case ValueKind::DateTime:
            case ValueKind::Time: {
                const ValueKind k = job.columns[c].kind;
                const QDate d = k == ValueKind::Date       ? v.toDate()
                                : k == ValueKind::DateTime ? v.toDateTime().date()
                                                           : QDate(1899, 12, 31);
                const QTime t = k == ValueKind::Date ? QTime(0, 0)
                                : k == ValueKind::DateTime ? v.toDateTime().time()
                                                           : v.toTime();
                if (d.year() < 1900) {
                    // Spreadsheets count days from 1900; older dates stay text.
                    if (k != ValueKind::Time) {
                        x->worksheet_write_string(ws, row, col,
                                                  displayText(v, job.columns[c], job.options).toUtf8().constData(),
                                                  nullptr);
                        break;
                    }
                }
                lxw_datetime dt{k == ValueKind::Time ? 1899 : d.year(),
                                k == ValueKind::Time ? 12 : d.month(),
                                k == ValueKind::Time ? 31 : d.day(),
                                t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
                x->worksheet_write_datetime(ws, row, col, &dt, f);
                break;
            }
            default: {
                // Cells hold at most 32767 characters.
                const QString s = v.toString().left(32767);
                x->worksheet_write_string(ws, row, col, s.toUtf8().constData(), nullptr);
                break;
            }
            }
        }
        if (!job.step(r + 1)) {
            x->workbook_close(wb);
            return false;
        }
    }
    const lxw_error rc = x->workbook_close(wb);
    if (rc != LXW_NO_ERROR) {
        error = QString::fromUtf8(x->lxw_strerror(rc));
        return false;
    }
    return true;
}

} // namespace

std::vector<Column> allColumns(const QAbstractItemModel &model)
{
    std::vector<Column> columns;
    for (int c = 0; c < model.columnCount(); ++c) {
        Column col;
        col.source = c;
        col.title = model.headerData(c, Qt::Horizontal).toString();
        col.field = col.title;
        columns.push_back(col);
    }
    return columns;
}

ValueKind resolvedKind(const Column &column, const QVariant &sample)
{
    if (column.kind != ValueKind::Auto)
        return column.kind;
    switch (sample.typeId()) {
    case QMetaType::Bool: return ValueKind::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return ValueKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float: return ValueKind::Number;
    case QMetaType::QDate: return ValueKind::Date;
    case QMetaType::QDateTime: return ValueKind::DateTime;
    case QMetaType::QTime: return ValueKind::Time;
    default: return ValueKind::Text;
    }
}

QVariant columnValue(const QAbstractItemModel &model, int row, const Column &column)
{
    const QVariant v = model.data(model.index(row, column.source), Qt::EditRole);
    if (!v.isValid() || v.isNull())
        return {};
    const bool isText = v.typeId() == QMetaType::QString;
    const QString s = isText ? v.toString().trimmed() : QString();
    if (isText && s.isEmpty() && column.kind != ValueKind::Text)
        return {};
    switch (column.kind) {
    case ValueKind::Auto:
        return v;
    case ValueKind::Text:
        return v.toString();
    case ValueKind::Integer: {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        return ok ? QVariant(n) : QVariant();
    }
    case ValueKind::Number:
    case ValueKind::Currency: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    case ValueKind::Date: {
        QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        if (isText && !d.isValid())
            d = parseShortDate(s);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case ValueKind::DateTime: {
        QDateTime d = v.toDateTime();
        if (isText && !d.isValid())
            d = QDateTime::fromString(s, QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case ValueKind::Time: {
        QTime t = v.toTime();
        if (isText && !t.isValid())
            t = QTime::fromString(s, QStringLiteral("hh:mm"));
        return t.isValid() ? QVariant(t) : QVariant();
    }
    case ValueKind::Boolean:
        return v.toBool();
    }
    return v;
}

QString displayText(const QVariant &value, const Column &column, const Options &options)
{
    if (!value.isValid())
        return {};
    const ValueKind kind = resolvedKind(column, value);
    Column c = column;
    c.kind = kind;
    const QString mask = effectiveMask(c, options);
    switch (kind) {
    case ValueKind::Integer:
        return mask.isEmpty() ? QString::number(value.toLongLong()) : formatFloat(mask, value.toDouble());
    case ValueKind::Number:
    case ValueKind::Currency:
        return formatFloat(mask, value.toDouble());
    case ValueKind::Date:
        return formatDateTime(mask, value.toDate());
    case ValueKind::DateTime:
        return formatDateTime(mask, value.toDateTime());
    case ValueKind::Time:
        return formatDateTime(mask, QDateTime(QDate(1899, 12, 30), value.toTime()));
    case ValueKind::Boolean:
        return value.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    default:
        return value.toString();
    }
}

QString formatCaption(Format format)
{
    switch (format) {
    case Format::Xlsx: return QStringLiteral("Excel (xlsx)");
    case Format::Odt: return QStringLiteral("Kelime işlemci (odt)");
    case Format::Pdf: return QStringLiteral("PDF");
    case Format::Html: return QStringLiteral("HTML");
    case Format::Xml: return QStringLiteral("XML");
    case Format::Sql: return QStringLiteral("SQL");
    case Format::Dbf: return QStringLiteral("DBF (dBase III)");
    case Format::Text: return QStringLiteral("Metin (csv)");
    }
    return {};
}

QString fileSuffix(Format format)
{
    switch (format) {
    case Format::Xlsx: return QStringLiteral("xlsx");
    case Format::Odt: return QStringLiteral("odt");
    case Format::Pdf: return QStringLiteral("pdf");
    case Format::Html: return QStringLiteral("html");
    case Format::Xml: return QStringLiteral("xml");
    case Format::Sql: return QStringLiteral("sql");
    case Format::Dbf: return QStringLiteral("dbf");
    case Format::Text: return QStringLiteral("csv");
    }
    return {};
}

QString fileFilter(Format format)
{
    return formatCaption(format) + QStringLiteral(" (*.") + fileSuffix(format) + QLatin1Char(')');
}

Result exportTo(Format format, const QAbstractItemModel &model, const std::vector<Column> &columns,
                const QString &path, const Options &options, const Progress &progress)
{
    Result result;
    // Lazily filled models (query models) give their rows as they are asked.
    auto &fetchable = const_cast<QAbstractItemModel &>(model);
    while (fetchable.canFetchMore(QModelIndex()))
        fetchable.fetchMore(QModelIndex());

    Job job{model, columns, options, progress};
    job.rows = model.rowCount();
    for (Column &c : job.columns) {
        if (c.field.isEmpty())
            c.field = c.title;
        if (c.kind != ValueKind::Auto)
            continue;
        // An Auto column takes the type of its first value.
        for (int r = 0; r < job.rows && c.kind == ValueKind::Auto; ++r) {
            const QVariant v = columnValue(model, r, c);
            if (v.isValid())
                c.kind = resolvedKind(c, v);
        }
        if (c.kind == ValueKind::Auto)
            c.kind = ValueKind::Text;
    }

    Target target;
    QString error;
    if (!target.prepare(path, error)) {
        result.message = cannotWrite(path, error);
        return result;
    }
    bool ok = false;
    switch (format) {
    case Format::Xlsx: ok = writeXlsx(job, target.temp(), error); break;
    case Format::Odt: ok = writeOdt(job, target.temp(), error); break;
    case Format::Pdf: ok = writePdf(job, target.temp(), error); break;
    case Format::Html: ok = writeHtml(job, target.temp(), error); break;
    case Format::Xml: ok = writeXml(job, target.temp(), error); break;
    case Format::Sql: ok = writeSql(job, target.temp(), error); break;
    case Format::Dbf: ok = writeDbf(job, target.temp(), error); break;
    case Format::Text: ok = writeText(job, target.temp(), error); break;
    }
    if (job.cancelled) {
        result.cancelled = true;
        return result;
    }
    if (!ok || !target.commit(error)) {
        result.message = cannotWrite(path, error);
        return result;
    }
    result.ok = true;
    result.rows = job.rows;
    return result;
}

} // namespace dataexport
