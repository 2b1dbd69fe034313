// The personnel windows on Qt's offscreen platform over a real company:
// the main window's caption, totals and controls, the card save rule, the
// card and the cash posting typed as a user types, the keys of the paid
// cell, the cash posting twice, the review list's distribution and the
// payment-type editor's protections.
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "personnel/personnel.h"
#include "personnel/ui/frm_durumtanimlari.h"
#include "personnel/ui/frm_personel.h"
#include "personnel/ui/personnel_dialogs.h"
#include "personnel_fixture.h"
#include "platform/db/dataset.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QComboBox>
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
    // Shown and active, so that keys reach the focused control.
    TFRM_PERSONEL &openActive()
    {
        TFRM_PERSONEL &w = open();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    static QWidget *focused() { return QApplication::focusWidget(); }
    static QString focusedName() { return focused() ? focused()->objectName() : QString(); }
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

// A card typed as a user types: F5, each field and Tab or Enter, F2. Tab and
// Enter follow the card's reading order and leave the address and notes
// boxes; the wage is stored as typed the Turkish way, Space multiplies what
// is typed by 1000, and a wage that is no number is refused naming it with
// the focus back and no card written.
TEST_F(PersonnelWindow, CardTypedAsAUserTypes)
{
    struct Case {
        const char *wage;
        double stored;  // ODENECEK_UCRET; < 0: refused
    };
    const Case cases[] = {
        {"1.234,56", 1234.56},
        {"12 ", 12000},
        {"abc", -1},
    };
    struct Step {
        QString typed;
        Qt::Key key;
        const char *next;  // the field the key moves to
    };
    TFRM_PERSONEL &w = openActive();
    int cards = 0;
    for (const Case &c : cases) {
        ScriptedPrompts prompts;
        if (c.stored < 0)
            prompts.answer(prompt::Ok).answer(prompt::Ok);
        QTest::keyClick(focused() ? focused() : &w, Qt::Key_F5);
        ASSERT_EQ(focusedName(), "ADI_SOYADI") << c.wage;
        const Step steps[] = {
            {"ALI VELI", Qt::Key_Tab, "UNVANI"},
            {"USTA", Qt::Key_Tab, "ADRESI"},
            {"Cumhuriyet Cad. 5", Qt::Key_Return, "EV_TELEFONU"},
            {"0212 555", Qt::Key_Tab, "CEP_TELEFONU"},
            {"0532 111", Qt::Key_Return, "TCNO"},
            {"123", Qt::Key_Tab, "SSK"},
            {"456", Qt::Key_Tab, "BASLAMA_TARIHI"},
            {"01.01.2024", Qt::Key_Tab, "AYRILMA_TARIHI"},
            {"", Qt::Key_Tab, "ODENECEK_UCRET"},
            {QString::fromUtf8(c.wage), Qt::Key_Tab, "BORC"},
            {"5", Qt::Key_Return, "ALACAK"},
            {"", Qt::Key_Tab, "ACIKLAMA"},
            {"usta", Qt::Key_Tab, "OzelToplam"},
        };
        for (const Step &step : steps) {
            QTest::keyClicks(focused(), step.typed);
            QTest::keyClick(focused(), step.key);
            QCoreApplication::processEvents();  // as between a user's keys
            if (c.stored < 0 && qstrcmp(step.next, "BORC") == 0)  // the wage typed
                break;
            ASSERT_EQ(focusedName(), step.next) << c.wage << " " << step.typed.toStdString();
        }
        if (c.stored < 0) {
            // Refused on leaving it, and again by F2; no card.
            ASSERT_EQ(prompts.asked().size(), 1u) << c.wage;
            EXPECT_TRUE(prompts.last().text.contains("Ödenecek Ücret")) << c.wage;
            EXPECT_EQ(focused(), w.ODENECEK_UCRET) << c.wage;
            QTest::keyClick(focused(), Qt::Key_F2);
            EXPECT_EQ(prompts.asked().size(), 2u) << c.wage;
            EXPECT_EQ(focused(), w.ODENECEK_UCRET) << c.wage;
            EXPECT_EQ(count("personel_bilgi"), cards) << c.wage;
            continue;
        }
        QTest::keyClick(focused(), Qt::Key_F2);
        EXPECT_TRUE(prompts.asked().empty()) << c.wage;
        ASSERT_EQ(count("personel_bilgi"), ++cards) << c.wage;
        const QString last = QStringLiteral("FROM personel_bilgi ORDER BY SN DESC LIMIT 1");
        EXPECT_EQ(value("SELECT ADI_SOYADI || '|' || UNVANI || '|' || ADRESI || '|' || EV_TELEFONU || '|' || "
                        "CEP_TELEFONU || '|' || TCNO || '|' || SSK || '|' || BASLAMA_TARIHI || '|' || ACIKLAMA || '|' "
                        "|| DURUM "
                        + last)
                      .toString(),
                  "ALI VELI|USTA|Cumhuriyet Cad. 5|0212 555|0532 111|123|456|01.01.2024|usta|1")
            << c.wage;
        EXPECT_DOUBLE_EQ(number("SELECT ODENECEK_UCRET " + last), c.stored) << c.wage;
        EXPECT_DOUBLE_EQ(number("SELECT BORC " + last), 5) << c.wage;
        EXPECT_DOUBLE_EQ(number("SELECT ALACAK " + last), 0) << c.wage;
    }
}

// F9 on a payment opens "Kasaya Aktarılacak Bilgiler" on its date; the user
// types the cash date (or a type) and Enter saves to the cash book with what
// was typed, never pressing "Bugün". A day that does not exist or an empty
// date is refused naming the field, and nothing is written.
TEST_F(PersonnelWindow, CashPostingDialogTypedAsAUserTypes)
{
    struct Case {
        const char *date;
        const char *type;  // typed into "Kasa İşlem Türü" after two Tabs; nullptr: none
        const char *stored;  // TARIH|TUR of the cash row; nullptr: refused
    };
    const Case cases[] = {
        {"05.03.2024", nullptr, "2024-03-05|MAAŞ"},
        {"05032024", nullptr, "2024-03-05|MAAŞ"},
        {"06.03.2024", "AVANS", "2024-03-06|AVANS"},
        {"31.02.2024", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    const int sn = card("ALİ", 1000);
    pay(sn, QDate(2024, 3, 1), "MAAŞ", 250);
    TFRM_PERSONEL &w = openActive();
    for (const Case &c : cases) {
        exec("DELETE FROM Kasam");
        exec("UPDATE personel_alt SET DURUM = 0");
        w.TALT->refresh();
        ScriptedPrompts prompts;
        if (!c.stored)
            prompts.answer(prompt::Ok);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }));
        bool typed = false;
        whenUp<Tpers2kasa>([&](Tpers2kasa &d) {
            [&] {
                // Owned by the window, the dialog counts as active with it:
                // wait until it has the keyboard itself.
                d.activateWindow();
                ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; }));
                ASSERT_EQ(focused(), d.tarih) << c.date;
                EXPECT_EQ(d.tarih->text(), "01.03.2024");
                if (*c.date)
                    QTest::keyClicks(focused(), QString::fromUtf8(c.date));  // over the selected day
                else
                    QTest::keyClick(focused(), Qt::Key_Backspace);
                if (c.type) {
                    QTest::keyClick(focused(), Qt::Key_Tab);
                    QTest::keyClick(focused(), Qt::Key_Tab);
                    ASSERT_EQ(focused(), d.TURLER) << c.date;
                    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(focused(), QString::fromUtf8(c.type));
                }
                QTest::keyClick(focused(), Qt::Key_Return);
                typed = true;
                if (d.isVisible()) {
                    EXPECT_EQ(focused(), d.tarih) << c.date;
                    QTest::keyClick(focused(), Qt::Key_Escape);
                }
            }();
            if (d.isVisible())
                d.reject();
        });
        QTest::keyClick(focused() ? focused() : &w, Qt::Key_F9);
        ASSERT_TRUE(typed) << c.date;
        if (c.stored) {
            EXPECT_TRUE(prompts.asked().empty()) << c.date;
            EXPECT_EQ(value("SELECT group_concat(TARIH || '|' || TUR) FROM Kasam").toString(), c.stored) << c.date;
            EXPECT_EQ(count("personel_alt", "DURUM = 1"), 1) << c.date;
        } else {
            ASSERT_EQ(prompts.asked().size(), 1u) << c.date;
            EXPECT_TRUE(prompts.last().text.contains("Kasa KayIt Tarihi")) << c.date;
            EXPECT_EQ(count("Kasam"), 0) << c.date;
            EXPECT_EQ(count("personel_alt", "DURUM = 1"), 0) << c.date;
        }
    }
}
