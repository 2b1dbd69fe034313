// Ticket files of writers waiting for one database file; see lock_queue.h.
#include "platform/db/lock_queue.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace db {

namespace {

// Twenty digits, so that the names sort as the numbers do.
QString ticketName(quint64 number) { return QStringLiteral("%1").arg(number, 20, 10, QLatin1Char('0')); }

QStringList tickets(const QString &dir)
{
    QStringList names = QDir(dir).entryList(QDir::Files, QDir::Name);
    names.removeIf([](const QString &n) { return n.size() != 20; });
    return names;
}

} // namespace

LockQueue::LockQueue(const QString &databaseFile)
    : m_dir(databaseFile + QStringLiteral("-queue"))
{
}

LockQueue::~LockQueue() { leave(); }

bool LockQueue::empty() const
{
    QDirIterator it(m_dir, QDir::Files);
    return !it.hasNext();
}

bool LockQueue::join()
{
    if (!QDir().mkpath(m_dir))
        return false;
    // Two programs may pick the same number: the file is made only if new,
    // and the loser tries the next.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QStringList names = tickets(m_dir);
        const quint64 next = names.isEmpty() ? 1 : names.last().toULongLong() + 1 + quint64(attempt);
        QFile f(m_dir + QLatin1Char('/') + ticketName(next));
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            f.write("0");
            m_ticket = ticketName(next);
            m_lastBeat.start();
            return true;
        }
    }
    return false;
}

void LockQueue::beat()
{
    if (m_ticket.isEmpty() || m_lastBeat.elapsed() < kBeatMs)
        return;
    QFile f(m_dir + QLatin1Char('/') + m_ticket);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QByteArray::number(++m_beats));
    m_lastBeat.start();
}

bool LockQueue::silent(const QString &name)
{
    QFile f(m_dir + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly))
        return false;  // gone meanwhile: the next look will not see it
    const QByteArray content = f.readAll();
    auto it = m_seen.find(name);
    if (it == m_seen.end() || it->content != content) {
        Seen s{content, {}};
        s.since.start();
        m_seen.insert(name, s);
        return false;
    }
    return it->since.elapsed() >= kSilentMs;
}

bool LockQueue::first()
{
    if (m_ticket.isEmpty())
        return true;
    beat();
    for (const QString &name : tickets(m_dir)) {
        if (name >= m_ticket)
            return true;
        if (!silent(name))
            return false;
        QFile::remove(m_dir + QLatin1Char('/') + name);
        m_seen.remove(name);
    }
    return true;  // our own ticket has gone: nobody is ahead of a lost ticket
}

void LockQueue::leave()
{
    if (m_ticket.isEmpty())
        return;
    QFile::remove(m_dir + QLatin1Char('/') + m_ticket);
    m_ticket.clear();
}

} // namespace db
