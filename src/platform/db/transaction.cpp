// Nested units of work over BEGIN IMMEDIATE / COMMIT / ROLLBACK.
#include "platform/db/transaction.h"

#include "platform/db/session.h"
#include "platform/db/statement.h"

#include <QHash>
#include <QSqlQuery>

namespace db {

namespace {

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

bool exec(const QSqlDatabase &db, const QString &sql, bool report)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (report)
        reportError(QStringLiteral("Transaction"), q.lastError(), sql);
    return false;
}

} // namespace

Transaction::Transaction(QSqlDatabase db)
    : m_db(db.isValid() ? db : connection())
{
    State &s = states()[m_db.connectionName()];
    if (s.depth > 0) {
        ++s.depth;
        m_active = true;
        return;
    }
    if (!exec(m_db, QStringLiteral("BEGIN IMMEDIATE"), true))
        return;
    s = State{1, false};
    m_active = true;
    m_outer = true;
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
    if (!doomed && exec(m_db, QStringLiteral("COMMIT"), true)) {
        m_committed = true;
        return;
    }
    exec(m_db, QStringLiteral("ROLLBACK"), false);
}

bool Transaction::inProgress(const QSqlDatabase &db)
{
    return states().value(db.connectionName()).depth > 0;
}

} // namespace db
