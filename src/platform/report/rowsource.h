// Where a report's rows come from: a forward-only cursor read once, so a
// query, an in-memory table and a Qt item model can all feed a report
// without loading everything first.
#pragma once

#include "platform/db/statement.h"
#include "platform/report/document.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QAbstractItemModel;
namespace db {
class Dataset;
}

namespace report {

class RowSource {
public:
    virtual ~RowSource() = default;
    // Column names, known before the first next().
    virtual QStringList columns() const = 0;
    // Moves to the next row; false when there is none.
    virtual bool next() = 0;
    // A column of the current row.
    virtual QVariant value(int column) const = 0;
};

// An executed query, read forward. The query is moved in; set it forward-only
// before exec() for large results.
class SqlRowSource : public RowSource {
public:
    explicit SqlRowSource(QSqlQuery query);
    explicit SqlRowSource(db::Select rows);
    QStringList columns() const override { return m_columns; }
    bool next() override { return m_rows ? m_rows->next() : m_query.next(); }
    QVariant value(int column) const override { return m_rows ? m_rows->value(column) : m_query.value(column); }

private:
    QSqlQuery m_query;
    std::optional<db::Select> m_rows;
    QStringList m_columns;
};

// Rows held in memory.
class TableRowSource : public RowSource {
public:
    TableRowSource() = default;
    explicit TableRowSource(QStringList columns) : m_columns(std::move(columns)) {}
    void setColumns(QStringList columns) { m_columns = std::move(columns); }
    void addRow(std::vector<QVariant> row) { m_rows.push_back(std::move(row)); }
    int rowCount() const { return int(m_rows.size()); }
    void rewind() { m_current = -1; }

    QStringList columns() const override { return m_columns; }
    bool next() override;
    QVariant value(int column) const override;

private:
    QStringList m_columns;
    std::vector<std::vector<QVariant>> m_rows;
    int m_current = -1;
};

// The rows of a Qt item model (top level), display role unless told. Column
// names are the horizontal header texts unless given.
class ModelRowSource : public RowSource {
public:
    explicit ModelRowSource(const QAbstractItemModel *model, QStringList columns = {},
                            int role = Qt::DisplayRole);
    QStringList columns() const override { return m_columns; }
    bool next() override;
    QVariant value(int column) const override;

private:
    const QAbstractItemModel *m_model;
    QStringList m_columns;
    int m_role;
    int m_row = -1;
};

// Runs statement forward-only on the program's connection (a failure goes
// to the error window under step) and lays its rows out with layout.
std::optional<Document> layoutStatement(const QString &statement, const QString &step,
                                        const std::function<Document(RowSource &)> &layout);
// The same over a list's statement, its sums in whole ten-thousandths
// (db::ColumnFormat) given as the amounts its dataset reads.
std::optional<Document> layoutList(const db::Dataset &list, const QString &step,
                                   const std::function<Document(RowSource &)> &layout);

} // namespace report
