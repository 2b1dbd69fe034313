// The progress-handler time limit; see time_limit.h.
#include "platform/db/time_limit.h"

#include "platform/db/session.h"

#include <sqlite3.h>

namespace db {

namespace {

// Guards that live now, innermost last; one thread uses the engine.
TimeLimit *g_innermost = nullptr;

// Virtual machine steps between two looks at the clock: a few microseconds.
constexpr int kSteps = 1000;
constexpr qint64 kPollEvery = 100;

} // namespace

TimeLimit::TimeLimit(const QSqlDatabase &db, qint64 milliseconds, std::function<bool()> poll)
    : m_handle(engineHandle(db))
    , m_limit(milliseconds)
    , m_poll(std::move(poll))
    , m_outer(g_innermost)
{
    m_clock.start();
    g_innermost = this;
    if (m_handle)
        sqlite3_progress_handler(m_handle, kSteps, &TimeLimit::onProgress, this);
}

TimeLimit::~TimeLimit()
{
    if (m_handle) {
        if (m_outer && m_outer->m_handle == m_handle)
            sqlite3_progress_handler(m_handle, kSteps, &TimeLimit::onProgress, m_outer);
        else
            sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
    }
    g_innermost = m_outer;
}

bool TimeLimit::anyStopped()
{
    for (const TimeLimit *t = g_innermost; t; t = t->m_outer)
        if (t->m_stop != Stop::None)
            return true;
    return false;
}

int TimeLimit::onProgress(void *self)
{
    auto *t = static_cast<TimeLimit *>(self);
    if (t->m_stop != Stop::None)
        return 1;
    const qint64 now = t->m_clock.elapsed();
    if (now > t->m_limit) {
        t->m_stop = Stop::TimedOut;
        return 1;
    }
    if (t->m_poll && now - t->m_lastPoll >= kPollEvery) {
        t->m_lastPoll = now;
        if (!t->m_poll()) {
            t->m_stop = Stop::Cancelled;
            return 1;
        }
    }
    return 0;
}

} // namespace db
