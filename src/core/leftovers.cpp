// Temporary names of this run and the removal of dead runs' leftovers.
#include "core/leftovers.h"

#include "core/globals.h"
#include "core/utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

namespace leftovers {

namespace {

QString machine()
{
    // The name becomes part of a file name: only its plain characters.
    QString name = QSysInfo::machineHostName();
    name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")));
    return name.isEmpty() ? QStringLiteral("localhost") : name;
}

bool deadHere(qint64 pid, const QString &host)
{
    return host == machine() && pid != QCoreApplication::applicationPid() && !ProcessAlive(pid);
}

} // namespace

QString WriterMark()
{
    return QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(machine());
}

bool WriterGone(const QString &mark)
{
    const qsizetype dash = mark.indexOf(QLatin1Char('-'));
    bool ok = false;
    const qint64 pid = mark.left(dash).toLongLong(&ok);
    return dash > 0 && ok && deadHere(pid, mark.mid(dash + 1));
}

QString PartPath(const QString &finalPath)
{
    QString path = finalPath;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path + QStringLiteral(".part-") + WriterMark();
}

bool ProcessAlive(qint64 pid)
{
    if (pid <= 0)
        return false;
    // Signal 0 only asks; a process of another user answers "not permitted".
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

void RemoveDeadLeftovers(const QString &folder)
{
    // The last mark is the writer's: earlier versions left a backup under
    // its mark twice, "….part-<pid>-<host>.part-<pid>-<host>".
    static const QRegularExpression part(QStringLiteral(R"(^.*\.part-(\d+)-([A-Za-z0-9_.-]+)$)"));
    static const QRegularExpression work(QStringLiteral(R"(^work-(\d+)\.db(-wal|-shm|-journal)?$)"));
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList({QStringLiteral("*.part-*"), QStringLiteral("work-*.db*")},
                          QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (const auto m = part.match(name); m.hasMatch()) {
            if (!deadHere(m.captured(1).toLongLong(), m.captured(2)))
                continue;
        } else if (const auto w = work.match(name); w.hasMatch()) {
            // The work database lives in the machine's own temporary folder.
            if (!deadHere(w.captured(1).toLongLong(), machine()))
                continue;
        } else {
            continue;
        }
        if (entry.isDir() && !entry.isSymLink())
            DeleteFolderTree(entry.absoluteFilePath());
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

void CleanUpAtStart()
{
    auto withSubfolders = [](const QString &root) {
        if (root.isEmpty())
            return;
        RemoveDeadLeftovers(root);
        for (const QString &sub : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            RemoveDeadLeftovers(root + sub + QLatin1Char('/'));
    };
    withSubfolders(DbDir);
    withSubfolders(BackupDir);
    if (!TmpDir.isEmpty())
        RemoveDeadLeftovers(TmpDir);
    if (!AppDir.isEmpty()) {
        RemoveDeadLeftovers(AppDir);
        RemoveDeadLeftovers(AppDir + QStringLiteral("Private$/"));
    }
}

} // namespace leftovers
