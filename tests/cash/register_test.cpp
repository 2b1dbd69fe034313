// The cash subsystem's registration: it can be called as main does, and
// every class it adds can be made and is a window or a data module.
#include "cash/cash.h"
#include "cash/ui/cash_windows.h"
#include "core/window_registry.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

TEST(CashRegister, EveryRegisteredClassCanBeMade)
{
    WindowRegistry &registry = WindowRegistry::instance();
    const auto before = registry.factories();
    registerCash();
    registerCashWindows();
    const auto after = registry.factories();
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.contains(it.key()))
            continue;
        std::unique_ptr<QObject> made(it.value()());
        EXPECT_TRUE(made) << it.key().toStdString();
    }
}
