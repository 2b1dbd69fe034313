// Driving a modal dialog in a test: the action runs on the dialog the
// caller's modal run puts up, once it is up.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

inline void whenShown(std::function<void(QWidget *)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_TRUE(w);
        act(w);
    });
}
