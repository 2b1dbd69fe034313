// Running statements with the program's failure report: a failing statement
// shows the shared error window with the step name, the engine's message,
// CR CR LF and the statement, and the caller gets false (so a failure is
// never taken for an empty result).
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

namespace db {

// The engine's own message of an error.
QString engineMessage(const QSqlError &error);

// The error window for a failed statement.
void reportError(const QString &step, const QSqlError &error, const QString &statement);
void reportError(const QString &step, const QString &message, const QString &statement);

// Runs sql on q (forward-only); reports under step and returns false on failure.
bool run(QSqlQuery &q, const QString &sql, const QString &step);
// Runs a prepared query (values bound); reports its text on failure.
bool runPrepared(QSqlQuery &q, const QString &step);
// A statement without result rows on db.
bool run(const QString &sql, const QString &step, const QSqlDatabase &db);

// Does the table exist? schema "" (company), "sys" or "work".
bool tableExists(const QSqlDatabase &db, const QString &schema, const QString &table);

} // namespace db
