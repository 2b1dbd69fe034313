// The cheque windows' tests start here: a company with every right, the
// cheque datasets in the data module, and the helpers that drive windows.
#pragma once

#include "cheques/cheque_fixture.h"
#include "cheques/cheques.h"
#include "cheques/ui/cheque_windows.h"
#include "core/data_modules.h"

#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class ChequeWindow : public ChequeTest {
protected:
    void SetUp() override
    {
        ChequeTest::SetUp();
        registerCheques();
        registerChequeWindows();
        module = std::make_unique<TGlobalDataMod>();
    }
    void TearDown() override { module.reset(); }
    template <class W>
    static void showActive(W &w)
    {
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static QWidget *focused() { return QApplication::focusWidget(); }
    static QString focusedName() { return focused() ? focused()->objectName() : QString(); }
    static void key(Qt::Key k)
    {
        QTest::keyClick(focused(), k);
        QCoreApplication::processEvents();
    }
    // Runs fn on the next modal dialog of type T once it is up, looking
    // again for a while when it is not up yet.
    template <class T>
    static void whenUp(std::function<void(T &)> fn, int tries = 100)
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

    std::unique_ptr<TGlobalDataMod> module;
};

