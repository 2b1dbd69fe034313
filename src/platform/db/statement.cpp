// Statement runners with the shared failure report.
#include "platform/db/statement.h"

#include "platform/db/dialect.h"
#include "platform/prompt.h"

#include <QList>
#include <QSqlDriver>

#include <utility>

namespace db {

namespace {

struct Held {
    int depth = 0;
    QList<std::function<void()>> shows;
};

Held &held()
{
    thread_local Held h;
    return h;
}

} // namespace

HeldPrompts::HeldPrompts()
{
    ++held().depth;
}

HeldPrompts::~HeldPrompts()
{
    if (--held().depth > 0)
        return;
    const QList<std::function<void()>> shows = std::exchange(held().shows, {});
    for (const auto &show : shows)
        show();
}

void HeldPrompts::later(std::function<void()> show)
{
    if (held().depth > 0)
        held().shows << std::move(show);
    else
        show();
}

QString engineMessage(const QSqlError &error)
{
    const QString text = error.databaseText();
    return text.isEmpty() ? error.text() : text;
}

void reportError(const QString &step, const QString &message, const QString &statement)
{
    const QString text = message + QStringLiteral("\r\r\n") + statement;
    HeldPrompts::later([step, text] { prompt::showError(step, text); });
}

void reportError(const QString &step, const QSqlError &error, const QString &statement)
{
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
