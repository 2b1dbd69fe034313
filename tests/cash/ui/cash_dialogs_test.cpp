// The cash book's small dialogs driven as a user drives them: the
// unknown-type prompt, the tape calculator and the conversion dialog, run
// through the registry as the cash book runs them.
#include "cash/ui/abakus_vx.h"
#include "cash/ui/cash_windows.h"
#include "cash/ui/oto_kurhesapla.h"
#include "cash/ui/otomatik_turtanimlama.h"
#include "core/currency_format.h"
#include "core/ui/amount_box.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/window_registry.h"
#include "platform/inifile.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"
#include "when_shown.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>
#include <QStackedWidget>

#include <functional>

namespace {

// Each dialog is opened the way the cash book opens it: one lambda fills the contract's fields,
// runModal blocks while the dialog is up, and a second lambda copies the fields out afterwards.
// Because of that block, the user's part is handed to whenShown beforehand and runs inside the
// modal call, typing keys into the live widgets. The checks then read the copied locals, the
// stored ini value or the texts on screen. SetUp must register the windows first, since runModal
// finds them by key.
class CashDialogs : public CompanyTest {
protected:
    // The base SetUp comes first, as it sets up the company the rest works in. The three short
    // names are fixed because the conversion dialog's captions contain them, such as "GELİR TL
    // Alanı" and "EUR Girişi".
    void SetUp() override
    {
        CompanyTest::SetUp();
        registerCashWindows();
        TLShortName = QStringLiteral("TL");
        EURShortName = QStringLiteral("EUR");
        USDShortName = QStringLiteral("USD");
    }
    // Reads the policy back from the ini file itself, not from the dialog. The default of -1
    // matches no policy used below, so a key that was never written shows as a mismatch.
    int storedPolicy() const
    {
        return IniFile(AppDir + QStringLiteral("Ayarlar.ini"))
            .readInteger(QStringLiteral("AYARLAR"), QStringLiteral("islem_tur_secim"), -1);
    }
};

TEST_F(CashDialogs, UnknownTypePromptHandsBackSideAndPolicy)
{
    struct Case {
        const char *what;
        int key;        // pressed in the prompt
        int policy;     // chosen in its list first
        bool defined;
        int side;
    };
    // The policies run 0, 1, 0, 2, so each differs from the one stored before it and a row can't
    // pass on the value an earlier row left behind.
    const Case cases[] = {
        {"F2 defines an expense", Qt::Key_F2, 0, true, 1},
        {"F3 defines both sides", Qt::Key_F3, 1, true, 2},
        {"Enter defines on the preset side", Qt::Key_Return, 0, true, 0},
        {"Vazgeç still stores the policy", Qt::Key_Escape, 2, false, 0},
    };
    for (const Case &c : cases) {
        whenShown([&c](QWidget *w) {
            auto *p = static_cast<Totomatik_turtanimlama *>(w);
            EXPECT_EQ(p->Label2->text(), "KİRA") << c.what;
            // Row 1 is the value the opener puts in islem_tur_secim below, so this shows the
            // preset reaching the list before the case's own policy replaces it.
            EXPECT_EQ(p->islem_tur_secim_->currentRow(), 1) << c.what;
            EXPECT_FALSE(p->TurTanimlaDrm);
            p->islem_tur_secim_->setCurrentRow(c.policy);
            QTest::keyClick(p, Qt::Key(c.key));
        });
        // Each local starts at a value the case doesn't expect, so a result lambda that never ran,
        // or a field not handed back, can't pass.
        bool defined = !c.defined;
        int side = -1, policy = -1;
        WindowRegistry::instance().runModal(
            keys::Totomatik_turtanimlama,
            [](contracts::Totomatik_turtanimlama &p) {
                p.tur = QStringLiteral("KİRA");
                p.islem_tur_secim = 1;
            },
            [&](contracts::Totomatik_turtanimlama &p, int) {
                defined = p.TurTanimlaDrm;
                side = p.SEC;
                policy = p.islem_tur_secim;
            });
        EXPECT_EQ(defined, c.defined) << c.what;
        if (c.defined)
            EXPECT_EQ(side, c.side) << c.what;
        EXPECT_EQ(policy, c.policy) << c.what;
        EXPECT_EQ(storedPolicy(), c.policy) << c.what;
    }
}

TEST_F(CashDialogs, TapeCalculatorHandsBackOnTheSecondEnter)
{
    struct Case { const char *keys; bool f12; const char *result; };
    // The row 5*3+2 expects 10, not 17: the figures fit an operator being applied to the number
    // typed before it, so 5, then 3+ makes 8, then Enter adds the 2. 1/3 keeps four decimals.
    const Case cases[] = {
        {"5+3", false, "8"},
        {"5*3+2", false, "10"},
        {"1/3", false, "0.3333"},
        {"5+3", true, "0"},  // F12 hands back nothing
    };
    for (const Case &c : cases) {
        whenShown([&c](QWidget *w) {
            auto *calc = static_cast<Tabakus_vx *>(w);
            QTest::keyClicks(calc->_sayi, QString::fromLatin1(c.keys));
            QTest::keyClick(calc->_sayi, Qt::Key_Return);
            // The F12 row is left out, as its result column holds what is handed back, 0, while
            // the calculation on the display is 5+3 as in the first row.
            if (!c.f12)
                EXPECT_EQ(calc->_sayi->text(), TapeCalculator::tapeText(*Money::parse(QString::fromLatin1(c.result))))
                    << c.keys;
            EXPECT_TRUE(calc->isVisible());  // the first Enter only shows the result
            QTest::keyClick(calc->_sayi, c.f12 ? Qt::Key_F12 : Qt::Key_Return);
        });
        // -1 is no expected result, so the 0 of the F12 row has to come from the contract and not
        // from this start value.
        Money result = Money::fromWhole(-1);
        WindowRegistry::instance().runModal(keys::Tabakus_vx, {},
                                            [&](contracts::Tabakus_vx &t, int) { result = t._rakam; });
        EXPECT_EQ(result, *Money::parse(QString::fromLatin1(c.result))) << c.keys;
    }
}

// An amount box that offers the calculator runs the same tape calculator
// on F4 or Alt+Down while "hes_mak" is on, and takes its result; with the
// setting off the keys do nothing.
TEST_F(CashDialogs, AmountBoxesOpenTheCalculatorWhenTheSettingSaysSo)
{
    struct Case { bool setting; QKeyCombination key; const char *amount; };
    const Case cases[] = {
        {true, Qt::Key_F4, "15,00"},
        {true, QKeyCombination(Qt::AltModifier, Qt::Key_Down), "15,00"},
        {false, Qt::Key_F4, ""},
    };
    for (const Case &c : cases) {
        settings().setValue(QStringLiteral("hes_mak"), c.setting);
        QWidget window;
        auto *box = new AmountBox(AmountRule{.caption = QStringLiteral("Tutar"), .calculator = true}, &window);
        window.show();
        box->setFocus();
        bool shown = false;
        if (c.setting)
            whenShown([&shown](QWidget *w) {
                shown = true;
                auto *calc = static_cast<Tabakus_vx *>(w);
                QTest::keyClicks(calc->_sayi, QStringLiteral("12+3"));
                QTest::keyClick(calc->_sayi, Qt::Key_Return);
                // 12 + 3 shows 15 on the first Enter; this second one closes the calculator, and
                // the box displays the result with two decimals, "15,00".
                QTest::keyClick(calc->_sayi, Qt::Key_Return);
            });
        QTest::keyClick(box, c.key.key(), c.key.keyboardModifiers());
        QCoreApplication::processEvents();
        EXPECT_EQ(shown, c.setting);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.amount));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // The last row left hes_mak off; settings() is reached globally, so the change is undone here
    // for whatever runs next.
    settings().reset();
}

TEST_F(CashDialogs, TapeCalculatorKeys)
{
    Tabakus_vx calc;
    calc.show();
    QTest::keyClicks(calc._sayi, "12,5+");
    EXPECT_EQ(calc.windowTitle(), "12,50");
    EXPECT_EQ(calc._sayi->text(), "0");  // the operator key typed nothing
    QTest::keyClicks(calc._sayi, "2=");
    EXPECT_EQ(calc.windowTitle(), "14,50");
    EXPECT_EQ(calc._liste->count(), 3);
    QTest::keyClick(calc._sayi, Qt::Key_Escape);  // reset
    EXPECT_EQ(calc.windowTitle(), "0");
    EXPECT_EQ(calc._liste->count(), 0);
    EXPECT_TRUE(calc.isVisible());
}

// Esc clears what the calculator holds; on a clear one it closes it as
// Cancel would, handing back nothing.
TEST_F(CashDialogs, TapeCalculatorEscClearsThenCloses)
{
    struct Case { const char *keys; int escapes; bool closed; };
    // One Esc closes only when nothing was typed and the tape is empty. After 7+2= the first
    // clears, and the second finds a clear calculator and closes it.
    const Case cases[] = {
        {"", 1, true},
        {"7", 1, false},
        {"7+2=", 1, false},
        {"7+2=", 2, true},
    };
    for (const Case &c : cases) {
        bool stillShown = false;
        whenShown([&](QWidget *w) {
            auto *calc = static_cast<Tabakus_vx *>(w);
            // QApplication::focusWidget() is null unless a window of the program is active, so the
            // window is activated first. The keys then go to whatever holds the focus, as a user's
            // would.
            calc->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(calc));
            ASSERT_EQ(QApplication::focusWidget(), calc->_sayi);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.keys));
            for (int i = 0; i < c.escapes; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            // Recorded here because the dialog is closed in every row by the time runModal
            // returns.
            stillShown = calc->isVisible();
            if (stillShown) {
                EXPECT_EQ(calc->_sayi->text(), "0") << c.keys;
                EXPECT_EQ(calc->_liste->count(), 0) << c.keys;
                // A calculator that only cleared is still open and would keep runModal from
                // returning; reject() ends it with the same Rejected code the check outside
                // expects.
                calc->reject();
            }
        });
        Money result = Money::fromWhole(-1);
        EXPECT_EQ(WindowRegistry::instance().runModal(keys::Tabakus_vx, {},
                                                      [&](contracts::Tabakus_vx &t, int) { result = t._rakam; }),
                  QDialog::Rejected);
        EXPECT_EQ(stillShown, !c.closed) << c.keys << " " << c.escapes;
        if (c.closed)
            EXPECT_EQ(result, Money()) << c.keys;
    }
}

TEST_F(CashDialogs, ConversionFillsTheTargetColumn)
{
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Para_Kuru")));
    // This is the only rate, so the results are fixed: DM carries the EUR rate, 35.5, and a USD is
    // 32.25 TL.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) VALUES ('2024-03-10', 35.5, 32.25)")));
    struct Case { int column; bool second; const char *typed; const char *title; const char *radio; const char *result; };
    // 100 EUR x 35.5 = 3550 TL. 1000 TL / 32.25 = 31.0077, handed back as 31.01. 10 USD x 32.25 /
    // 35.5 = 9.0845, handed back as 9.08; had the second choice not been taken, 10 TL would give
    // 0.28.
    const Case cases[] = {
        {1, false, "100", "GELİR TL Alanı İçin Dönüştürülecek", "EUR Girişi yapacağım-F8", "3550"},
        {6, false, "1000", "GİDER USD Alanı İçin Dönüştürülecek", "TL Girişi yapacağım-F8", "31.01"},
        {5, true, "10", "GİDER EUR Alanı İçin Dönüştürülecek", "TL Girişi yapacağım-F8", "9.08"},
    };
    for (const Case &c : cases) {
        whenShown([&c](QWidget *w) {
            auto *d = static_cast<Toto_kurhesapla *>(w);
            Toto_kurhesapla::Page &p = d->shown();
            EXPECT_EQ(d->SAYFA->currentWidget(), p.page);
            EXPECT_EQ(p.title->text(), QString::fromUtf8(c.title));
            EXPECT_EQ(p.first->text(), QString::fromUtf8(c.radio));
            EXPECT_TRUE(p.first->isChecked());
            if (c.second)
                QTest::keyClick(d, Qt::Key_F9);
            QTest::keyClicks(p.amount, QString::fromLatin1(c.typed));
            QTest::keyClick(p.amount, Qt::Key_Return);
        });
        bool drm = false;
        Money amount;
        WindowRegistry::instance().runModal(
            keys::Toto_kurhesapla, [&c](contracts::Toto_kurhesapla &d) { d.KurHesaplaAlan = c.column; },
            [&](contracts::Toto_kurhesapla &d, int) {
                drm = d.KurHesaplaDrm;
                amount = d.KurHesaplaTutar;
            });
        EXPECT_TRUE(drm) << c.column;
        EXPECT_EQ(amount, *Money::parse(QString::fromLatin1(c.result))) << c.column;
    }

    // F12 leaves the row alone.
    whenShown([](QWidget *w) { QTest::keyClick(w, Qt::Key_F12); });
    bool drm = true;
    WindowRegistry::instance().runModal(
        keys::Toto_kurhesapla, [](contracts::Toto_kurhesapla &d) { d.KurHesaplaAlan = 2; },
        [&](contracts::Toto_kurhesapla &d, int) { drm = d.KurHesaplaDrm; });
    EXPECT_FALSE(drm);
}

// A text typed into the conversion that is no number is refused naming the
// field and leaves the dialog open on it; the amount typed next converts.
TEST_F(CashDialogs, ConversionRefusesATextThatIsNoNumber)
{
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Para_Kuru")));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) VALUES ('2024-03-10', 35.5, 32.25)")));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    whenShown([&prompts](QWidget *w) {
        auto *d = static_cast<Toto_kurhesapla *>(w);
        Toto_kurhesapla::Page &p = d->shown();
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        ASSERT_EQ(QApplication::focusWidget(), p.amount);
        // The text holds digits between letters, so reading out just the 12 or 12,5 would not
        // count as a refusal.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc12x,5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("MİKTARI GİRİNİZ")));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), p.amount);
        // Selects the refused text so that 100 replaces it instead of being added to it.
        p.amount->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    bool drm = false;
    Money amount;
    WindowRegistry::instance().runModal(
        keys::Toto_kurhesapla, [](contracts::Toto_kurhesapla &d) { d.KurHesaplaAlan = 1; },
        [&](contracts::Toto_kurhesapla &d, int) {
            drm = d.KurHesaplaDrm;
            amount = d.KurHesaplaTutar;
        });
    EXPECT_TRUE(drm);
    EXPECT_EQ(amount, Money::fromWhole(3550));
}

} // namespace
