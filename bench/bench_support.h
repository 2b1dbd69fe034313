// What the benchmarks share: the answer to a prompt (a failure would open a
// dialog nobody answers, so the benchmark prints it and stops instead), a
// data root with one empty company to fill, and the run over it.
#pragma once

#include "core/globals.h"
#include "platform/db/session.h"
#include "platform/prompt.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>
#include <benchmark/benchmark.h>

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
    benchmark::RunSpecifiedBenchmarks();
    db::session().close();
    return 0;
}
