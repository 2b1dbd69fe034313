// What the window tests ask of the focus, of modal dialogs and of the mouse.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest/QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

inline QWidget *focused()
{
    return QApplication::focusWidget();
}

inline QString focusedName()
{
    return focused() ? focused()->objectName() : QString();
}

// Does the focus sit in w (an editable list's own line editor counts)?
inline bool focusIn(const QWidget *w)
{
    return focused() && (focused() == w || w->isAncestorOf(focused()));
}

// Shows the window and waits until it is the active one, as a user's is.
// A window hidden while active may still be the platform's active window
// when it is shown again: the widgets learn it once the event loop turns,
// so the wait is for them too.
// True when it is; a test that cannot go on otherwise asserts it.
template <class W>
bool showActive(W &w)
{
    w.show();
    w.activateWindow();
    const bool active = QTest::qWaitForWindowActive(&w)
                        && QTest::qWaitFor([&w] { return QApplication::activeWindow() == w.window(); });
    EXPECT_TRUE(active);
    return active;
}

// Runs fn on the next modal dialog of type T once it is up: the call that
// opens the dialog runs its own event loop, which runs fn. A dialog that
// comes up late (after a question or a busy window) is looked for again for a
// while; one that never comes up fails the test.
template <class T>
void whenUp(std::function<void(T &)> fn, int tries = 100)
{
    QTimer::singleShot(tries < 100 ? 20 : 0, [fn, tries] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<T *>(w); d && d->isVisible()) {
                fn(*d);
                return;
            }
        if (tries > 0)
            whenUp<T>(fn, tries - 1);
        else
            ADD_FAILURE() << "no dialog up";
    });
}

// A user's drag by handle: the left button pressed on it, the mouse moved by
// `by` with the button held, and let go.
inline void dragBy(QWidget *handle, QPoint by)
{
    const auto send = [handle](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(handle->mapFromGlobal(global)), QPointF(global), button, held, Qt::NoModifier);
        QApplication::sendEvent(handle, &e);
    };
    const QPoint grip = handle->mapToGlobal(QPoint(2, 2));
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, grip + by, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grip + by, Qt::LeftButton, Qt::NoButton);
}
