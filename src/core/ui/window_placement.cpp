// Window placement and ownership; see window_placement.h.
#include "core/ui/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// Set once a window has been placed: a later show keeps where the user put
// it and only takes it back into the screen.
const char *const kPlaced = "windowPlaced";

bool placesWindow(const QWidget *w)
{
    if (!w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
    case Qt::Sheet:
        return true;
    default:  // menus, pop-ups, tips, the splash
        return false;
    }
}

QMargins marginsBetween(const QRect &frame, const QRect &inner)
{
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

} // namespace

QRect placedFrame(const QRect &frame, const QRect &available, const QRect &mainFrame, bool placedItself)
{
    QRect r = frame;
    r.setSize(r.size().boundedTo(available.size()));
    if (!placedItself)
        r.moveCenter((mainFrame.isEmpty() ? available : mainFrame).center());
    if (r.right() > available.right())
        r.moveRight(available.right());
    if (r.bottom() > available.bottom())
        r.moveBottom(available.bottom());
    if (r.left() < available.left())
        r.moveLeft(available.left());
    if (r.top() < available.top())
        r.moveTop(available.top());
    return r;
}

WindowPlacement::WindowPlacement(QWidget *mainWindow) : QObject(mainWindow), m_main(mainWindow)
{
    qApp->installEventFilter(this);
}

QMargins WindowPlacement::frameMargins(const QWidget *window) const
{
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    if (window->isVisible() && window->frameGeometry() != window->geometry())
        return marginsBetween(window->frameGeometry(), window->geometry());
    if (m_main && m_main->isVisible())
        return marginsBetween(m_main->frameGeometry(), m_main->geometry());
    return {};
}

void WindowPlacement::place(QWidget *window)
{
    if (!m_main || window == m_main || !placesWindow(window))
        return;
    QScreen *screen = m_main->screen() ? m_main->screen() : window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins margins = frameMargins(window);
    const QRect mainFrame = m_main->isVisible() && !m_main->isMinimized() ? m_main->frameGeometry() : QRect();
    const bool placedItself = window->testAttribute(Qt::WA_Moved) || window->property(kPlaced).toBool();
    QRect frame(window->pos(), window->size().grownBy(margins));
    frame = placedFrame(frame, available, mainFrame, placedItself);
    const QSize inner = frame.size().shrunkBy(margins);
    if (inner != window->size()) {
        window->resize(inner);
        // A window that cannot be that small keeps its top left corner in view.
        frame = placedFrame(QRect(frame.topLeft(), window->size().grownBy(margins)), available, {}, true);
    }
    window->move(frame.topLeft());
    window->setProperty(kPlaced, true);

    // Owned by the main window: the window system keeps it above it. A
    // modal one belongs to the window that asks, or the window manager
    // raises the main window with it over the document being answered for.
    QWindow *handle = window->windowHandle();
    QWidget *asker = QApplication::activeWindow();
    if (handle && window->isModal() && asker && asker != window && asker->windowHandle())
        handle->setTransientParent(asker->windowHandle());
    else if (handle && !handle->transientParent() && m_main->windowHandle())
        handle->setTransientParent(m_main->windowHandle());
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType())
        place(static_cast<QWidget *>(watched));
    else if (event->type() == QEvent::WindowActivate && watched == m_main)
        raiseOwned();
    return false;
}

// X11 window managers keep only dialogs above the window they belong to;
// an ordinary owned window is put back above the main window whenever the
// main window is clicked, without taking the focus from it.
void WindowPlacement::raiseOwned()
{
    const QWindow *main = m_main->windowHandle();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != m_main && w->isVisible() && !w->isMinimized() && placesWindow(w) && w->windowHandle()
            && w->windowHandle()->transientParent() == main)
            w->raise();
}
