// The waiting line of writers of one database file: a ticket file per
// waiting program in the folder <file>-queue beside it. Tickets are numbered
// in the order they were taken; the lowest live ticket is first. A waiter
// rewrites its ticket while it waits, so that the ticket of a program that
// died while waiting is recognised by its silence and removed.
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QString>

namespace db {

class LockQueue {
public:
    explicit LockQueue(const QString &databaseFile);
    ~LockQueue();  // gives the ticket back
    LockQueue(const LockQueue &) = delete;
    LockQueue &operator=(const LockQueue &) = delete;

    // Nobody waits (cheap: one folder read).
    bool empty() const;
    // Takes a ticket behind everyone waiting; false when the folder cannot
    // be written (then every call of first() says yes).
    bool join();
    // Is this program's ticket the first live one? Keeps the ticket fresh
    // and removes the tickets of programs that have stopped waiting.
    bool first();
    void leave();

    // A ticket unchanged this long belongs to a program that is gone.
    static constexpr int kSilentMs = 3000;
    static constexpr int kBeatMs = 500;

private:
    struct Seen {
        QByteArray content;
        QElapsedTimer since;
    };
    void beat();
    bool silent(const QString &name);

    QString m_dir;
    QString m_ticket;  // file name, empty while not waiting
    quint64 m_beats = 0;
    QElapsedTimer m_lastBeat;
    QHash<QString, Seen> m_seen;
};

} // namespace db
