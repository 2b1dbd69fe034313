// Enter moves on in every window the core registers, each fits a 1366x768
// screen, and those that drag by their free area do.
#include "core/window_registry.h"
#include "support/registration_check.h"

using CoreWindowKeys = RegisteredWindowsTest;

TEST_F(CoreWindowKeys, EnterMovesOnInEveryWindow)
{
    // Registration is handed over as a function, so the shared check decides when it runs. The
    // tests here all pass the same two calls in the same order.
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

TEST_F(CoreWindowKeys, TheWindowsThatDragByTheirFreeAreaDo)
{
    // Unlike the checks that cover every window, this one takes a list. A window has to be named
    // here, with its handles, to be held to dragging.
    expectRegisteredWindowsDragByTheirHandles(
        [] {
            registerCore();
            registerCoreWindows();
        },
        {
            {"Tgenel_ayarlar_formu", {""}},
        });
}

TEST_F(CoreWindowKeys, EscClosesEveryWindowOrItSaysWhyNot)
{
    expectEveryRegisteredWindowClosesOnEscape([] {
        registerCore();
        registerCoreWindows();
    });
}

TEST_F(CoreWindowKeys, EveryKeyTheRightsRefuseSaysSo)
{
    expectEveryRefusedKeySaysSo([] {
        registerCore();
        registerCoreWindows();
    });
}

TEST_F(CoreWindowKeys, EveryEntryGridSavesTheCellLeftOpen)
{
    // Each entry names the window, the grid's field, the save button, a step that gets a row
    // started and a way to count what was stored. For Tfrm_notlar that step presses Yeni.
    expectEveryEntryGridSavesTheCellLeftOpen(
        [] {
            registerCore();
            registerCoreWindows();
        },
        {
            {"Tfrm_notlar", "ACIKLAMA", "Kaydet", [](QWidget &w) { pressButton(w, "Yeni"); },
             [this](const QString &text) {
                 // The typed text is bound as a parameter and looked up in Notlar; a count of 0
                 // means the open cell was lost.
                 return value("SELECT COUNT(*) FROM Notlar WHERE ACIKLAMA = ?", {text}).toInt();
             }},
        });
}
