// The lock is never considered stale by age, only when its holder is gone:
// a copy that runs for days must keep refusing others.
#include "platform/single_instance.h"

#include <QDir>
#include <QDebug>
#include <QFileInfo>

#include <unistd.h>

namespace {

QString sessionFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

QString lockName(const QString &folder)
{
    const QString dir = folder.isEmpty() ? sessionFolder() : folder;
    return QDir(dir).filePath(QStringLiteral("ALVEN-%1.lock").arg(::getuid()));
}

} // namespace

SingleInstance::SingleInstance(const QString &folder)
    : m_fileName(lockName(folder))
    , m_lock(m_fileName)
{
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::acquire()
{
    if (m_lock.isLocked() || m_lock.tryLock(0))
        return true;
    if (m_lock.error() == QLockFile::LockFailedError)
        return false;
    // Only a lock held by another copy refuses the start: a folder where no
    // lock can be made must not be taken for a running program.
    qWarning() << "single-instance lock could not be made, starting unguarded:" << m_fileName;
    return true;
}
