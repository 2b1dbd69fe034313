// Live datasets over Qt's SQL queries.
#include "platform/db/dataset.h"

#include "platform/datetime.h"
#include "platform/db/background_read.h"
#include "platform/db/change_notice.h"
#include "platform/db/dialect.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"
#include "platform/whole_sum.h"

#include <QDate>
#include <QDebug>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>

namespace db {

namespace {

const QString kWhere = QStringLiteral("/*Where*/");
const QString kOrderBy = QStringLiteral("/*Order By*/");
const QString kWholeSumParam = QStringLiteral("WHOLE_SUM");
const QString kIsoDate = QStringLiteral("yyyy-MM-dd");

QString &defaultFloatMask()
{
    static QString mask = QStringLiteral("#,###0.00");
    return mask;
}

ColumnKind kindFromDeclaredType(const QString &declared)
{
    const QString t = declared.toUpper();
    if (t.isEmpty())
        return ColumnKind::Text;
    if (t.contains(QLatin1String("DATE")))
        return ColumnKind::Date;
    if (t.contains(QLatin1String("TIME")))
        return ColumnKind::Time;
    if (t.contains(QLatin1String("BOOL")))
        return ColumnKind::Boolean;
    for (const char *f : {"REAL", "FLOA", "DOUB", "NUMERIC", "MONEY", "DECIMAL", "CURR"})
        if (t.contains(QLatin1String(f)))
            return ColumnKind::Float;
    if (t.contains(QLatin1String("INT")))
        return ColumnKind::Integer;
    return ColumnKind::Text;
}

// Declared types of the result columns, read from the prepared statement.
QVector<ColumnKind> declaredKinds(const QSqlQuery &q, int columns)
{
    QVector<ColumnKind> kinds(columns, ColumnKind::Text);
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        return kinds;
    auto *stmt = *static_cast<sqlite3_stmt *const *>(h.constData());
    if (!stmt)
        return kinds;
    for (int i = 0; i < columns && i < sqlite3_column_count(stmt); ++i)
        kinds[i] = kindFromDeclaredType(QString::fromUtf8(sqlite3_column_decltype(stmt, i)));
    return kinds;
}

QVariant storable(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? QVariant(v.toDate().toString(kIsoDate)) : QVariant();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().isValid() ? QVariant(v.toDateTime().date().toString(kIsoDate))
                                        : QVariant();
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().isValid() ? QVariant(v.toTime().toString(QStringLiteral("HH:mm:ss")))
                                    : QVariant();
    return v;
}

// Alike as stored: an empty text counts as NULL.
bool sameValue(const QVariant &a, const QVariant &b)
{
    const auto empty = [](const QVariant &v) {
        return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    };
    if (empty(a) || empty(b))
        return empty(a) && empty(b);
    return a == b;
}

} // namespace

// The statement stepped onward on a reader connection of its own; without
// a query it could not be had there and pages are read by their place.
struct Dataset::Cursor {
    QString name;
    std::optional<QSqlQuery> query;
    int position = 0;  // the source rows stepped past
    bool ended = false;
    ~Cursor()
    {
        query.reset();
        closeReader(name);
    }
};

Dataset::Dataset(QObject *parent, const QSqlDatabase &db)
    : QAbstractTableModel(parent)
    , m_db(db)
{
}

Dataset::~Dataset() = default;

QSqlDatabase Dataset::database() const
{
    return m_db.isValid() ? m_db : connection();
}

QString Dataset::step() const
{
    return objectName().isEmpty() ? QStringLiteral("Dataset") : objectName();
}

// --- the statement ---------------------------------------------------------

void Dataset::setSql(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char('\r'));
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    setSqlLines(t.split(QLatin1Char('\n')));
}

void Dataset::setSqlLines(const QStringList &lines)
{
    m_lines = lines;
}

void Dataset::setSqlLine(int index, const QString &line)
{
    while (m_lines.size() <= index)
        m_lines << QString();
    m_lines[index] = line;
}

void Dataset::setWhere(const QString &where) { m_where = where; }
void Dataset::setOrderBy(const QString &orderBy) { m_orderBy = orderBy; }

QString Dataset::statement() const
{
    return statementText(true);
}

QString Dataset::statementFromEnd() const
{
    return filled(m_reversedLines.isEmpty() ? m_lines : m_reversedLines, reversedOrder());
}

QString Dataset::statementText(bool ordered) const
{
    return filled(m_lines, ordered ? m_orderBy : QString());
}

QString Dataset::filled(const QStringList &lines, const QString &orderBy) const
{
    QString text;
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed == kWhere)
            text += m_where;
        else if (trimmed == kOrderBy)
            text += orderBy;
        else
            text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

namespace {

// The terms of an ORDER BY, split at the commas outside parentheses.
QStringList orderTerms(const QString &orderBy)
{
    static const QRegularExpression head(QStringLiteral("^\\s*order\\s+by\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString terms = QString(orderBy).remove(head);
    QStringList out;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < terms.size(); ++i) {
        if (terms[i] == QLatin1Char('('))
            ++depth;
        else if (terms[i] == QLatin1Char(')'))
            --depth;
        else if (terms[i] == QLatin1Char(',') && depth == 0) {
            out << terms.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    out << terms.mid(start).trimmed();
    return out;
}

const QRegularExpression &direction()
{
    static const QRegularExpression d(QStringLiteral("\\s+(asc|desc)$"), QRegularExpression::CaseInsensitiveOption);
    return d;
}

} // namespace

QString Dataset::reversedOrder() const
{
    QStringList reversed;
    for (QString term : orderTerms(m_orderBy)) {
        const QRegularExpressionMatch m = direction().match(term);
        const bool descending = m.hasMatch() && m.captured(1).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
        term.chop(m.hasMatch() ? m.capturedLength() : 0);
        reversed << term + (descending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    }
    return QStringLiteral("ORDER BY ") + reversed.join(QStringLiteral(", "));
}

// Rows alike in the order would come in any order either way; ending in
// the key, the order has none.
bool Dataset::readsFromEnd() const
{
    if (m_rowKey.isEmpty() || (!m_wholeSum.isEmpty() && !m_params.contains(kWholeSumParam)))
        return false;
    QString last = orderTerms(m_orderBy).constLast();
    return last.remove(direction()).compare(m_rowKey, Qt::CaseInsensitive) == 0;
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    m_params[name] = storable(value);
}

namespace {

// What the engine's pattern \w took: ASCII letters, digits and '_'.
bool wordCharacter(QChar c)
{
    return c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_'));
}

// ":name" in sql with a word boundary after it (":ID" is not in ":IDS").
// A plain scan: a pattern compiled for every parameter of every open cost
// more than the statement a work table's refresh runs.
bool namesParam(const QString &sql, const QString &name)
{
    const QString marked = QLatin1Char(':') + name;
    const bool wordEnd = !name.isEmpty() && wordCharacter(name.back());
    for (qsizetype at = sql.indexOf(marked); at >= 0; at = sql.indexOf(marked, at + 1)) {
        const qsizetype after = at + marked.size();
        if (after == sql.size() ? wordEnd : wordCharacter(sql[after]) != wordEnd)
            return true;
    }
    return false;
}

} // namespace

QVariantMap Dataset::usedParams(const QString &sql) const
{
    QVariantMap used;
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it) {
        if (namesParam(sql, it.key()))
            used.insert(QLatin1Char(':') + it.key(), it.value());
    }
    return used;
}

void Dataset::bindParams(QSqlQuery &q, const QString &sql) const
{
    const QVariantMap used = usedParams(sql);
    for (auto it = used.cbegin(); it != used.cend(); ++it)
        q.bindValue(it.key(), it.value());
}

namespace {

// The write told as this dataset's, so that a window can tell its own row
// from another writer's.
bool runWrite(QSqlQuery &q, const QString &step, const QString &table, const Dataset &writer)
{
    if (!q.exec()) {
        reportError(step, q.lastError(), q.lastQuery());
        return false;
    }
    recordWrite(table, &writer, writer.database());
    return true;
}

} // namespace

// --- reading ---------------------------------------------------------------

bool Dataset::runStatement(QSqlQuery &q, const QString &sql) const
{
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    if (ok) {
        bindParams(q, sql);
        ok = q.exec();
    }
    if (!ok)
        reportError(step(), q.lastError(), sql);
    return ok;
}

Dataset::RowLayout Dataset::rowLayout() const
{
    return {m_from.mid(0, m_queryFields), rowWidth(), m_rowIdRead ? m_rowIdAt : -1};
}

void Dataset::readRows(QSqlQuery &q, const RowLayout &layout, QList<Row> &rows, int limit)
{
    for (int read = 0; (limit < 0 || read < limit) && q.next(); ++read) {
        Row row(layout.width);
        for (int i = 0; i < layout.from.size(); ++i)
            row[i] = q.value(layout.from[i]);
        if (layout.rowIdAt >= 0)
            row[layout.width - 1] = q.value(layout.rowIdAt);
        rows << row;
    }
    if (limit < 0)
        q.finish();
}

void Dataset::readRows(QSqlQuery &q, QList<Row> &rows, int limit) const
{
    readRows(q, rowLayout(), rows, limit);
}

// The page is cut off after the statement's own text, not by wrapping it in
// a subquery, so that its order and column names stay exactly as they are;
// only a statement with a limit of its own is wrapped.
QString Dataset::pageSql(int offset, int limit, bool fromEnd) const
{
    QString text = fromEnd ? statementFromEnd() : statement();
    while (!text.isEmpty() && (text.back().isSpace() || text.back() == QLatin1Char(';')))
        text.chop(1);
    static const QRegularExpression ownLimit(QStringLiteral("\\bLIMIT\\b[^)]*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (text.contains(ownLimit))
        text = QStringLiteral("SELECT * FROM (\r\n") + text + QStringLiteral("\r\n)");
    return text + QStringLiteral("\r\nLIMIT %1 OFFSET %2").arg(limit).arg(offset);
}

bool Dataset::readPage(int offset, int limit, QList<Row> &rows, bool fromEnd) const
{
    QSqlQuery q(database());
    if (!runStatement(q, pageSql(offset, limit, fromEnd)))
        return false;
    QList<Row> read;
    readRows(q, read);
    if (fromEnd)
        std::reverse(read.begin(), read.end());
    rows << read;
    return true;
}

// A page onward of the rows read is stepped to on the cursor, which is
// opened the first time a page past the first is needed; one behind it is
// read by its place. Inside a unit of work the rows it wrote are seen only
// on its own connection, which then reads every page.
bool Dataset::readSourcePage(int page, QList<Row> &rows) const
{
    const int first = page * kPageRows;
    if (const int fromEnd = stepsFromEnd(page); fromEnd < stepsOnward(page))
        return readPage(fromEnd, qMin(m_sourceCount, first + kPageRows) - first, rows, true);
    sqlite3 *own = engineHandle(database());
    if (!m_cursor && own && sqlite3_get_autocommit(own)) {
        static std::atomic<int> readers;
        m_cursor = std::make_unique<Cursor>();
        m_cursor->name = QStringLiteral("dataset-reader-%1").arg(++readers);
        if (openReader(readerFiles(database()), m_cursor->name)) {
            QSqlQuery &q = m_cursor->query.emplace(QSqlDatabase::database(m_cursor->name, false));
            q.setForwardOnly(true);
            const QString sql = statement();
            if (!q.prepare(sql) || (bindParams(q, sql), !q.exec()))
                m_cursor->query.reset();
        }
    }
    if (!m_cursor || !m_cursor->query || first < m_cursor->position)
        return readPage(first, kPageRows, rows);
    QSqlQuery &q = *m_cursor->query;
    // Rows passed over are stepped by the engine alone, their values never
    // read; the first row is the driver's, which steps it at the start.
    auto *stmt = *static_cast<sqlite3_stmt *const *>(q.result()->handle().constData());
    while (!m_cursor->ended && m_cursor->position < first) {
        const int rc = m_cursor->position == 0 ? (q.next() ? SQLITE_ROW : SQLITE_DONE) : sqlite3_step(stmt);
        if (rc != SQLITE_ROW) {
            // Stepped again, a finished statement would start over.
            m_cursor->ended = true;
            if (rc != SQLITE_DONE) {
                reportError(step(), QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt))), q.lastQuery());
                m_cursor.reset();
                return false;
            }
        } else {
            ++m_cursor->position;
        }
    }
    if (!m_cursor->ended)
        readRows(q, rows, kPageRows);
    m_cursor->position += int(rows.size());
    m_cursor->ended = m_cursor->ended || rows.size() < kPageRows;
    if (q.lastError().type() == QSqlError::NoError)
        return true;
    reportError(step(), q.lastError(), q.lastQuery());
    m_cursor.reset();
    return false;
}

bool Dataset::open()
{
    m_cursor.reset();
    if (m_countRead) {
        m_countRead->cancel();
        m_pageRead->cancel();
    }
    m_pagesBeside = false;
    m_wantedPages.clear();
    m_params.remove(kWholeSumParam);
    m_refreshWanted = false;
    if (m_state != Browse)
        dropEdit();
    if (m_beforeOpen)
        m_beforeOpen(*this);
    // Before the rows: a commit between the two is read again, never missed.
    m_readVersion = m_table.isEmpty() ? -1 : fileVersion();
    QSqlQuery q(database());
    if (!runStatement(q, pageSql(0, kPageRows))) {
        close();
        return false;
    }
    m_notifying = true;
    beginResetModel();
    const QSqlRecord rec = q.record();
    const QVector<ColumnKind> kinds = declaredKinds(q, rec.count());
    m_rowIdAt = -1;
    m_from.clear();
    m_fields.clear();
    m_declaredKinds.clear();
    for (int i = 0; i < rec.count(); ++i) {
        if (m_byRowId && m_rowIdAt < 0 && rec.fieldName(i).compare(m_key, Qt::CaseInsensitive) == 0) {
            m_rowIdAt = i;
            continue;
        }
        m_fields << rec.fieldName(i);
        m_declaredKinds << kinds[i];
        m_from << i;
    }
    m_queryFields = int(m_fields.size());
    m_fields << m_calcNames;
    m_rowIdRead = m_rowIdAt >= 0;
    m_rows.clear();
    m_pages.clear();
    m_insertAt = -1;
    readRows(q, m_rows);
    bool ok = true;
    m_complete = m_rows.size() < kPageRows;
    m_sourceCount = int(m_rows.size());
    m_counted = true;
    // Counted beside the window where it can be: a sparse filter finds the
    // rows of a few pages only by walking most of the book.
    if (!m_complete && !canReadBeside()) {
        // Counting a million rows would cost more than showing the first
        // page; telling a few pages from more takes only those pages.
        const int rows = countUpTo(kPageRows * kHeldPages + 1);
        ok = rows >= 0;
        if (ok && rows <= kPageRows * kHeldPages) {
            ok = readPage(kPageRows, rows, m_rows);
            m_complete = true;
            m_sourceCount = int(m_rows.size());
        }
    }
    if (ok && !m_complete) {
        // The first page is kept; the rest are counted later.
        m_pages.insert(0, Page{m_rows, ++m_pageUse});
        m_rows.clear();
        m_counted = false;
    }
    if (!ok) {
        m_rows.clear();
        m_pages.clear();
        m_sourceCount = 0;
        m_complete = true;
        endResetModel();
        m_notifying = false;
        close();
        return false;
    }
    m_open = true;
    m_current = m_sourceCount == 0 ? -1 : 0;
    m_eof = m_sourceCount == 0;
    m_state = Browse;
    if (m_complete)
        for (int r = 0; r < m_rows.size(); ++r)
            calculate(r);
    else
        for (int r = 0; r < kPageRows; ++r)
            calculate(r);
    endResetModel();
    m_notifying = false;
    if (!m_counted)
        startReadingBeside();
    if (m_afterOpen)
        m_afterOpen(*this);
    emit currentRowChanged(m_current);
    if (m_afterScroll && m_current >= 0)
        m_afterScroll(*this);
    return true;
}

void Dataset::close()
{
    QScopedValueRollback notifying(m_notifying, true);
    beginResetModel();
    m_cursor.reset();
    // Let go of the readers with the statement: they hold the connection,
    // which the session may close next.
    m_countRead.reset();
    m_pageRead.reset();
    m_besideConnection.clear();
    m_pagesBeside = false;
    m_wantedPages.clear();
    m_rows.clear();
    m_pages.clear();
    m_complete = true;
    m_sourceCount = 0;
    m_counted = true;
    m_insertAt = -1;
    m_open = false;
    m_current = -1;
    m_eof = true;
    m_state = Browse;
    m_refreshWanted = false;
    m_buffer.clear();
    endResetModel();
    emit currentRowChanged(-1);
}

int Dataset::heldRows() const
{
    if (m_complete)
        return int(m_rows.size());
    int held = 0;
    for (const Page &p : m_pages)
        held += int(p.rows.size());
    return held;
}

int Dataset::sourceRow(int row) const
{
    if (m_insertAt < 0 || row < m_insertAt)
        return row;
    return row == m_insertAt ? -1 : row - 1;
}

int Dataset::modelRow(int source) const
{
    return m_insertAt >= 0 && source >= m_insertAt ? source + 1 : source;
}

// A page not held is read now, in place of the one used longest ago; its
// rows are calculated as they come in.
Dataset::Row *Dataset::heldRow(int source) const
{
    if (source < 0 || source >= m_sourceCount)
        return nullptr;
    if (m_complete)
        return source < m_rows.size() ? &m_rows[source] : nullptr;
    const int page = source / kPageRows;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        QList<Row> rows;
        if (!readSourcePage(page, rows))
            return nullptr;
        keepPage(page, rows);
        it = m_pages.find(page);  // the calculation may have read other pages
        if (it == m_pages.end())
            return nullptr;
    }
    it->used = ++m_pageUse;
    const int at = source - page * kPageRows;
    return at < it->rows.size() ? &it->rows[at] : nullptr;
}

// A page read is held in place of the one used longest ago; its rows are
// calculated as they come in.
void Dataset::keepPage(int page, const QList<Row> &rows) const
{
    // The current row's page stays: a refresh finds that row again by the
    // key it was read with, whatever has changed since.
    const int pinned = m_current >= 0 ? sourceRow(m_current) / kPageRows : -1;
    if (m_pages.size() >= kHeldPages) {
        auto oldest = m_pages.end();
        for (auto p = m_pages.begin(); p != m_pages.end(); ++p)
            if (p.key() != pinned && (oldest == m_pages.end() || p->used < oldest->used))
                oldest = p;
        m_pages.erase(oldest);
    }
    m_pages.insert(page, Page{rows, ++m_pageUse});
    auto *self = const_cast<Dataset *>(this);
    for (int i = 0; i < rows.size(); ++i)
        self->calculate(modelRow(page * kPageRows + i));
}

// The model row of the row with this key; -1 when the statement no longer
// gives it. Over a long statement the engine numbers its rows.
int Dataset::positionOfKey(const QVariant &key) const
{
    const int keyColumn = this->keyColumn();
    if (keyColumn < 0 || !key.isValid() || key.isNull())
        return -1;
    if (m_complete) {
        for (int r = 0; r < m_rows.size(); ++r)
            if (m_rows[r].value(keyColumn) == key)
                return modelRow(r);
        return -1;
    }
    const QString keyName = m_byRowId ? m_key : m_fields[keyColumn];
    const QString sql = QStringLiteral("SELECT DS_N FROM (SELECT ROW_NUMBER() OVER () AS DS_N, \"")
                        + keyName + QStringLiteral("\" AS DS_K FROM (\r\n") + statement()
                        + QStringLiteral(")) WHERE DS_K = :DS_KEY");
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return -1;
    bindParams(q, sql);
    q.bindValue(QStringLiteral(":DS_KEY"), key);
    return q.exec() && q.next() ? modelRow(q.value(0).toInt() - 1) : -1;
}

void Dataset::moveAfterReading(const QVariant &key, int fallback)
{
    int target = positionOfKey(key);
    if (target < 0 && fallback >= 0 && !isEmpty())
        target = qMin(fallback, count() - 1);
    if (target >= 0 && target != m_current)
        setCurrentRow(target);
}

bool Dataset::refresh()
{
    if (m_open && m_state == Browse)
        emit aboutToReadChanges();
    if (m_open && m_state != Browse) {
        m_refreshWanted = true;
        return true;
    }
    return reread();
}

bool Dataset::reread()
{
    const int keyColumn = this->keyColumn();
    const QVariant key = keyColumn >= 0 && m_current >= 0 ? rowValue(m_current, keyColumn)
                                                          : QVariant();
    const int old = m_current;
    if (!open())
        return false;
    moveAfterReading(key, old);
    return true;
}

namespace {

// A field the statement lacks, asked for by name, is a programming error:
// logged (the tests fail on it) and read as empty. Before the first open
// the fields are not known yet.
int knownField(const Dataset &d, const QString &field)
{
    const int column = d.fieldIndex(field);
    if (column < 0 && !d.fieldNames().isEmpty())
        qCritical().noquote() << QStringLiteral("%1 has no field \"%2\"").arg(d.objectName(), field);
    return column;
}

} // namespace

bool Dataset::takeWritten(const QList<std::pair<QVariant, QList<std::pair<QString, QVariant>>>> &rows)
{
    const int keyColumn = this->keyColumn();
    if (!m_open || !m_complete || m_state != Browse || keyColumn < 0)
        return false;
    QHash<QString, int> byKey;
    byKey.reserve(m_rows.size());
    for (int r = 0; r < m_rows.size(); ++r)
        byKey.insert(m_rows[r].value(keyColumn).toString(), r);
    // Every row and field found before any is changed: all or nothing.
    QList<std::pair<int, QList<std::pair<int, QVariant>>>> taken;
    QHash<QString, int> columnOf;  // the rows name the same few fields
    for (const auto &[key, values] : rows) {
        const auto at = byKey.constFind(key.toString());
        if (at == byKey.cend())
            return false;
        QList<std::pair<int, QVariant>> columns;
        for (const auto &[field, value] : values) {
            auto known = columnOf.constFind(field);
            if (known == columnOf.cend())
                known = columnOf.insert(field, knownField(*this, field));
            const int column = *known;
            if (column < 0 || column >= m_queryFields)
                return false;
            columns.append({column, columnValue(column, value)});
        }
        taken.append({*at, columns});
    }
    int first = -1, last = -1;
    for (const auto &[row, columns] : taken) {
        for (const auto &[column, value] : columns)
            m_rows[row][column] = value;
        calculate(modelRow(row));
        first = first < 0 ? modelRow(row) : qMin(first, modelRow(row));
        last = qMax(last, modelRow(row));
    }
    if (first >= 0)
        emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    return true;
}

int Dataset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Dataset::rowValue(int row, int column) const
{
    if (row == m_current && m_state != Browse)
        return m_buffer.value(column);
    const Row *r = heldRow(sourceRow(row));
    return r ? r->value(column) : QVariant();
}

QVariant Dataset::value(int row, const QString &field) const
{
    return readValue(row, knownField(*this, field));
}

QVariant Dataset::readValue(int row, int column) const
{
    const QVariant v = rowValue(row, column);
    return isWholeTenThousandths(column) ? amountOfWholeSum(v) : v;
}

QVariant Dataset::amountOfWholeSum(const QVariant &raw)
{
    return raw.isNull() ? raw : whole_sum::variant(raw.toLongLong());
}

int Dataset::countRows() const
{
    return countUpTo(-1);
}

// The order does not change a count or a sum, and sorting a million rows
// to count them would cost more than counting.
QString Dataset::countSql(int upTo) const
{
    QString rows = statementText(false);
    if (upTo >= 0)
        rows = QStringLiteral("SELECT 1 FROM (\r\n") + rows + QStringLiteral(")\r\nLIMIT ")
               + QString::number(upTo);
    return QStringLiteral("SELECT COUNT(*) FROM (\r\n") + rows + QStringLiteral(")");
}

int Dataset::countUpTo(int upTo) const
{
    const QString sql = countSql(upTo);
    QSqlQuery q(database());
    if (!runStatement(q, sql))
        return -1;
    return q.next() ? q.value(0).toInt() : 0;
}

// Sums of whole ten-thousandths, exact where a sum of doubles would drift.
QString Dataset::totalsSql(const QStringList &fields) const
{
    const Dialect &dialect = Dialect::forDriver(database().driverName());
    QString columns = QStringLiteral("COUNT(*)");
    for (const QString &f : fields) {
        const QString column = QLatin1Char('"') + f + QLatin1Char('"');
        columns += QStringLiteral(", ") + (columnFormat(f).wholeTenThousandths ? dialect.wholeSum(column)
                                                                             : dialect.exactSum(column));
    }
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM (\r\n") + statementText(false)
           + QStringLiteral(")");
}

// Run once per filter, so not kept prepared.
bool Dataset::totals(const QStringList &fields, qint64 &rows, QVector<qint64> &sums) const
{
    const QString sql = totalsSql(fields);
    rows = 0;
    sums = QVector<qint64>(fields.size(), 0);
    QSqlQuery q(database());
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    const QVariantMap bound = usedParams(sql);
    for (auto it = bound.cbegin(); ok && it != bound.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!ok || !q.exec()) {
        reportError(step(), q.lastError(), sql);
        return false;
    }
    if (!q.next())
        return true;
    rows = q.value(0).toLongLong();
    // A sum over no rows is NULL: 0.
    for (qsizetype i = 0; i < fields.size(); ++i)
        sums[i] = q.value(int(i) + 1).toLongLong();
    return true;
}

// --- the current row -------------------------------------------------------

int Dataset::count() const
{
    const_cast<Dataset *>(this)->takeCount();
    return shownRows();
}

// The rows beyond the first page come into the model at once; rows gone
// since that page was read stay, empty, as over a count taken at open.
void Dataset::takeCount()
{
    if (m_counted)
        return;
    if (m_countRead)
        m_countRead->cancel();
    QSqlQuery q(database());
    std::optional<Counted> read;
    if (runStatement(q, countStatement()))
        read = readCounted(q);
    placeCount(read.value_or(Counted{}));
}

QString Dataset::countStatement() const
{
    if (m_wholeSum.isEmpty())
        return countSql(-1);
    return QStringLiteral("SELECT COUNT(*), ") + Dialect::forDriver(database().driverName()).wholeSum(m_wholeSum)
           + QStringLiteral(" FROM (\r\n") + statementText(false) + QStringLiteral(")");
}

std::optional<Dataset::Counted> Dataset::readCounted(QSqlQuery &q)
{
    if (!q.next())
        return q.lastError().type() == QSqlError::NoError ? std::optional(Counted{0, {}}) : std::nullopt;
    Counted c{q.value(0).toInt(), {}};
    // A sum past 64 bits is no figure to start from.
    if (q.record().count() > 1 && !q.isNull(1) && q.value(1).toLongLong() != std::numeric_limits<qint64>::min())
        c.wholeSum = q.value(1).toLongLong();
    return c;
}

void Dataset::placeCount(const Counted &read)
{
    const int rows = read.rows;
    m_counted = true;
    if (read.wholeSum.isValid())
        m_params.insert(kWholeSumParam, read.wholeSum);
    else
        m_params.remove(kWholeSumParam);
    if (rows > m_sourceCount) {
        const int first = shownRows();
        QScopedValueRollback notifying(m_notifying, true);
        beginInsertRows({}, first, first + rows - m_sourceCount - 1);
        m_sourceCount = rows;
        endInsertRows();
    }
    emit counted();
}

bool Dataset::isCountComing() const
{
    return !m_counted && m_countRead && m_countRead->isRunning();
}

void Dataset::whenCounted(QObject *context, std::function<void(int rows)> done)
{
    if (!m_counted && !isCountComing())
        takeCount();
    if (m_counted) {
        done(m_sourceCount);
        return;
    }
    auto onCount = std::make_shared<QMetaObject::Connection>();
    auto onReset = std::make_shared<QMetaObject::Connection>();
    *onCount = connect(this, &Dataset::counted, context, [this, onCount, onReset, done = std::move(done)] {
        disconnect(*onCount);
        disconnect(*onReset);
        done(m_sourceCount);
    });
    *onReset = connect(this, &QAbstractItemModel::modelAboutToBeReset, context, [onCount, onReset] {
        disconnect(*onCount);
        disconnect(*onReset);
    });
}

namespace {

// Statements run on a second reader are not kept prepared; a failure there
// is no answer, and the window thread reads the same itself.
std::optional<QSqlQuery> runBeside(const QString &sql, const QVariantMap &bound)
{
    std::optional<QSqlQuery> q(std::in_place, connection());
    q->setForwardOnly(true);
    bool ok = q->prepare(sql);
    for (auto it = bound.cbegin(); ok && it != bound.cend(); ++it)
        q->bindValue(it.key(), it.value());
    if (!ok || !q->exec())
        q.reset();
    return q;
}

} // namespace

// A list opened inside a unit of work reads the unit's rows, which a
// second reader would not see; an in-memory database has no second reader.
bool Dataset::canReadBeside() const
{
    sqlite3 *own = engineHandle(database());
    return own && sqlite3_get_autocommit(own) && readerFiles(database()).isValid();
}

void Dataset::startReadingBeside()
{
    if (!canReadBeside())
        return;
    if (!m_countRead || m_besideConnection != database().connectionName()) {
        m_countRead = std::make_unique<BackgroundRead>(nullptr, database());
        m_pageRead = std::make_unique<BackgroundRead>(nullptr, database());
        m_besideConnection = database().connectionName();
    }
    m_pagesBeside = true;
    const QString sql = countStatement();
    m_countRead->start(
        [sql, bound = usedParams(sql)]() -> std::optional<Counted> {  // beside
            std::optional<QSqlQuery> q = runBeside(sql, bound);
            return q ? readCounted(*q) : std::nullopt;
        },
        [this](std::optional<Counted> read) {
            if (m_counted)
                return;
            if (read)
                placeCount(*read);
            else
                takeCount();
        });
}

// Rows the window thread steps past to read a page onward on the cursor,
// or by its place when the cursor is past it.
int Dataset::stepsOnward(int page) const
{
    const int first = page * kPageRows;
    const int position = m_cursor && m_cursor->query ? m_cursor->position : 0;
    return first < position ? first : first - position;
}

// Those it steps past reading the page from the end; none is possible
// before the list is counted or when its order does not end in its key.
int Dataset::stepsFromEnd(int page) const
{
    if (!m_counted || !readsFromEnd())
        return std::numeric_limits<int>::max();
    return m_sourceCount - qMin(m_sourceCount, (page + 1) * kPageRows);
}

// A page is far when reaching it would step more rows than a few pages
// hold: painting it then would stop the window.
bool Dataset::readsBeside(int source) const
{
    const int page = source / kPageRows;
    return m_pagesBeside && m_counted && !m_complete && source >= 0 && source < m_sourceCount
           && !m_pages.contains(page) && qMin(stepsOnward(page), stepsFromEnd(page)) > kPageRows * kHeldPages;
}

void Dataset::wantBeside(int page)
{
    m_lastWanted = page;
    if (m_wantedPages.isEmpty() && !m_pageRead->isRunning())
        QTimer::singleShot(0, this, [this] { readWantedBeside(); });
    m_wantedPages.insert(page);
}

// The current row's page stays held beside those read.
constexpr int kBesidePages = Dataset::kHeldPages - 1;

// The pages last painted, read in one statement from the nearer end; older
// wishes are dropped, and the grid paints again once the rows are in, so a
// page still in sight is asked for anew.
void Dataset::readWantedBeside()
{
    if (m_wantedPages.isEmpty() || !m_pagesBeside || m_pageRead->isRunning())
        return;
    int firstPage = m_lastWanted;
    int lastPage = m_lastWanted;
    while (lastPage - firstPage + 1 < kBesidePages && m_wantedPages.contains(firstPage - 1))
        --firstPage;
    while (lastPage - firstPage + 1 < kBesidePages && m_wantedPages.contains(lastPage + 1))
        ++lastPage;
    // A page either side, for the grid scrolled on from there.
    const int lastOfAll = (m_sourceCount - 1) / kPageRows;
    if (lastPage - firstPage + 1 < kBesidePages && lastPage < lastOfAll)
        ++lastPage;
    if (lastPage - firstPage + 1 < kBesidePages && firstPage > 0)
        --firstPage;
    m_wantedPages.clear();
    const int first = firstPage * kPageRows;
    const int end = qMin(m_sourceCount, (lastPage + 1) * kPageRows);
    const bool fromEnd = readsFromEnd() && m_sourceCount - end < first;
    const QString sql = fromEnd ? pageSql(m_sourceCount - end, end - first, true) : pageSql(first, end - first);
    m_pageRead->start(
        [sql, bound = usedParams(sql), layout = rowLayout()]() -> std::optional<QList<Row>> {  // beside
            std::optional<QSqlQuery> q = runBeside(sql, bound);
            if (!q)
                return std::nullopt;
            QList<Row> rows;
            readRows(*q, layout, rows);
            if (q->lastError().type() != QSqlError::NoError)
                return std::nullopt;
            return rows;
        },
        [this, firstPage, lastPage, fromEnd](std::optional<QList<Row>> rows) {
            // A failure leaves the pages to the window thread.
            m_pagesBeside = rows.has_value();
            if (rows) {
                if (fromEnd)
                    std::reverse(rows->begin(), rows->end());
                for (int page = firstPage; page <= lastPage; ++page)
                    keepPage(page, rows->mid((page - firstPage) * kPageRows, kPageRows));
            }
            emit dataChanged(index(modelRow(firstPage * kPageRows), 0),
                             index(modelRow(qMin(m_sourceCount, (lastPage + 1) * kPageRows) - 1), columnCount() - 1));
            readWantedBeside();
        });
}

bool Dataset::hasRow(int row) const
{
    return row >= 0 && (row < shownRows() || row < count());
}

bool Dataset::setCurrentRow(int row)
{
    if (!hasRow(row))
        return false;
    if (row == m_current) {
        m_eof = false;
        return true;
    }
    if (m_state != Browse) {
        // A new row given up leaves the rows after it one place up.
        const int dropped = m_state == Insert && !isModified() ? m_insertAt : -1;
        const QVariant target = rowKey(row);
        if (!settle())
            return false;
        if (dropped >= 0 && row > dropped)
            --row;
        // Rows read once the row was settled (another writer's, a new row
        // placed by the engine) move the others: the row asked for is found
        // by its key, never by the place it had.
        if (target.isValid() && !target.isNull() && rowKey(row) != target)
            row = positionOfKey(target);
        if (!hasRow(row))
            return false;
    }
    m_current = row;
    m_eof = false;
    heldRow(sourceRow(row));
    emit currentRowChanged(row);
    if (m_afterScroll)
        m_afterScroll(*this);
    return true;
}

bool Dataset::next()
{
    if (!hasRow(m_current + 1)) {
        m_eof = true;
        return false;
    }
    return setCurrentRow(m_current + 1);
}

QVariant Dataset::value(const QString &field) const
{
    const int column = knownField(*this, field);
    if (column < 0 || m_current < 0)
        return {};
    return readValue(m_current, column);
}

bool Dataset::isNull(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

void Dataset::setValue(const QString &field, const QVariant &value)
{
    const int column = knownField(*this, field);
    if (column < 0 || (m_state == Browse && !edit()))
        return;
    m_buffer[column] = columnValue(column, value);
    m_changed[column] = true;
    m_defaulted[column] = false;
    emit dataChanged(index(m_current, column), index(m_current, column));
}

void Dataset::setDefaultValue(const QString &field, const QVariant &value)
{
    const int column = fieldIndex(field);
    if (column < 0 || (m_state == Browse && !edit()))
        return;
    m_buffer[column] = columnValue(column, value);
    m_changed[column] = true;
    m_defaulted[column] = true;
    emit dataChanged(index(m_current, column), index(m_current, column));
}

bool Dataset::isModified() const
{
    if (m_state == Browse)
        return false;
    for (int i = 0; i < m_changed.size(); ++i)
        if (m_changed[i] && !m_defaulted.value(i))
            return true;
    return false;
}

bool Dataset::settle()
{
    if (m_state == Browse)
        return true;
    if (isModified())
        return post();
    cancel();
    return true;
}

QVariant Dataset::columnValue(int column, const QVariant &value, bool *ok) const
{
    if (ok)
        *ok = true;
    const QVariant v = storable(value);
    if (kindOf(column) != ColumnKind::Date || v.typeId() != QMetaType::QString)
        return v;
    const QString text = v.toString().trimmed();
    if (text.isEmpty())
        return {};
    if (QDate::fromString(text.left(10), kIsoDate).isValid())
        return v;
    QDate d = parseShortDate(text);
    static const QRegularExpression digits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    if (const QRegularExpressionMatch m = digits.match(text); !d.isValid() && m.hasMatch())
        d = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (d.isValid())
        return d.toString(kIsoDate);
    if (ok)
        *ok = false;
    return v;
}

void Dataset::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

bool Dataset::edit()
{
    if (m_state != Browse)
        return true;
    if (!m_open || m_current < 0)
        return false;
    const Row *row = heldRow(sourceRow(m_current));
    if (!row)
        return false;
    m_buffer = *row;
    m_readRow = *row;
    m_changed = QVector<bool>(m_fields.size(), false);
    m_defaulted = m_changed;
    setState(Edit);
    return true;
}

bool Dataset::startInsert(int at)
{
    if (!m_open || m_state != Browse)
        return false;
    {
        QScopedValueRollback notifying(m_notifying, true);
        beginInsertRows({}, at, at);
        m_insertAt = at;
        endInsertRows();
    }
    m_current = at;
    m_eof = false;
    m_buffer = Row(rowWidth());
    m_changed = QVector<bool>(m_fields.size(), false);
    m_defaulted = m_changed;
    setState(Insert);
    emit currentRowChanged(at);
    return true;
}

// Where the new row goes is known once the row left is settled.
bool Dataset::insert() { return settle() && startInsert(qMax(0, m_current)); }
bool Dataset::append() { return settle() && startInsert(count()); }

void Dataset::cancel()
{
    dropEdit();
    refreshIfWanted();
}

void Dataset::refreshIfWanted()
{
    if (m_refreshWanted && m_state == Browse)
        reread();
}

void Dataset::dropEdit()
{
    if (m_state == Insert) {
        const int at = m_current;
        setState(Browse);
        {
            QScopedValueRollback notifying(m_notifying, true);
            beginRemoveRows({}, at, at);
            m_insertAt = -1;
            endRemoveRows();
        }
        m_current = qMin(at, shownRows() - 1);
        m_eof = isEmpty();
        emit currentRowChanged(m_current);
    } else if (m_state == Edit) {
        setState(Browse);
        emit dataChanged(index(m_current, 0), index(m_current, columnCount() - 1));
    }
    m_buffer.clear();
}

bool Dataset::post()
{
    if (m_state == Browse)
        return true;
    const bool inserting = m_state == Insert;
    const ChangeNoticeHold rowFirst;
    // The hook's changes (a key from a counter, defaults) belong to this
    // attempt only: a refusal or failure leaves the user's input as it was.
    const Row savedBuffer = m_buffer;
    const QVector<bool> savedChanged = m_changed;
    const QVector<bool> savedDefaulted = m_defaulted;
    bool gone = false;
    StoredValues meanwhile;
    const bool ok = (!m_postCheck || m_postCheck(*this)) && writeUnit(inserting, gone, meanwhile);
    if (!ok && gone && !inserting) {
        // The edit has no row left to go to: the grid shows the book as it
        // is now, and the next key posts nothing.
        reread();
        return false;
    }
    if (!ok) {
        m_buffer = savedBuffer;
        m_changed = savedChanged;
        m_defaulted = savedDefaulted;
        // Told what another writer stored, the user posts over it next.
        keepUntouched(meanwhile);
        for (const auto &[column, value] : meanwhile)
            m_readRow[column] = value;
        emit dataChanged(index(m_current, 0), index(m_current, columnCount() - 1));
        return false;
    }
    const int at = m_current;
    const Row written = m_buffer;
    m_buffer.clear();
    m_cursor.reset();  // its reader would not see the row as written
    if (inserting && !m_complete) {
        // Where the new row falls among a million is the engine's to say.
        m_state = Browse;
        const int keyColumn = this->keyColumn();
        open();
        moveAfterReading(keyColumn >= 0 ? written.value(keyColumn) : QVariant(), at);
        emit stateChanged(Browse);
    } else {
        if (inserting) {
            m_insertAt = -1;
            m_rows.insert(at, written);
            ++m_sourceCount;
        } else if (Row *row = heldRow(sourceRow(at))) {
            *row = written;
        }
        setState(Browse);
        calculate(at);
        emit dataChanged(index(at, 0), index(at, columnCount() - 1));
    }
    if (m_afterPost)
        m_afterPost(*this);
    refreshIfWanted();
    return true;
}

bool Dataset::writeUnit(bool inserting, bool &gone, StoredValues &meanwhile)
{
    Transaction t(database());
    if (t.isActive())
        tellOtherWriters();
    const bool ok = t.isActive() && (inserting || takeStoredRow(meanwhile))
                    && (!m_beforePost || m_beforePost(*this)) && write(inserting) && t.commit();
    if (!ok)
        t.rollback();
    gone = t.rowGone();
    return ok;
}

QList<std::pair<int, QString>> Dataset::tableFields()
{
    const QStringList columns = tableColumns();
    QList<std::pair<int, QString>> fields;
    for (int i = 0; i < m_queryFields; ++i)
        for (const QString &c : columns)
            if (c.compare(m_fields[i], Qt::CaseInsensitive) == 0)
                fields.append({i, c});
    return fields;
}

// Read under the unit's lock, so that nobody writes between the look and
// the write.
bool Dataset::takeStoredRow(StoredValues &meanwhile)
{
    if (m_table.isEmpty() || keyColumn() < 0)
        return true;
    const QList<std::pair<int, QString>> fields = tableFields();
    if (fields.isEmpty())
        return true;
    QStringList names;
    for (const auto &field : fields)
        names << field.second;
    QSqlQuery q(database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + m_table
              + QStringLiteral(" WHERE ") + keySql() + QStringLiteral(" = ?"));
    q.addBindValue(rowKey(m_current));
    if (!q.exec()) {
        reportError(step(), q.lastError(), q.lastQuery());
        return false;
    }
    if (!q.next()) {
        failForMissingRow(m_table, database());
        return false;
    }
    StoredValues stored;
    QStringList changedMeanwhile;
    for (int k = 0; k < fields.size(); ++k) {
        const int column = fields[k].first;
        const QVariant value = q.value(k);
        stored.append({column, value});
        const QVariant &read = m_readRow.value(column);
        if (!sameValue(m_buffer[column], read) && !sameValue(value, read) && !sameValue(value, m_buffer[column]))
            changedMeanwhile << caption(m_fields[column]) + QStringLiteral(": \"") + displayOf(column, value)
                                    + QLatin1Char('"');
    }
    if (changedMeanwhile.isEmpty()) {
        keepUntouched(stored);
        return true;
    }
    meanwhile = stored;
    return refuse(QStringLiteral("\r\nBu kaydı siz değiştirirken başka bir kullanıcı da değiştirdi:\r\n")
                  + changedMeanwhile.join(QStringLiteral("\r\n"))
                  + QStringLiteral("\r\n\r\nYazdıklarınız duruyor; bakıp yeniden kaydedebilirsiniz."));
}

void Dataset::keepUntouched(const StoredValues &stored)
{
    for (const auto &[column, value] : stored)
        if (sameValue(m_buffer[column], m_readRow.value(column))) {
            m_buffer[column] = value;
            m_changed[column] = false;
        }
}

qint64 Dataset::fileVersion() const
{
    const int dot = m_table.indexOf(QLatin1Char('.'));
    const QString schema = dot < 0 ? QStringLiteral("main") : m_table.left(dot);
    QSqlQuery q(database());
    return q.exec(QStringLiteral("PRAGMA ") + schema + QStringLiteral(".data_version")) && q.next()
               ? q.value(0).toLongLong()
               : -1;
}

// Told at once: the other writer's rows are there whether or not this
// write stands.
void Dataset::tellOtherWriters() const
{
    if (m_readVersion >= 0 && fileVersion() != m_readVersion)
        change_notice_detail::writtenElsewhere({m_table});
}

bool Dataset::refuse(const QString &warning)
{
    afterUnits(
        [warning] { prompt::messageDlg(warning, prompt::DlgType::Warning, prompt::Ok); });
    return false;
}

QStringList Dataset::tableColumns()
{
    if (!m_tableColumns.isEmpty())
        return m_tableColumns;
    const int dot = m_table.indexOf(QLatin1Char('.'));
    const QString pragma = dot < 0 ? QStringLiteral("PRAGMA table_info(") + m_table + QLatin1Char(')')
                                   : QStringLiteral("PRAGMA ") + m_table.left(dot)
                                         + QStringLiteral(".table_info(") + m_table.mid(dot + 1)
                                         + QLatin1Char(')');
    QSqlQuery q(database());
    if (q.exec(pragma))
        while (q.next())
            m_tableColumns << q.value(1).toString();
    return m_tableColumns;
}

bool Dataset::write(bool inserting)
{
    if (m_table.isEmpty()) {
        reportError(step(), QStringLiteral("Bu veri kümesi kaydedilemez."), statement());
        return false;
    }
    const QList<std::pair<int, QString>> fields = tableFields();
    QStringList names;
    QVariantList values;
    QVector<int> written;
    for (const auto &[i, c] : fields)
        if (m_changed.value(i)) {
            names << c;
            values << m_buffer[i];
            written << i;
        }
    const int keyColumn = this->keyColumn();
    // Every column of the table the row shows, to be read back as stored.
    const auto everyColumn = [&] {
        names.clear();
        written.clear();
        for (const auto &[i, c] : fields) {
            names << c;
            written << i;
        }
    };
    if (m_rowWriter) {
        const WrittenBy mine(this);
        if (!m_rowWriter(*this, inserting ? RowWrite::Insert : RowWrite::Update))
            return false;
        // The writer fills and cleans columns nobody typed: the row shows
        // as stored.
        everyColumn();
        readBack(keyColumn, names, written);
        return true;
    }
    QString sql;
    if (inserting) {
        if (names.isEmpty())
            sql = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" DEFAULT VALUES");
        else
            sql = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (")
                  + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                  + QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                  + QLatin1Char(')');
    } else {
        if (names.isEmpty())
            return true;
        if (keyColumn < 0) {
            reportError(step(), QStringLiteral("Anahtar alanı yok: ") + m_key, statement());
            return false;
        }
        QStringList sets;
        for (const QString &n : names)
            sets << n + QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ")
              + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + keySql()
              + QStringLiteral(" = ?");
        values << rowKey(m_current);
    }
    Values named;
    for (qsizetype i = 0; i < names.size(); ++i)
        named.append({names.at(i), values.at(i)});
    if (!onlyNumbers(named, step()))
        return false;
    QSqlQuery q(database());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!runWrite(q, step(), m_table, *this)
        || !expectRows(inserting ? Expect::Any : Expect::One, q.numRowsAffected(), m_table, database()))
        return false;
    if (inserting && keyColumn >= 0 && m_buffer[keyColumn].isNull())
        m_buffer[keyColumn] = q.lastInsertId();
    // A new row shows what the engine stored, the columns it filled itself
    // among them.
    if (inserting)
        everyColumn();
    readBack(keyColumn, names, written);
    return true;
}

// The written values as the engine stored them (text cut to its column's
// width). Of a row updated only the columns written: a joined column of the
// same name is another table's. The write stands even when this read fails.
void Dataset::readBack(int keyColumn, const QStringList &names, const QVector<int> &at)
{
    if (keyColumn < 0 || m_buffer[keyColumn].isNull() || names.isEmpty())
        return;
    QSqlQuery q(database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
              + m_table + QStringLiteral(" WHERE ") + keySql() + QStringLiteral(" = ?"));
    q.addBindValue(m_buffer[keyColumn]);
    if (q.exec() && q.next())
        for (int k = 0; k < at.size(); ++k)
            m_buffer[at[k]] = q.value(k);
}

// The stored key of a row as it was read, whatever the buffer holds.
QVariant Dataset::rowKey(int row) const
{
    const Row *r = heldRow(sourceRow(row));
    return r ? r->value(keyColumn()) : QVariant();
}

bool Dataset::remove()
{
    if (m_state == Insert) {
        cancel();
        return true;
    }
    // The row deleted is the one the user sees: another writer's rows are
    // read after it.
    dropEdit();
    const bool removed = removeCurrent();
    refreshIfWanted();
    return removed;
}

bool Dataset::removeCurrent()
{
    if (m_current < 0)
        return false;
    if (m_table.isEmpty() || keyColumn() < 0) {
        reportError(step(), QStringLiteral("Bu veri kümesinden silinemez."), statement());
        return false;
    }
    const ChangeNoticeHold rowFirst;
    bool gone = false;
    if (!deleteUnit(gone)) {
        if (gone)
            reread();
        return false;
    }
    const int at = m_current;
    if (m_complete) {
        {
            QScopedValueRollback notifying(m_notifying, true);
            beginRemoveRows({}, at, at);
            m_rows.removeAt(at);
            --m_sourceCount;
            endRemoveRows();
        }
        m_current = qMin(at, count() - 1);
        m_eof = isEmpty();
        emit currentRowChanged(m_current);
    } else {
        open();
        moveAfterReading({}, at);
    }
    if (m_afterDelete)
        m_afterDelete(*this);
    return true;
}

// What the hook writes (an archive copy, a log row) stands or falls with
// the delete.
bool Dataset::deleteUnit(bool &gone)
{
    Transaction t(database());
    if (t.isActive())
        tellOtherWriters();
    bool ok = t.isActive() && (!m_beforeDelete || m_beforeDelete(*this));
    if (ok && m_rowWriter) {
        const WrittenBy mine(this);
        ok = m_rowWriter(*this, RowWrite::Delete) && t.commit();
    } else if (ok) {
        QSqlQuery q(database());
        q.prepare(QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE ") + keySql()
                  + QStringLiteral(" = ?"));
        q.addBindValue(rowKey(m_current));
        ok = runWrite(q, step(), m_table, *this)
             && expectRows(Expect::One, q.numRowsAffected(), m_table, database()) && t.commit();
    }
    if (!ok)
        t.rollback();
    gone = t.rowGone();
    return ok;
}

// --- writing, hooks and columns ---------------------------------------------

void Dataset::setUpdateTable(const QString &table, const QString &keyField)
{
    m_table = table;
    m_key = keyField;
    m_byRowId = false;
    m_tableColumns.clear();
}

void Dataset::setUpdateTableByRowId(const QString &table)
{
    setUpdateTable(table, rowIdField());
    m_byRowId = true;
}

QString Dataset::rowIdField()
{
    return QStringLiteral("DS_ROWID");
}

int Dataset::keyColumn() const
{
    if (!m_byRowId)
        return fieldIndex(m_key);
    return m_rowIdRead ? int(m_fields.size()) : -1;
}

// The key as statements name it.
QString Dataset::keySql() const
{
    return m_byRowId ? Dialect::forDriver(database().driverName()).rowId() : m_key;
}

void Dataset::addCalculatedField(const QString &name, ColumnKind kind)
{
    m_calcNames << name;
    m_calcKinds << kind;
}

void Dataset::setCalculated(int row, const QString &field, const QVariant &value)
{
    const int column = knownField(*this, field);
    if (column < m_queryFields)
        return;
    if (Row *r = heldRow(sourceRow(row)))
        (*r)[column] = value;
}

void Dataset::calculate(int row)
{
    if (m_calc && m_autoCalc && row >= 0)
        m_calc(*this, row);
}

void Dataset::setFieldVisible(const QString &field, bool visible)
{
    const QString key = field.toUpper();
    if (visible == !m_hiddenFields.contains(key))
        return;
    if (visible)
        m_hiddenFields.remove(key);
    else
        m_hiddenFields.insert(key);
    const int column = fieldIndex(field);
    if (column >= 0)
        emit headerDataChanged(Qt::Horizontal, column, column);
}

bool Dataset::isFieldVisible(const QString &field) const
{
    return !m_hiddenFields.contains(field.toUpper());
}

void Dataset::setColumnFormat(const QString &field, const ColumnFormat &format)
{
    m_formats[field.toUpper()] = format;
}

ColumnFormat Dataset::columnFormat(const QString &field) const
{
    const auto it = m_formats.constFind(field.toUpper());
    if (it != m_formats.cend())
        return *it;
    ColumnFormat f;
    f.kind = kindOf(fieldIndex(field));
    return f;
}

void Dataset::setCaption(const QString &field, const QString &caption)
{
    m_captions[field.toUpper()] = caption;
    const int column = fieldIndex(field);
    if (column >= 0)
        emit headerDataChanged(Qt::Horizontal, column, column);
}

QString Dataset::caption(const QString &field) const
{
    return m_captions.value(field.toUpper(), field);
}

void Dataset::setDefaultFloatMask(const QString &mask)
{
    defaultFloatMask() = mask;
}

ColumnKind Dataset::kindOf(int column) const
{
    if (column < 0)
        return ColumnKind::Text;
    if (const auto it = m_formats.constFind(m_fields.value(column).toUpper());
        it != m_formats.cend())
        return it->kind;
    if (column < m_queryFields)
        return m_declaredKinds.value(column, ColumnKind::Text);
    return m_calcKinds.value(column - m_queryFields, ColumnKind::Text);
}

bool Dataset::isWholeTenThousandths(int column) const
{
    if (column < 0 || m_formats.isEmpty())
        return false;
    const auto it = m_formats.constFind(m_fields.value(column).toUpper());
    return it != m_formats.cend() && it->wholeTenThousandths;
}

QString Dataset::displayOf(int column, const QVariant &v) const
{
    if (v.isNull())
        return {};
    switch (kindOf(column)) {
    case ColumnKind::Date: {
        const QDate d = QDate::fromString(v.toString().left(10), kIsoDate);
        if (!d.isValid())
            return v.toString();
        return d <= QDate(1899, 12, 30) ? QString() : shortDate(d);
    }
    case ColumnKind::Float: {
        const ColumnFormat format = m_formats.value(m_fields.value(column).toUpper());
        const QString mask = format.displayMask.isEmpty() ? defaultFloatMask() : format.displayMask;
        return format.wholeTenThousandths ? formatCurr(mask, v.toLongLong()) : formatFloat(mask, v.toDouble());
    }
    default:
        return v.toString();
    }
}

QString Dataset::displayText(int row, const QString &field) const
{
    const int column = fieldIndex(field);
    return column < 0 ? QString() : displayOf(column, rowValue(row, column));
}

QStringList Dataset::widestFigures(const QString &field) const
{
    const int column = fieldIndex(field);
    const ColumnFormat format = m_formats.value(field.toUpper());
    if (column < 0 || kindOf(column) != ColumnKind::Float || !format.amount)
        return {};
    const QString mask = format.displayMask.isEmpty() ? defaultFloatMask() : format.displayMask;
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(mask.size() - point - 1);
    const QString figure = formatFloat(mask, 1e9 - std::pow(10.0, -decimals));
    if (!format.wholeTenThousandths)
        return {figure};
    return {figure, formatCurr(mask, std::numeric_limits<qint64>::min())};
}

void Dataset::setMaster(Dataset *master, const QHash<QString, QString> &paramToField)
{
    if (m_masterConnection)
        disconnect(m_masterConnection);
    m_master = master;
    m_masterParams = paramToField;
    if (m_masterStateConnection)
        disconnect(m_masterStateConnection);
    if (master) {
        m_masterConnection = connect(master, &Dataset::currentRowChanged, this,
                                     [this] { followMaster(); });
        // A posted master row may have just got its key.
        m_masterStateConnection = connect(master, &Dataset::stateChanged, this,
                                          [this](State state) {
                                              if (state == Browse && masterKeyChanged())
                                                  followMaster();
                                          });
    }
}

bool Dataset::masterKeyChanged() const
{
    for (auto it = m_masterParams.cbegin(); it != m_masterParams.cend(); ++it)
        if (m_params.value(it.key()) != storable(m_master->value(it.value())))
            return true;
    return false;
}

void Dataset::followMaster()
{
    if (!m_master || !m_master->isOpen() || m_master->isEmpty() || m_master->currentRow() < 0) {
        close();
        return;
    }
    for (auto it = m_masterParams.cbegin(); it != m_masterParams.cend(); ++it)
        setParam(it.key(), m_master->value(it.value()));
    open();
}

// --- the model -------------------------------------------------------------

int Dataset::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : shownRows();
}

// Not while the model tells of a change of its own: one that a slot of
// that notice started would land inside it.
bool Dataset::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_counted && !m_notifying;
}

void Dataset::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        takeCount();
}

int Dataset::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant Dataset::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= shownRows() || index.column() >= m_fields.size())
        return {};
    if (role == Qt::TextAlignmentRole) {
        const ColumnKind k = kindOf(index.column());
        if (k == ColumnKind::Float || k == ColumnKind::Integer)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::CheckStateRole && role != Qt::EditRole)
        return {};
    // What a grid paints of a far page comes once read beside; an edit
    // reads its row here.
    if (const int source = sourceRow(index.row()); role != Qt::EditRole && readsBeside(source)) {
        const_cast<Dataset *>(this)->wantBeside(source / kPageRows);
        return {};
    }
    const QVariant v = role == Qt::DisplayRole ? rowValue(index.row(), index.column())
                                               : readValue(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        // A flag is a tick, not a "1".
        if (kindOf(index.column()) == ColumnKind::Boolean)
            return {};
        return displayOf(index.column(), v);
    case Qt::CheckStateRole:
        if (kindOf(index.column()) != ColumnKind::Boolean || v.isNull())
            return {};
        return v.toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::EditRole:
        if (kindOf(index.column()) == ColumnKind::Date && !v.isNull())
            return QDate::fromString(v.toString().left(10), kIsoDate);
        return v;
    default:
        return {};
    }
}

bool Dataset::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() >= m_queryFields)
        return false;
    bool ok = true;
    const QVariant stored = columnValue(index.column(), value, &ok);
    if (!ok || !setCurrentRow(index.row()))
        return false;
    setValue(m_fields[index.column()], stored);
    return m_state != Browse;
}

QVariant Dataset::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= m_fields.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_captions.value(m_fields[section].toUpper(), m_fields[section]);
}

Qt::ItemFlags Dataset::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < m_queryFields && !m_table.isEmpty())
        f |= Qt::ItemIsEditable;
    return f;
}

} // namespace db
