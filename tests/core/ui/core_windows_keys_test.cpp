// Enter moves on in every window the core registers.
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
