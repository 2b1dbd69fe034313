// The cheque subsystem's registration: callable as main calls it, and every
// class it adds can be made (the windows need the data module and a company).
#include "cheques/cheques.h"
#include "cheques/ui/cheque_windows.h"
#include "support/company_fixture.h"
#include "support/registration_check.h"

using ChequeRegister = CompanyTest;

TEST_F(ChequeRegister, EveryRegisteredClassCanBeMade)
{
    // The registration is handed over as a function instead of being called first, so the helper
    // decides when it runs. The subsystem's classes come before its windows, here and in the tests
    // below.
    expectEveryRegisteredClassCanBeMade([] {
        registerCheques();
        registerChequeWindows();
    });
}

using ChequeWindowKeys = RegisteredWindowsTest;

TEST_F(ChequeWindowKeys, EnterMovesOnInEveryWindow)
{
    expectEnterMovesOnInEveryRegisteredWindow([] {
        registerCheques();
        registerChequeWindows();
    });
}

TEST_F(ChequeWindowKeys, EveryWindowFitsA1366x768Screen)
{
    expectEveryRegisteredWindowFitsTheSmallScreen([] {
        registerCheques();
        registerChequeWindows();
    });
}

TEST_F(ChequeWindowKeys, EveryWindowKeepsTypedWork)
{
    expectEveryRegisteredWindowKeepsTypedWork([] {
        registerCheques();
        registerChequeWindows();
    });
}

TEST_F(ChequeWindowKeys, EveryWindowTakesTheKeyboardEachTimeShown)
{
    expectEveryRegisteredWindowTakesTheKeyboard([] {
        registerCheques();
        registerChequeWindows();
    });
}

TEST_F(ChequeWindowKeys, TheWindowsThatDragByTheirFreeAreaDo)
{
    // Each entry names a window and the places it can be dragged by. The tracking window can also
    // be held by Label5 and Label7, the labels that show its counts.
    expectRegisteredWindowsDragByTheirHandles(
        [] {
            registerCheques();
            registerChequeWindows();
        },
        {
            {"Tcekformu", {"", "Label5", "Label7"}},
            {"Tfirmacekgirisi", {""}},
            {"Tmustericekgirisi", {""}},
            {"Tcekikasayaisle", {""}},
        });
}

TEST_F(ChequeWindowKeys, EscClosesEveryWindowOrItSaysWhyNot)
{
    expectEveryRegisteredWindowClosesOnEscape([] {
        registerCheques();
        registerChequeWindows();
    });
}

TEST_F(ChequeWindowKeys, EveryKeyTheRightsRefuseSaysSo)
{
    expectEveryRefusedKeySaysSo([] {
        registerCheques();
        registerChequeWindows();
    });
}

TEST_F(ChequeWindowKeys, EveryEntryGridSavesTheCellLeftOpen)
{
    // The helper cannot know a grid's details, so the entry supplies them: the window, the column
    // typed into, the save button, how a row is added, and how the result is read back. The last
    // step counts the typed name in the fct table and not in the grid, so a name left in an open
    // cell but never saved gives 0.
    expectEveryEntryGridSavesTheCellLeftOpen(
        [] {
            registerCheques();
            registerChequeWindows();
        },
        {
            {"Tfirma_cek_turleri", "CEK_ADI", "Kaydet", [](QWidget &w) { pressButton(w, "Ekle"); },
             [this](const QString &typed) {
                 return value("SELECT COUNT(*) FROM fct WHERE CEK_ADI = ?", {typed}).toInt();
             }},
        });
}
