// The current-accounts subsystem's registration: callable as main calls it, and every
// class it adds can be made.
#include "accounts/accounts.h"
#include "accounts/ui/accounts_windows.h"
#include "support/registration_check.h"

// Hands the two account registration functions to shared checks that go over the registered
// windows. Each test passes them as a callable, so the check itself decides when registration
// runs, and a newly registered window is covered without a change here. The entry grid test is the
// exception: it also needs a description of how to fill the grid and how to find the saved row.
TEST(AccountsRegister, EveryRegisteredClassCanBeMade)
{
    expectEveryRegisteredClassCanBeMade([] {
        registerAccounts();
        registerAccountsWindows();
    });
}

using AccountsWindowKeys = RegisteredWindowsTest;

TEST_F(AccountsWindowKeys, EnterMovesOnInEveryWindow)
{
    expectEnterMovesOnInEveryRegisteredWindow([] {
        registerAccounts();
        registerAccountsWindows();
    });
}

TEST_F(AccountsWindowKeys, EveryWindowFitsA1366x768Screen)
{
    expectEveryRegisteredWindowFitsTheSmallScreen([] {
        registerAccounts();
        registerAccountsWindows();
    });
}

TEST_F(AccountsWindowKeys, EveryWindowKeepsTypedWork)
{
    expectEveryRegisteredWindowKeepsTypedWork([] {
        registerAccounts();
        registerAccountsWindows();
    });
}

TEST_F(AccountsWindowKeys, EveryWindowTakesTheKeyboardEachTimeShown)
{
    expectEveryRegisteredWindowTakesTheKeyboard([] {
        registerAccounts();
        registerAccountsWindows();
    });
}

TEST_F(AccountsWindowKeys, EscClosesEveryWindowOrItSaysWhyNot)
{
    expectEveryRegisteredWindowClosesOnEscape([] {
        registerAccounts();
        registerAccountsWindows();
    });
}

TEST_F(AccountsWindowKeys, EveryKeyTheRightsRefuseSaysSo)
{
    expectEveryRefusedKeySaysSo([] {
        registerAccounts();
        registerAccountsWindows();
    });
}

TEST_F(AccountsWindowKeys, EveryEntryGridSavesTheCellLeftOpen)
{
    // Each case names the window, the column whose cell is left open and the save button, then
    // gives the steps that lead to that cell and a count of matching saved rows.
    expectEveryEntryGridSavesTheCellLeftOpen(
        [] {
            registerAccounts();
            registerAccountsWindows();
        },
        {
            {"Tmusteritanimi", "HESAP_NO", "Kaydet",
             [](QWidget &w) {
                 pressButton(w, "Ekle");
                 typeSteps({"=CAN", "Tab", "=HALK", "Tab", "=KONAK", "Tab"});
             },
             [this](const QString &text) {
                 // Matches the three typed cells as well as the open one, so a row saved without
                 // the last text counts as 0.
                 return value("SELECT COUNT(*) FROM musteri_bilgileri WHERE ADI_SOYADI = 'CAN' AND BANKA_ADI = "
                              "'HALK' AND SUBESI = 'KONAK' AND HESAP_NO = ?",
                              {text})
                     .toInt();
             }},
        });
}
