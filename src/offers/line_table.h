// The editor's private line table: a table of its own in the run's work
// database ("VTbl_" + a number no other table there uses), dropped when the
// editor goes, with the dataset the line grid edits. A line's state RSTS is
// 0 stored and unchanged, 1 new, 2 stored and changed.
#pragma once

#include "core/money.h"
#include "offers/offer_kind.h"
#include "offers/offer_lines.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace db {
class Dataset;
}

namespace offers {

class LineTable {
public:
    LineTable();
    ~LineTable();  // drops the table
    LineTable(const LineTable &) = delete;
    LineTable &operator=(const LineTable &) = delete;

    // Makes the table under a free name and opens its dataset; false after
    // the engine's error was reported.
    bool create();
    bool isOpen() const { return !m_name.isEmpty(); }
    QString name() const { return m_name; }  // "VTbl_<n>", empty before create()
    QString table() const { return QStringLiteral("work.") + m_name; }
    db::Dataset *dataset() const { return m_dataset.get(); }
    void drop();

    // While tracking, a posted row is marked new or changed and gets the
    // default warehouse; off while a record is loaded.
    void setTracking(bool on) { m_tracking = on; }
    bool tracking() const { return m_tracking; }
    void setDefaultWarehouse(int id) { m_defaultWarehouse = id; }
    // Runs after each posted or deleted row while tracking (the totals).
    void setOnChange(std::function<void()> changed) { m_changed = std::move(changed); }

    // The current row's discount, net price and amount from its quantity,
    // unit price and discount rate. False, the row unchanged, when a figure
    // would leave the range (its post is then refused, told).
    bool calculateCurrent();
    // The refusal of value typed into field (MIKTAR, BIRIM_FIY, ISK_OR) of
    // the current row when its figures would leave the range, naming the
    // field by caption; empty when the row takes it.
    QString typedRefusal(const QString &field, const QVariant &value, const QString &caption) const;

    // Empties the table and reads the lines of record rid with their
    // cards' code and name; the first row is current.
    bool load(Kind kind, qint32 rid);
    bool clear();
    // Every row new again (a copy of a record).
    bool markAllNew();
    // After a save: each row (by RID) stores its line id and is unchanged.
    bool markStored(const QList<std::pair<qint64, qint64>> &rowLines);
    // The save's stock check: each row (by RID) takes its card's id, no
    // change of the user's.
    bool setCardIds(const QList<std::pair<qint64, qint32>> &rowCards);

    // Sums of the amounts and discounts; false after a failed read or for a
    // sum beyond the range (told).
    bool sums(Money &amounts, Money &discounts) const;
    // Rows being edited or not yet stored.
    bool hasPending() const;

private:
    // Runs sql once a pair in one unit on the work database, then reads
    // the table again: one unit, where a post a row took one each.
    template <class T>
    bool updateRows(const QString &sql, const QList<std::pair<qint64, T>> &rows);

    std::unique_ptr<db::Dataset> m_dataset;
    QString m_name;
    bool m_tracking = false;
    int m_defaultWarehouse = 1;
    std::function<void()> m_changed;
};

// A free table name "VTbl_<n>", n from 1 to 99999, none of the work
// database's tables: the name taken tells whether it is in use.
QString freeLineTableName(const std::function<bool(const QString &)> &inUse);

} // namespace offers
