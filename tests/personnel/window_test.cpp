// The personnel windows on Qt's offscreen platform over a real company:
// the main window's caption, totals and controls, the card save rule, the
// keys of the paid cell, the cash posting twice, the review list's
// distribution and the payment-type editor's protections.
#include "core/data_modules.h"
#include "core/rights.h"
#include "personnel/personnel.h"
#include "personnel/ui/frm_durumtanimlari.h"
#include "personnel/ui/frm_personel.h"
#include "personnel/ui/personnel_dialogs.h"
#include "personnel_fixture.h"
#include "platform/db/dataset.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

class PersonnelWindow : public PersonnelTest {
protected:
    void SetUp() override
    {
        PersonnelTest::SetUp();
        registerPersonnel();
        module = std::make_unique<TGlobalDataMod>();
    }
    void TearDown() override
    {
        window.reset();
        module.reset();
    }
    TFRM_PERSONEL &open()
    {
        window = std::make_unique<TFRM_PERSONEL>();
        window->show();
        return *window;
    }
    // Runs fn on the next modal dialog of type T once it is up.
    template <class T>
    static void whenUp(std::function<void(T &)> fn)
    {
        QTimer::singleShot(0, [fn] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<T *>(w); d && d->isVisible()) {
                    fn(*d);
                    return;
                }
        });
    }

    std::unique_ptr<TGlobalDataMod> module;
    std::unique_ptr<TFRM_PERSONEL> window;
};

} // namespace

TEST_F(PersonnelWindow, WithoutCards)
{
    TFRM_PERSONEL &w = open();
    EXPECT_EQ(w.windowTitle(), "PERSONEL BİLGİLERİ - [KAYIT SAYISI » 0]");
    EXPECT_FALSE(w.payments->isEnabled());
    EXPECT_FALSE(w.paymentBar->isEnabled());
    EXPECT_EQ(w.lblOdenen->text(), "0 ");
    EXPECT_EQ(w.lblAy->text(), "Aktif Ay » ");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    w.SilClick();
    EXPECT_EQ(prompts.texts(), QStringList{"Silinebilecek Kayıt bulunamadı."});
}

TEST_F(PersonnelWindow, ShowsTheActiveCardsTotals)
{
    const int sn = card("ALİ VELİ", 1000, 100, 30);
    pay(sn, QDate(2024, 2, 15), "AVANS", 150.50);
    pay(sn, QDate(2024, 3, 15), "SSK", 200);
    card("İKİNCİ", 10);
    TFRM_PERSONEL &w = open();
    EXPECT_EQ(w.windowTitle(), "PERSONEL BİLGİLERİ - [KAYIT SAYISI » 2]");
    EXPECT_TRUE(w.payments->isEnabled());
    EXPECT_EQ(w.lblAy->text(), "Aktif Ay » Şubat");
    EXPECT_EQ(w.lblOdenen->text(), "150,50 ");
    EXPECT_EQ(w.lblKalan->text(), "849,50 ");
    EXPECT_EQ(w.lblGereken->text(), "779,50 ");
    EXPECT_EQ(w.lblGecmisCaption->text(), "Geçmişten Kalan ( BORÇ )");
    EXPECT_EQ(w.lblDiger->text(), "200,00 ");
    EXPECT_EQ(w.TALT->count(), 2);

    w.search("ikin");  // Turkish-case prefix
    EXPECT_EQ(w.TBILGI->value("ADI_SOYADI").toString(), "İKİNCİ");
    EXPECT_EQ(w.lblOdenen->text(), "0 ");
    EXPECT_EQ(w.TALT->count(), 0);
}

TEST_F(PersonnelWindow, SavingACard)
{
    TFRM_PERSONEL &w = open();
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    w.YeniClick();
    EXPECT_FALSE(w.KaydetClick());
    EXPECT_EQ(prompts.texts(), QStringList{"EN AZ ADI-SOYADI BİLGİLERİNİ DOLDURUNUZ."});
    prompts.clear();
    prompts.answer(prompt::Ok);
    w.YeniOdeme();  // refused while the card is new
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nPERSONEL BİLGİLERİNİ KAYDETMENİZ GEREKİR."});

    w.TBILGI->setValue("ADI_SOYADI", "YENİ PERSONEL");
    w.TBILGI->setValue("BORC", -5);
    w.TBILGI->setValue("ODENECEK_UCRET", 100);
    ASSERT_TRUE(w.KaydetClick());
    EXPECT_EQ(count("personel_bilgi", "ADI_SOYADI = 'YENİ PERSONEL' AND DURUM = 1 AND BORC = 0"), 1);
    EXPECT_EQ(w.windowTitle(), "PERSONEL BİLGİLERİ - [KAYIT SAYISI » 1]");
    EXPECT_TRUE(w.payments->isEnabled());

    w.YeniOdeme();
    EXPECT_EQ(w.TALT->state(), db::Dataset::Insert);
    w.TALT->setValue("ODEME_TARIHI", QDate(2024, 3, 1));
    w.TALT->setValue("ODEME_TURU", "MAAŞ");
    w.TALT->setValue("ODENEN", 40);
    w.OdemeKaydet();
    EXPECT_EQ(count("personel_alt", QStringLiteral("ALT_NO = %1 AND ODENEN = 40")
                                        .arg(w.TBILGI->value("SN").toInt())),
              1);  // the new payment took the card's number
    EXPECT_EQ(w.lblKalan->text(), "60,00 ");
}

TEST_F(PersonnelWindow, SpaceAndKeypadInThePaidCell)
{
    const int sn = card("ALİ", 1000, 150);
    pay(sn, QDate(2024, 3, 1), "MAAŞ", 1);
    TFRM_PERSONEL &w = open();
    const QModelIndex cell = w.TALT->index(0, w.TALT->fieldIndex("ODENEN"));
    w.payments->setCurrentIndex(cell);
    w.payments->edit(cell);
    auto *editor = w.payments->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText("2,5");
    QTest::keyClick(editor, Qt::Key_Space);
    EXPECT_EQ(editor->text(), "2500,00");
    QTest::keyClick(editor, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(editor->text(), "850,00");
    QTest::keyClick(editor, Qt::Key_Asterisk);
    EXPECT_EQ(editor->text(), "850,00");
}

TEST_F(PersonnelWindow, CashPostingOnlyOnce)
{
    const int sn = card("ALİ", 1000);
    pay(sn, QDate(2024, 3, 1), "MAAŞ", 250);
    TFRM_PERSONEL &w = open();
    whenUp<Tpers2kasa>([](Tpers2kasa &d) {
        d.ComboBox1->setCurrentIndex(1);  // "Gider " + the USD short name
        d.KaydetClick();
    });
    w.KasayaKaydet();
    EXPECT_EQ(count("Kasam", "GIDER_USD = 250 AND GIDER_TL = 0 AND TUR = 'MAAŞ' AND ACIKLAMA = 'ALİ'"), 1);
    EXPECT_TRUE(w.TALT->value("DURUM").toBool());
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    w.KasayaKaydet();
    EXPECT_EQ(prompts.texts(), QStringList{"Ödeme Kasaya İşlenmiş..."});
    EXPECT_EQ(count("Kasam"), 1);
}

TEST_F(PersonnelWindow, DistributionThroughTheReviewList)
{
    const int a = card("ALİ", 1000, 50);
    pay(a, QDate(2024, 3, 1), "AVANS", 300);
    TFRM_PERSONEL &w = open();
    whenUp<Tpersdevirsecenekler>([](Tpersdevirsecenekler &d) {
        EXPECT_EQ(d.range->button->text(), "15.02.2024 - 15.03.2024");
        d.Tamam->click();
    });
    QTimer::singleShot(50, [] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *review = top->findChild<TPERSONEL_ODEMEGEC *>(); review && review->isVisible()) {
                EXPECT_EQ(review->TOTOKAY->count(), 1);
                review->Dagit->click();
            }
    });
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    w.AlacaklariDagit();
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nİŞLEM TAMAMLANDI."});
    EXPECT_EQ(count("Kasam", "GIDER_TL = 650"), 1);
    EXPECT_EQ(count("personel_bilgi", "BORC = 0 AND ALACAK = 0"), 1);
}

TEST_F(PersonnelWindow, PaymentTypeEditorProtectsTheBuiltInTypes)
{
    Tpersonel_durumtanimlari editor;
    editor.show();
    ASSERT_EQ(editor.TTUR->count(), 7);
    EXPECT_EQ(editor.TTUR->value(0, "TUR").toString(), "AVANS");  // stored order, not by name
    EXPECT_EQ(editor.TTUR->value(6, "TUR").toString(), "DİĞER KESİNTİLER");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answerText("mesai").answer(prompt::Ok);
    editor.TTUR->setCurrentRow(2);  // MAAŞ
    editor.SilClick();
    editor.YeniClick();
    EXPECT_EQ(prompts.texts(), (QStringList{"\r\nAktif tür koruma altında !", "YENİ TÜRÜ GİRİN VE TAMAM KOMUTUNU TIKLAYIN",
                                            "\r\nGirmeye çalıştığınız tür tanımlı."}));
    prompts.clear();
    prompts.answer(prompt::Yes);
    editor.TTUR->setCurrentRow(5);  // MESAİ may go
    editor.SilClick();
    EXPECT_EQ(count("odeme_d"), 6);
    EXPECT_EQ(count("odeme_d", "TUR = 'MESAİ'"), 0);
}
