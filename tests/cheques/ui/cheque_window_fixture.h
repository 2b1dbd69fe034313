// The cheque windows' tests start here: a company with every right, the
// cheque datasets in the data module, and the helpers that drive windows.
#pragma once

#include "cheques/cheque_fixture.h"
#include "cheques/cheques.h"
#include "cheques/ui/cheque_windows.h"
#include "core/data_modules.h"
#include "platform/db/background_read.h"
#include "support/window_steps.h"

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
    static void key(Qt::Key k)
    {
        QTest::keyClick(focused(), k);
        QCoreApplication::processEvents();
    }
    // A count read beside its list, once it has come.
    static QString counted(const std::function<QString()> &text)
    {
        EXPECT_TRUE(QTest::qWaitFor([&text] { return !text().contains(db::countingText()); }, 5000));
        return text();
    }
    std::unique_ptr<TGlobalDataMod> module;
};

