// What the benchmarks share: the answer to a prompt (a failure would open a
// dialog nobody answers, so the benchmark prints it and stops instead), a
// data root with one empty company to fill, the run over it, and the load
// of the machine printed beside every figure (a figure measured on a busy
// machine is no figure to compare).
#pragma once

#include "core/company_create.h"
#include "core/globals.h"
#include "core/schema.h"
#include "platform/db/ddl.h"
#include "platform/db/session.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <unistd.h>

// Benchmarks that make windows run without a display unless the caller
// names a platform.
inline void offscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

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
    // Colours only on a terminal, as the library's own reporter does.
    LoadReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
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

// Points the folder globals into root (ending in '/'), writes the system
// database through the program's own schema and opens the session on it.
inline bool openProgramFolders(const QString &root)
{
    AppDir = root;
    DbDir = root + QStringLiteral("dbs/");
    TmpDir = root + QStringLiteral("tmp/");
    QDir().mkpath(DbDir);
    QDir().mkpath(TmpDir);
    schema::WriteSystemDb(DbDir + QStringLiteral("system.db"));
    return db::session().open(DbDir, TmpDir);
}

// The same, with company 1 made through the program's own creation on the
// real schema and opened; false on a failure.
inline bool openProgramCompany(const QString &root, const QString &name = QStringLiteral("Şirket"))
{
    if (!openProgramFolders(root))
        return false;
    QString no = QStringLiteral("1");
    QString title = name;
    if (sirket::YeniSirketOlustur(no, title) != sirket::Sonuc::Tamam)
        return false;
    CompanyCode = no;
    return db::session().openCompany(CompanyDir());
}

// The company script's tables on the bench company.
inline void createCompanyTables()
{
    for (const QStringList &statements :
         schema::CompanyEngineStatements(schema::Order::CompanyCreation, db::SqliteDdl()))
        for (const QString &sql : statements)
            QSqlQuery(db::connection()).exec(sql);
}

// A statement of the fill; one that fails stops the benchmark.
inline void exec(const QString &sql)
{
    QSqlQuery q(db::connection());
    if (!q.exec(sql))
        qFatal("%s", qPrintable(sql));
}

// The upgrade steps from first on.
inline void runUpgradeSteps(int first = 1)
{
    for (int n = first; n <= schema::LatestVersion(); ++n)
        for (const QString &sql : schema::UpgradeStepSql(n, db::connection()))
            exec(sql);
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

// The same run for benchmarks that make windows or datasets: an application
// around it, offscreen unless the caller names a platform.
template <class Setup>
int runOnBenchCompanyWithApp(int &argc, char **argv, Setup setup)
{
    offscreenUnlessSet();
    QApplication app(argc, argv);
    return runOnBenchCompany(argc, argv, setup);
}

// Resident memory in MB from /proc/self/status: the current (VmRSS) or the
// peak since the last reset (VmHWM).
inline double residentMB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').front().toDouble() / 1024.0;
    return -1;
}

// Reports, as counters of the benchmark, the process's resident memory
// before it and its peak while it ran (the peak reset first through
// Linux's clear_refs).
class PeakMemory {
public:
    explicit PeakMemory(benchmark::State &state) : m_state(state)
    {
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        if (refs.open(QIODevice::WriteOnly))
            refs.write("5");
        m_before = residentMB("VmRSS:");
    }
    ~PeakMemory()
    {
        m_state.counters["rss_before_MB"] = m_before;
        m_state.counters["peak_rss_MB"] = residentMB("VmHWM:");
    }
    PeakMemory(const PeakMemory &) = delete;
    PeakMemory &operator=(const PeakMemory &) = delete;

private:
    benchmark::State &m_state;
    double m_before = 0;
};
