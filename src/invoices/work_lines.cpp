/*
 * Keeps the lines of an open document in a table of the work database and keeps the dataset over
 * that table in step with it. Bulk changes go to the table as SQL, and the dataset is then read
 * again under a LoadingScope, so that the posting rule does not take loaded rows for edited ones.
 * The state column carries the user's edits to the save, which reads changedLines() and, after its
 * commit, calls markStored(). A deleted row leaves nothing behind in the table, so the ids of
 * stored lines travel apart from it in PendingDeletes.
 */
#include "invoices/work_lines.h"

#include "books/books.h"
#include "core/data_modules.h"
#include "core/schema.h"
#include "platform/db/dataset.h"
#include "platform/db/ddl.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"

#include <QRandomGenerator>
#include <QSet>
#include <QSqlRecord>

namespace invoices {

namespace {

const QString kWork = QStringLiteral("work");

} // namespace

// Stops at the first delete that fails, with earlier ones already done, so the caller has to give
// up its whole unit on false. The ids are left in the list for another try.
bool PendingDeletes::deleteMovements() const
{
    // A line already gone is as good as deleted; the header's update tells
    // of an invoice that went with it.
    for (qint32 id : m_ids) {
        if (!books::deleteStockMovement(id, db::Expect::Any))
            return false;
    }
    return true;
}

QString freeLineTableName(const std::function<bool(const QString &)> &inUse)
{
    for (;;) {
        // bounded() excludes its upper limit, so 100000 makes 99999 the largest number drawn.
        const QString name = QStringLiteral("VTbl_") + QString::number(QRandomGenerator::global()->bounded(1, 100000));
        if (!inUse(name))
            return name;
    }
}

WorkLines::WorkLines(QString name, QString datasetName, LineColumns columns)
    : m_name(std::move(name)), m_datasetName(std::move(datasetName)), m_columns(std::move(columns))
{
}

WorkLines::WorkLines(LineColumns columns) : m_columns(std::move(columns)) {}

WorkLines::~WorkLines()
{
    drop();
}

db::Dataset *WorkLines::dataset() const
{
    // A dataset of its own comes first. The data module's is looked up by name at each call and
    // not kept, so no pointer outlives the module. Before create() there is neither, and the
    // result is null, which callers have to expect.
    if (m_own)
        return m_own.get();
    if (m_datasetName.isEmpty() || !DATA_TABLOLAR)
        return nullptr;
    return DATA_TABLOLAR->ds(m_datasetName);
}

bool WorkLines::isOpen() const
{
    const db::Dataset *d = dataset();
    return d && d->isOpen();
}

bool WorkLines::create()
{
    QSqlDatabase db = db::connection();
    const QString name =
        freeLineTableName([&db](const QString &n) { return db::tableExists(db, kWork, n); });
    if (!schema::RecreateWorkTable(name, db))
        return false;
    // The name is taken over only once the table exists, so a failure before this leaves the
    // object as it was. If open() fails further down, m_own is already set and drop() still
    // removes the table.
    m_name = name;
    m_own = std::make_unique<db::Dataset>();
    m_own->setObjectName(name);
    m_own->setSqlLines({QStringLiteral("SELECT * FROM ") + table(), QStringLiteral("/*Order By*/")});
    m_own->setOrderBy(QStringLiteral("ORDER BY ") + m_columns.key);
    m_own->setUpdateTable(table(), m_columns.key);
    return m_own->open();
}

void WorkLines::drop()
{
    // Only create() sets m_own, so a table that belongs to the data module is left alone here.
    if (!m_own)
        return;
    // The dataset goes before its table: SQLite will not drop a table that a running statement
    // still reads. When the connection is already closed, the drop is skipped and just the name is
    // forgotten.
    m_own->close();
    m_own.reset();
    QSqlDatabase db = db::connection();
    if (db.isOpen()) {
        if (const auto dialect = db::DdlDialect::forDriver(db.driverName()))
            db::run(dialect->dropTable(m_name, kWork), m_name, db);
    }
    m_name.clear();
}

bool WorkLines::recreate(const QList<db::Values> &rows) const
{
    db::Dataset *d = dataset();
    if (!d)
        return false;
    QSqlDatabase db = db::connection();
    // Remembered for the unit below: a table made just now is empty and needs neither the delete
    // nor its key counter reset.
    const bool there = db::tableExists(db, kWork, m_name);
    if (!there) {
        d->close();
        if (!schema::RecreateWorkTable(m_name, db))
            return false;
    }
    // Emptied rather than made again: a table made again would have the
    // connection prepare every statement anew. The rows go in before the
    // grid's model is read, so that it is read once, not empty and then full.
    d->cancel();
    {
        // The chain stops at the first failure and returns without commit(). SQLite keeps the last
        // automatic key of a table in sqlite_sequence; with that entry gone, the next rows are
        // numbered 1, 2, 3 again instead of going on from the old document's last key.
        db::Transaction unit(db, kWork);
        if (!unit.isActive()
            || (there
                && (!db::execute(QStringLiteral("DELETE FROM ") + table(), {}, m_name)
                    || !db::execute(QStringLiteral("DELETE FROM work.sqlite_sequence WHERE name = ?"), {m_name},
                                    m_name)))
            || !insertEach(rows) || !unit.commit())
            return false;
    }
    // With no rows the scope gets null and does nothing, so the opening runs with the rules live.
    // Otherwise it lasts until open() has returned.
    const LoadingScope silent(rows.isEmpty() ? nullptr : d);
    return d->open();
}

bool WorkLines::clear() const
{
    // A row still being edited is given up first, so that it cannot be posted back into the
    // emptied table.
    if (db::Dataset *d = dataset())
        d->cancel();
    return db::execute(QStringLiteral("DELETE FROM ") + table(), {}, m_name) && refresh();
}

bool WorkLines::insertEach(const QList<db::Values> &rows) const
{
    const QString into = table();
    for (const db::Values &values : rows)
        if (!db::insertRow(into, {}, values, m_name))
            return false;
    return true;
}

bool WorkLines::insertRows(const QList<db::Values> &rows) const
{
    {
        // The block ends the transaction before refresh(), so the dataset reads what was
        // committed.
        db::Transaction t(db::connection(), kWork);
        if (!t.isActive() || !insertEach(rows) || !t.commit())
            return false;
    }
    return refresh();
}

// The result columns of select must match columns in number and order, and bound fills its
// placeholders. select is joined on after arg(), so a "%1" inside it would stay as it stands.
bool WorkLines::replaceRows(const QString &columns, const QString &select, const QVariantList &bound) const
{
    if (db::Dataset *d = dataset())
        d->cancel();
    {
        db::Transaction unit(db::connection(), kWork);
        if (!unit.isActive() || !db::execute(QStringLiteral("DELETE FROM ") + table(), {}, m_name)
            || !db::execute(QStringLiteral("INSERT INTO %1 (%2) ").arg(table(), columns) + select, bound, m_name)
            || !unit.commit())
            return false;
    }
    return refresh();
}

bool WorkLines::refresh() const
{
    db::Dataset *d = dataset();
    const LoadingScope silent(d);
    // No dataset, or a closed one, counts as success: there is nothing on show to bring up to
    // date.
    return !d || !d->isOpen() || d->refresh();
}

// A null stored id marks a row that was not stamped before: it gets -1 and state 1. The state is
// then read afresh, so a row in state 0 goes to 2, while 1 and 2 stay. A new line edited five
// times is therefore still new, and the save does not look for a stored line to change.
void WorkLines::stampPosted(db::Dataset &d) const
{
    if (LoadingScope::active(&d))
        return;
    if (d.isNull(m_columns.storedId)) {
        d.setValue(m_columns.storedId, -1);
        d.setValue(m_columns.state, int(LineNew));
    }
    if (d.value(m_columns.state).toInt() == LineSaved)
        d.setValue(m_columns.state, int(LineChanged));
}

std::optional<qint64> WorkLines::count() const
{
    return db::count(QStringLiteral("SELECT COUNT(*) FROM ") + table(), {}, m_name);
}

std::optional<qint64> WorkLines::changedCount() const
{
    return db::count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 <> 0").arg(table(), m_columns.state), {},
                     m_name);
}

bool WorkLines::hasPending() const
{
    // An edit in progress is not in the table yet, so the count alone would miss it. A count that
    // fails answers true, so that lines which may be unsaved are not taken for saved.
    const db::Dataset *d = dataset();
    if (d && (d->state() == db::Dataset::Edit || (d->state() == db::Dataset::Insert && d->isModified())))
        return true;
    const auto n = changedCount();
    return !n || *n > 0;
}

std::optional<QList<QVariantMap>> WorkLines::changedLines(bool all) const
{
    const QString where = all ? QString() : QStringLiteral(" WHERE %1 IN (1, 2)").arg(m_columns.state);
    db::Select rows(QStringLiteral("SELECT * FROM ") + table() + where + QStringLiteral(" ORDER BY ") + m_columns.key,
                    {}, m_name);
    // A failed read gives no list at all, as opposed to an empty one, so the caller can tell an
    // error from nothing to write.
    if (!rows)
        return std::nullopt;
    QList<QVariantMap> lines;
    QStringList names;
    while (rows.next()) {
        // The column names are the same for each row, so they are taken from the first record and
        // used again.
        if (names.isEmpty()) {
            const QSqlRecord r = rows.record();
            for (int i = 0; i < r.count(); ++i)
                names << r.fieldName(i);
        }
        QVariantMap line;
        for (int i = 0; i < names.size(); ++i)
            line.insert(names[i], rows.value(i));
        lines << line;
    }
    return lines;
}

std::optional<QList<Money>> WorkLines::sums(const QStringList &expressions) const
{
    // One query works out all the sums, in the order of the expressions. Each comes back as a
    // whole number of ten-thousandths: 1.5 and 2.25 add up to 37500, which fromRaw() makes 3.75.
    QStringList parts;
    for (const QString &e : expressions)
        parts << db::exactSum(e);
    db::Select rows(QStringLiteral("SELECT ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table(),
                    {}, m_name);
    if (!rows)
        return std::nullopt;
    QList<Money> out(expressions.size());
    if (rows.next()) {
        // Summed exactly in ten-thousandths: past 64 bits no figure, never 0.
        for (int i = 0; i < expressions.size(); ++i)
            out[i] = Money::fromRaw(rows.value(i).toLongLong());
    }
    return out;
}

// Common to markStored() and changeValues(). With stored set, a row gets state 0 and its stored
// id; without it, just a row now in state 0 moves to 2, because a new row marked as changed would
// pass for a stored one.
bool WorkLines::updateRows(const QList<StoredRow> &rows, bool stored) const
{
    if (rows.isEmpty())
        return true;
    QList<std::pair<QVariant, db::Values>> written;
    {
        db::Transaction unit(db::connection(), kWork);
        if (!unit.isActive())
            return false;
        // The keys of the saved rows are read once, before the first update, instead of asking for
        // the state row by row.
        QSet<qint64> saved;
        if (!stored) {
            db::Select read(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                .arg(m_columns.key, table(), m_columns.state, QString::number(LineSaved)),
                            {}, m_name);
            if (!read)
                return false;
            while (read.next())
                saved.insert(read.value(0).toLongLong());
        }
        for (const StoredRow &r : rows) {
            db::Values values = r.more;
            if (stored)
                values << std::pair{m_columns.state, QVariant(int(LineSaved))}
                       << std::pair{m_columns.storedId, QVariant(r.storedId)};
            else if (saved.contains(r.row))
                values << std::pair{m_columns.state, QVariant(int(LineChanged))};
            // Expect::One makes a key that is no longer in the table a failure, and the whole unit
            // is left uncommitted.
            if (!db::updateRow(table(), {m_columns.key, r.row}, db::Expect::One, values, m_name))
                return false;
            written.append({r.row, values});
        }
        if (!unit.commit())
            return false;
    }
    // Only the rows written change in the grid; the others stay as read.
    db::Dataset *d = dataset();
    // A dataset that cannot take the values over gives false, and reading everything again is the
    // way out.
    return !d || !d->isOpen() || d->takeWritten(written) || refresh();
}

bool WorkLines::markStored(const QList<StoredRow> &rows) const
{
    return updateRows(rows, true);
}

bool WorkLines::changeValues(const QList<StoredRow> &rows) const
{
    return updateRows(rows, false);
}

// The stored id becomes -1 and not null: stampPosted() takes null for a first post, while -1 with
// state 1 passes through it unchanged.
bool WorkLines::markAllNew() const
{
    return db::execute(QStringLiteral("UPDATE %1 SET %2 = %3, %4 = -1")
                           .arg(table(), m_columns.state, QString::number(LineNew), m_columns.storedId),
                       {}, m_name)
           && refresh();
}

qint64 WorkLines::currentStoredLine() const
{
    const db::Dataset *d = dataset();
    if (!d || d->isEmpty() || d->state() == db::Dataset::Insert || d->value(m_columns.state).toInt() == LineNew)
        return 0;
    // A stored id of -1 becomes 0 here, which PendingDeletes::add() ignores, so deleteCurrent()
    // needs no check of its own.
    return qMax<qint64>(d->value(m_columns.storedId).toLongLong(), 0);
}

bool WorkLines::deleteCurrent(PendingDeletes &pending) const
{
    // A row being inserted stands for no stored line.
    pending.add(qint32(currentStoredLine()));
    return removeCurrent();
}

bool WorkLines::removeCurrent() const
{
    db::Dataset *d = dataset();
    return d && !d->isEmpty() && d->remove();
}

// Ids are collected before clear(), since the table is what ties a row to its stored line. New
// rows are passed over, having nothing stored to delete. The query ends with its block, so no open
// read stands on the table when it is emptied.
bool WorkLines::deleteAll(PendingDeletes &pending) const
{
    db::Dataset *d = dataset();
    if (!d)
        return false;
    d->cancel();
    {
        db::Select rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (0, 2) AND %1 > 0")
                            .arg(m_columns.storedId, table(), m_columns.state),
                        {}, m_name);
        if (!rows)
            return false;
        while (rows.next())
            pending.add(rows.value(0).toInt());
    }
    return clear();
}

// Keeps the parameter's earlier value and puts it back at the end, so scopes can be nested: an
// inner one finds true and restores true, and the rules stay silent until the outermost one ends.
// The dataset has to outlive the scope.
LoadingScope::LoadingScope(db::Dataset *lines) : m_lines(lines)
{
    if (m_lines) {
        m_before = m_lines->param(kLoadingParam);
        m_lines->setParam(kLoadingParam, true);
    }
}

LoadingScope::~LoadingScope()
{
    if (m_lines)
        m_lines->setParam(kLoadingParam, m_before);
}

bool LoadingScope::active(const db::Dataset *lines)
{
    return lines && lines->param(kLoadingParam).toBool();
}

} // namespace invoices
