// A unit of work on one connection: BEGIN IMMEDIATE when it starts, rolled
// back when it ends without commit(). Units nest: an inner unit joins the
// outer one, and an inner unit that ends without commit dooms the whole
// outer unit, whose commit() then rolls back and returns false.
//
//   db::Transaction t;                // on db::connection()
//   if (!t.isActive()) return false;  // could not begin (already reported)
//   ... statements ...
//   return t.commit();
//
// Never QSqlDatabase::transaction(): Qt sends a deferred BEGIN, and under
// write-ahead logging a read-then-write unit can then fail busy whatever
// the timeout. A unit covers one database file: attached databases commit
// on their own.
#pragma once

#include <QSqlDatabase>

namespace db {

class Transaction {
public:
    explicit Transaction(QSqlDatabase db = QSqlDatabase());  // default: db::connection()
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    bool isOutermost() const { return m_outer; }
    // True when the work is (or, for an inner unit, may yet be) committed.
    bool commit();
    void rollback();

    // Is a unit open on this connection?
    static bool inProgress(const QSqlDatabase &db);

private:
    void end(bool committed);

    QSqlDatabase m_db;
    bool m_active = false;
    bool m_outer = false;
    bool m_committed = false;
};

} // namespace db
