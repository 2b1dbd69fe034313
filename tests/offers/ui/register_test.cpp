// The offers subsystem's registration: callable as main calls it, and every
// class it adds can be made.
#include "offers/offers.h"
#include "offers/ui/offers_windows.h"
#include "support/company_fixture.h"
#include "support/registration_check.h"

using OffersRegister = CompanyTest;

TEST_F(OffersRegister, EveryRegisteredClassCanBeMade)
{
    expectEveryRegisteredClassCanBeMade([] {
        registerOffers();
        registerOffersWindows();
    });
}

using OffersWindowKeys = RegisteredWindowsTest;

TEST_F(OffersWindowKeys, EnterMovesOnInEveryWindow)
{
    expectEnterMovesOnInEveryRegisteredWindow([] {
        registerOffers();
        registerOffersWindows();
    });
}

TEST_F(OffersWindowKeys, EveryWindowFitsA1366x768Screen)
{
    expectEveryRegisteredWindowFitsTheSmallScreen([] {
        registerOffers();
        registerOffersWindows();
    });
}

TEST_F(OffersWindowKeys, EveryWindowKeepsTypedWork)
{
    expectEveryRegisteredWindowKeepsTypedWork([] {
        registerOffers();
        registerOffersWindows();
    });
}

TEST_F(OffersWindowKeys, EveryWindowTakesTheKeyboardEachTimeShown)
{
    expectEveryRegisteredWindowTakesTheKeyboard([] {
        registerOffers();
        registerOffersWindows();
    });
}

TEST_F(OffersWindowKeys, EscClosesEveryWindowOrItSaysWhyNot)
{
    expectEveryRegisteredWindowClosesOnEscape([] {
        registerOffers();
        registerOffersWindows();
    });
}

TEST_F(OffersWindowKeys, EveryKeyTheRightsRefuseSaysSo)
{
    expectEveryRefusedKeySaysSo([] {
        registerOffers();
        registerOffersWindows();
    });
}
