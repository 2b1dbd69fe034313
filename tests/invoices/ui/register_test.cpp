// The invoices subsystem's registration: callable as main calls it, and
// every class it adds (the editor, its dialogs, the print windows) can be
// made.
#include "invoices/invoices.h"
#include "invoices/ui/document_editor.h"
#include "invoices/ui/frm_cari_fatura_kayit_soru.h"
#include "invoices/ui/invoices_windows.h"
#include "support/company_fixture.h"
#include "support/registration_check.h"
#include "support/window_steps.h"

using InvoicesRegister = CompanyTest;

TEST_F(InvoicesRegister, EveryRegisteredClassCanBeMade)
{
    // The registration is handed over as a function, not called here, so the check itself decides
    // when it runs. The library comes before its windows, the same order InvoiceTest uses.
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

TEST_F(InvoicesWindowKeys, EveryEntryGridSavesTheCellLeftOpen)
{
    // The account and the stock card must exist before an editor opens: the steps below set the
    // account by its RCN 3 and type the code KALEM.
    exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI) VALUES (3, 'İZMİR-1', 'Ege Kırtasiye')");
    exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, SFIY1, KDV) VALUES (1, 'KALEM', 'Kurşun kalem', "
         "'ADET', 10, 18)");
    // A new document of the account, its line's code typed, and the save's
    // question answered once it comes up.
    const auto ready = [](QWidget &w) {
        // The cast is unchecked, so a window named in the table below must be a DocumentEditor.
        auto &editor = static_cast<DocumentEditor &>(w);
        // The editor is hidden first so that it is shown again with the account already set.
        editor.hide();
        editor._cariID = 3;
        ASSERT_TRUE(showActive(editor));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
        typeSteps({"=KALEM", "Enter"});
        // Only armed here: the question comes up later, when the check saves the document.
        whenUp<Tcari_fatura_kayit_soru>([](Tcari_fatura_kayit_soru &q) {
            q.fat_kayit_sonrasi->setCurrentIndex(0);
            q.Kaydet->click();
        });
    };
    // Gives back a function, so the count is taken when the check calls it, after the save, not
    // while the table is built.
    const auto count = [this](const char *sql) {
        return [this, sql](const QString &) { return value(QLatin1String(sql)).toInt(); };
    };
    // Each query counts only rows whose stored quantity is 3, so it finds one only if the value
    // left in the open cell was saved. An invoice line is looked for as stock going out (CIKAN), a
    // dispatch-note line in the note's own detail table.
    expectEveryEntryGridSavesTheCellLeftOpen(
        [] {
            registerInvoices();
            registerInvoicesWindows();
        },
        {
            {"Tcari_fatura_detay", "MIKTAR", "b2", ready,
             count("SELECT COUNT(*) FROM stokhareketi WHERE CIKAN = 3"), "3"},
            {"Tcari_irsaliye_detay", "MIKTAR", "b2", ready,
             count("SELECT COUNT(*) FROM cari_irsaliye_detay WHERE MIKTAR = 3"), "3"},
        });
}
