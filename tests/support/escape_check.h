// Windows that close on Esc: each, opened through the registry as the user
// opens it, nothing typed, closes when Esc is pressed where its keyboard is.
#pragma once

#include "support/registration_check.h"

template <typename RegisterAll>
void expectRegisteredWindowsCloseOnEscape(RegisterAll registerAll, QStringList named)
{
    QStringList opened;
    forEveryRegisteredWindow(
        registerAll,
        [&](QPointer<QWidget> &window, const std::string &name) {
            opened << QString::fromStdString(name);
            QWidget *focus = QApplication::focusWidget();
            ASSERT_TRUE(focus && focus->window() == window) << "the keyboard is not in the window";
            const std::string on = focus->metaObject()->className();
            QTest::keyClick(focus, Qt::Key_Escape);
            EXPECT_TRUE(!window || !window->isVisible()) << "Esc on " << on;
        },
        named);
    named.sort();
    opened.sort();
    EXPECT_EQ(opened.join(QLatin1Char(' ')).toStdString(), named.join(QLatin1Char(' ')).toStdString())
        << "a window of the table is not registered";
}
