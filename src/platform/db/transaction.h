// A unit of work on one connection, rolled back when it ends without
// commit(). Units nest: an inner unit joins the outer one, and an inner unit
// that ends without commit dooms the whole outer unit, whose commit() then
// rolls back and returns false.
//
//   db::Transaction t;                // writes the company's tables
//   if (!t.isActive()) return false;  // could not begin (already reported)
//   const int id = GetRecID("ref_x"); // ids inside the unit
//   db::insertRow("x", {"ID", id}, {{"AD", name}}, "step");
//   return t.commit();
//
// The unit takes the write lock of the one database it writes ("main", the
// company's, unless told "sys" or "work") when it starts, never of the other
// attached databases: a program writing in one company never waits for a
// program writing in another. A busy start waits as long as it takes, in
// turn: waiting programs take a ticket in a folder beside the database file
// (<file>-queue) and take the lock in the order of their tickets, and a
// program that finds others waiting queues behind them, so that no writer
// starves. Only the user may give up (the lock-wait window); a lock that
// this thread's own open unit holds on another connection can never come
// and is reported at once.
//
// While the outermost unit on this thread is open, every message the user
// can only acknowledge (the prompt service holds them, error windows
// included) and whatever is handed to afterUnits() waits; they show in order
// once it has committed or rolled back, so that no dialog is up while other
// programs wait on its lock.
//
// A write by key that finds its record gone (another program deleted it;
// db::Expect::One) fails the whole unit; once the outermost unit has rolled
// back it tells the user, once, with the record's own text given to the
// innermost unit around the write that has one, or the default text, and
// the change notice tells the record's table as changed by another writer
// so that the windows showing it read it again. A writer never says it
// itself: it reads rowGone() only to hold back its own failure message.
//
//   db::Transaction t(kChequeGone);   // "\r\nÇek kaydı bulunamadı."
//
// Never QSqlDatabase::transaction(): Qt sends a deferred BEGIN, and under
// write-ahead logging a read-then-write unit can then fail busy whatever
// the timeout. A unit covers one database file: attached databases commit
// on their own.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace db {

// How a record says it is gone: its text under its caption, a warning; and
// the tables another writer changed, which every window showing them reads
// again.
struct RecordGone {
    QString text = QStringLiteral("\r\nKayıt bulunamadı !");
    QString caption = QStringLiteral("Dikkat");
    QStringList tables;
};

// Tells gone at once; the unit calls it after its rollback, a read that
// finds its record gone calls it itself.
void sayRecordGone(const RecordGone &gone = {});

class Transaction {
public:
    // default: db::connection(), writing its "main" database
    explicit Transaction(QSqlDatabase db = QSqlDatabase(),
                         const QString &schema = QStringLiteral("main"));
    // A unit whose record tells its own text when it is gone.
    explicit Transaction(const RecordGone &gone, QSqlDatabase db = QSqlDatabase(),
                         const QString &schema = QStringLiteral("main"));
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    bool isOutermost() const { return m_outer; }
    // True when the work is (or, for an inner unit, may yet be) committed.
    bool commit();
    void rollback();
    // Did a write by key in this unit find its row gone (db::Expect::One)?
    // The unit then rolls back and tells it; the writer shows no failure.
    bool rowGone() const;

    // Is a unit open on this connection?
    static bool inProgress(const QSqlDatabase &db);

private:
    bool begin(const QString &schema);
    void end(bool committed);

    QSqlDatabase m_db;
    QString m_file;  // the database file whose write lock the unit holds
    bool m_active = false;
    bool m_outer = false;
    bool m_committed = false;
    bool m_rowGone = false;
    bool m_tells = false;  // gave its record's text
};

// A write by key, or a read inside the unit, found the row of table gone:
// the unit open on db (default db::connection()) fails and tells it once
// it has ended (Transaction::rowGone()); outside a unit it is told at once.
void failForMissingRow(const QString &table, QSqlDatabase db = QSqlDatabase());
// The row found gone is this record: a writer that learns after the write
// which of its records it was, and how (taken or deleted), says it so.
void nameMissingRow(const RecordGone &gone, QSqlDatabase db = QSqlDatabase());

// One step of bulk work behind its own save point inside the open unit: a
// step that fails takes back its own writes, ids included, and no more,
// where an inner unit that fails dooms the whole unit. The save point is
// rolled back to unless keep() was called, then released. A unit holding
// thousands of them should keep their copies in memory (TempStoreInMemory).
class SavePoint {
public:
    explicit SavePoint(QSqlDatabase db = QSqlDatabase());
    ~SavePoint();
    SavePoint(const SavePoint &) = delete;
    SavePoint &operator=(const SavePoint &) = delete;

    bool isActive() const { return m_active; }
    void keep() { m_kept = true; }

private:
    QSqlDatabase m_db;
    bool m_active = false;
    bool m_kept = false;
};

// While it lives, the connection's temporary copies (a save point's
// statement journal among them) stay in memory, not in a temporary file
// made and removed for every step.
class TempStoreInMemory {
public:
    explicit TempStoreInMemory(QSqlDatabase db = QSqlDatabase());
    ~TempStoreInMemory();
    TempStoreInMemory(const TempStoreInMemory &) = delete;
    TempStoreInMemory &operator=(const TempStoreInMemory &) = delete;

private:
    QSqlDatabase m_db;
    QVariant m_before;
};

// Shows at once when no unit of work is open on this thread, otherwise
// once the outermost one has ended.
void afterUnits(std::function<void()> show);

// Runs once the outermost unit open on db (default: db::connection()) has
// committed, never after a rollback: what tells of the work (a log line)
// when an inner unit cannot know whether its work stays. At once when no
// unit is open on db.
void afterCommit(std::function<void()> run, QSqlDatabase db = QSqlDatabase());

// Is a unit of work open on this thread (on any connection)?
bool unitOpen();

// What the user sees while a unit waits its turn for another program's
// write lock: the program installs its busy window ("another user is
// writing") with a way to cancel. Without one a unit waits without a window.
class LockWait {
public:
    virtual ~LockWait() = default;
    virtual void begin() = 0;
    // Lets the window's events run; false once the user has cancelled.
    virtual bool keepWaiting() = 0;
    virtual void end() = 0;
};
// The caller keeps ownership; nullptr takes it away. Shown only on the
// thread of the user interface, after a short wait.
void setLockWait(LockWait *wait);

} // namespace db
