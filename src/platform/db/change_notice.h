// The change notice: once the outermost unit of work on a connection has
// committed, every subscriber hears which tables it wrote; a rolled-back
// unit tells nothing. A write outside any unit is told at once. The write
// helpers (db::execute, insertRow, updateRow, deleteRow) and a dataset's
// post and delete record what they write, so a writer never names the
// windows that show its tables:
//
//   connect(&db::changeNotifier(), &db::ChangeNotifier::committed, this,
//           [this](const db::Changes &c) { if (c.wrote("Kasam")) TKASA_Yenile(); });
//
// A dataset holds the notice of its own post or delete until it has
// finished with the row (ChangeNoticeHold), so that a subscriber that
// reads the dataset again finds it in Browse with the row in place. A
// dataset asked to refresh keeps the row being typed into and reads the
// rows once it is posted or given up (Dataset::refresh).
#pragma once

#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

namespace db {

class Dataset;

struct Changes {
    QSet<QString> tables;            // lower case; "main." left off, "sys."/"work." kept
    QSet<const Dataset *> writers;   // the datasets that wrote; nullptr for any other writer

    // Was the table written? Case does not matter.
    bool wrote(const QString &table) const;
    // Was everything written by this dataset alone?
    bool onlyBy(const Dataset *dataset) const;
    bool isEmpty() const { return tables.isEmpty(); }
    void add(const Changes &other);
};

class ChangeNotifier : public QObject {
    Q_OBJECT
signals:
    void committed(const db::Changes &changes);
};

ChangeNotifier &changeNotifier();

// Records a write of the table on that connection (default: db::connection())
// by the dataset (nullptr: any other writer). Told once the connection's
// outermost unit commits, forgotten when it rolls back, at once outside a unit.
void recordWrite(const QString &table, const Dataset *writer = nullptr,
                 const QSqlDatabase &db = QSqlDatabase());
// The table a statement writes (INSERT, REPLACE, UPDATE or DELETE), empty
// for any other statement.
QString writtenTable(const QString &sql);

// While one is alive on this thread, notices wait; the last to end tells
// them, merged into one.
class ChangeNoticeHold {
public:
    ChangeNoticeHold();
    ~ChangeNoticeHold();
    ChangeNoticeHold(const ChangeNoticeHold &) = delete;
    ChangeNoticeHold &operator=(const ChangeNoticeHold &) = delete;
};

// While one is alive on this thread, writes recorded without a dataset are
// told as the given dataset's (a dataset's row writer runs the book's own
// functions).
class WrittenBy {
public:
    explicit WrittenBy(const Dataset *dataset);
    ~WrittenBy();
    WrittenBy(const WrittenBy &) = delete;
    WrittenBy &operator=(const WrittenBy &) = delete;

private:
    const Dataset *m_previous;
};

namespace change_notice_detail {
// For the unit of work: what the connection's unit wrote is told or forgotten.
void unitEnded(const QString &connectionName, bool committed);
// Another writer changed these tables: a write by key found rows gone, or
// a dataset's post found the file written since it read its rows.
void writtenElsewhere(const QSet<QString> &tables);
} // namespace change_notice_detail

} // namespace db
