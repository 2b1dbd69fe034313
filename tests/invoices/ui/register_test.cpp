// The invoices subsystem's registration: callable as main calls it, and
// every class it adds (the editor, its dialogs, the print windows) can be
// made.
#include "invoices/invoices.h"
#include "invoices/ui/invoices_windows.h"
#include "support/company_fixture.h"
#include "support/registration_check.h"

using InvoicesRegister = CompanyTest;

TEST_F(InvoicesRegister, EveryRegisteredClassCanBeMade)
{
    expectEveryRegisteredClassCanBeMade([] {
        registerInvoices();
        registerInvoicesWindows();
    });
}

using InvoicesWindowKeys = RegisteredWindowsTest;

TEST_F(InvoicesWindowKeys, EnterMovesOnInEveryWindow)
{
    expectEnterMovesOnInEveryRegisteredWindow([] {
        registerInvoices();
        registerInvoicesWindows();
    });
}

TEST_F(InvoicesWindowKeys, EveryWindowFitsA1366x768Screen)
{
    expectEveryRegisteredWindowFitsTheSmallScreen([] {
        registerInvoices();
        registerInvoicesWindows();
    });
}

TEST_F(InvoicesWindowKeys, EveryWindowKeepsTypedWork)
{
    expectEveryRegisteredWindowKeepsTypedWork([] {
        registerInvoices();
        registerInvoicesWindows();
    });
}

TEST_F(InvoicesWindowKeys, EveryWindowTakesTheKeyboardEachTimeShown)
{
    expectEveryRegisteredWindowTakesTheKeyboard([] {
        registerInvoices();
        registerInvoicesWindows();
    });
}

TEST_F(InvoicesWindowKeys, EscClosesEveryWindowOrItSaysWhyNot)
{
    expectEveryRegisteredWindowClosesOnEscape([] {
        registerInvoices();
        registerInvoicesWindows();
    });
}

TEST_F(InvoicesWindowKeys, EveryKeyTheRightsRefuseSaysSo)
{
    expectEveryRefusedKeySaysSo([] {
        registerInvoices();
        registerInvoicesWindows();
    });
}
