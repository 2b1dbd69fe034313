// The raw sqlite3 side of the benchmarks' comparisons: the handle of one of
// the engine session's connections, and a read that steps a statement
// through the C library, reading every column of every row as text or number
// the way a grid would.
#pragma once

#include "platform/db/session.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <benchmark/benchmark.h>

#include <sqlite3.h>

inline sqlite3 *handle(const QSqlDatabase &connection = db::connection())
{
    return *static_cast<sqlite3 *const *>(connection.driver()->handle().constData());
}

// Steps a prepared statement to its end; the rows read.
inline int readRows(sqlite3_stmt *st)
{
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_type(st, c) == SQLITE_TEXT
                                         ? double(sqlite3_column_bytes(st, c))
                                         : sqlite3_column_double(st, c));
        ++rows;
    }
    return rows;
}

inline int rawRead(const QString &sql)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(handle(), sql.toUtf8().constData(), -1, &st, nullptr);
    const int rows = readRows(st);
    sqlite3_finalize(st);
    return rows;
}

// A statement of a raw fill or timed loop; one that fails stops the benchmark.
inline void rawExec(sqlite3 *h, const char *sql)
{
    if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(h));
}

// A statement prepared for a raw loop; one that fails stops the benchmark.
inline sqlite3_stmt *rawPrepare(sqlite3 *h, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(h));
    return st;
}

// Steps a write of a raw loop and readies it for its next values.
inline void rawStep(sqlite3_stmt *st)
{
    sqlite3_step(st);
    sqlite3_reset(st);
}
