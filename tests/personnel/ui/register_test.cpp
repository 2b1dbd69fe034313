// The personnel subsystem's registration: callable as main calls it, and every
// class it adds can be made (the windows need the data module and a company).
#include "personnel/personnel.h"
#include "personnel/ui/personnel_windows.h"
#include "support/company_fixture.h"
#include "support/registration_check.h"

using PersonnelRegister = CompanyTest;

TEST_F(PersonnelRegister, EveryRegisteredClassCanBeMade)
{
    expectEveryRegisteredClassCanBeMade([] {
        registerPersonnel();
        registerPersonnelWindows();
    });
}

using PersonnelWindowKeys = RegisteredWindowsTest;

TEST_F(PersonnelWindowKeys, EnterMovesOnInEveryWindow)
{
    expectEnterMovesOnInEveryRegisteredWindow([] {
        registerPersonnel();
        registerPersonnelWindows();
    });
}

TEST_F(PersonnelWindowKeys, EveryWindowFitsA1366x768Screen)
{
    expectEveryRegisteredWindowFitsTheSmallScreen([] {
        registerPersonnel();
        registerPersonnelWindows();
    });
}

TEST_F(PersonnelWindowKeys, EveryWindowKeepsTypedWork)
{
    expectEveryRegisteredWindowKeepsTypedWork([] {
        registerPersonnel();
        registerPersonnelWindows();
    });
}

TEST_F(PersonnelWindowKeys, EveryWindowTakesTheKeyboardEachTimeShown)
{
    expectEveryRegisteredWindowTakesTheKeyboard([] {
        registerPersonnel();
        registerPersonnelWindows();
    });
}

TEST_F(PersonnelWindowKeys, EscClosesEveryWindowOrItSaysWhyNot)
{
    expectEveryRegisteredWindowClosesOnEscape([] {
        registerPersonnel();
        registerPersonnelWindows();
    });
}

TEST_F(PersonnelWindowKeys, EveryKeyTheRightsRefuseSaysSo)
{
    expectEveryRefusedKeySaysSo([] {
        registerPersonnel();
        registerPersonnelWindows();
    });
}
