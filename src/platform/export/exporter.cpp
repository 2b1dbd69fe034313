// The writers of each export format, and the values and display texts they
// share.
#include "platform/export/exporter.h"

#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/export/dbf.h"
#include "platform/export/xlsx_api.h"
#include "platform/numbermask.h"
#include "platform/report/document.h"
#include "platform/report/render.h"
#include "platform/whole_sum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QXmlStreamWriter>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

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

QVariant convertedValue(const QVariant &v, const Column &column);

// Where the rows come from: read from the start, one at a time; a writer
// that must measure its columns first reads them twice.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int count(QString &error) = 0;  // -1 after a failure
    virtual bool start(QString &error) = 0;
    virtual bool next() = 0;
    virtual QVariant raw(const Column &column) const = 0;
    virtual QString failure() const { return {}; }  // a read that broke off
};

class ModelSource : public RowSource {
public:
    explicit ModelSource(const QAbstractItemModel &model) : m_model(model) {}
    int count(QString &) override
    {
        // Lazily filled models (query models) give their rows as they are asked.
        auto &fetchable = const_cast<QAbstractItemModel &>(m_model);
        while (fetchable.canFetchMore(QModelIndex()))
            fetchable.fetchMore(QModelIndex());
        return m_model.rowCount();
    }
    bool start(QString &) override
    {
        m_row = -1;
        return true;
    }
    bool next() override { return ++m_row < m_model.rowCount(); }
    QVariant raw(const Column &column) const override
    {
        const QModelIndex index = m_model.index(m_row, column.source);
        // A flag the grid shows as a tick box is the box's state.
        if (column.kind == ValueKind::Boolean) {
            const QVariant check = m_model.data(index, Qt::CheckStateRole);
            if (check.isValid())
                return check.toInt() != Qt::Unchecked;
        }
        return m_model.data(index, Qt::EditRole);
    }

private:
    const QAbstractItemModel &m_model;
    int m_row = -1;
};

class QuerySource : public RowSource {
public:
    explicit QuerySource(const Query &query) : m_query(query), m_q(query.db) {}
    int count(QString &error) override
    {
        QString body = m_query.statement.trimmed();
        while (body.endsWith(u';'))
            body.chop(1);
        QSqlQuery q(m_query.db);
        q.setForwardOnly(true);
        if (!run(q, QStringLiteral("SELECT COUNT(*) FROM (") + body + QStringLiteral("\n)"), error))
            return -1;
        return q.next() ? q.value(0).toInt() : 0;
    }
    bool start(QString &error) override
    {
        m_q.finish();
        m_q.setForwardOnly(true);
        return run(m_q, m_query.statement, error);
    }
    bool next() override { return m_q.next(); }
    QVariant raw(const Column &column) const override { return m_q.value(column.source); }
    QString failure() const override
    {
        return m_q.lastError().isValid() ? m_q.lastError().text() : QString();
    }
    // The result column of each field, -1 for a field the statement lacks.
    int fieldIndex(const QString &field) const
    {
        const QSqlRecord rec = m_q.record();
        for (int i = 0; i < rec.count(); ++i)
            if (rec.fieldName(i).compare(field, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

private:
    bool run(QSqlQuery &q, const QString &sql, QString &error) const
    {
        bool ok = q.prepare(sql);
        for (auto it = m_query.params.cbegin(); ok && it != m_query.params.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        ok = ok && q.exec();
        if (!ok)
            error = q.lastError().text();
        return ok;
    }

    const Query &m_query;
    QSqlQuery m_q;
};

// The shared frame of one export: the rows, the columns with their kinds
// resolved, progress and cancelling.
struct Job {
    RowSource &source;
    std::vector<Column> columns;
    const Options &options;
    const Progress &progress;
    int rows = 0;  // the total, for progress
    int done = 0;
    bool cancelled = false;

    bool start(QString &error)
    {
        done = 0;
        return source.start(error);
    }
    bool next() { return source.next(); }
    QVariant value(size_t col) const { return convertedValue(source.raw(columns[col]), columns[col]); }
    bool step()
    {
        ++done;
        if (progress && (done % 50 == 0 || done == rows) && !progress(done, rows))
            cancelled = true;
        return !cancelled;
    }
    QString text(size_t col) const { return displayText(value(col), columns[col], options); }
};

// A file written through a buffer of its own, so that a streamed export
// makes few system calls and reports the first failure.
class Out {
public:
    bool open(const QString &path, QString &error)
    {
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            error = m_file.errorString();
            return false;
        }
        return true;
    }
    void write(const QByteArray &bytes)
    {
        m_buffer += bytes;
        if (m_buffer.size() >= (1 << 16))
            flush();
    }
    void write(const QString &text) { write(text.toUtf8()); }
    bool finish(QString &error)
    {
        flush();
        m_ok = m_ok && m_file.flush();
        m_file.close();
        if (!m_ok || m_file.error() != QFileDevice::NoError) {
            error = m_file.errorString();
            return false;
        }
        return true;
    }

private:
    void flush()
    {
        if (m_ok && !m_buffer.isEmpty())
            m_ok = m_file.write(m_buffer) == m_buffer.size();
        m_buffer.clear();
    }

    QFile m_file;
    QByteArray m_buffer;
    bool m_ok = true;
};

bool isNumeric(ValueKind k)
{
    return k == ValueKind::Integer || k == ValueKind::Number || k == ValueKind::Currency;
}

// An amount that is no figure (a sum past 64 bits, NaN as a number) goes
// out in every format as its words, never as an empty cell, a NULL or a
// number; a dBase number field that cannot hold it takes its overflow mark.
bool isNoFigure(const QVariant &v, ValueKind k)
{
    return isNumeric(k) && v.isValid() && !std::isfinite(v.toDouble());
}

QString numberText(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Raw values for XML and SQL: "." decimals, ISO dates and times.
QString rawText(const QVariant &v, ValueKind kind)
{
    if (isNoFigure(v, kind))
        return formatFloat({}, std::numeric_limits<double>::quiet_NaN());
    switch (kind) {
    case ValueKind::Integer:
        return QString::number(v.toLongLong());
    case ValueKind::Number:
    case ValueKind::Currency:
        if (const std::optional<qint64> sum = whole_sum::of(v))
            return whole_sum::text(*sum);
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

// The rows as an HTML page, for the HTML file and the documents, handed
// to put() piece by piece. False when cancelled or the rows cannot be read.
bool htmlPage(Job &job, bool forDocument, const std::function<void(const QString &)> &put,
              QString &error)
{
    if (!job.start(error))
        return false;
    const QString title = job.options.title.toHtmlEscaped();
    put(QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") + title
        + QStringLiteral("</title>\n</head>\n<body>\n"));
    if (!title.isEmpty())
        put(QStringLiteral("<h2>") + title + QStringLiteral("</h2>\n"));
    put(QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"));
    if (job.options.withTitles) {
        QString h = QStringLiteral("<thead><tr>");
        for (const Column &c : job.columns)
            h += QStringLiteral("<th>") + c.title.toHtmlEscaped() + QStringLiteral("</th>");
        put(h + QStringLiteral("</tr></thead>\n"));
    }
    put(QStringLiteral("<tbody>\n"));
    QString h;
    while (job.next()) {
        h = QStringLiteral("<tr>");
        for (size_t c = 0; c < job.columns.size(); ++c) {
            const QString text = job.text(c).toHtmlEscaped();
            h += isNumeric(job.columns[c].kind) ? QStringLiteral("<td align=\"right\">")
                                                : QStringLiteral("<td>");
            h += text.isEmpty() && !forDocument ? QStringLiteral("&nbsp;") : text;
            h += QStringLiteral("</td>");
        }
        put(h + QStringLiteral("</tr>\n"));
        if (!job.step())
            return false;
    }
    put(QStringLiteral("</tbody>\n</table>\n</body>\n</html>\n"));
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
    Out out;
    if (!job.start(error) || !out.open(path, error))
        return false;
    // The byte order mark tells spreadsheets the text is UTF-8.
    out.write(QByteArray("\xEF\xBB\xBF"));
    if (job.options.withTitles) {
        QStringList titles;
        for (const Column &c : job.columns)
            titles << field(c.title);
        out.write(titles.join(sep) + QStringLiteral("\r\n"));
    }
    QStringList cells;
    while (job.next()) {
        cells.clear();
        for (size_t c = 0; c < job.columns.size(); ++c)
            cells << field(job.text(c));
        out.write(cells.join(sep) + QStringLiteral("\r\n"));
        if (!job.step())
            return false;
    }
    return out.finish(error);
}

bool writeHtml(Job &job, const QString &path, QString &error)
{
    Out out;
    return out.open(path, error)
           && htmlPage(job, false, [&](const QString &piece) { out.write(piece); }, error)
           && out.finish(error);
}

QTextDocument *buildDocument(Job &job, QObject *parent, QString &error)
{
    QString page;
    if (!htmlPage(job, true, [&](const QString &piece) { page += piece; }, error))
        return nullptr;
    auto *doc = new QTextDocument(parent);
    doc->setDefaultFont(QFont(QStringLiteral("Arial"), 8));
    doc->setHtml(page);
    return doc;
}

bool writeOdt(Job &job, const QString &path, QString &error)
{
    QObject owner;
    QTextDocument *doc = buildDocument(job, &owner, error);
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
    if (!job.start(error))
        return false;
    while (job.next())
        for (size_t c = 0; c < n; ++c)
            widths[c] = std::max(widths[c], bodyMetrics.horizontalAdvance(job.text(c)) + 2 * pad);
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
    if (!job.start(error))
        return false;
    newPage();
    while (job.next()) {
        if (y + rowHeight > area.bottom())
            newPage();
        double x = area.left();
        for (size_t c = 0; c < n; ++c) {
            const int align = isNumeric(job.columns[c].kind) ? Qt::AlignRight : Qt::AlignLeft;
            text(QRectF(x + pad, y, widths[c] - 2 * pad, rowHeight), job.text(c), bodyFont,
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
        if (!job.step())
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
    if (!job.start(error))
        return false;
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
    while (job.next()) {
        x.writeStartElement(QStringLiteral("row"));
        for (size_t c = 0; c < job.columns.size(); ++c) {
            const QVariant v = job.value(c);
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
        if (!job.step())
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

// A pass over the rows for the column widths that SQL and dBase declare:
// the widest width() of each column's values, at least 1.
bool measure(Job &job, const std::function<int(size_t col, const QVariant &v)> &width,
             std::vector<int> &widths, QString &error)
{
    widths.assign(job.columns.size(), 1);
    if (!job.start(error))
        return false;
    while (job.next())
        for (size_t c = 0; c < job.columns.size(); ++c) {
            const QVariant v = job.value(c);
            if (v.isValid())
                widths[c] = std::max(widths[c], width(c, v));
        }
    return true;
}

// Text columns as long as their longest text (Windows-1254 keeps one byte
// per character).
int textWidth(const Job &job, size_t col, const QVariant &v)
{
    const ValueKind k = job.columns[col].kind;
    return k == ValueKind::Text || k == ValueKind::Auto ? int(v.toString().size()) : 0;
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
    std::vector<int> widths;
    if (!measure(job, [&](size_t c, const QVariant &v) { return textWidth(job, c, v); }, widths, error))
        return false;
    Out out;
    if (!job.start(error) || !out.open(path, error))
        return false;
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
    out.write(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + defs.join(QStringLiteral(", "))
              + QStringLiteral(");\r\n"));
    const QString insert =
        QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", "))
        + QStringLiteral(") VALUES (");
    QStringList values;
    while (job.next()) {
        values.clear();
        for (size_t c = 0; c < job.columns.size(); ++c) {
            const QVariant v = job.value(c);
            const ValueKind k = job.columns[c].kind;
            if (!v.isValid())
                values << QStringLiteral("NULL");
            else if (isNumeric(k) && !isNoFigure(v, k))
                values << rawText(v, k);
            else if (k == ValueKind::Boolean)
                values << (v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            else
                values << sqlString(rawText(v, k));
        }
        out.write(insert + values.join(QStringLiteral(", ")) + QStringLiteral(");\r\n"));
        if (!job.step())
            return false;
    }
    return out.finish(error);
}

bool writeDbf(Job &job, const QString &path, QString &error)
{
    // Amounts are kept to four decimals; a display format that shows fewer
    // must not round the data away.
    std::vector<int> decimals;
    for (const Column &col : job.columns)
        decimals.push_back(col.kind == ValueKind::Number || col.kind == ValueKind::Currency
                               ? std::min(std::max(maskDecimals(effectiveMask(col, job.options)), 4), 15)
                               : 0);
    std::vector<int> widths;
    const bool measured = measure(
        job,
        [&](size_t c, const QVariant &v) {
            if (!isNumeric(job.columns[c].kind))
                return textWidth(job, c, v);
            if (isNoFigure(v, job.columns[c].kind))
                return 0;
            if (const std::optional<qint64> sum = whole_sum::of(v))
                return int(whole_sum::text(*sum, decimals[c]).size());
            return int(QByteArray::number(v.toDouble(), 'f', decimals[c]).size());
        },
        widths, error);
    if (!measured)
        return false;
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
        case ValueKind::Currency:
            f.type = 'N';
            f.decimals = decimals[c];
            f.length = std::min(std::max(widths[c], f.decimals ? f.decimals + 2 : 1), 19);
            break;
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
    if (!job.start(error))
        return false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = file.errorString();
        return false;
    }
    bool ok = file.write(dbf::header(fields, quint32(job.rows), Clock::today())) >= 0;
    std::vector<QVariant> values;
    while (ok && job.next()) {
        values.clear();
        for (size_t c = 0; c < job.columns.size(); ++c) {
            QVariant v = job.value(c);
            const ValueKind k = job.columns[c].kind;
            if (v.isValid() && k == ValueKind::DateTime)
                v = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else if (v.isValid() && k == ValueKind::Time)
                v = rawText(v, k);
            values.push_back(v);
        }
        ok = file.write(dbf::record(fields, values)) >= 0;
        if (!job.step())
            return false;
    }
    // The header counts the records written, should rows have come or gone
    // since they were counted.
    if (ok && job.done != job.rows)
        ok = file.seek(0) && file.write(dbf::header(fields, quint32(job.done), Clock::today())) >= 0
             && file.seek(file.size());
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
    if (!job.start(error))
        return false;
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
    for (; job.next(); ++row) {
        for (size_t c = 0; c < job.columns.size(); ++c) {
            const QVariant v = job.value(c);
            if (!v.isValid())
                continue;
            const lxw_col_t col = lxw_col_t(c);
            lxw_format *f = formats[c];
            switch (job.columns[c].kind) {
            case ValueKind::Integer:
            case ValueKind::Number:
            case ValueKind::Currency:
                // No figure (a sum past 64 bits: "Tutar çok büyük"), or a sum
                // a double cannot hold to the ten-thousandth, goes as its
                // text rather than as an empty cell or a neighbouring figure.
                if (const std::optional<qint64> sum = whole_sum::of(v);
                    isNoFigure(v, job.columns[c].kind) || (sum && std::llround(v.toDouble() * 10000.0) != *sum))
                    x->worksheet_write_string(ws, row, col,
                                              displayText(v, job.columns[c], job.options).toUtf8().constData(), f);
                else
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
        if (!job.step()) {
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
    if (whole_sum::of(sample))
        return ValueKind::Number;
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
    return convertedValue(model.data(model.index(row, column.source), Qt::EditRole), column);
}

namespace {

QVariant convertedValue(const QVariant &v, const Column &column)
{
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
        if (whole_sum::of(v))
            return v;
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

} // namespace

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
        if (const std::optional<qint64> sum = whole_sum::of(value))
            return formatCurr(mask, *sum);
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

namespace {

Result run(Format format, RowSource &source, std::vector<Column> columns, const QString &path,
           const Options &options, const Progress &progress)
{
    Result result;
    Job job{source, std::move(columns), options, progress};
    QString error;
    job.rows = source.count(error);
    if (job.rows < 0) {
        result.message = cannotWrite(path, error);
        return result;
    }
    for (Column &c : job.columns)
        if (c.field.isEmpty())
            c.field = c.title;
    // An Auto column takes the type of its first value.
    std::vector<size_t> unresolved;
    for (size_t c = 0; c < job.columns.size(); ++c)
        if (job.columns[c].kind == ValueKind::Auto)
            unresolved.push_back(c);
    if (!unresolved.empty() && !job.start(error)) {
        result.message = cannotWrite(path, error);
        return result;
    }
    while (!unresolved.empty() && job.next())
        std::erase_if(unresolved, [&](size_t c) {
            const QVariant v = job.value(c);
            if (v.isValid())
                job.columns[c].kind = resolvedKind(job.columns[c], v);
            return v.isValid();
        });
    for (size_t c : unresolved)
        job.columns[c].kind = ValueKind::Text;

    Target target;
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
    // A read that broke off ends the rows early, not in a short file.
    if (ok && !source.failure().isEmpty()) {
        ok = false;
        error = source.failure();
    }
    if (!ok || !target.commit(error)) {
        result.message = cannotWrite(path, error);
        return result;
    }
    result.ok = true;
    result.rows = job.done;
    return result;
}

} // namespace

Query datasetQuery(const db::Dataset &dataset, const QSqlDatabase &db)
{
    Query query{dataset.statement(), {}, db};
    // The names the statement uses, outside its quoted texts and comments.
    static const QRegularExpression quoted(QStringLiteral("'(?:[^']|'')*'|--[^\\n]*|/\\*.*?\\*/"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression name(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QString bare = query.statement;
    bare.replace(quoted, QStringLiteral(" "));
    for (auto it = name.globalMatch(bare); it.hasNext();) {
        const QString n = it.next().captured(1);
        query.params.insert(n, dataset.param(n));
    }
    return query;
}

Result exportTo(Format format, const QAbstractItemModel &model, const std::vector<Column> &columns,
                const QString &path, const Options &options, const Progress &progress)
{
    ModelSource source(model);
    return run(format, source, columns, path, options, progress);
}

Result exportTo(Format format, const Query &query, const std::vector<Column> &columns,
                const QString &path, const Options &options, const Progress &progress)
{
    QuerySource source(query);
    QString error;
    if (!source.start(error))
        return {false, false, 0, cannotWrite(path, error)};
    std::vector<Column> found = columns;
    for (Column &c : found) {
        c.source = source.fieldIndex(c.field);
        if (c.source < 0)
            return {false, false, 0, cannotWrite(path, QStringLiteral("Alan bulunamadı: ") + c.field)};
    }
    return run(format, source, std::move(found), path, options, progress);
}

Result exportTo(Format format, const db::Dataset &dataset, const std::vector<Column> &columns,
                const QString &path, const Options &options, const Progress &progress)
{
    // The dataset reads a calculated column, and a sum in whole ten-thousandths as the amount.
    const bool calculated = std::any_of(columns.begin(), columns.end(), [&dataset](const Column &c) {
        return dataset.isCalculatedField(c.field) || dataset.columnFormat(c.field).wholeTenThousandths;
    });
    if (calculated)
        return exportTo(format, static_cast<const QAbstractItemModel &>(dataset), columns, path, options, progress);
    return exportTo(format, datasetQuery(dataset, dataset.database()), columns, path, options, progress);
}

} // namespace dataexport
