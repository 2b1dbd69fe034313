// The personnel subsystem's registration: callable as main calls it, and every
// class it adds can be made (the windows need the data module and a company).
#include "personnel/personnel.h"
#include "personnel/ui/frm_personel.h"
#include "personnel/ui/personnel_windows.h"
#include "platform/db/dataset.h"
#include "support/company_fixture.h"
#include "support/registration_check.h"

using PersonnelRegister = CompanyTest;

// Runs the shared registration checks over the personnel windows. Each test passes a callable that
// registers the subsystem and then its windows, and the shared helper makes the windows and tries
// them, so a newly registered window is covered without a new test here. Only the entry grid check
// needs more: steps that bring a window to a half-finished row, and a query that tells whether the
// row was stored.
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

TEST_F(PersonnelWindowKeys, EveryEntryGridSavesTheCellLeftOpen)
{
    // The case names the window, the column left open and the menu with its save entry; the first
    // callable prepares the row and the second counts what reached the table.
    expectEveryEntryGridSavesTheCellLeftOpen(
        [] {
            registerPersonnel();
            registerPersonnelWindows();
        },
        {
            // A payment of a saved card, saved from the payments' menu.
            {"TFRM_PERSONEL", "ACIKLAMA", "KayitIslemleri",
             [](QWidget &w) {
                 // The cast is unchecked and relies on the class name given above, so the two must
                 // change together.
                 auto &p = static_cast<TFRM_PERSONEL &>(w);
                 p.YeniClick();
                 p.TBILGI->setValue(QStringLiteral("ADI_SOYADI"), QStringLiteral("YENİ PERSONEL"));
                 // The card has to be saved first, since the window refuses a new payment while
                 // its card is still unsaved.
                 ASSERT_TRUE(p.KaydetClick());
                 p.YeniOdeme();
                 p.TALT->setValue(QStringLiteral("ODEME_TURU"), QStringLiteral("MAAŞ"));
                 // The amount 40 marks this payment: the query below looks for it, so both numbers
                 // must stay the same.
                 p.TALT->setValue(QStringLiteral("ODENEN"), 40);
             },
             [this](const QString &typed) {
                 // Matching the typed text as well as the amount means a row saved without the
                 // open cell's text counts as 0.
                 return value("SELECT COUNT(*) FROM personel_alt WHERE ODENEN = 40 AND ACIKLAMA = ?", {typed}).toInt();
             },
             "Açık1", "Ödeme Kaydet"},
        });
}
