// The offers subsystem's registration: callable as main calls it, and every
// class it adds can be made.
#include "offers/offers.h"
#include "offers/ui/offers_windows.h"
#include "offers/ui/yeni_teklif_2.h"
#include "support/company_fixture.h"
#include "support/registration_check.h"

using OffersRegister = CompanyTest;

TEST_F(OffersRegister, EveryRegisteredClassCanBeMade)
{
    // Both registrations are passed as one callback, so the check works from what they register
    // and no list of classes has to be kept here.
    expectEveryRegisteredClassCanBeMade([] {
        registerOffers();
        registerOffersWindows();
    });
}

using OffersWindowKeys = RegisteredWindowsTest;

TEST_F(OffersWindowKeys, EnterMovesOnInEveryWindow)
{
    // The window checks from here on take the same two registrations as the first test, so a
    // window added to registerOffersWindows comes under them without a change in this file.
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

TEST_F(OffersWindowKeys, EveryEntryGridSavesTheCellLeftOpen)
{
    // The stock card must exist before the editor is filled: the steps below enter its code A1,
    // and the saved line is looked up by its REFID, 7.
    exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, SFIY1) VALUES (7, 'A1', 'VİDA', 'ADET', 10)");
    // The entry names the window, the grid column, the button and the value "3" for the cell.
    // Between them stand a step that prepares the window and a query that counts the saved result.
    expectEveryEntryGridSavesTheCellLeftOpen(
        [] {
            registerOffers();
            registerOffersWindows();
        },
        {
            {"Tyeni_teklif_2", "MIKTAR", "ToolButton29",
             [](QWidget &w) {
                 // The cast is unchecked, so it holds only while the entry's class name stays
                 // "Tyeni_teklif_2".
                 auto &offer = static_cast<Tyeni_teklif_2 &>(w);
                 offer.Edit1->setFocus();
                 typeText(offer.Edit1, QStringLiteral("ACME LTD"));
                 offer.DBGrid1->setFocus();
                 // Entering A1 gives the grid a line with a stock card, so that the quantity
                 // belongs to a real row.
                 typeSteps({"=A1", "Tab"});
             },
             [this](const QString &) {
                 // Both conditions are needed: STOK_ID = 7 shows that A1 was resolved to its card,
                 // and MIKTAR = 3 that the quantity still being typed reached the table. A line
                 // saved without the open cell's value would count 0.
                 return value("SELECT COUNT(*) FROM DTeklif WHERE STOK_ID = 7 AND MIKTAR = 3").toInt();
             },
             "3"},
        });
}
