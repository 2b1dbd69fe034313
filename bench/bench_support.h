// What the benchmarks share: the answer to a prompt (a failure would open a
// dialog nobody answers, so the benchmark prints it and stops instead) and a
// data root with one empty company to fill.
#pragma once

#include "core/globals.h"
#include "platform/db/session.h"
#include "platform/prompt.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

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
    DbDir = dir.path() + QStringLiteral("/dbs/");
    TmpDir = dir.path() + QStringLiteral("/tmp/");
    QDir().mkpath(DbDir);
    QDir().mkpath(TmpDir);
    db::Session::createDatabaseFile(DbDir + QStringLiteral("system.db"));
    return db::session().open(DbDir, TmpDir) && db::session().createCompany(DbDir + QStringLiteral("01/"));
}
