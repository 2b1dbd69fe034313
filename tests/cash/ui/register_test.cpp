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
    // The registration calls are passed as a callable rather than run in the test body, so the
    // helper decides when they run. Both are needed, since registerCash and registerCashWindows
    // are separate steps.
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

TEST_F(CashWindowKeys, EveryEntryGridSavesTheCellLeftOpen)
{
    // Turns a statement into a checker for the helper: the text typed in the cell is bound to the
    // single placeholder and the count of matching rows comes back. The pointer sql is captured as
    // it is, so pass only string literals, which outlive the call.
    const auto count = [this](const char *sql) {
        return [this, sql](const QString &typed) { return value(QString::fromUtf8(sql), {typed}).toInt(); };
    };
    // Typing goes to whichever widget holds the focus after setFocus, not straight to the named
    // box, so an inner editor that takes the focus for it still gets the keys. The name must
    // belong to a child of w.
    const auto typeInto = [](QWidget &w, const char *box, const QString &text) {
        w.findChild<QWidget *>(QLatin1String(box))->setFocus();
        typeText(QApplication::focusWidget(), text);
    };
    expectEveryEntryGridSavesTheCellLeftOpen(
        [] {
            registerCash();
            registerCashWindows();
        },
        {
            {"TFRM_KASA", "ACIKLAMA", "tbKayitIslemleri", [](QWidget &w) { pressButton(w, "YeniKayit"); },
             count("SELECT COUNT(*) FROM Kasam WHERE ACIKLAMA = ?"), "Açık1", "Kaydet"},
            {"TBanka_modul", "ACIKLAMA", "ToolButton6", [](QWidget &w) { pressButton(w, "ToolButton5"); },
             count("SELECT COUNT(*) FROM banka WHERE ACIKLAMA = ?")},
            {"Tbanka_tanimlari", "HESAP_NUMARASI", "ToolButton6",
             [](QWidget &w) {
                 // The new row's two earlier cells are filled first, HALK and then KONAK, with a
                 // Tab after each, so that the account number is the cell left open.
                 pressButton(w, "ToolButton5");
                 typeSteps({"=HALK", "Tab", "=KONAK", "Tab"});
             },
             count("SELECT COUNT(*) FROM Firma_Banka_Bilgileri WHERE HESAP_NUMARASI = ?")},
            // A stored rate corrected in the grid; the next one typed on the left.
            {"Tdoviz_kur", "DM", "saveButton",
             [typeInto](QWidget &w) {
                 // The first pair, 30 and 28, is saved to give the grid a stored rate. The second
                 // pair, 31 and 29, stays typed but unsaved, so the grid cell is corrected while
                 // the boxes on the left hold other work. The checker below ignores the typed text
                 // because 7,5 is typed with a comma and stored as the number 7.5.
                 typeInto(w, "RzEdit2", "30");
                 typeInto(w, "RzEdit1", "28");
                 pressButton(w, "saveButton");
                 typeInto(w, "RzEdit2", "31");
                 typeInto(w, "RzEdit1", "29");
             },
             [this](const QString &) { return value("SELECT COUNT(*) FROM Para_Kuru WHERE DM = 7.5").toInt(); },
             "7,5"},
        });
}
