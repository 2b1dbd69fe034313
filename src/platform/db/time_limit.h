// A time limit, with a way to cancel, for what runs on one connection:
// SQLite's progress handler interrupts the statement being stepped once the
// limit has passed since the guard began, or once the poll says to stop.
// For statements users type, which may run until the program is killed.
//
//   db::TimeLimit limit(db::readOnlyConnection(), 30000, [&] { return !cancelled; });
//   ... open, count ...
//   if (limit.stop() != db::TimeLimit::Stop::None) tell the user;
//
// While a guard has stopped a statement, the engine's "interrupted" error
// opens no error window: the guard's owner says what happened.
#pragma once

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <functional>

struct sqlite3;

namespace db {

class TimeLimit {
public:
    enum class Stop { None, TimedOut, Cancelled };

    // poll is asked about every tenth of a second while a statement runs;
    // false cancels it. One guard at a time on a connection.
    TimeLimit(const QSqlDatabase &db, qint64 milliseconds, std::function<bool()> poll = {});
    ~TimeLimit();
    TimeLimit(const TimeLimit &) = delete;
    TimeLimit &operator=(const TimeLimit &) = delete;

    Stop stop() const { return m_stop; }
    // Whether a guard that lives now has stopped a statement.
    static bool anyStopped();

private:
    static int onProgress(void *self);

    sqlite3 *m_handle = nullptr;
    qint64 m_limit;
    std::function<bool()> m_poll;
    QElapsedTimer m_clock;
    qint64 m_lastPoll = 0;
    Stop m_stop = Stop::None;
    TimeLimit *m_outer = nullptr;
};

} // namespace db
