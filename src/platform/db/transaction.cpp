// Nested units of work that lock only the database they write, and the
// prompts they hold until they have ended.
#include "platform/db/transaction.h"

#include "platform/db/change_notice.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <utility>

namespace db {

namespace {

const QString kStep = QStringLiteral("Transaction");

struct State {
    int depth = 0;
    bool doomed = false;
};

// Per connection name; everything runs on the user-interface thread, but a
// test may drive a second connection from another thread.
QHash<QString, State> &states()
{
    thread_local QHash<QString, State> s;
    return s;
}

// Outermost units open on this thread and the prompts waiting for them.
struct Held {
    int units = 0;
    QList<std::function<void()>> shows;
};

Held &held()
{
    thread_local Held h;
    return h;
}

bool exec(const QSqlDatabase &db, const QString &sql, QSqlError *error = nullptr)
{
    QSqlQuery *q = preparedStatement(sql, db, error);
    if (!q)
        return false;
    const bool ok = q->exec();
    if (!ok && error)
        *error = q->lastError();
    q->finish();
    return ok;
}

// A statement that writes nothing yet takes the schema's write lock: the
// first write of a deferred unit waits on the busy handler like BEGIN
// IMMEDIATE does, but for this one database only. Empty when the schema
// has no table (nothing there to read before the first write anyway).
QString lockStatement(const QSqlDatabase &db, const QString &schema)
{
    QSqlQuery *q = preparedStatement(
        QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'"
                       " AND sql NOT LIKE 'CREATE VIRTUAL%' LIMIT 1")
            .arg(schema),
        db);
    if (!q || !q->exec())
        return {};
    const QString table = q->next() ? q->value(0).toString() : QString();
    q->finish();
    if (table.isEmpty())
        return {};
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QStringLiteral("DELETE FROM %1.\"%2\" WHERE 0").arg(schema, quoted);
}

bool isBusy(const QSqlError &error)
{
    bool number = false;
    const int code = error.nativeErrorCode().toInt(&number);
    return number && (code & 0xff) == 5;  // SQLITE_BUSY and its extended codes
}

int busyTimeoutMs(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("PRAGMA busy_timeout")) && q.next() ? q.value(0).toInt() : 0;
}

} // namespace

void afterUnits(std::function<void()> show)
{
    if (held().units > 0)
        held().shows << std::move(show);
    else
        show();
}

Transaction::Transaction(QSqlDatabase db, const QString &schema)
    : m_db(db.isValid() ? db : connection())
{
    State &s = states()[m_db.connectionName()];
    if (s.depth > 0) {
        ++s.depth;
        m_active = true;
        return;
    }
    if (!begin(schema)) {
        states().remove(m_db.connectionName());
        return;
    }
    s = State{1, false};
    ++held().units;
    m_active = true;
    m_outer = true;
}

bool Transaction::begin(const QString &schema)
{
    const QString lock = lockStatement(m_db, schema);
    QElapsedTimer clock;
    clock.start();
    int pauseMs = 10;
    qint64 budgetMs = -1;
    for (;;) {
        QSqlError error;
        QString failed = QStringLiteral("BEGIN");
        if (exec(m_db, failed, &error)) {
            failed = lock;
            if (lock.isEmpty() || exec(m_db, lock, &error))
                return true;
            exec(m_db, QStringLiteral("ROLLBACK"));
        }
        // The busy handler has waited already; some busy states (a snapshot
        // gone stale, a log being recovered) return at once and pass soon.
        if (isBusy(error) && budgetMs < 0)
            budgetMs = busyTimeoutMs(m_db);
        if (!isBusy(error) || clock.elapsed() >= budgetMs) {
            reportError(kStep, error, failed);
            return false;
        }
        QThread::msleep(pauseMs);
        pauseMs = qMin(pauseMs * 2, 200);
    }
}

Transaction::~Transaction()
{
    if (m_active)
        end(false);
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    const State s = states().value(m_db.connectionName());
    end(true);
    if (!m_outer)
        return !s.doomed;
    return !s.doomed && m_committed;
}

void Transaction::rollback()
{
    if (m_active)
        end(false);
}

void Transaction::end(bool committed)
{
    m_active = false;
    State &s = states()[m_db.connectionName()];
    --s.depth;
    if (!committed)
        s.doomed = true;
    if (!m_outer)
        return;
    const bool doomed = s.doomed;
    states().remove(m_db.connectionName());
    QSqlError error;
    if (!doomed && exec(m_db, QStringLiteral("COMMIT"), &error))
        m_committed = true;
    else
        exec(m_db, QStringLiteral("ROLLBACK"));
    // The failed COMMIT's window comes after the rollback, with the others.
    if (!doomed && !m_committed)
        reportError(kStep, error, QStringLiteral("COMMIT"));
    const int open = --held().units;
    change_notice_detail::unitEnded(m_db.connectionName(), m_committed);
    if (open > 0)
        return;
    const QList<std::function<void()>> shows = std::exchange(held().shows, {});
    for (const auto &show : shows)
        show();
}

bool Transaction::inProgress(const QSqlDatabase &db)
{
    return states().value(db.connectionName()).depth > 0;
}

} // namespace db
