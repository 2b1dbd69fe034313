// Nested units of work that lock only the database they write, and the
// prompts they hold until they have ended.
#include "platform/db/transaction.h"

#include "platform/db/change_notice.h"
#include "platform/db/lock_queue.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/prompt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <sqlite3.h>

#include <chrono>
#include <thread>
#include <utility>

namespace db {

namespace {

const QString kStep = QStringLiteral("Transaction");

struct State {
    int depth = 0;
    bool doomed = false;
    bool rowGone = false;
    QList<RecordGone> texts;  // of the open units that gave one, innermost last
    RecordGone told;          // what the unit tells once it has ended
    QSet<QString> goneTables;
    QList<std::function<void()>> afterCommit;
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
    QSqlQuery *q = preparedStatement(QStringLiteral("PRAGMA busy_timeout"), db);
    if (!q || !q->exec())
        return 0;
    const int ms = q->next() ? q->value(0).toInt() : 0;
    q->finish();
    return ms;
}

// Database files whose write lock an outermost unit of this thread holds.
QHash<QString, int> &lockedHere()
{
    thread_local QHash<QString, int> files;
    return files;
}

LockWait *g_lockWait = nullptr;

// How long a unit waits quietly before the window shows; how long the
// first in line waits for the lock between two looks at the line and the
// window; how often it looks at the lock meanwhile (the engine's own wait
// sleeps ever longer, 1, 2, 5, 10 ms and on, and left a freed lock unused
// while the other writer's whole unit could have run); and the pause of
// those further back.
constexpr int kQuietMs = 300;
constexpr int kFirstWaitMs = 20;
constexpr auto kLookEvery = std::chrono::microseconds(100);
constexpr int kPauseMs = 2;

struct ShortLooks {
    QElapsedTimer clock;
    int limitMs = 0;
};

int lookAgain(void *looks, int)
{
    auto *l = static_cast<ShortLooks *>(looks);
    if (l->clock.elapsed() >= l->limitMs)
        return 0;
    std::this_thread::sleep_for(kLookEvery);
    return 1;
}

// BEGIN and the lock statement, the engine looking at a busy lock every
// kLookEvery for at most waitMs.
bool tryLock(const QSqlDatabase &db, sqlite3 *handle, const QString &lock, int waitMs, QSqlError &error,
             QString &failed)
{
    ShortLooks looks;
    looks.limitMs = waitMs;
    looks.clock.start();
    if (handle)
        sqlite3_busy_handler(handle, waitMs > 0 ? lookAgain : nullptr, &looks);
    failed = QStringLiteral("BEGIN");
    bool ok = exec(db, failed, &error);
    if (ok && !lock.isEmpty()) {
        failed = lock;
        ok = exec(db, lock, &error);
        if (!ok)
            exec(db, QStringLiteral("ROLLBACK"));
    }
    if (handle)
        sqlite3_busy_handler(handle, nullptr, nullptr);  // looks is about to go
    return ok;
}

} // namespace

void afterUnits(std::function<void()> show)
{
    if (held().units > 0)
        held().shows << std::move(show);
    else
        show();
}

bool unitOpen() { return held().units > 0; }

void afterCommit(std::function<void()> run, QSqlDatabase db)
{
    const QString name = (db.isValid() ? db : connection()).connectionName();
    if (states().value(name).depth > 0)
        states()[name].afterCommit << std::move(run);
    else
        run();
}

void setLockWait(LockWait *wait) { g_lockWait = wait; }

void sayRecordGone(const RecordGone &gone)
{
    prompt::messageBox(gone.caption, gone.text, prompt::Icon::Warning);
    if (!gone.tables.isEmpty())
        change_notice_detail::writtenElsewhere(QSet<QString>(gone.tables.cbegin(), gone.tables.cend()));
}

void failForMissingRow(const QString &table, QSqlDatabase db)
{
    const QSqlDatabase on = db.isValid() ? db : connection();
    const auto it = states().find(on.connectionName());
    if (it == states().end() || it->depth == 0) {
        sayRecordGone({.tables = {table}});
        return;
    }
    it->doomed = true;
    if (!it->rowGone)
        it->told = it->texts.isEmpty() ? RecordGone() : it->texts.last();
    it->rowGone = true;
    it->goneTables.insert(table);
}

void nameMissingRow(const RecordGone &gone, QSqlDatabase db)
{
    const QSqlDatabase on = db.isValid() ? db : connection();
    const auto it = states().find(on.connectionName());
    if (it != states().end() && it->rowGone)
        it->told = gone;
}

Transaction::Transaction(const RecordGone &gone, QSqlDatabase db, const QString &schema) : Transaction(db, schema)
{
    if (!m_active)
        return;
    states()[m_db.connectionName()].texts << gone;
    m_tells = true;
}

Transaction::Transaction(QSqlDatabase db, const QString &schema)
    : m_db(db.isValid() ? db : connection())
{
    if (State &s = states()[m_db.connectionName()]; s.depth > 0) {
        ++s.depth;
        m_active = true;
        return;
    }
    // The lock-wait window lets events run: look the state up again after.
    if (!begin(schema)) {
        states().remove(m_db.connectionName());
        return;
    }
    states()[m_db.connectionName()] = State{.depth = 1};
    ++held().units;
    if (!m_file.isEmpty())
        ++lockedHere()[m_file];
    m_active = true;
    m_outer = true;
}

bool Transaction::begin(const QString &schema)
{
    const QString lock = lockStatement(m_db, schema);
    sqlite3 *handle = engineHandle(m_db);
    const char *name = handle ? sqlite3_db_filename(handle, schema.toUtf8().constData()) : nullptr;
    m_file = name ? QString::fromUtf8(name) : QString();
    QSqlError error;
    QString failed;
    if (!m_file.isEmpty() && lockedHere().contains(m_file)) {
        // Waiting would wait for ourselves.
        reportError(kStep, QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY)), QStringLiteral("BEGIN"));
        m_file.clear();
        return false;
    }
    const int ownWaitMs = handle ? busyTimeoutMs(m_db) : 0;
    LockQueue queue(m_file);
    const bool alone = m_file.isEmpty() || queue.empty();
    if (alone && tryLock(m_db, handle, lock, 0, error, failed)) {
        if (handle)
            sqlite3_busy_timeout(handle, ownWaitMs);
        return true;
    }
    bool ok = false;
    bool cancelled = false;
    if (!alone || isBusy(error)) {
        if (!m_file.isEmpty())
            queue.join();
        LockWait *window = QThread::currentThread() == QCoreApplication::instance()->thread() ? g_lockWait : nullptr;
        bool shown = false;
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            const int ahead = queue.ahead();
            if (ahead == 0) {
                ok = tryLock(m_db, handle, lock, kFirstWaitMs, error, failed);
                if (ok || !isBusy(error))
                    break;
            } else {
                // Those behind look at the line only: its files are the
                // cost, and the first in line leaves it as it takes the lock.
                QThread::msleep(kPauseMs);
            }
            if (window && !shown && clock.elapsed() >= kQuietMs) {
                window->begin();
                shown = true;
            }
            if (shown && !window->keepWaiting()) {
                cancelled = true;
                break;
            }
        }
        queue.leave();
        if (shown)
            window->end();
    }
    if (handle)
        sqlite3_busy_timeout(handle, ownWaitMs);
    if (!ok && !cancelled)
        reportError(kStep, error, failed);
    if (!ok)
        m_file.clear();
    return ok;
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

bool Transaction::rowGone() const
{
    return m_active ? states().value(m_db.connectionName()).rowGone : m_rowGone;
}

void Transaction::end(bool committed)
{
    m_active = false;
    State &s = states()[m_db.connectionName()];
    --s.depth;
    if (!committed)
        s.doomed = true;
    if (m_tells)
        s.texts.removeLast();
    m_rowGone = s.rowGone;
    if (!m_outer)
        return;
    const bool doomed = s.doomed;
    const QList<std::function<void()>> committedRuns = std::exchange(s.afterCommit, {});
    const RecordGone told = s.told;
    const QSet<QString> goneTables = s.goneTables;
    states().remove(m_db.connectionName());
    QSqlError error;
    if (!doomed && exec(m_db, QStringLiteral("COMMIT"), &error))
        m_committed = true;
    else
        exec(m_db, QStringLiteral("ROLLBACK"));
    // The failed COMMIT's window comes after the rollback, with the others.
    if (!doomed && !m_committed)
        reportError(kStep, error, QStringLiteral("COMMIT"));
    if (m_rowGone)
        held().shows << [told] { sayRecordGone(told); };
    if (!m_file.isEmpty() && --lockedHere()[m_file] <= 0)
        lockedHere().remove(m_file);
    const int open = --held().units;
    change_notice_detail::unitEnded(m_db.connectionName(), m_committed);
    if (m_rowGone)
        change_notice_detail::writtenElsewhere(goneTables);
    if (m_committed)
        for (const auto &run : committedRuns)
            afterUnits(run);
    if (open > 0)
        return;
    const QList<std::function<void()>> shows = std::exchange(held().shows, {});
    for (const auto &show : shows)
        show();
}

bool Transaction::inProgress(const QSqlDatabase &db)
{
    const auto it = states().constFind(db.connectionName());
    return it != states().cend() && it->depth > 0;
}

// The save point's statements are kept prepared: bulk work runs them for
// every row.
SavePoint::SavePoint(QSqlDatabase db)
    : m_db(db.isValid() ? db : connection()), m_active(execute(QStringLiteral("SAVEPOINT step_point"), {}, kStep, m_db))
{
}

SavePoint::~SavePoint()
{
    if (!m_active)
        return;
    if (!m_kept)
        execute(QStringLiteral("ROLLBACK TO step_point"), {}, kStep, m_db);
    execute(QStringLiteral("RELEASE step_point"), {}, kStep, m_db);
}

TempStoreInMemory::TempStoreInMemory(QSqlDatabase db) : m_db(db.isValid() ? db : connection())
{
    QSqlQuery q(m_db);
    if (q.exec(QStringLiteral("PRAGMA temp_store")) && q.next())
        m_before = q.value(0);
    run(QStringLiteral("PRAGMA temp_store = MEMORY"), kStep, m_db);
}

TempStoreInMemory::~TempStoreInMemory()
{
    if (m_before.isValid())
        run(QStringLiteral("PRAGMA temp_store = %1").arg(m_before.toInt()), kStep, m_db);
}

} // namespace db
