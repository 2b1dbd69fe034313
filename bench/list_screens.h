// What a list window reads for the screens the user asks for: the last
// screen Ctrl+End shows once the count read beside the window is in, and the
// same through raw sqlite3 (the count, then the last page read from the
// end). The time beside the window thread is a counter of its own.
#pragma once

#include "platform/db/dataset.h"
#include "raw_sqlite.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <benchmark/benchmark.h>

#include <functional>

// Runs the event loop until the dataset signals, as the window does.
template <class Signal>
void waitFor(db::Dataset &list, Signal signal)
{
    QEventLoop loop;
    QObject::connect(&list, signal, &loop, &QEventLoop::quit);
    loop.exec();
}

// Wall time of work done beside the window thread, as a counter; the
// benchmark's own time is the window thread's.
inline void besideFor(benchmark::State &state, const char *name, const std::function<void()> &wait)
{
    state.PauseTiming();
    QElapsedTimer beside;
    beside.start();
    wait();
    benchmark::Counter &c = state.counters[name];
    c.value += double(beside.nsecsElapsed()) / 1e6;
    c.flags = benchmark::Counter::kAvgIterations;
    state.ResumeTiming();
}

// Ctrl+End: the list counted beside the window (from its opening on, as
// its count_ms), then the last screen shown. A list counted on the window
// thread (no row key: stepped onward) counts there.
inline void lastScreen(benchmark::State &state, db::Dataset &list, const QString &field)
{
    if (list.isCountComing())
        besideFor(state, "count_ms", [&] { waitFor(list, &db::Dataset::counted); });
    const int rows = list.count();
    for (int r = rows - 40; r < rows; ++r)
        benchmark::DoNotOptimize(list.displayText(r, field));
}

// The list counted as its reader counts it, then its last page from the
// end, its whole sum (if it has one) bound as the count read it.
inline void rawLastPage(db::Dataset &list)
{
    sqlite3_stmt *count = nullptr;
    sqlite3_prepare_v2(handle(), list.countStatement().toUtf8().constData(), -1, &count, nullptr);
    sqlite3_step(count);
    const sqlite3_int64 wholeSum = sqlite3_column_count(count) > 1 ? sqlite3_column_int64(count, 1) : 0;
    sqlite3_finalize(count);
    sqlite3_stmt *page = nullptr;
    sqlite3_prepare_v2(handle(), (list.statementFromEnd() + QStringLiteral(" LIMIT 256")).toUtf8().constData(), -1,
                       &page, nullptr);
    if (const int at = sqlite3_bind_parameter_index(page, ":WHOLE_SUM"))
        sqlite3_bind_int64(page, at, wholeSum);
    readRows(page);
    sqlite3_finalize(page);
}
