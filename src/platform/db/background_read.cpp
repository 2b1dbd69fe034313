// Reads on a worker thread, over a reader connection of their own.
#include "platform/db/background_read.h"

#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/prompt.h"

#include <QThread>

#include <sqlite3.h>

#include <atomic>
#include <mutex>

namespace db {

// Runs one read at a time for its owner on a worker thread and brings the answer back through the
// owner's event loop. Each start makes a new Run, shared by owner and worker, which carries the
// drop flag, the engine handle and the failures. The worker opens a reader, does the work, closes
// the reader and queues finished(), which accepts only the Run that is still current.
struct BackgroundRead::Run {
    std::atomic<bool> dropped{false};
    std::mutex lock;
    sqlite3 *handle = nullptr;  // while the reader is open
    KeptFailures failures;

    void drop()
    {
        // The flag stops a run whose reader is not open yet; the interrupt below reaches a
        // statement already running.
        dropped = true;
        const std::lock_guard guard(lock);
        if (handle)
            sqlite3_interrupt(handle);
    }
};

BackgroundRead::BackgroundRead(QObject *parent, const QSqlDatabase &like)
    : QObject(parent)
    , m_like(like)
{
}

BackgroundRead::~BackgroundRead()
{
    cancel();
    for (QThread *thread : m_threads) {
        // The worker's code uses this object, so it must end before the members go.
        thread->wait();
        delete thread;
    }
}

void BackgroundRead::cancel()
{
    if (m_current)
        m_current->drop();
    m_current.reset();
    m_running = false;
}

void BackgroundRead::startRun(std::function<std::function<void()>()> work)
{
    cancel();
    auto run = std::make_shared<Run>();
    m_current = run;
    m_running = true;
    static std::atomic<int> readers;
    const QString name = QStringLiteral("background-reader-%1").arg(++readers);
    // The file names are taken in the capture, on the calling thread, because a QSqlDatabase
    // belongs to the thread that made it.
    QThread *thread = QThread::create([this, run, files = readerFiles(m_like.isValid() ? m_like : connection()), name,
                                       work = std::move(work)] {
        std::function<void()> deliver;
        if (openReader(files, name)) {
            {
                const std::lock_guard guard(run->lock);
                run->handle = engineHandle(QSqlDatabase::database(name, false));
            }
            setThreadConnection(name);
            keepFailures(&run->failures);
            if (!run->dropped)
                deliver = work();
            keepFailures(nullptr);
            setThreadConnection(QString());
            {
                const std::lock_guard guard(run->lock);
                // Cleared under the lock before the reader closes, so drop() cannot interrupt a
                // closed handle.
                run->handle = nullptr;
            }
            closeReader(name);
        } else {
            run->failures.append({QStringLiteral("BackgroundRead"),
                                  QStringLiteral("Veritabanı okunmak için açılamadı: ") + files.main});
        }
        QMetaObject::invokeMethod(this, [this, run, deliver] { finished(run, deliver); },
                                  Qt::QueuedConnection);
    });
    m_threads.push_back(thread);
    connect(thread, &QThread::finished, this, [this, thread] {
        std::erase(m_threads, thread);
        thread->deleteLater();
    });
    thread->start();
}

void BackgroundRead::finished(const std::shared_ptr<Run> &run, const std::function<void()> &deliver)
{
    // After a cancel the current run is null or a newer one, so a late answer ends here.
    if (run != m_current)
        return;
    // Cleared before the callbacks, so that deliver can start the next read without its state
    // being wiped afterwards.
    m_current.reset();
    m_running = false;
    for (const auto &[step, text] : run->failures) {
        if (step.isEmpty())
            prompt::messageDlg(text, prompt::DlgType::Warning);
        else
            prompt::showError(step, text);
    }
    if (deliver)
        deliver();
    emit delivered();
}

} // namespace db
