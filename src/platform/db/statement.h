// Running statements with the program's failure report: a failing statement
// shows the shared error window with the step name, the engine's message,
// CR CR LF and the statement, and the caller gets false (so a failure is
// never taken for an empty result).
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <functional>

namespace db {

// The engine's own message of an error.
QString engineMessage(const QSqlError &error);

// The error window for a failed statement.
void reportError(const QString &step, const QSqlError &error, const QString &statement);
void reportError(const QString &step, const QString &message, const QString &statement);

// While one lives on this thread, the error windows of failing statements,
// and whatever later() is given, wait; they show in order when the
// outermost one ends. Declared before a unit of work, it ends after the
// unit has been committed or rolled back: no window is up while other
// programs wait on the unit's lock.
class HeldPrompts {
public:
    HeldPrompts();
    ~HeldPrompts();
    HeldPrompts(const HeldPrompts &) = delete;
    HeldPrompts &operator=(const HeldPrompts &) = delete;

    // Shows at once, or when the outermost HeldPrompts ends.
    static void later(std::function<void()> show);
};

// Runs sql on q (forward-only); reports under step and returns false on failure.
bool run(QSqlQuery &q, const QString &sql, const QString &step);
// Runs a prepared query (values bound); reports its text on failure.
bool runPrepared(QSqlQuery &q, const QString &step);
// A statement without result rows on db.
bool run(const QString &sql, const QString &step, const QSqlDatabase &db);

// Does the table exist? schema "" (company), "sys" or "work".
bool tableExists(const QSqlDatabase &db, const QString &schema, const QString &table);

} // namespace db
