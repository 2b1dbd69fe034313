// Typing as a user types, for the typing tests: each step goes to the
// widget that has the focus at that moment (QApplication::focusWidget()),
// and queued work (a check run after a cell is left) runs before the next.
//
//   typeSteps({"F5", "=SATIŞ", "Enter", "=50", "Ctrl+K"});
//
// A step is a key ("F2", "F5", "Enter", "Tab", "Backtab", "Esc", "Up", "Down",
// "Left", "Right", "Home", "End", "Del", "Ins", "F12", "Ctrl+K", "Ctrl+S", "Ctrl+Del",
// "Ctrl+L", "Ctrl+Z") or "=text", typed a character at a time with its text,
// so that Turkish letters arrive as typed.
#pragma once

#include <QApplication>
#include <QHash>
#include <QKeyCombination>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        const auto key = Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
        QCoreApplication::processEvents();
        widget = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
    }
}

inline void typeSteps(const QStringList &steps)
{
    static const QHash<QString, QKeyCombination> keys = {
        {QStringLiteral("F5"), Qt::Key_F5},
        {QStringLiteral("F2"), Qt::Key_F2},
        {QStringLiteral("Enter"), Qt::Key_Return},
        {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("Backtab"), Qt::SHIFT | Qt::Key_Backtab},
        {QStringLiteral("Esc"), Qt::Key_Escape},
        {QStringLiteral("Up"), Qt::Key_Up},
        {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("Left"), Qt::Key_Left},
        {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Home"), Qt::Key_Home},
        {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("Del"), Qt::Key_Delete},
        {QStringLiteral("Ins"), Qt::Key_Insert},
        {QStringLiteral("F12"), Qt::Key_F12},
        {QStringLiteral("Ctrl+K"), Qt::CTRL | Qt::Key_K},
        {QStringLiteral("Ctrl+S"), Qt::CTRL | Qt::Key_S},
        {QStringLiteral("Ctrl+Del"), Qt::CTRL | Qt::Key_Delete},
        {QStringLiteral("Ctrl+L"), Qt::CTRL | Qt::Key_L},
        {QStringLiteral("Ctrl+Z"), Qt::CTRL | Qt::Key_Z},
    };
    for (const QString &step : steps) {
        SCOPED_TRACE(step.toStdString());
        // A dialog gone leaves no window active on the test platform; the
        // window shown under it gets the keys again, as a window manager
        // would give it.
        if (!QApplication::focusWidget()) {
            QWidget *shown = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip))
                    shown = w;
            if (shown) {
                shown->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
            }
        }
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        if (step.startsWith(QLatin1Char('='))) {
            typeText(focus, step.mid(1));
        } else {
            ASSERT_TRUE(keys.contains(step));
            const QKeyCombination k = keys.value(step);
            QTest::keyClick(focus, k.key(), k.keyboardModifiers());
        }
        QCoreApplication::processEvents();
    }
}
