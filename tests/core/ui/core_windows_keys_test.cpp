// Enter moves on in every window the core registers, and each fits a
// 1366x768 screen.
#include "core/window_registry.h"
#include "support/registration_check.h"

using CoreWindowKeys = RegisteredWindowsTest;

TEST_F(CoreWindowKeys, EnterMovesOnInEveryWindow)
{
    expectEnterMovesOnInEveryRegisteredWindow([] {
        registerCore();
        registerCoreWindows();
    });
}

TEST_F(CoreWindowKeys, EveryWindowFitsA1366x768Screen)
{
    expectEveryRegisteredWindowFitsTheSmallScreen([] {
        registerCore();
        registerCoreWindows();
    });
}

TEST_F(CoreWindowKeys, EveryWindowKeepsTypedWork)
{
    expectEveryRegisteredWindowKeepsTypedWork([] {
        registerCore();
        registerCoreWindows();
    });
}

TEST_F(CoreWindowKeys, EveryWindowTakesTheKeyboardEachTimeShown)
{
    expectEveryRegisteredWindowTakesTheKeyboard([] {
        registerCore();
        registerCoreWindows();
    });
}
