// What the window tests ask of the focus and of modal dialogs.
#pragma once

#include <QApplication>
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
template <class W>
void showActive(W &w)
{
    w.show();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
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
