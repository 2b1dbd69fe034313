// The one line table of every document editor: a work table in the run's
// work database with the dataset its grid edits, each row in a state (0
// saved and unchanged, 1 new, 2 saved and changed) beside the id of the
// stored line it stands for. The invoice and dispatch-note editors edit the
// data module's table (TF_BELLEK, TF_BELLEK2); each offer editor makes one
// of its own under a free "VTbl_<n>" name and drops it when it goes. Each
// editor owns its table: logic works only on a table it is handed, and a
// load returns its rows for the editor's insertRows().
//
// A save takes the changed lines its editor read (changedLines()), writes
// them in its unit on the company database and returns the rows it wrote;
// once that unit has committed the editor marks them stored (markStored()):
// the work table is another file.
#pragma once

#include "core/money.h"
#include "platform/db/statement.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace db {
class Dataset;
}

namespace invoices {

enum LineState : int { LineSaved = 0, LineNew = 1, LineChanged = 2 };

// The columns of a work table that play the line table's parts.
struct LineColumns {
    QString key;       // the work row's own key
    QString state;     // its LineState
    QString storedId;  // the stored line it stands for; -1 while new
};

// Saved lines the user deleted, deleted by the next save in its unit.
class PendingDeletes {
public:
    void add(qint32 id) { if (id > 0 && !m_ids.contains(id)) m_ids << id; }
    bool isEmpty() const { return m_ids.isEmpty(); }
    const QList<qint32> &ids() const { return m_ids; }
    void clear() { m_ids.clear(); }
    // Deletes the stock movements inside the caller's open unit; the list is
    // kept until the caller's unit has committed (clear()).
    bool deleteMovements() const;

private:
    QList<qint32> m_ids;
};

// A work row written by a save: its state goes back to saved, its stored
// id is set, and the other values (a card's id, a made code) go with them.
struct StoredRow {
    qint64 row = 0;
    qint64 storedId = 0;
    db::Values more;
};

class WorkLines {
public:
    // Over the data module's dataset datasetName, on table name.
    WorkLines(QString name, QString datasetName, LineColumns columns);
    // Over a dataset of its own, made by create().
    explicit WorkLines(LineColumns columns);
    virtual ~WorkLines();  // drops a table of its own
    WorkLines(const WorkLines &) = delete;
    WorkLines &operator=(const WorkLines &) = delete;

    QString name() const { return m_name; }
    QString datasetName() const { return m_datasetName; }
    QString table() const { return QStringLiteral("work.") + m_name; }
    db::Dataset *dataset() const;
    bool isOpen() const;

    // A table of its own under a free name and its dataset over it, in key
    // order, opened (its owner adds the rules, stampPosted() among them);
    // false after the engine's error was reported.
    bool create();
    // Closes the dataset and drops a table of its own.
    void drop();
    // The table holding only rows (none by default), numbered from 1 again,
    // in one unit, and its dataset opened over it once, with the rules silent;
    // made when it is not there yet. Every load of a whole document goes here.
    bool recreate(const QList<db::Values> &rows = {}) const;
    // Every row gone, the dataset read again.
    bool clear() const;

    // Rows added to the table in one unit, then the dataset read again with
    // the rules silent (lines imported into a document).
    bool insertRows(const QList<db::Values> &rows) const;
    // Every row replaced by the rows select gives for columns, in one
    // statement of one unit, then the dataset read again with the rules silent.
    bool replaceRows(const QString &columns, const QString &select, const QVariantList &bound) const;
    // The dataset read again with the rules silent, when it is open.
    bool refresh() const;

    // The state rule of a posted row: a first post makes it new, a later
    // one makes a saved row changed. Silent while loading.
    void stampPosted(db::Dataset &d) const;

    std::optional<qint64> count() const;
    // Rows in state 1 or 2.
    std::optional<qint64> changedCount() const;
    // A row being edited, or changed rows (a new row nobody typed into is no change).
    bool hasPending() const;
    // The rows in state 1 or 2 (every row with all set), in key order, by column name.
    std::optional<QList<QVariantMap>> changedLines(bool all = false) const;
    // The exact sums of the expressions over every row, one past the range
    // included (the editor shows it, the save refuses it); past 64 bits no
    // figure. Nothing after a failure (told).
    std::optional<QList<Money>> sums(const QStringList &expressions) const;

    // After a save's commit: the rows written back in state 0 with their
    // ids; the dataset takes the values written without reading its rows again.
    bool markStored(const QList<StoredRow> &rows) const;
    // Values worked out again on rows by key (a new VAT rate): a saved row
    // becomes changed. One unit.
    bool changeValues(const QList<StoredRow> &rows) const;
    // Every row new again, of no stored line (a copy of a document).
    bool markAllNew() const;

    // The stored line the current row stands for; 0 for a new row or none.
    qint64 currentStoredLine() const;
    // Deletes the current row; a stored one's id goes to pending.
    bool deleteCurrent(PendingDeletes &pending) const;
    // Deletes the current row, whose stored line its editor has already
    // deleted from the record (an offer's).
    bool removeCurrent() const;
    // Deletes every row, the stored ones' ids to pending.
    bool deleteAll(PendingDeletes &pending) const;

private:
    bool insertEach(const QList<db::Values> &rows) const;
    bool updateRows(const QList<StoredRow> &rows, bool stored) const;

    QString m_name;
    QString m_datasetName;
    LineColumns m_columns;
    std::unique_ptr<db::Dataset> m_own;
};

// The parameter that silences a line table's rules (and its editor's
// after-post and after-scroll work) while lines are filled or walked.
inline const QString kLoadingParam = QStringLiteral("LOADING");

class LoadingScope {
public:
    explicit LoadingScope(db::Dataset *lines);
    ~LoadingScope();
    LoadingScope(const LoadingScope &) = delete;
    LoadingScope &operator=(const LoadingScope &) = delete;
    static bool active(const db::Dataset *lines);

private:
    db::Dataset *m_lines;
    QVariant m_before;
};

// A free table name "VTbl_<n>", n from 1 to 99999: the name taken tells
// whether it is in use.
QString freeLineTableName(const std::function<bool(const QString &)> &inUse);

} // namespace invoices
