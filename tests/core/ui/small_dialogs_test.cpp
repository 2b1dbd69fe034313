// The small shared dialogs: their checks, messages and result flags.
#include "core/ui/amount_box.h"
#include "core/ui/company_maintenance_dialogs.h"
#include "core/ui/date_box.h"
#include "core/ui/frm_kasa_yardim_f.h"
#include "core/ui/frm_kayittasi.h"
#include "core/ui/frm_pers_ek.h"
#include "core/ui/frm_musteri_grup_tanimlari3.h"
#include "core/ui/frm_tanimlar.h"
#include "core/ui/frm_tarih_secimi_3.h"
#include "core/ui/frm_yeni_kasa_olustur.h"
#include "platform/datetime.h"
#include "support/company_fixture.h"
#include "support/registration_check.h"
#include "support/scripted_prompts.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Drives small dialogs as a user would: a test sets or types values, presses a button or key, then
// reads the dialog's result flag, its visibility and the scripted message. The record-move dialog
// reports through the global KayitTasiDrm, which outlives the dialog, while the amount and
// date-range dialogs report through their own members DRM and DURUM. An answer has to be queued in
// ScriptedPrompts before the action that raises the message. Tests that depend on today's date fix
// the clock before they build the dialog.
TEST(SmallDialogs, RecordMoveAndRange)
{
    // A null refusal means that no message is expected, so no answer is queued for that row.
    struct Case { bool range; QDate first, second; bool accepted; const char *refusal; };
    const QDate d(2026, 3, 10);
    // With range off, equal dates are refused but 9 March against 10 March is accepted, so the
    // order does not matter there. With range on, equal dates make a valid one-day range, and only
    // a start after the end (10 March to 9 March) is refused.
    const Case cases[] = {
        {false, d, d, false, "\r\nAktif Tarihle Taşınacak Tarih Eşit Olamaz."},
        {false, d, d.addDays(-1), true, nullptr},
        {true, d, d, true, nullptr},
        {true, d, d.addDays(1), true, nullptr},
        {true, d, d.addDays(-1), false, "\r\nBAŞLANGIÇ TARİHİ BİTİŞ TARİHİNDEN BÜYÜK OLAMAZ."},
    };
    for (const Case &c : cases) {
        ScriptedPrompts p;
        if (c.refusal)
            p.answer(prompt::Ok);
        Tfrm_kayittasi w;
        EXPECT_EQ(w.windowTitle(), "Kayit Taşıma");
        // The flag is raised by hand so that the check after show() proves the dialog clears it.
        // Without that, a value left by the previous row could pass for a result.
        KayitTasiDrm = true;
        w.show();
        EXPECT_FALSE(KayitTasiDrm);
        // The enabled state of the first picker is what switches the dialog between the two sets
        // of rules here. It is set after show() and before the click that reads it.
        w.DateTimePicker1->setEnabled(c.range);
        w.DateTimePicker1->setDate(c.first);
        w.DateTimePicker2->setDate(c.second);
        QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
        EXPECT_EQ(KayitTasiDrm, c.accepted);
        // Accepting closes the dialog, while a refusal leaves it open so that the dates can be
        // corrected.
        EXPECT_EQ(w.isVisible(), !c.accepted);
        if (c.refusal) {
            EXPECT_EQ(p.last().text, QString::fromUtf8(c.refusal));
        }
    }
}

TEST(SmallDialogs, AmountEntryKeepsDrmFalseOnEscape)
{
    Tpers_ek w;
    w.setWindowTitle("Miktar giriniz");
    w.show();
    QTest::keyClicks(w.MyCurrencyEdit1, "12,5");
    QTest::keyClick(w.MyCurrencyEdit1, Qt::Key_Escape);
    EXPECT_FALSE(w.DRM);
    EXPECT_FALSE(w.isVisible());

    // The same dialog object is shown again, so the "12,5" abandoned with Escape must be gone and
    // the amount must be back to zero.
    w.show();
    EXPECT_EQ(w.amount(), Money());
    QTest::keyClicks(w.MyCurrencyEdit1, "1234,5");
    QTest::keyClick(w.MyCurrencyEdit1, Qt::Key_Return);
    EXPECT_TRUE(w.DRM);
    // The comma is the decimal sign, so "1234,5" gives 1234.5, and on acceptance the box rewrites
    // it with a thousands dot and two decimals.
    EXPECT_DOUBLE_EQ(w.amount().toDouble(), 1234.5);
    EXPECT_EQ(w.MyCurrencyEdit1->text(), "1.234,50");
}

// Typed into the amount entry and Enter: a text that is no number is
// refused naming the field and the dialog stays; a signed amount is taken.
TEST(SmallDialogs, AmountEntryTyped)
{
    struct Case {
        const char *typed;
        bool taken;
        Money amount;
    };
    // Money's raw value counts ten-thousandths: -2,5 is -25000 / 10000. In "12x,5" the leading
    // digits must not be taken as 12; the whole text is refused.
    const Case cases[] = {
        {"abc", false, Money()},
        {"12x,5", false, Money()},
        {"-2,5", true, Money::fromRaw(-25000)},
    };
    for (const Case &c : cases) {
        Tpers_ek w;
        // Keys below go to the application's focus widget, which is null until a window is active,
        // so a failed activation has to end the test here.
        ASSERT_TRUE(showActive(w));
        ScriptedPrompts prompts;
        if (!c.taken)
            prompts.answer(prompt::Ok);
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(w.DRM, c.taken) << c.typed;
        EXPECT_EQ(w.isVisible(), !c.taken) << c.typed;
        if (c.taken) {
            EXPECT_EQ(w.amount(), c.amount) << c.typed;
        } else {
            // The size is asserted first because last() is read next and needs at least one
            // recorded message. Exactly one also shows that the refusal is not repeated.
            ASSERT_EQ(prompts.asked().size(), 1u) << c.typed;
            EXPECT_TRUE(prompts.last().text.contains("Tutar")) << c.typed;
            EXPECT_EQ(QApplication::focusWidget(), w.MyCurrencyEdit1) << c.typed;
        }
    }
}

TEST(SmallDialogs, DateRangeResetsToToday)
{
    // The clock is fixed before the dialog is built and shown, so "today" is 4 May 2026 for the
    // dates it fills in.
    Clock::set(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
    ScriptedPrompts p;
    Ttarih_secimi_3 w;
    w.show();
    EXPECT_FALSE(w.DURUM);
    EXPECT_EQ(w.ba->date(), QDate(2026, 5, 4));
    // Only the start moves, to 5 May, while the end is still 4 May, so the range is reversed and
    // must be refused.
    w.ba->setDate(QDate(2026, 5, 5));
    p.answer(prompt::Ok);
    w.TamamClick();
    EXPECT_FALSE(w.DURUM);
    EXPECT_EQ(p.last().text, "\r\nBaşlangıç tarihi bitiş tarihinden büyük olamaz.");
    // Moving the end to 5 May as well makes both days equal, which is accepted without a second
    // message.
    w.bi->setDate(QDate(2026, 5, 5));
    w.TamamClick();
    EXPECT_TRUE(w.DURUM);
    // Showing the dialog again must undo the accepted state: the flag drops to false and both
    // dates go back from 5 May to 4 May.
    w.show();
    EXPECT_FALSE(w.DURUM);
    EXPECT_EQ(w.ba->date(), QDate(2026, 5, 4));
    EXPECT_EQ(w.bi->date(), QDate(2026, 5, 4));
    // The clock is shared by the whole test program, so the fixed time is given up before later
    // tests run.
    Clock::reset();
}

TEST(SmallDialogs, InformationPopupClosesOnF12)
{
    Tkasa_yardim_f w;
    w.Memo1->setPlainText("yardım");
    w.show();
    EXPECT_TRUE(w.Memo1->isReadOnly());
    w.activateWindow();
    // Activation is completed by the window system some time after the request, so the test waits
    // for it before sending the key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F12);
    EXPECT_FALSE(w.isVisible());
}

// The date dialogs typed as a user types them: a date typed either way into
// the first box, then Enter, gives that day (the range's Enter goes on to
// its end date first, and Enter there confirms); a day that does not exist
// is refused naming the box as Enter would leave it, the focus still in it
// and the dialog open.
TEST(SmallDialogs, TypedDates)
{
    struct Case {
        const char *typed;
        QDate day;  // invalid: refused
    };
    const Case cases[] = {
        {"01.12.2026", QDate(2026, 12, 1)},
        {"01122026", QDate(2026, 12, 1)},
        {"31.02.2026", {}},
    };
    // Today is set to 20 December, a different day from the typed 1 December, so a box that merely
    // kept today's date would fail the check.
    Clock::set(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    for (const Case &c : cases) {
        for (const bool range : {true, false}) {
            SCOPED_TRACE(std::string(c.typed) + (range ? " range" : " record move"));
            ScriptedPrompts p;
            if (!c.day.isValid())
                p.answer(prompt::Ok);
            std::unique_ptr<QDialog> dialog;
            DateBox *box = nullptr;
            // Stays null for the record move, which has a single box to type into; the code below
            // uses that to skip the second step.
            DateBox *next = nullptr;
            // Hides where the result lives: a member of the range dialog, or the global flag of
            // the record move. The range version captures a raw pointer, so it may be called only
            // while the unique_ptr holds the dialog.
            std::function<bool()> accepted;
            if (range) {
                auto *d = new Ttarih_secimi_3;
                dialog.reset(d);
                box = d->ba;
                next = d->bi;
                accepted = [d] { return d->DURUM; };
            } else {
                auto *d = new Tfrm_kayittasi;
                dialog.reset(d);
                box = d->DateTimePicker2;
                accepted = [] { return KayitTasiDrm; };
            }
            dialog->show();
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
            box->setFocus();
            // Selecting the whole text makes the typed date replace the one shown instead of being
            // mixed into it.
            box->selectAll();
            QTest::keyClicks(QApplication::focusWidget(), c.typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // An invalid date never reaches the end box, because the refusal keeps the focus in
            // the first one.
            if (next && c.day.isValid()) {
                EXPECT_FALSE(accepted()) << "a range is not one day by Enter";
                ASSERT_EQ(QApplication::focusWidget(), next);
                QTest::keyClicks(next, c.typed);
                // On to "Tamam", which the next Enter presses.
                for (int i = 0; i < 2; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            // For the impossible 31 February the flag must be false. KayitTasiDrm can still be
            // true from the accepted row before, so this also depends on show() having cleared it.
            EXPECT_EQ(accepted(), c.day.isValid());
            if (c.day.isValid()) {
                EXPECT_EQ(box->date(), c.day);
                EXPECT_FALSE(dialog->isVisible());
            } else {
                ASSERT_EQ(p.asked().size(), 1u);
                EXPECT_TRUE(p.last().text.contains(range ? "Başlangıç Tarihi" : "Taşınacak Tarih"));
                EXPECT_EQ(QApplication::focusWidget(), box);
                EXPECT_TRUE(dialog->isVisible());
            }
        }
    }
}

// The dialogs their callers open themselves, outside the registry, keep
// what was typed into them as the registered windows do, or say why not.
TEST(SmallDialogs, DialogsOpenedByTheirCallersAreDecided)
{
    // The folder is declared before the company that uses it, so it is destroyed after it.
    ProgramFolder folder;
    CompanyFixture company(folder, {.loggedIn = true});
    // Factories are listed instead of finished dialogs, so each dialog is built only when its turn
    // comes, with the company already in place.
    const std::pair<const char *, std::function<QWidget *()>> dialogs[] = {
        {"Tfrm_kayittasi", [] { return new Tfrm_kayittasi; }},
        {"Tkasa_isim_degistir", [] { return new Tkasa_isim_degistir; }},
        {"Tkasa_kasasil", [] { return new Tkasa_kasasil; }},
        {"Tkasa_bakim_yap", [] { return new Tkasa_bakim_yap; }},
        {"Tkasa_diger_ayarlar", [] { return new Tkasa_diger_ayarlar; }},
        {"Tyeni_kasa_olustur", [] { return new Tyeni_kasa_olustur; }},
        {"Tmusteri_grup_tanimlari", [] { return new Tmusteri_grup_tanimlari; }},
        {"Tmusteri_grup_tanimlari2", [] { return new Tmusteri_grup_tanimlari2; }},
        {"Tmusteri_grup_tanimlari3", [] { return new Tmusteri_grup_tanimlari3; }},
    };
    for (const auto &[name, make] : dialogs) {
        SCOPED_TRACE(name);
        expectMadeWindowKeepsTypedWork(make(), name);
    }
}
