// The cash subsystem's registration: callable as main calls it, and every
// class it adds can be made. The cash windows work on the company's
// datasets, so they are made with a company open.
#include "cash/cash.h"
#include "cash/ui/cash_windows.h"
#include "support/company_fixture.h"
#include "support/registration_check.h"

using CashRegister = CompanyTest;

TEST_F(CashRegister, EveryRegisteredClassCanBeMade)
{
    expectEveryRegisteredClassCanBeMade([] {
        registerCash();
        registerCashWindows();
    });
}

using CashWindowKeys = RegisteredWindowsTest;

TEST_F(CashWindowKeys, EnterMovesOnInEveryWindow)
{
    expectEnterMovesOnInEveryRegisteredWindow([] {
        registerCash();
        registerCashWindows();
    });
}

TEST_F(CashWindowKeys, EveryWindowFitsA1366x768Screen)
{
    expectEveryRegisteredWindowFitsTheSmallScreen([] {
        registerCash();
        registerCashWindows();
    });
}

TEST_F(CashWindowKeys, EveryWindowKeepsTypedWork)
{
    expectEveryRegisteredWindowKeepsTypedWork([] {
        registerCash();
        registerCashWindows();
    });
}

TEST_F(CashWindowKeys, EveryWindowTakesTheKeyboardEachTimeShown)
{
    expectEveryRegisteredWindowTakesTheKeyboard([] {
        registerCash();
        registerCashWindows();
    });
}

TEST_F(CashWindowKeys, TheWindowsThatDragByTheirFreeAreaDo)
{
    expectRegisteredWindowsDragByTheirHandles(
        [] {
            registerCash();
            registerCashWindows();
        },
        {
            {"TFRM_KASA", {"", "GroupBox2", "Label6", "Kayit_Sayisi"}},
        });
}

TEST_F(CashWindowKeys, EscClosesEveryWindowOrItSaysWhyNot)
{
    expectEveryRegisteredWindowClosesOnEscape([] {
        registerCash();
        registerCashWindows();
    });
}

TEST_F(CashWindowKeys, EveryKeyTheRightsRefuseSaysSo)
{
    expectEveryRefusedKeySaysSo([] {
        registerCash();
        registerCashWindows();
    });
}
