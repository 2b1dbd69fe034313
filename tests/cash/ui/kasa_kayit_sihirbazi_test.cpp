// The cash entry wizard as a window on a real company: the kinds a user's
// rights allow, the pages and their keys, typed amounts, the gathered
// "Dikkat" lines, the account pages through the account finder (a small
// stand-in here: the accounts library is not linked into these tests), the
// bank transfer through the real bank-account picker, and the receipt
// boxes kept across runs.
#include "cash/cash.h"
#include "cash/ui/cash_windows.h"
#include "cash/ui/frm_banka_tanimlari.h"
#include "cash/ui/kasa_kayit_sihirbazi.h"
#include "core/contracts/cari.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/ui/startup.h"
#include "core/ui/typed_work.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"
#include "support/company_fixture.h"
#include "support/key_steps.h"
#include "support/scripted_prompts.h"
#include "when_shown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QDate kToday(2026, 3, 10);

// Hands back the account it is told to, as the finder does when the user
// picks one (-1: the user left without a choice).
class FinderStandIn : public QDialog, public contracts::Thizli_cari_bul {
public:
    static inline qint32 next = 5;

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        scID = next;
        scCK = next == -1 ? QString() : QStringLiteral("C005");
        scCU = next == -1 ? QString() : QStringLiteral("ALFA LTD");
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

struct WizardWindow : CompanyTest {
    explicit WizardWindow(CompanyFixture::Options options = {.loggedIn = true,
                                                             .rights = CompanyFixture::Rights::All})
        : CompanyTest(options)
    {
    }
    std::unique_ptr<TGlobalDataMod> module;
    std::unique_ptr<Tkasa_kayit_sihirbazi> w;

    void SetUp() override
    {
        CompanyTest::SetUp();
        Clock::set(QDateTime(kToday, QTime(9, 0)));
        registerCash();
        registerCashWindows();
        WindowRegistry::instance().add<FinderStandIn>(keys::Thizli_cari_bul);
        FinderStandIn::next = 5;
        module = std::make_unique<TGlobalDataMod>();
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI) VALUES (5, 'C005', 'ALFA LTD')"));
        w = std::make_unique<Tkasa_kayit_sihirbazi>();
        w->show();
    }
    void TearDown() override
    {
        w.reset();
        module.reset();
    }
    void go(int key)
    {
        w->radio(Tkasa_kayit_sihirbazi::Kind(key))->setChecked(true);
        w->Ileri->click();
    }
    QString page() const { return w->Notebook1->currentWidget()->objectName(); }
    // The wizard in front with the keyboard, as the user finds it.
    bool active()
    {
        w->activateWindow();
        return QTest::qWaitForWindowActive(w.get());
    }
};

TEST_F(WizardWindow, PagesKeysAndTypedAmounts)
{
    // F1 on the first page opens the income page.
    QTest::keyClick(w.get(), Qt::Key_F1);
    EXPECT_EQ(page(), "kasa_gelir_gider");
    EXPECT_EQ(w->Label1->text(), "Kasa Gelir Kaydı (Kasa Giriş)");
    EXPECT_EQ(w->Kasa_Tarihi->date(), kToday);
    EXPECT_TRUE(w->captions1[0]->text().startsWith("Gelir "));

    // Nothing typed: every failed line in one warning, nothing written.
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    QTest::keyClick(w->txtevrakno4, Qt::Key_F2);
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().caption, "Dikkat");
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Warning);
    EXPECT_EQ(prompts.last().text,
              "* Kasa işlem türü boş olamaz.\r\n* Sayısal değer alanlarından en az biri dolu olmalı.\r\n");

    // An amount typed with five decimals is written with four.
    w->TUR_LISTESI->setEditText("KİRA");
    w->amounts1[0]->selectAll();  // as entering the box does
    QTest::keyClicks(w->amounts1[0], "1,23456");
    w->amounts1[2]->setAmount(Money::fromWhole(2));
    w->txtevrakno4->setText("A-1");
    EXPECT_TRUE(w->Button5Click());
    EXPECT_EQ(value("SELECT GELIR_TL || '|' || GELIR_USD || '|' || TUR || '|' || SIRA_NO FROM Kasam").toString(),
              "1.2346|2.0|KİRA|A-1");
    EXPECT_EQ(w->amounts1[0]->amount(), Money());
    EXPECT_EQ(w->TUR_LISTESI->currentText(), "");

    // "*4" lists the types the book has used.
    QTest::keyClicks(w->TUR_LISTESI, "*4");
    EXPECT_EQ(w->TUR_LISTESI->currentText(), "");
    ASSERT_EQ(w->TUR_LISTESI->count(), 1);
    EXPECT_EQ(w->TUR_LISTESI->itemText(0), "KİRA");

    // F11 goes back to the first page; F4/F5 accept exactly one amount.
    QTest::keyClick(w.get(), Qt::Key_F11);
    EXPECT_EQ(page(), "Giris");
    EXPECT_EQ(w->Label1->text(), "Kasa Kayıt Türünü Seçiniz");
    ASSERT_TRUE(exec("INSERT INTO Firma_Banka_Bilgileri (BANKA_ADI, SUBE_ADI) VALUES ('ZİRAAT', 'MERKEZ')"));
    go(4);
    EXPECT_EQ(page(), "banka_gi_ci");
    w->TUR_LISTESI3->setEditText("ZİRAAT / MERKEZ");
    w->amounts3[0]->setAmount(Money::fromWhole(1));
    w->amounts3[1]->setAmount(Money::fromWhole(1));
    prompts.clear();
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(w->Button11Click());
    EXPECT_EQ(prompts.texts(), QStringList{"* Sayısal değer alanlarından birtanesi dolu olmalı.\r\n"});
    w->amounts3[0]->setAmount(Money());
    EXPECT_TRUE(w->Button11Click());
    EXPECT_EQ(value("SELECT CIKIS || '|' || CTIP || '|' || MODUL FROM banka").toString(), "1.0|2.0|KA");
}

// An amount typed into the income page and F2: text that is no amount, or a
// minus, is refused naming the field with the focus back and nothing
// written; an amount typed the Turkish way is written exactly.
// A page opens in its first box, and Enter goes on through it in reading
// order: a cash income typed as a user types it, then read back.
TEST_F(WizardWindow, TheCashPageStartsInItsFirstBoxAndEnterGoesOn)
{
    ASSERT_TRUE(active());
    QTest::keyClick(w.get(), Qt::Key_F1);
    ASSERT_EQ(QApplication::focusWidget(), w->TUR_LISTESI);
    typeSteps({"=KİRA", "Enter"});
    EXPECT_EQ(QApplication::focusWidget(), w->LOOK_ACIKLAMA);
    typeSteps({"=Mart kirası", "Enter", "=250", "Enter", "Enter", "Enter"});
    EXPECT_EQ(QApplication::focusWidget(), w->Kasa_Tarihi);
    typeSteps({"Enter", "=A-7", "F2"});
    EXPECT_EQ(value("SELECT TUR || '|' || ACIKLAMA || '|' || GELIR_TL || '|' || SIRA_NO FROM Kasam").toString(),
              "KİRA|Mart kirası|250.0|A-7");
}

// Esc on a page with nothing typed closes the wizard, as F12 does.
TEST_F(WizardWindow, EscClosesAnEmptyPage)
{
    ASSERT_TRUE(active());
    QTest::keyClick(w.get(), Qt::Key_F1);
    ASSERT_EQ(QApplication::focusWidget(), w->TUR_LISTESI);
    ScriptedPrompts prompts;
    typeSteps({"Esc"});
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_FALSE(w->isVisible());
}

// A typed income, not saved, is not lost unasked: closing the wizard, F12,
// Esc and the end of the session (the wizard left minimised) each ask with the
// wizard restored and in front; "Hayır" keeps it with the entry for F2, and
// once saved nothing is asked.
TEST_F(WizardWindow, ATypedEntryIsKeptUntilTheUserLetsItGo)
{
    ASSERT_TRUE(active());
    QTest::keyClick(w.get(), Qt::Key_F1);
    typeSteps({"=SATIŞ", "Enter", "=Çıkış testi", "Enter", "=999"});
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"close", [&] { w->close(); }},
        {"F12", [] { typeSteps({"F12"}); }},
        {"Esc", [] { typeSteps({"Esc"}); }},
        {"the end of the session",
         [&] {
             w->showMinimized();
             EXPECT_FALSE(startup::closeOtherWindows(nullptr));
         }},
    };
    for (const auto &[way, close] : ways) {
        SCOPED_TRACE(way);
        struct InView : ScriptedPrompts {
            using ScriptedPrompts::answer;
            QWidget *window = nullptr;
            bool inView = false;
            prompt::Answer answer(const prompt::Request &request) override
            {
                inView = !window->isMinimized() && QApplication::activeWindow() == window;
                return ScriptedPrompts::answer(request);
            }
        } prompts;
        prompts.window = w.get();
        prompts.answer(prompt::No);
        close();
        EXPECT_EQ(prompts.texts(), QStringList{TypedWork::formChanged().text});
        EXPECT_TRUE(prompts.inView);
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(w->LOOK_ACIKLAMA->currentText(), "Çıkış testi");
        ASSERT_TRUE(active());
    }
    w->LOOK_ACIKLAMA->setFocus();
    typeSteps({"F2"});
    EXPECT_EQ(value("SELECT TUR || '|' || ACIKLAMA || '|' || GELIR_TL FROM Kasam").toString(),
              "SATIŞ|Çıkış testi|999.0");
    EXPECT_TRUE(startup::closeOtherWindows(nullptr));
    EXPECT_FALSE(w->isVisible());
}

TEST_F(WizardWindow, TypedCashAmounts)
{
    struct Case {
        const char *typed;
        const char *stored;  // GELIR_TL; nullptr: refused
    };
    const Case cases[] = {
        {"abc12x,5", nullptr},
        {"-1", nullptr},
        {"1.234,56", "1234.56"},
    };
    QTest::keyClick(w.get(), Qt::Key_F1);
    ASSERT_TRUE(active());
    const int before = value("SELECT count(*) FROM Kasam").toInt();
    for (const Case &c : cases) {
        ScriptedPrompts prompts;
        if (!c.stored)
            prompts.answer(prompt::Ok);
        w->TUR_LISTESI->setEditText("KİRA");
        w->amounts1[0]->setFocus();
        w->amounts1[0]->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_EQ(value("SELECT count(*) FROM Kasam").toInt(), before + (c.stored ? 1 : 0)) << c.typed;
        if (c.stored) {
            EXPECT_EQ(value("SELECT GELIR_TL FROM Kasam ORDER BY SN DESC LIMIT 1").toString(), c.stored);
        } else {
            ASSERT_EQ(prompts.asked().size(), 1u) << c.typed;
            EXPECT_TRUE(prompts.last().text.contains("Tutar")) << c.typed;
            EXPECT_EQ(QApplication::focusWidget(), w->amounts1[0]) << c.typed;
        }
    }
}

// The day of an income entry typed as a user types: an amount, Tab to the
// date, the day, F2. A typed day is the cash row's, an empty one today's; a
// day that does not exist is refused naming the field with the focus back
// and nothing written.
TEST_F(WizardWindow, TypedEntryDay)
{
    struct Case {
        const char *day;
        const char *stored;  // TARIH of the cash row; nullptr: refused
    };
    const Case cases[] = {
        {"05.03.2026", "2026-03-05"},
        {"04032026", "2026-03-04"},
        {"", "2026-03-10"},
        {"31.02.2026", nullptr},
    };
    QTest::keyClick(w.get(), Qt::Key_F1);
    ASSERT_TRUE(active());
    int rows = 0;
    for (const Case &c : cases) {
        ScriptedPrompts prompts;
        if (!c.stored)
            prompts.answer(prompt::Ok);
        w->TUR_LISTESI->setEditText("KİRA");
        w->amounts1[0]->setFocus();
        w->amounts1[0]->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), "10");
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w->Kasa_Tarihi) << c.day;
        if (*c.day)
            QTest::keyClicks(QApplication::focusWidget(), c.day);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        if (c.stored) {
            EXPECT_TRUE(prompts.asked().empty()) << c.day;
            ASSERT_EQ(value("SELECT count(*) FROM Kasam").toInt(), ++rows) << c.day;
            EXPECT_EQ(value("SELECT TARIH FROM Kasam ORDER BY SN DESC LIMIT 1").toString(), c.stored) << c.day;
        } else {
            ASSERT_EQ(prompts.asked().size(), 1u) << c.day;
            EXPECT_TRUE(prompts.last().text.contains("Tarih : \"31.02.2026\"")) << c.day;
            EXPECT_EQ(QApplication::focusWidget(), w->Kasa_Tarihi) << c.day;
            EXPECT_EQ(value("SELECT count(*) FROM Kasam").toInt(), rows) << c.day;
        }
    }
}

TEST_F(WizardWindow, AccountPagesThroughTheFinder)
{
    // A cancelled finder leaves the wizard on its first page with F6 checked.
    FinderStandIn::next = -1;
    go(6);
    EXPECT_EQ(page(), "Giris");
    EXPECT_TRUE(w->radio(Tkasa_kayit_sihirbazi::Kind::AccountCollection)->isChecked());

    FinderStandIn::next = 5;
    go(6);
    ASSERT_EQ(page(), "cari_gi_ci");
    EXPECT_EQ(w->lblcariNo->text(), "C005");
    EXPECT_EQ(w->TUR_LISTESI4->currentText(), "NAKİT");
    EXPECT_EQ(w->TUR_LISTESI4->currentData().toInt(), 14);
    w->LOOK_ACIKLAMA4->setEditText("Tahsilat");
    w->RzNumericEdit9->setAmount(Money::fromWhole(100));
    EXPECT_TRUE(w->Button14Click());
    EXPECT_EQ(value("SELECT HAREKET_TURU || '|' || KASA_ID || '|' || BANKA_ID FROM cari_hareketleri").toString(),
              "2|1|-1");
    EXPECT_EQ(value("SELECT CRHID FROM Kasam").toInt(), 1);
    EXPECT_EQ(w->RzNumericEdit9->amount(), Money());

    // With due-dated credit records the user may go there instead.
    ASSERT_TRUE(exec("INSERT INTO cari_taksitler (TAKSREF, CHID, HAREKET_TURU) VALUES (1, 1, 2)"));
    w->geri();
    ScriptedPrompts prompts;
    prompts.answer(prompt::No);
    go(6);
    EXPECT_EQ(page(), "cari_gi_ci");
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().buttons, prompt::Yes | prompt::No);

    // F8: the empty second block takes the first's description, amount and
    // currency before the checks, and shows them.
    w->geri();
    go(8);
    ASSERT_EQ(page(), "cari_mahsup");
    EXPECT_EQ(w->TUR_LISTESI4x->currentText(), "PEŞİN SATIŞ");
    EXPECT_EQ(w->TUR_LISTESI4x->currentData().toInt(), 22);
    EXPECT_EQ(w->TUR_LISTESI4y->currentData().toInt(), 14);
    w->LOOK_ACIKLAMA4x->setEditText("Satış");
    w->RzNumericEdit9x->setAmount(Money::fromWhole(70));
    w->drp_pt2->setCurrentIndex(1);
    w->drp_pt3->setCurrentIndex(0);
    ASSERT_TRUE(w->Button18Click());
    EXPECT_EQ(value("SELECT group_concat(HAREKET_TURU || ':' || ACIKLAMA || ':' || TUTAR || ':' || PTID || ':' || "
                    "CAHAID, ',') FROM (SELECT * FROM cari_hareketleri WHERE ID > 1 ORDER BY ID)")
                  .toString(),
              "1:Satış:70.0:2:0,2:Satış:70.0:2:2");
    EXPECT_EQ(w->drp_pt3->currentIndex(), 1);
    EXPECT_EQ(value("SELECT GELUR_DM FROM Kasam WHERE CRHID = 3").toDouble(), 70.0);
}

TEST_F(WizardWindow, BankTransferThroughThePicker)
{
    ASSERT_TRUE(exec("INSERT INTO Firma_Banka_Bilgileri (BANKA_ADI, SUBE_ADI, HESAP_NUMARASI) "
                     "VALUES ('ZİRAAT', 'MERKEZ', '123')"));
    go(7);
    ASSERT_EQ(page(), "cari_gi_ci");

    // Cancelling the picker falls back to the cash book.
    whenShown([](QWidget *d) { static_cast<Tbanka_tanimlari *>(d)->ToolButton4->click(); });
    w->chkKasax->setCurrentIndex(1);
    EXPECT_EQ(w->chkKasax->currentIndex(), 0);
    EXPECT_EQ(w->_BANKA->text(), "");

    whenShown([](QWidget *d) {
        auto *picker = static_cast<Tbanka_tanimlari *>(d);
        picker->tbanka_tanim->setCurrentRow(0);
        picker->ToolButton3Click();
    });
    w->chkKasax->setCurrentIndex(1);
    EXPECT_EQ(w->chkKasax->currentIndex(), 1);
    EXPECT_EQ(w->chkKasax->currentText(), "Banka Modülüne Aktar:ZİRAAT/MERKEZ");
    EXPECT_FALSE(w->pnl_Banka->isVisible());

    w->LOOK_ACIKLAMA4->setEditText("Ödeme");
    w->RzNumericEdit9->setAmount(Money::fromWhole(40));
    ASSERT_TRUE(w->Button14Click());
    EXPECT_EQ(value("SELECT BANKA || '|' || CIKIS || '|' || MODUL || '|' || MODUL_ID FROM banka").toString(),
              "ZİRAAT / MERKEZ|40.0|FTR|1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Kasam").toInt(), 0);

    // Going to a page again resets the transfer kind.
    w->geri();
    go(7);
    EXPECT_EQ(w->chkKasax->currentIndex(), 0);
    EXPECT_EQ(w->chkKasax->itemText(1), "Banka Modülüne Aktar");
}

TEST_F(WizardWindow, ReceiptBoxesAreKept)
{
    EXPECT_FALSE(w->mak_2->isChecked());
    w->mak_2->setChecked(true);
    w->close();
    EXPECT_TRUE(IniFile(AppDir + "Ayarlar.ini").readBool("sihirbaz", "mak_2"));
    Tkasa_kayit_sihirbazi again;
    again.show();
    EXPECT_TRUE(again.mak_2->isChecked());
    EXPECT_FALSE(again.mak_1->isChecked());
}

struct CashOnlyWizard : WizardWindow {
    CashOnlyWizard()
        : WizardWindow({.loggedIn = true, .rights = CompanyFixture::Rights::Listed, .rightKeys = {"kasa"}})
    {
    }
};

TEST_F(CashOnlyWizard, OnlyTheKindsTheRightsAllow)
{
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(w->radio(Tkasa_kayit_sihirbazi::Kind(k))->isEnabled(), k <= 2) << k;
    QTest::keyClick(w.get(), Qt::Key_F4);
    EXPECT_EQ(page(), "Giris");
    QTest::keyClick(w.get(), Qt::Key_F2);
    EXPECT_EQ(page(), "kasa_gelir_gider");
}

} // namespace

// The bank page walks the same way: Enter in the bank box goes on to the
// description, never to the bank book's button.
TEST_F(WizardWindow, TheBankPageGoesOnFromTheBankBox)
{
    ASSERT_TRUE(exec("INSERT INTO Firma_Banka_Bilgileri (BANKA_ADI, SUBE_ADI) VALUES ('ZİRAAT', 'MERKEZ')"));
    ASSERT_TRUE(active());
    go(4);
    w->TUR_LISTESI3->setFocus();
    typeSteps({"=ZİRAAT / MERKEZ", "Enter"});
    EXPECT_EQ(QApplication::focusWidget(), w->LOOK_ACIKLAMA3);
    typeSteps({"=Çekilen", "Enter", "=300", "F2"});
    EXPECT_EQ(value("SELECT CIKIS || '|' || ACIKLAMA FROM banka").toString(), "300.0|Çekilen");
}

// A bank typed on the bank page must be one of the firm's bank accounts,
// the ones its list offers: with none defined, or another text, nothing is
// written; one typed in other letter case is stored as the account is spelt.
TEST_F(WizardWindow, TheBankPageTakesOnlyAFirmBankAccount)
{
    const QString refusal =
        "* Banka, firma banka hesaplarından biri olmalı. [ Tanımlar / Firma Banka Tanımları ]\r\n";
    ASSERT_TRUE(active());
    go(4);
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    w->TUR_LISTESI3->setFocus();
    typeSteps({"=ZİRAAT / MERKEZ", "Enter", "=Çekilen", "Enter", "=300", "F2"});
    EXPECT_EQ(prompts.texts(), QStringList{refusal});
    EXPECT_EQ(value("SELECT COUNT(*) FROM banka").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM Kasam").toInt(), 0);

    // The typed entry stays for the user to correct.
    ASSERT_TRUE(exec("INSERT INTO Firma_Banka_Bilgileri (BANKA_ADI, SUBE_ADI) VALUES ('ZİRAAT', 'MERKEZ')"));
    prompts.clear();
    prompts.answer(prompt::Ok);
    w->TUR_LISTESI3->setEditText("HALK / ULUS");
    EXPECT_FALSE(w->Button11Click());
    EXPECT_EQ(prompts.texts(), QStringList{refusal});
    EXPECT_EQ(value("SELECT COUNT(*) FROM banka").toInt(), 0);

    w->TUR_LISTESI3->setEditText("ziraat / merkez");
    EXPECT_TRUE(w->Button11Click());
    EXPECT_EQ(rows("SELECT BANKA, CIKIS FROM banka"), "ZİRAAT / MERKEZ|300");
    EXPECT_EQ(value("SELECT TUR FROM Kasam").toString(), "ZİRAAT / MERKEZ");
}

// The bank page typed fast, as a user types it from the first box to the
// last: a bank the list completes, Enter through every box, and Enter on
// "Kaydet", which the walk reaches instead of "< Geri".
TEST_F(WizardWindow, TheBankPageIsTypedThroughToKaydet)
{
    ASSERT_TRUE(exec("INSERT INTO Firma_Banka_Bilgileri (BANKA_ADI, SUBE_ADI) VALUES ('ZİRAAT', 'MERKEZ')"));
    ASSERT_TRUE(active());
    QTest::keyClick(w.get(), Qt::Key_F4);
    ASSERT_EQ(QApplication::focusWidget(), w->TUR_LISTESI3);
    typeSteps({"=Zİ", "Enter", "=Çekilen", "Enter", "=5000", "Enter", "Enter", "Enter"});
    EXPECT_EQ(QApplication::focusWidget(), w->Kasa_Tarihi3);
    typeSteps({"Enter", "=F-1", "Enter", "=İ-2", "Enter"});
    EXPECT_EQ(QApplication::focusWidget(), w->Button11);
    typeSteps({"Enter"});
    EXPECT_EQ(rows("SELECT BANKA, CIKIS, ACIKLAMA, FIS_NO, ISL_NO, TARIH FROM banka"),
              "ZİRAAT / MERKEZ|5000|Çekilen|F-1|İ-2|2026-03-10");
    EXPECT_EQ(value("SELECT GELIR_TL FROM Kasam").toDouble(), 5000.0);
    EXPECT_EQ(page(), "banka_gi_ci");
    EXPECT_EQ(QApplication::focusWidget(), w->TUR_LISTESI3);
}

// Going back from a page with an entry typed and on to the same kind again
// finds the entry as it was; another kind starts afresh.
TEST_F(WizardWindow, GoingBackKeepsTheTypedEntry)
{
    ASSERT_TRUE(active());
    QTest::keyClick(w.get(), Qt::Key_F1);
    typeSteps({"=KİRA", "Enter", "=Mart", "Enter", "=250"});
    w->findChild<QPushButton *>("kasa_gelir_gider_geri")->click();
    EXPECT_EQ(page(), "Giris");
    EXPECT_EQ(value("SELECT count(*) FROM Kasam").toInt(), 0);
    QTest::keyClick(w.get(), Qt::Key_F1);
    EXPECT_EQ(page(), "kasa_gelir_gider");
    EXPECT_EQ(QApplication::focusWidget(), w->TUR_LISTESI);
    typeSteps({"F2"});
    EXPECT_EQ(rows("SELECT TUR, ACIKLAMA, GELIR_TL FROM Kasam"), "KİRA|Mart|250");

    typeSteps({"=AİDAT"});
    QTest::keyClick(w.get(), Qt::Key_F11);
    QTest::keyClick(w.get(), Qt::Key_F2);
    EXPECT_EQ(w->TUR_LISTESI->currentText(), "");
}

// The personnel page typed fast: Enter in "Personel" takes the name the list
// completes and goes on in one press, so the amount typed next is the
// amount; a card added while the page is open is there to pick.
TEST_F(WizardWindow, ThePersonnelPageIsTypedThroughToKaydet)
{
    ASSERT_TRUE(exec("INSERT INTO personel_bilgi (SN, ADI_SOYADI) VALUES (7, 'Ayşe Çelik')"));
    ASSERT_TRUE(active());
    QTest::keyClick(w.get(), Qt::Key_F3);
    ASSERT_EQ(QApplication::focusWidget(), w->TUR_LISTESI2);
    typeSteps({"Enter", "=ay", "Enter", "=2500"});
    EXPECT_EQ(w->LOOK_ACIKLAMA2->currentText(), "Ayşe Çelik");
    typeSteps({"Enter", "Enter", "Enter", "Enter", "=P-1", "Enter", "Enter"});
    EXPECT_EQ(QApplication::focusWidget(), w->Button8);
    typeSteps({"Enter"});
    EXPECT_EQ(rows("SELECT ALT_NO, ODENEN, ODEME_TURU FROM personel_alt"), "7|2500|AVANS");
    EXPECT_EQ(value("SELECT GIDER_TL FROM Kasam").toDouble(), 2500.0);

    ASSERT_TRUE(db::execute(QStringLiteral("INSERT INTO personel_bilgi (SN, ADI_SOYADI) VALUES (8, 'Mehmet Kaya')"), {},
                            QStringLiteral("kart")));
    typeSteps({"Enter", "=meh", "Enter", "=100", "F2"});
    EXPECT_EQ(value("SELECT ODENEN FROM personel_alt WHERE ALT_NO = 8").toDouble(), 100.0);
}
