// What the benchmarks share: the answer to a prompt (a failure would open a
// dialog nobody answers, so the benchmark prints it and stops instead), a
// data root with one empty company to fill, the run over it, and the load
// of the machine printed beside every figure (a figure measured on a busy
// machine is no figure to compare).
#pragma once

#include "core/globals.h"
#include "platform/db/session.h"
#include "platform/prompt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <benchmark/benchmark.h>

// The one-minute load average when a figure is reported; -1 where the
// system does not tell it.
inline double machineLoad()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const double load = f.readLine().split(' ').value(0).toDouble(&ok);
    return ok ? load : -1;
}

class LoadReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        std::vector<Run> withLoad = runs;
        const double load = machineLoad();
        for (Run &run : withLoad)
            run.counters["load"] = benchmark::Counter(load);
        ConsoleReporter::ReportRuns(withLoad);
    }
};

// Runs the benchmarks named on the command line, the load beside each.
inline void runBenchmarks()
{
    LoadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

class PrintingResponder : public prompt::Responder {
public:
    prompt::Answer answer(const prompt::Request &request) override
    {
        qFatal("%s: %s", qPrintable(request.caption), qPrintable(request.text));
        return {};
    }
};

// Points the folder globals into dir, makes the shared database and company
// 01 through the engine session and opens them; false on a failure.
inline bool openBenchCompany(const QTemporaryDir &dir)
{
    AppDir = dir.path() + QStringLiteral("/");
    DbDir = dir.path() + QStringLiteral("/dbs/");
    TmpDir = dir.path() + QStringLiteral("/tmp/");
    QDir().mkpath(DbDir);
    QDir().mkpath(TmpDir);
    db::Session::createDatabaseFile(DbDir + QStringLiteral("system.db"));
    return db::session().open(DbDir, TmpDir) && db::session().createCompany(DbDir + QStringLiteral("01/"));
}

// Opens a fresh company, lets setup fill it, runs the benchmarks named on the
// command line and closes the session; the process's exit code.
template <class Setup>
int runOnBenchCompany(int &argc, char **argv, Setup setup)
{
    PrintingResponder responder;
    prompt::setResponder(&responder);
    QTemporaryDir dir;
    if (!openBenchCompany(dir))
        return 1;
    setup();
    benchmark::Initialize(&argc, argv);
    runBenchmarks();
    db::session().close();
    return 0;
}
