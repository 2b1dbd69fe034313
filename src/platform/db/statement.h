// Running statements with the program's failure report: a failing statement
// shows the shared error window with the step name, the engine's message,
// CR CR LF and the statement, and the caller gets false (so a failure is
// never taken for an empty result).
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <utility>

namespace db {

// The engine's own message of an error.
QString engineMessage(const QSqlError &error);

// The error window for a failed statement; inside a unit of work it waits
// until the unit has ended (db::afterUnits).
void reportError(const QString &step, const QSqlError &error, const QString &statement);
void reportError(const QString &step, const QString &message, const QString &statement);

// Runs sql on q (forward-only); reports under step and returns false on failure.
bool run(QSqlQuery &q, const QString &sql, const QString &step);
// Runs a prepared query (values bound); reports its text on failure.
bool runPrepared(QSqlQuery &q, const QString &step);
// A statement without result rows on db.
bool run(const QString &sql, const QString &step, const QSqlDatabase &db);

// A statement prepared once per connection and kept for reuse (values are
// bound anew each run); nullptr when it cannot be prepared, with the
// engine's error in *error. Finish a reading statement after use, or it
// keeps its snapshot open. The session forgets a connection's statements
// when it closes the connection.
QSqlQuery *preparedStatement(const QString &sql, const QSqlDatabase &db,
                             QSqlError *error = nullptr);
void forgetPreparedStatements(const QString &connectionName);

// The write path of new code: values bound, the statement prepared once
// and reused, a failure reported under step with the statement's text. Run
// them inside a db::Transaction and take ids there (see transaction.h).
// Names of tables and columns come from the program, never from users.
using Values = QList<std::pair<QString, QVariant>>;  // column, value
struct Key {
    QString column;  // empty: a new row without a key of its own (the engine numbers it)
    QVariant value;
};
bool insertRow(const QString &table, const Key &key, const Values &values, const QString &step,
               const QSqlDatabase &db = QSqlDatabase());
bool updateRow(const QString &table, const Key &key, const Values &values, const QString &step,
               const QSqlDatabase &db = QSqlDatabase());
bool deleteRow(const QString &table, const Key &key, const QString &step,
               const QSqlDatabase &db = QSqlDatabase());

// Any statement without result rows, values bound to its "?" in order,
// prepared once and reused, a failure reported under step.
bool execute(const QString &sql, const QVariantList &bound, const QString &step,
             QSqlDatabase db = QSqlDatabase());

// Does the table exist? schema "" (company), "sys" or "work".
bool tableExists(const QSqlDatabase &db, const QString &schema, const QString &table);

} // namespace db
