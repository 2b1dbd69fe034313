// Statement runners with the shared failure report.
#include "platform/db/statement.h"

#include "platform/db/time_limit.h"

#include "platform/db/dialect.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

#include <QHash>
#include <QSqlDriver>

#include <memory>

namespace db {

namespace {

// Per thread (a connection belongs to the thread that made it), per
// connection name, per statement text.
using Statements = QHash<QString, std::shared_ptr<QSqlQuery>>;

QHash<QString, Statements> &statementCache()
{
    thread_local QHash<QString, Statements> cache;
    return cache;
}

QSqlDatabase orDefault(const QSqlDatabase &db)
{
    return db.isValid() ? db : connection();
}

QString assignments(const Values &values, QVariantList &bound)
{
    QString text;
    for (const auto &[column, value] : values) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += column + QStringLiteral(" = ?");
        bound << value;
    }
    return text;
}

} // namespace

QSqlQuery *preparedStatement(const QString &sql, const QSqlDatabase &db, QSqlError *error)
{
    Statements &statements = statementCache()[db.connectionName()];
    if (const auto it = statements.constFind(sql); it != statements.cend()) {
        // The same name may have been given to a new connection since.
        if ((*it)->driver() == db.driver())
            return it->get();
    }
    auto q = std::make_shared<QSqlQuery>(db);
    q->setForwardOnly(true);
    if (!q->prepare(sql)) {
        if (error)
            *error = q->lastError();
        statements.remove(sql);
        return nullptr;
    }
    statements.insert(sql, q);
    return q.get();
}

void forgetPreparedStatements(const QString &connectionName)
{
    statementCache().remove(connectionName);
}

bool insertRow(const QString &table, const Key &key, const Values &values, const QString &step,
               const QSqlDatabase &db)
{
    QString columns, marks;
    QVariantList bound;
    bound.reserve(values.size() + 1);
    auto add = [&](const QString &column, const QVariant &value) {
        if (!bound.isEmpty()) {
            columns += QLatin1Char(',');
            marks += QLatin1Char(',');
        }
        columns += column;
        marks += QLatin1Char('?');
        bound << value;
    };
    if (!key.column.isEmpty())
        add(key.column, key.value);
    for (const auto &[column, value] : values)
        add(column, value);
    return execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks), bound, step,
                   db);
}

bool updateRow(const QString &table, const Key &key, const Values &values, const QString &step,
               const QSqlDatabase &db)
{
    QVariantList bound;
    bound.reserve(values.size() + 1);
    const QString set = assignments(values, bound);
    bound << key.value;
    return execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, set, key.column), bound, step, db);
}

bool deleteRow(const QString &table, const Key &key, const QString &step, const QSqlDatabase &db)
{
    return execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, key.column), {key.value}, step, db);
}

QString engineMessage(const QSqlError &error)
{
    const QString text = error.databaseText();
    return text.isEmpty() ? error.text() : text;
}

void reportError(const QString &step, const QString &message, const QString &statement)
{
    const QString text = message + QStringLiteral("\r\r\n") + statement;
    afterUnits([step, text] { prompt::showError(step, text); });
}

void reportError(const QString &step, const QSqlError &error, const QString &statement)
{
    // A statement a time limit stopped: its guard's owner tells the user.
    if (TimeLimit::anyStopped())
        return;
    reportError(step, engineMessage(error), statement);
}

bool run(QSqlQuery &q, const QString &sql, const QString &step)
{
    q.setForwardOnly(true);
    if (q.exec(sql))
        return true;
    reportError(step, q.lastError(), sql);
    return false;
}

bool runPrepared(QSqlQuery &q, const QString &step)
{
    if (q.exec())
        return true;
    reportError(step, q.lastError(), q.lastQuery());
    return false;
}

bool execute(const QString &sql, const QVariantList &bound, const QString &step, QSqlDatabase db)
{
    db = orDefault(db);
    QSqlError error;
    QSqlQuery *q = preparedStatement(sql, db, &error);
    if (!q) {
        reportError(step, error, sql);
        return false;
    }
    for (qsizetype i = 0; i < bound.size(); ++i)
        q->bindValue(int(i), bound[i]);
    const bool ok = q->exec();
    if (!ok)
        reportError(step, q->lastError(), sql);
    q->finish();
    return ok;
}

bool run(const QString &sql, const QString &step, const QSqlDatabase &db)
{
    QSqlQuery q(db);
    return run(q, sql, step);
}

bool tableExists(const QSqlDatabase &db, const QString &schema, const QString &table)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(Dialect::forDriver(db.driverName()).tableExistsStatement(schema));
    q.addBindValue(table);
    return q.exec() && q.next() && q.value(0).toInt() > 0;
}

} // namespace db
