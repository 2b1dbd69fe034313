// Typing into a real window the way a user does: keys on the focused
// control, and the next modal window handled once it is up.
#pragma once

#include <QApplication>
#include <QDebug>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <memory>

namespace window_typing {

inline QWidget *focus() { return QApplication::focusWidget(); }

inline void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(focus(), k, mods);
    QCoreApplication::processEvents();
}

// Types text into the focused control, a character at a time.
inline void type(const QString &text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, focus(), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        QCoreApplication::processEvents();
    }
}

// Runs act on the next modal window once it is up and active; the class
// name of the window it found is left in *found when given.
inline void onModal(std::function<void(QWidget *)> act, QString *found = nullptr)
{
    if (found)
        found->clear();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll, found] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w))
                qWarning("the modal window did not become active");
            if (found)
                *found = QString::fromLatin1(w->metaObject()->className());
            act(w);
            return;
        }
        QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
}

} // namespace window_typing
