// Refuses a second copy of the program in one user session: a lock file
// named after "ALVEN" and the user id, in the session's temporary folder.
// The lock of a copy that ended without releasing it (a crash) is taken over.
#pragma once

#include <QLockFile>
#include <QString>

class SingleInstance {
public:
    // folder: where the lock lives; empty for the user session's temporary
    // folder (XDG_RUNTIME_DIR, else the system's temporary folder).
    explicit SingleInstance(const QString &folder = {});

    // True when this is the only copy; the lock is held until destruction.
    // False only when another copy holds the lock: a lock that cannot be
    // made at all (no such folder, no permission) lets the program run.
    bool acquire();
    QString lockFileName() const { return m_fileName; }

private:
    QString m_fileName;
    QLockFile m_lock;
};
