// The lock-wait window; see lock_wait_window.h.
#include "core/ui/lock_wait_window.h"

#include "core/ui/frm_islem_yapiliyor.h"

#include <QCoreApplication>
#include <QKeyEvent>

// Shows a caption while the caller waits for a lock and notes whether the user gives up. begin
// puts an event filter on the whole application, keepWaiting lets events through it so that Esc
// can be seen, and end removes the filter and hides the caption.
const QString LockWaitWindow::kCaption =
    QStringLiteral("BAŞKA BİR KULLANICI KAYIT YAPIYOR... SIRA BEKLENİYOR (VAZGEÇMEK İÇİN ESC)");

void LockWaitWindow::begin()
{
    // The one static window serves wait after wait, so an Esc from the last one must be cleared.
    m_cancelled = false;
    QCoreApplication::instance()->installEventFilter(this);
    busyWindow()->showCaption(kCaption);
}

bool LockWaitWindow::keepWaiting()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return !m_cancelled;
}

void LockWaitWindow::end()
{
    QCoreApplication::instance()->removeEventFilter(this);
    busyWindow()->hide();
}

bool LockWaitWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The caller waits inside its own command: no other command may start,
    // and no window may close under it.
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            m_cancelled = true;
        // Other keys are swallowed as well.
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Close:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void installLockWaitWindow()
{
    // Static, so the pointer handed over stays valid after this function returns.
    static LockWaitWindow window;
    db::setLockWait(&window);
}
