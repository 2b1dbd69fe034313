// A read run beside the window thread: counts, totals and footers of a list
// that would hold up its first page. It runs on a worker thread with a
// read-only connection of its own to the company's files (under WAL it
// never waits for a writer nor makes one wait); there db::connection() is
// that reader, so the logic's own reads run unchanged. Its answer is handed
// back on the owner's thread. Starting again drops the read still running
// (the engine is interrupted): a dropped read's answer never arrives.
//
//   footer->setText(db::countingText());
//   m_totals.start(movement_browser::totalsRead(*list, -1),   // taken here, run there
//                  [this](const auto &t) { showTotals(t); });
//
// A failure of a statement in the read opens its error window on the
// owner's thread, unless the read was dropped.
#pragma once

#include <QObject>
#include <QSqlDatabase>

#include <functional>
#include <memory>
#include <vector>

class QThread;

namespace db {

// What a footer shows while its figures are being read.
inline QString countingText() { return QStringLiteral("Hesaplanıyor..."); }

class BackgroundRead : public QObject {
    Q_OBJECT
public:
    // like: the connection whose files it reads; default db::connection().
    explicit BackgroundRead(QObject *parent = nullptr, const QSqlDatabase &like = QSqlDatabase());
    // Drops the read and waits for its thread, which the interrupt ends soon.
    ~BackgroundRead() override;

    // read runs on the worker; done(result) on this object's thread.
    template <class Read, class Done>
    void start(Read read, Done done)
    {
        startRun([read = std::move(read), done = std::move(done)]() mutable -> std::function<void()> {
            auto result = read();
            return [done, result = std::move(result)]() mutable { done(result); };
        });
    }
    // Drops the read still running, if any.
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    // After done() of a read that was not dropped.
    void delivered();

private:
    struct Run;
    void startRun(std::function<std::function<void()>()> work);
    void finished(const std::shared_ptr<Run> &run, const std::function<void()> &deliver);

    QSqlDatabase m_like;
    std::shared_ptr<Run> m_current;
    std::vector<QThread *> m_threads;
    bool m_running = false;
};

} // namespace db
