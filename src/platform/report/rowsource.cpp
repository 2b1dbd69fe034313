// Row sources over queries, in-memory rows and item models.
#include "platform/report/rowsource.h"

#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

#include <QAbstractItemModel>
#include <QSqlRecord>

namespace report {

// Feeds a report from a query, from rows in memory or from an item model, through one forward-only
// interface. Column names are gathered at construction or set by the caller, and next() must
// succeed before value() has a row to read. The two layout functions at the end run a statement,
// wrap its cursor in a source and hand that to the caller's layout function.
SqlRowSource::SqlRowSource(QSqlQuery query) : m_query(std::move(query))
{
    const QSqlRecord record = m_query.record();
    for (int i = 0; i < record.count(); ++i)
        m_columns << record.fieldName(i);
}

SqlRowSource::SqlRowSource(db::Select rows) : m_rows(std::move(rows))
{
    // Read through m_rows, since the parameter has already been moved from. With m_rows set,
    // next() and value() leave m_query alone.
    const QSqlRecord record = m_rows->record();
    for (int i = 0; i < record.count(); ++i)
        m_columns << record.fieldName(i);
}

bool TableRowSource::next()
{
    // With three rows m_current goes from -1 to 0, 1 and 2, then stays at 2, so further calls keep
    // returning false and value() still gives the last row.
    if (m_current + 1 >= int(m_rows.size()))
        return false;
    ++m_current;
    return true;
}

QVariant TableRowSource::value(int column) const
{
    if (m_current < 0 || m_current >= int(m_rows.size()))
        return {};
    const auto &row = m_rows[size_t(m_current)];
    // A row shorter than the column list gives null values for the columns it lacks.
    return column >= 0 && column < int(row.size()) ? row[size_t(column)] : QVariant();
}

ModelRowSource::ModelRowSource(const QAbstractItemModel *model, QStringList columns, int role)
    : m_model(model), m_columns(std::move(columns)), m_role(role)
{
    if (m_columns.isEmpty() && m_model) {
        for (int c = 0; c < m_model->columnCount(); ++c)
            m_columns << m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
}

bool ModelRowSource::next()
{
    if (!m_model)
        return false;
    // Models that fetch lazily (SQL models) grow as they are read.
    if (m_row + 1 >= m_model->rowCount() && m_model->canFetchMore({}))
        const_cast<QAbstractItemModel *>(m_model)->fetchMore({});
    if (m_row + 1 >= m_model->rowCount())
        return false;
    ++m_row;
    // A dataset paints a far page once read beside the window; a report
    // waits for its row.
    if (const auto *list = qobject_cast<const db::Dataset *>(m_model); list && list->columnCount() > 0)
        list->value(m_row, list->fieldNames().constFirst());
    return true;
}

QVariant ModelRowSource::value(int column) const
{
    if (!m_model || m_row < 0 || column < 0 || column >= m_model->columnCount())
        return {};
    return m_model->data(m_model->index(m_row, column), m_role);
}

// An empty optional means the statement failed; a query without rows still reaches layout. The
// source lives only until layout returns, so the callback must not keep a reference to it.
std::optional<Document> layoutStatement(const QString &statement, const QString &step,
                                        const std::function<Document(RowSource &)> &layout)
{
    QSqlQuery q(db::connection());
    q.setForwardOnly(true);
    if (!db::run(q, statement, step))
        return std::nullopt;
    SqlRowSource rows(std::move(q));
    return layout(rows);
}

namespace {

// Looks up each column's format once, by name, so that value() only tests a flag per cell. A
// column number outside the list counts as not flagged.
class ListRowSource : public SqlRowSource {
public:
    ListRowSource(QSqlQuery query, const db::Dataset &list) : SqlRowSource(std::move(query))
    {
        for (int c = 0; c < columns().size(); ++c)
            m_wholeSums << list.columnFormat(columns().at(c)).wholeTenThousandths;
    }
    QVariant value(int column) const override
    {
        const QVariant v = SqlRowSource::value(column);
        return m_wholeSums.value(column) ? db::Dataset::amountOfWholeSum(v) : v;
    }

private:
    QList<bool> m_wholeSums;
};

} // namespace

std::optional<Document> layoutList(const db::Dataset &list, const QString &step,
                                   const std::function<Document(RowSource &)> &layout)
{
    QSqlQuery q(db::connection());
    q.setForwardOnly(true);
    // Runs the list's statement again on its own cursor, so the report does not read through the
    // rows the dataset holds.
    if (!db::run(q, list.statement(), step))
        return std::nullopt;
    ListRowSource rows(std::move(q), list);
    return layout(rows);
}

} // namespace report
