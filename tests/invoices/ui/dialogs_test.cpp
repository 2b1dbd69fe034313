// The four invoice dialogs: the kind chooser's keys and remembered box, the
// save question's refusals and per-document keys, the percentage's refusal
// and the VAT-inclusive price.
#include "core/globals.h"
#include "core/ui/amount_box.h"
#include "invoices/editor_keys.h"
#include "invoices/ui/frm_cari_fatura_kayit_soru.h"
#include "invoices/ui/frm_cari_fatura_turu.h"
#include "invoices/ui/frm_kdv_dahil_fiyatgir.h"
#include "invoices/ui/frm_oran_belirleme_fomu.h"
#include "invoice_fixture.h"
#include "platform/inifile.h"
#include "support/key_steps.h"
#include "support/scripted_prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

class InvoiceDialogs : public InvoiceTest {};

// Shows the dialog, lets steps act on it once it is up, returns its result.
template <class D>
int run(D &dialog, std::function<void(D &)> steps)
{
    // The zero timer fires only once exec() has started the dialog's event loop, so it has to be
    // queued before that call. The steps must leave the dialog closed: exec() does not return
    // until then, and the test would hang.
    QTimer::singleShot(0, [&dialog, steps] {
        dialog.activateWindow();
        // The steps send keys and ask which widget has the focus, and both need an active window.
        QTest::qWaitForWindowActive(&dialog);
        steps(dialog);
    });
    return dialog.exec();
}

TEST_F(InvoiceDialogs, KindChooserKeysAndItsRememberedBox)
{
    struct Case {
        Qt::Key key;
        qint16 kind;
    };
    Tcari_fatura_turu chooser;
    // Kinds are signed: a sale is 2, a purchase 1, and a return carries its document's number
    // negated. F5 thus gives 2 and F7 its return, -2; Escape and F12 choose nothing and leave 0.
    for (const Case &c : {Case{Qt::Key_F5, 2}, Case{Qt::Key_F6, 1}, Case{Qt::Key_F7, -2}, Case{Qt::Key_F8, -1},
                          Case{Qt::Key_Escape, 0}, Case{Qt::Key_F12, 0}}) {
        // One chooser serves every round, so the kind of the round before is wiped; a key that did
        // nothing would otherwise still show it.
        chooser._ftx = 0;
        run<Tcari_fatura_turu>(chooser, [&](Tcari_fatura_turu &) { press(c.key); });
        EXPECT_EQ(chooser._ftx, c.kind) << c.key;
    }

    // The box is stored on every close, a cancelled one too.
    chooser._ftx = 0;
    run<Tcari_fatura_turu>(chooser, [](Tcari_fatura_turu &d) {
        d.fatYeniCrsec->setChecked(true);
        press(Qt::Key_Escape);
    });
    EXPECT_EQ(chooser._ftx, 0);
    EXPECT_TRUE(invoices::readNewAccountChoice());

    // A suggestion focuses its button and ticks the box, whatever was stored.
    invoices::writeNewAccountChoice(false);
    // The suggestion is not numbered like the result: _KNM 2 puts the focus on AlisBtn, whose kind
    // in _ftx is 1. The stored choice was just set to false, so the tick seen below can come only
    // from the suggestion.
    chooser._KNM = 2;
    chooser._iIrsaliye = true;
    QString focusedButton, caption;
    bool ticked = false;
    run<Tcari_fatura_turu>(chooser, [&](Tcari_fatura_turu &d) {
        focusedButton = focusedName();
        caption = d.windowTitle();
        ticked = d.fatYeniCrsec->isChecked();
        press(Qt::Key_Return);
    });
    EXPECT_EQ(focusedButton, "AlisBtn");
    EXPECT_EQ(caption, "Yeni İrsaliye");
    EXPECT_TRUE(ticked);
    EXPECT_EQ(chooser._ftx, 1);
    // Closing spends the suggestion. Both fields go back to their resting values, so the next run
    // of the same chooser starts without one.
    EXPECT_EQ(chooser._KNM, -1);
    EXPECT_FALSE(chooser._iIrsaliye);
}

TEST_F(InvoiceDialogs, SaveQuestionRefusesAnOpenInvoicePaidInFull)
{
    Tcari_fatura_kayit_soru question;
    ScriptedPrompts prompts;
    struct Case {
        const char *cashPart;
        bool closed;
        const char *refusal;  // nullptr: saved
    };
    // The invoice total is 100 in every round. 100.01 exceeds it and is refused; exactly 100 is
    // refused while the invoice is open but saved once it is closed; 40 leaves a rest to pay and
    // is saved open.
    const Case cases[] = {
        {"100.01", false, "\r\nPeşin ödenen tutar fatura turarından büyük olamaz !"},
        {"100", false,
         "\r\nFatura durumu AÇIK olup, Peşin Ödenen Tutar, Fatura Toplamına eşit olamaz !\r\nFatura durumunu KAPALI "
         "yapınız."},
        {"100", true, nullptr},
        {"40", false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cashPart);
        question.setGrandTotal(Money::fromWhole(100));
        question.setClosedInvoice(c.closed);
        question.setCashPart(*Money::parse(QString::fromLatin1(c.cashPart)));
        prompts.clear();
        // An answer is queued only where a refusal is due, so a saved round has none waiting and
        // is checked below to have asked nothing.
        if (c.refusal)
            prompts.answer(prompt::Ok);
        QString focusAfter;
        run<Tcari_fatura_kayit_soru>(question, [&](Tcari_fatura_kayit_soru &d) {
            // A refusal leaves the dialog up, so the focus is read first and the dialog then
            // rejected to let exec() return. After a save it is already closed and focusAfter is
            // not looked at.
            press(Qt::Key_F2);
            focusAfter = focusedName();
            if (d.isVisible())
                d.reject();
        });
        if (c.refusal) {
            // An assertion that stops the test, since last() below needs a prompt to read.
            ASSERT_EQ(prompts.asked().size(), 1u);
            EXPECT_EQ(prompts.last().text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(prompts.last().caption, "Dikkat");
            EXPECT_EQ(focusAfter, "iPesin");
            EXPECT_FALSE(question._Kaydet);
        } else {
            EXPECT_TRUE(prompts.asked().empty());
            EXPECT_TRUE(question._Kaydet);
            EXPECT_EQ(question._KapaliFatura, c.closed ? "E" : "H");
        }
    }
}

// Enter in any box of the question presses its default button "Kaydet",
// as F2 does; the focused "Dur !" takes it for itself.
TEST_F(InvoiceDialogs, EnterInTheSaveQuestionSaves)
{
    struct Case {
        const char *focus;
        bool saved;
    };
    for (const Case &c : {Case{"fat_kayit_sonrasi", true}, Case{"iPesin", true}, Case{"yazdir_adet", true},
                          Case{"drp_pt", true}, Case{"Dur", false}}) {
        SCOPED_TRACE(c.focus);
        // A new question for each round, so _Kaydet cannot carry over from the one before.
        Tcari_fatura_kayit_soru question;
        question.setGrandTotal(Money::fromWhole(100));
        question.setClosedInvoice(true);
        run<Tcari_fatura_kayit_soru>(question, [&](Tcari_fatura_kayit_soru &d) {
            // Index 0 hides yazdir_adet, as the next test checks, and that box is one of those
            // given the focus here.
            d.fat_kayit_sonrasi->setCurrentIndex(1);
            d.findChild<QWidget *>(QString::fromLatin1(c.focus))->setFocus();
            press(Qt::Key_Return);
            if (d.isVisible())
                d.reject();
        });
        EXPECT_EQ(question._Kaydet, c.saved);
    }
}

TEST_F(InvoiceDialogs, SaveQuestionKeepsItsChoicesPerDocument)
{
    Tcari_fatura_kayit_soru question;
    // A dispatch note starts with its own default and hides the status.
    question._iIrsaliye = true;
    bool statusShown = true;
    int height = 0;
    run<Tcari_fatura_kayit_soru>(question, [&](Tcari_fatura_kayit_soru &d) {
        statusShown = d.fat_durumu->isVisible();
        // A dispatch note starts at index 2, while the invoice's own start, read further down, is
        // 1.
        EXPECT_EQ(d.fat_kayit_sonrasi->currentIndex(), 2);
        EXPECT_EQ(d.prnList->count() > 0, true);
        height = d.height();
        // Index 0 hides yazdir_adet and shrinks the window from 268 to 220, which is why the
        // height was taken before this step.
        d.fat_kayit_sonrasi->setCurrentIndex(0);
        EXPECT_EQ(d.height(), 220);
        EXPECT_FALSE(d.yazdir_adet->isVisible());
        // Giving the question up with F12 still stores the choice made in it; _Kaydet alone tells
        // the caller not to save.
        press(Qt::Key_F12);
    });
    EXPECT_FALSE(statusShown);
    EXPECT_EQ(height, 268);
    EXPECT_FALSE(question._Kaydet);
    EXPECT_EQ(invoices::readSaveQuestionKeys(true).fat_kayit_sonrasi, 0);
    EXPECT_EQ(invoices::readSaveQuestionKeys(false).fat_kayit_sonrasi, 1) << "the invoice's choice untouched";
    // The invoice's key has not been written yet, so the 1 read above is the reader's default. The
    // same key is there at the end of the test, after the invoice's question has closed.
    EXPECT_FALSE(IniFile(AppDir + QStringLiteral("Ayarlar.ini")).hasKey("FATURA", "fat_kayit_sonrasi"));

    // The status button reads by the status.
    question._iIrsaliye = false;
    // The status is switched while the dialog is up, so the button text and iPesin have to follow
    // setClosedInvoice at once: the cash box shows only for an open invoice.
    run<Tcari_fatura_kayit_soru>(question, [](Tcari_fatura_kayit_soru &d) {
        d.setClosedInvoice(true);
        EXPECT_EQ(d.btnDurum->text(), "Fatura Durumu");
        EXPECT_FALSE(d.iPesin->isVisible());
        d.setClosedInvoice(false);
        EXPECT_EQ(d.btnDurum->text(), "Fatura Durumu*");
        EXPECT_EQ(d.btnDurum->toolTip(), "Taksit seçenekleri (F10)");
        EXPECT_TRUE(d.iPesin->isVisible());
        d.reject();
    });
    EXPECT_TRUE(IniFile(AppDir + QStringLiteral("Ayarlar.ini")).hasKey("FATURA", "fat_kayit_sonrasi"));
}

TEST_F(InvoiceDialogs, PercentageRefusesBelowZeroAndTakesZero)
{
    Toran_belirleme_fomu percent;
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    run<Toran_belirleme_fomu>(percent, [](Toran_belirleme_fomu &d) {
        // A step beginning with "=" is typed as text; the others name a key. The refused -5 keeps
        // the dialog open with the focus in its box.
        typeSteps({"=-5", "Enter"});
        EXPECT_EQ(focused(), d.SpinEdit1);
        // The refused text is still in the box, so it is selected for the 0 to replace it.
        d.SpinEdit1->selectAll();
        typeSteps({"=0", "Enter"});
    });
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nORAN SIFIRDAN KÜÇÜK OLAMAZ."});
    EXPECT_TRUE(percent.OranBelirlendi);
    EXPECT_EQ(percent.percent(), Money());

    // The same object still holds OranBelirlendi as true from the first run, so false here shows
    // that Esc clears the earlier acceptance.
    run<Toran_belirleme_fomu>(percent, [](Toran_belirleme_fomu &) { typeSteps({"=12,5", "Esc"}); });
    EXPECT_FALSE(percent.OranBelirlendi);
}

TEST_F(InvoiceDialogs, VatInclusivePriceAndItsKeys)
{
    Tkdv_dahil_fiyatgir price;
    price.setRate(Money::fromWhole(18));
    price.setPriceWithVat(Money::fromWhole(5));
    // Escape does nothing; Enter takes the typed price without VAT.
    const int result = run<Tkdv_dahil_fiyatgir>(price, [](Tkdv_dahil_fiyatgir &d) {
        // The shown 5 is replaced by the typed price, not added to. At 18 % the 118 gives 118 /
        // 1.18 = 100 without VAT.
        typeSteps({"=118", "Esc"});
        EXPECT_TRUE(d.isVisible());
        typeSteps({"Enter"});
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(price.priceWithoutVat(), Money::fromWhole(100));

    // Accepted untouched: the shown price recomputed.
    price.setPriceWithVat(*Money::parse("11.8"));
    // Nothing is typed, so the price comes from the value set by the caller: 11.8 / 1.18 = 10. F11
    // accepts as Enter does, and F12 is the key that gives up.
    EXPECT_EQ(run<Tkdv_dahil_fiyatgir>(price, [](Tkdv_dahil_fiyatgir &) { press(Qt::Key_F11); }), QDialog::Accepted);
    EXPECT_EQ(price.priceWithoutVat(), Money::fromWhole(10));
    EXPECT_EQ(run<Tkdv_dahil_fiyatgir>(price, [](Tkdv_dahil_fiyatgir &) { press(Qt::Key_F12); }), QDialog::Rejected);
}

} // namespace
