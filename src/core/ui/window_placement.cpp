// Window placement and ownership; see window_placement.h.
#include "core/ui/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace {

// Set once a window has been placed: a later show keeps where the user put
// it and only takes it back into the screen.
const char *const kPlaced = "windowPlaced";
const char *const kFrameSeen = "windowFrameSeen";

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

// What the title bar needs to show the whole caption: its text in the bold
// face window managers draw it in, and room for the icon and three buttons.
int captionWidth(const QWidget *window)
{
    if (window->windowTitle().isEmpty())
        return 0;
    QFont font = window->font();
    font.setBold(true);
    const int bar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QFontMetrics(font).horizontalAdvance(window->windowTitle()) + 5 * std::max(bar, 20);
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

QRect placedClient(const QRect &client, const QMargins &frame, const QRect &available, const QRect &mainFrame,
                   bool placedItself)
{
    return placedFrame(client.marginsAdded(frame), available, mainFrame, placedItself).marginsRemoved(frame);
}

QRect cascaded(const QRect &frame, const QList<QRect> &sameKind, int step, const QRect &available)
{
    QRect r = frame;
    const auto onOne = [&] {
        return std::any_of(sameKind.cbegin(), sameKind.cend(), [&](const QRect &o) {
            return std::abs(o.left() - r.left()) < step && std::abs(o.top() - r.top()) < step;
        });
    };
    // One step more than windows of the kind: past them all.
    for (qsizetype i = 0; i <= sameKind.size() && onOne(); ++i) {
        r.translate(step, step);
        if (!available.contains(r))
            r.moveTopLeft(available.topLeft());
    }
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
    // A maximised main window may show no border, or no title: the largest
    // of each side known.
    QMargins largest;
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w == window || !w->isVisible() || !placesWindow(w) || w->windowFlags().testFlag(Qt::FramelessWindowHint))
            continue;
        const QMargins m = marginsBetween(w->frameGeometry(), w->geometry());
        largest = QMargins(std::max(largest.left(), m.left()), std::max(largest.top(), m.top()),
                           std::max(largest.right(), m.right()), std::max(largest.bottom(), m.bottom()));
    }
    return largest;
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
    const bool shownBefore = window->property(kPlaced).toBool();
    const bool placedItself = window->testAttribute(Qt::WA_Moved) || shownBefore;
    QRect client = window->geometry();
    // Never so narrow that the title bar cuts the caption.
    if (const int caption = captionWidth(window);
        !shownBefore && client.width() < caption && window->maximumWidth() >= caption)
        client.setWidth(caption);
    QRect placed = placedClient(client, margins, available, mainFrame, placedItself);
    if (!shownBefore) {
        // Not on an open window of its kind: the one below would look like
        // the only one.
        QList<QRect> sameKind;
        for (const QWidget *w : QApplication::topLevelWidgets())
            if (w != window && w->isVisible() && w->metaObject() == window->metaObject()
                && w->property(kPlaced).toBool())
                sameKind << w->frameGeometry();
        const int step = margins.top() > 0 ? margins.top()
                                           : window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
        const QRect frame = cascaded(placed.marginsAdded(margins), sameKind, std::max(step, 8), available);
        placed = placedClient(frame.marginsRemoved(margins), margins, available, {}, true);
    }
    if (placed.size() != window->size()) {
        window->resize(placed.size());
        // A window that cannot be that small keeps its title bar in view.
        placed = placedClient(QRect(placed.topLeft(), window->size()), margins, available, {}, true);
    }
    // The client's rectangle: whether pos() is the frame's or the client's
    // depends on whether the window system has framed the window yet.
    window->setGeometry(placed);
    window->setProperty(kPlaced, true);

    // Owned, so that the window system keeps it above its owner.
    QWindow *handle = window->windowHandle();
    if (handle && (window->isModal() || !handle->transientParent() || !window->parentWidget()))
        if (QWidget *owner = ownerOf(window); owner && owner->windowHandle())
            handle->setTransientParent(owner->windowHandle());

    // The window just made is in front, with the keyboard, once it is up;
    // counted in front at once, so that a window closed before the window
    // system tells of it (the offer an order was made from) hands the
    // keyboard to it, not back to the one under it.
    if (!shownBefore && !window->testAttribute(Qt::WA_ShowWithoutActivating)) {
        countInFront(window);
        QTimer::singleShot(0, window, [window] {
            if (window->isVisible()) {
                window->raise();
                window->activateWindow();
            }
        });
    }
}

QWidget *WindowPlacement::ownerOf(const QWidget *window) const
{
    if (!window->isModal()) {
        // Opened from a modal window: above it and not blocked by it, or
        // the user would never see it.
        QWidget *modal = QApplication::activeModalWidget();
        return modal && modal != window ? modal : m_main.data();
    }
    // A modal one belongs to the window the user was in: the window manager
    // raises the owner with it, and the main window raised so would cover
    // the document being answered for (a question asked while no window is
    // active, a dialog from the main menu over the cash book).
    for (auto it = m_activated.crbegin(); it != m_activated.crend(); ++it) {
        QWidget *w = *it;
        if (w && w != window && w != m_main && w->isVisible() && !w->isMinimized())
            return w;
    }
    return m_main;
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::Show:
        if (!event->spontaneous())
            place(w);
        break;
    case QEvent::Paint:
        // The first frame the window system tells of, once the window is up,
        // may be larger than the one assumed: taken back into the screen.
        if (w->isWindow() && w->property(kPlaced).toBool() && !w->property(kFrameSeen).toBool()
            && w->frameGeometry() != w->geometry()) {
            w->setProperty(kFrameSeen, true);
            const QScreen *screen = m_main ? m_main->screen() : nullptr;
            if (screen && !screen->availableGeometry().contains(w->frameGeometry()))
                place(w);
        }
        break;
    case QEvent::WindowActivate:
        if (w == m_main)
            raiseOwned();
        // The window manager may hand the keyboard on without raising (a
        // closed window's focus going back, after the program gave it): the
        // window that takes the keyboard is the one in front, whoever gave it.
        else if (placesWindow(w) && !m_raisingOwned)
            w->raise();
        if (w == m_main || placesWindow(w))
            countInFront(w);
        break;
    case QEvent::ZOrderChange:
        // Raised by the program (WindowRegistry::bringForward): the window
        // the user is in from now on, before the window system tells of its
        // activation, so that a question asked about it at once is its own
        // and brings it in front, not the window that was active (the
        // screen lock) and its owner.
        if (w->isWindow() && w != m_main && !m_raisingOwned && placesWindow(w) && w->isVisible())
            countInFront(w);
        break;
    case QEvent::Hide:
        if (!event->spontaneous() && w != m_main && placesWindow(w)) {
            handOwnedToMain(w);
            // After the window system has given the keyboard where it will.
            if (m_activated.removeAll(w) > 0)
                QTimer::singleShot(0, this, [this] { activateFront(); });
        }
        break;
    default:
        break;
    }
    return false;
}

void WindowPlacement::countInFront(QWidget *window)
{
    m_activated.removeAll(window);
    m_activated << window;
}

void WindowPlacement::activateFront()
{
    m_activated.removeAll(nullptr);
    QWidget *active = QApplication::activeWindow();
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    for (auto it = m_activated.crbegin(); it != m_activated.crend(); ++it) {
        // Owned windows stay above the main window: the one in front is
        // the one last active of them.
        QWidget *w = *it;
        if (w == m_main || !w->isVisible() || w->isMinimized())
            continue;
        // Raised even when it already has the keyboard: another window may
        // have been stacked over it meanwhile.
        w->raise();
        if (w != active)
            w->activateWindow();
        return;
    }
}

// A window it owned (the help opened from a dialog) outlives it above the
// main window, not left to fall under it.
void WindowPlacement::handOwnedToMain(const QWidget *closed)
{
    const QWindow *handle = closed->windowHandle();
    if (!handle || !m_main->windowHandle())
        return;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != closed && w->windowHandle() && w->windowHandle()->transientParent() == handle)
            w->windowHandle()->setTransientParent(m_main->windowHandle());
}

// X11 window managers keep only dialogs above the window they belong to;
// an ordinary owned window is put back above the main window whenever the
// main window is clicked, without taking the focus from it.
void WindowPlacement::raiseOwned()
{
    // Put back, not brought forward: they stay in the order last active,
    // the one the user was in on top.
    const QScopedValueRollback<bool> back(m_raisingOwned, true);
    const QWindow *main = m_main->windowHandle();
    QList<QWidget *> owned;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != m_main && w->isVisible() && !w->isMinimized() && placesWindow(w) && w->windowHandle()
            && w->windowHandle()->transientParent() == main)
            owned << w;
    const auto lastActive = [this](QWidget *w) { return m_activated.indexOf(w); };
    std::stable_sort(owned.begin(), owned.end(),
                     [&](QWidget *a, QWidget *b) { return lastActive(a) < lastActive(b); });
    for (QWidget *w : owned)
        w->raise();
}
