// The personnel windows on Qt's offscreen platform over a real company:
// the main window's caption, totals and controls, the card save rule, the
// card and the cash posting typed as a user types, the keys of the paid
// cell, the cash posting twice, the review list's distribution and its
// rerun after a stop, and the payment-type editor's protections.
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/schema.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/entry_grid.h"
#include "core/ui/typed_work.h"
#include "personnel/distribution.h"
#include "personnel/personnel.h"
#include "personnel/ui/frm_durumtanimlari.h"
#include "personnel/ui/frm_personel.h"
#include "personnel/ui/personnel_dialogs.h"
#include "personnel/personnel_fixture.h"
#include "platform/db/background_read.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "support/key_steps.h"
#include "support/registration_check.h"
#include "support/report_doors.h"
#include "support/scripted_prompts.h"
#include "support/shown_figures.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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

    // The title's count is read beside the list.
    static QString title(const TFRM_PERSONEL &w)
    {
        EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.windowTitle().contains(db::countingText()); }, 5000));
        return w.windowTitle();
    }

    std::unique_ptr<TGlobalDataMod> module;
    std::unique_ptr<TFRM_PERSONEL> window;
};

} // namespace

TEST_F(PersonnelWindow, WithoutCards)
{
    TFRM_PERSONEL &w = open();
    EXPECT_EQ(title(w), "PERSONEL BİLGİLERİ - [KAYIT SAYISI » 0]");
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
    EXPECT_EQ(title(w), "PERSONEL BİLGİLERİ - [KAYIT SAYISI » 2]");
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

// A card whose advances sum past 64 bits: its own boxes say so, the others
// keep their figures, and the payment table previews without a word.
TEST_F(PersonnelWindow, ACardPaidPast64BitsSaysSoInItsOwnBoxes)
{
    const int sn = card("ALİ VELİ", 1000, 100, 30);
    pay(sn, QDate(2024, 3, 1), "SSK", 200);
    ASSERT_TRUE(exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1900) "
                     "INSERT INTO personel_alt (ALT_NO, ODEME_TARIHI, ODENEN, ODEME_TURU, ACIKLAMA, DURUM) "
                     "SELECT ?, '2024-03-01', 499999999999.99, 'MAAŞ', '', 0 FROM n",
                     {sn}));
    ScriptedPrompts prompts;
    TFRM_PERSONEL &w = open();
    const QString tooLarge = QStringLiteral("Tutar çok büyük");
    EXPECT_EQ(w.lblOdenen->text(), tooLarge);
    EXPECT_EQ(w.lblKalan->text(), tooLarge);
    EXPECT_EQ(w.lblGereken->text(), tooLarge);
    EXPECT_EQ(w.lblGecmis->text(), "70,00 ");
    EXPECT_EQ(w.lblDiger->text(), "200,00 ");
    report_doors::ReportWatch watch;
    w.report(5);
    EXPECT_EQ(watch.shown, QStringList{"report::PreviewDialog"});
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(u',').toStdString();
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
    EXPECT_EQ(title(w), "PERSONEL BİLGİLERİ - [KAYIT SAYISI » 1]");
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
    EXPECT_EQ(editor->text(), "2.500,00");  // the amount box's Turkish form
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
    // The options are walked with Enter from the first box; the range's
    // button is passed over, not opened, and Enter on Tamam confirms.
    whenUp<Tpersdevirsecenekler>([](Tpersdevirsecenekler &d) {
        EXPECT_EQ(d.range->button->text(), "15.02.2024 - 15.03.2024");
        [&] {
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            EXPECT_EQ(focused(), d.chkgecmis);
            for (QWidget *next : std::initializer_list<QWidget *>{d.chkDevir, d.chkHes, d.chkArsivle,
                                                                  d.range->button, d.Tamam}) {
                QTest::keyClick(focused(), Qt::Key_Return);
                ASSERT_EQ(focused(), next) << focusedName().toStdString();
            }
            QTest::keyClick(focused(), Qt::Key_Return);
        }();
        if (d.isVisible())
            d.Tamam->click();  // not walked there: ends the wait all the same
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

// The prompts of a work over every card, each seeing whether the progress
// window is up when it is asked.
class PromptsBesideProgress : public ScriptedPrompts {
public:
    using ScriptedPrompts::answer;
    prompt::Answer answer(const prompt::Request &request) override
    {
        bool up = false;
        for (const QWidget *top : QApplication::topLevelWidgets())
            up = up || (top->objectName() == QLatin1String("islem_yapiliyordurlan") && top->isVisible());
        progressUp.append(up);
        return ScriptedPrompts::answer(request);
    }
    QList<bool> progressUp;
};

// Counts the progress windows shown while it lives.
class ProgressShows : public QObject {
public:
    ProgressShows() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        count += event->type() == QEvent::Show && watched->objectName() == QLatin1String("islem_yapiliyordurlan");
        return false;
    }
};

// After a distribution killed part way, "Alacakları Dağıt" says whom it
// leaves out as paid, the review lists only the rest, and "Dağıt" pays them
// with the progress window up, gone before the end is told.
TEST_F(PersonnelWindow, ADistributionAfterAStopListsOnlyTheCardsNotPaid)
{
    card("ALİ", 1000);
    const int b = card("VELİ", 400);
    personnel::DistributionOptions options;
    options.range = personnel::currentPeriod();
    ASSERT_EQ(personnel::fillDistribution(options), 2);
    exec("DELETE FROM work.pers_oto_kayit WHERE SN = ?", {b});  // killed before VELİ
    {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        ASSERT_EQ(personnel::distribute(options), 1);
    }
    TFRM_PERSONEL &w = open();
    whenUp<Tpersdevirsecenekler>([](Tpersdevirsecenekler &d) { d.Tamam->click(); });
    int listed = -1;
    QTimer::singleShot(50, [&listed] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *review = top->findChild<TPERSONEL_ODEMEGEC *>(); review && review->isVisible()) {
                listed = review->TOTOKAY->count();
                review->Dagit->click();
            }
    });
    const ProgressShows shows;
    PromptsBesideProgress prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    w.AlacaklariDagit();
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(shows.count, 1);
    EXPECT_EQ(prompts.progressUp, (QList<bool>{false, false}));
    EXPECT_EQ(prompts.texts(), (QStringList{"\r\n15.02.2024 - 15.03.2024 dönemi için alacağı daha önce dağıtılmış "
                                            "personel listede yok (1):\r\n\r\nALİ : 1.000,00 TL\r\n",
                                            "\r\nİŞLEM TAMAMLANDI."}));
    EXPECT_EQ(rows("SELECT ACIKLAMA, GIDER_TL FROM Kasam ORDER BY SN"), "ALİ|1000\nVELİ|400");
}

// "Ödeme Eşitle" reads the typed amount as any amount is read: text that is
// no amount, none above zero and one past the range are refused, and an
// amount taken is posted in whole kuruş.
TEST_F(PersonnelWindow, TheEqualAmountIsReadAsTyped)
{
    const int a = card("ALİ", 1000, 50);
    pay(a, QDate(2024, 3, 1), "AVANS", 300);
    TFRM_PERSONEL &w = open();
    whenUp<Tpersdevirsecenekler>([](Tpersdevirsecenekler &d) { d.Tamam->click(); });
    const char *const refused[] = {"abc", "0", "-5", "600000000000"};
    ScriptedPrompts prompts;
    for (const char *typed : refused)
        prompts.answerText(QString::fromUtf8(typed)).answer(prompt::Ok);
    prompts.answerText(QStringLiteral("1500,255")).answer(prompt::Yes).answer(prompt::Ok);
    QTimer::singleShot(50, [] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *review = top->findChild<TPERSONEL_ODEMEGEC *>(); review && review->isVisible()) {
                for (int i = 0; i < 5; ++i)
                    review->TutarClick();
                review->Dagit->click();
            }
    });
    w.AlacaklariDagit();
    const QString refusal = QStringLiteral("\r\nİşlem durduruldu.\r\n\r\nGirilen rakam geçersiz.");
    EXPECT_EQ(prompts.texts().count(refusal), 4) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(prompts.texts().last(), "\r\nİŞLEM TAMAMLANDI.");
    EXPECT_EQ(count("Kasam", "GIDER_TL = 1500.26"), 1);  // whole kuruş, the half to even
}

// The payments to distribute show 999.999.999,99 and "Tutar çok büyük"
// whole in their amount column.
TEST_F(PersonnelWindow, TheDistributionListShowsItsAmountsWhole)
{
    ASSERT_TRUE(schema::RecreateWorkTable(QStringLiteral("pers_oto_kayit"), db::connection()));
    ASSERT_TRUE(exec("INSERT INTO work.pers_oto_kayit (KASATARIHI, ISLEM_TURU, TUTAR, TUTAR_TUR, ACIKLAMA, SN) VALUES "
                     "('2024-03-01', 'MAAŞ', 9999999999900, 'TL', 'ALİ', 1), "
                     "('2024-03-01', 'MAAŞ', -9223372036854775808, 'TL', 'VELİ', 2)"));
    TPERSONEL_ODEMEGEC review;
    review.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&review));
    db::Dataset *list = review.TOTOKAY;
    const QStringList figures = {QStringLiteral("999.999.999,99"), QStringLiteral("Tutar çok büyük")};
    for (int row = 0; row < 2; ++row) {
        const QModelIndex cell = list->index(row, list->fieldIndex(QStringLiteral("TUTAR")));
        EXPECT_EQ(cell.data().toString(), figures[row]);
        EXPECT_TRUE(cellFits(review.grid, cell)) << figures[row].toStdString();
    }
    review.hide();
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
        if (!c.stored)  // the refusal, then Esc lets the typed date go
            prompts.answer(prompt::Ok).answer(prompt::Yes);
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
            ASSERT_EQ(prompts.asked().size(), 2u) << c.date;
            EXPECT_TRUE(prompts.asked().front().text.contains("Kasa KayIt Tarihi")) << c.date;
            EXPECT_EQ(prompts.last().text, TypedWork::formChanged().text) << c.date;
            EXPECT_EQ(count("Kasam"), 0) << c.date;
            EXPECT_EQ(count("personel_alt", "DURUM = 1"), 0) << c.date;
        }
    }
}

// The cash posting, which the window opens itself, keeps what was typed
// into it as the registered windows do.
TEST_F(PersonnelWindow, TheCashPostingDialogKeepsTypedWork)
{
    expectMadeWindowKeepsTypedWork(new Tpers2kasa, "Tpers2kasa");
}

// Payments typed into the grid as a user types, from "Yeni Ödeme": the
// date typed into its cell is stored as that day, a skipped date is today,
// a day that does not exist is refused naming the column (Esc Esc gives
// the row up), Space multiplies the typed amount by 1000 and "*" puts the
// wage less BORC, a typed type is cleaned. Enter past the last cell saves
// the row.
TEST_F(PersonnelWindow, PaymentsTypedIntoTheGrid)
{
    struct Case {
        QStringList steps;
        const char *stored;  // ODEME_TARIHI|ODEME_TURU|ACIKLAMA; nullptr: refused
        double paid;
    };
    const Case cases[] = {
        {{"=05.12.2026", "Tab", "=MAAŞ", "Tab", "=250", "Tab", "=ilk ödeme", "Enter"}, "2026-12-05|MAAŞ|ilk ödeme", 250},
        {{"Tab", "=AVANS", "Tab", "=2,5 ", "Tab", "Enter"}, "2024-03-10|AVANS|", 2500},
        {{"Tab", "=SSK", "Tab", "=*", "Tab", "Enter"}, "2024-03-10|SSK|", 850},
        {{"Tab", "=PRİM'x;", "Tab", "=10", "Tab", "Enter"}, "2024-03-10|PRİM'x;|", 10},
        {{"=31.02.2024", "Tab"}, nullptr, 0},
    };
    card("ALİ", 1000, 150);
    TFRM_PERSONEL &w = openActive();
    for (const Case &c : cases) {
        const QString trace = c.steps.join(' ');
        ScriptedPrompts prompts;
        if (!c.stored)
            prompts.answer(prompt::Ok);
        const int before = count("personel_alt");
        w.YeniOdeme();
        ASSERT_EQ(w.payments->currentField(), "ODEME_TARIHI") << trace.toStdString();
        typeSteps(c.steps);
        if (!c.stored) {
            ASSERT_EQ(prompts.asked().size(), 1u) << trace.toStdString();
            EXPECT_TRUE(prompts.last().text.contains("işlem Tarihi : \"31.02.2024\"")) << trace.toStdString();
            typeSteps({"Esc", "Esc"});
            EXPECT_EQ(w.TALT->state(), db::Dataset::Browse) << trace.toStdString();
            EXPECT_EQ(count("personel_alt"), before) << trace.toStdString();
            continue;
        }
        EXPECT_TRUE(prompts.asked().empty()) << trace.toStdString();
        ASSERT_EQ(count("personel_alt"), before + 1) << trace.toStdString();
        const QString last = QStringLiteral(" FROM personel_alt ORDER BY SN DESC LIMIT 1");
        EXPECT_EQ(value("SELECT ODEME_TARIHI || '|' || ODEME_TURU || '|' || ifnull(ACIKLAMA, '')" + last).toString(), c.stored)
            << trace.toStdString();
        EXPECT_DOUBLE_EQ(number("SELECT ODENEN" + last), c.paid) << trace.toStdString();
    }
    EXPECT_EQ(count("personel_alt", "ODEME_TARIHI IS NULL"), 0);
}

// The review list's cash date typed into its cell: the day typed is the
// cash row's; a day that does not exist is refused naming the column, and
// a day outside the range at "Dağıt" (the payment would not count for the
// range, which could then be paid again); either way nothing is written.
TEST_F(PersonnelWindow, ReviewListDateTypedIntoTheGrid)
{
    struct Case {
        const char *typed;
        const char *stored;  // TARIH of the cash row; nullptr: refused
        const char *refusal;
    };
    const Case cases[] = {
        {"31.02.2024", nullptr, "Kasa Tarihi : \"31.02.2024\""},
        {"16.03.2024", nullptr, "15.02.2024 - 15.03.2024 aralığının dışında kalan ödemeler var (1):\r\n\r\nALİ : 16.03.2024"},
        {"12.03.2024", "2024-03-12", nullptr},
    };
    card("ALİ", 1000);
    TFRM_PERSONEL &w = openActive();
    for (const Case &c : cases) {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);  // the refusal, or the end of the distribution
        exec("DELETE FROM Kasam");
        bool typed = false;
        std::function<void()> onReview = [&] {
            auto *review = qobject_cast<TPERSONEL_ODEMEGEC *>(QApplication::activeModalWidget());
            if (!review) {
                QTimer::singleShot(10, onReview);  // not up yet
                return;
            }
            [&] {
                review->activateWindow();
                ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == review; }));
                review->grid->focusField("KASATARIHI");
                typeSteps({QStringLiteral("=") + c.typed, "Tab"});
                typed = true;
                if (prompts.asked().empty())  // not refused in its cell
                    review->Dagit->click();
            }();
            if (review->isVisible())
                review->reject();
        };
        whenUp<Tpersdevirsecenekler>([&](Tpersdevirsecenekler &options) {
            QTimer::singleShot(0, onReview);
            options.Tamam->click();
        });
        w.AlacaklariDagit();
        ASSERT_TRUE(typed) << c.typed;
        if (c.stored) {
            EXPECT_EQ(prompts.texts(), QStringList{"\r\nİŞLEM TAMAMLANDI."}) << c.typed;
            EXPECT_EQ(value("SELECT group_concat(TARIH) FROM Kasam").toString(), c.stored) << c.typed;
        } else {
            ASSERT_EQ(prompts.asked().size(), 1u) << c.typed;
            EXPECT_TRUE(prompts.last().text.contains(QString::fromUtf8(c.refusal))) << prompts.last().text.toStdString();
            EXPECT_EQ(count("Kasam"), 0) << c.typed;
        }
    }
}

// A payment half typed (its editor still open) when the user goes to
// another card, by F7 or a click on a name, is saved on its own card first.
TEST_F(PersonnelWindow, PaymentBeingTypedIsSavedBeforeTheCardChanges)
{
    const int first = card("ALİ", 1000);
    card("VELİ", 500);
    TFRM_PERSONEL &w = openActive();
    for (const char *move : {"F7", "click"}) {
        ASSERT_TRUE(w.TBILGI->first());
        w.YeniOdeme();
        typeSteps({"Tab", "=MAAŞ", "Tab", "=300"});
        if (qstrcmp(move, "F7") == 0) {
            QTest::keyClick(focused(), Qt::Key_F7);
        } else {
            const QModelIndex other = w.TBILGI->index(1, w.TBILGI->fieldIndex("ADI_SOYADI"));
            QTest::mouseClick(w.names->viewport(), Qt::LeftButton, {}, w.names->visualRect(other).center());
        }
        EXPECT_EQ(w.TBILGI->value("ADI_SOYADI").toString(), "VELİ") << move;
        EXPECT_EQ(count("personel_alt", QStringLiteral("ALT_NO = %1 AND ODENEN = 300 AND ODEME_TURU = 'MAAŞ'")
                                            .arg(first)),
                  qstrcmp(move, "F7") == 0 ? 1 : 2)
            << move;
        EXPECT_EQ(count("personel_alt", "ALT_NO <> " + QString::number(first)), 0) << move;
    }
}

// "Özel Toplam" typed as a user types: the two days, a type ticked, Enter.
// The days typed make the range of the totals; a day that does not exist
// is refused naming the field and no totals are shown.
TEST_F(PersonnelWindow, RangeTotalsDaysTyped)
{
    struct Case {
        const char *from;
        const char *to;
        const char *shown;  // in the totals; nullptr: refused
    };
    const Case cases[] = {
        {"01.03.2024", "31.03.2024", "MAAŞ TOPLAMI -> 200,00 "},
        {"02032024", "02032024", "MAAŞ TOPLAMI -> 200,00 "},
        {"01.03.2024", "01.03.2024", "MAAŞ TOPLAMI -> 0,00 "},
        {"31.02.2024", "31.03.2024", nullptr},
    };
    const int sn = card("ALİ", 1000);
    pay(sn, QDate(2024, 3, 2), "MAAŞ", 200);
    pay(sn, QDate(2024, 4, 2), "MAAŞ", 7);
    TFRM_PERSONEL &w = openActive();
    for (const Case &c : cases) {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);  // the totals, or the refusal
        bool typed = false;
        whenUp<Tpersonel_t_aralik>([&](Tpersonel_t_aralik &d) {
            [&] {
                d.activateWindow();
                ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; }));
                ASSERT_EQ(focused(), d.BA) << c.from;
                ASSERT_EQ(d.sec->count(), 1);
                d.sec->item(0)->setCheckState(Qt::Checked);
                typeSteps({QStringLiteral("=") + c.from, "Tab"});
                typed = true;
                if (!c.shown) {  // refused on leaving it
                    EXPECT_EQ(focused(), d.BA) << c.from;
                    typeSteps({"Esc"});
                    return;
                }
                ASSERT_EQ(focused(), d.BI) << c.from;
                typeSteps({QStringLiteral("=") + c.to, "Enter"});
            }();
            if (d.isVisible())
                d.reject();
        });
        w.OzelToplam();
        ASSERT_TRUE(typed) << c.from;
        ASSERT_EQ(prompts.asked().size(), 1u) << c.from;
        if (c.shown) {
            EXPECT_EQ(prompts.last().caption, "SONUÇ") << c.from;
            EXPECT_TRUE(prompts.last().text.contains(QString::fromUtf8(c.shown))) << c.from;
        } else {
            EXPECT_TRUE(prompts.last().text.contains("Başlangıç Tarihi : \"31.02.2024\"")) << c.from;
        }
    }
}

// "Durum" is ticked and cleared by a double click on its cell; "Ödeme
// Kaydet" stores it.
TEST_F(PersonnelWindow, StatusTickedAndClearedByDoubleClick)
{
    pay(card("ALİ", 1000), QDate(2024, 3, 1), "MAAŞ", 250);
    TFRM_PERSONEL &w = openActive();
    const QModelIndex status = w.TALT->index(0, w.TALT->fieldIndex("DURUM"));
    const QPoint at = w.payments->visualRect(status).center();
    for (const int stored : {1, 0}) {
        QTest::mouseClick(w.payments->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w.payments->viewport(), Qt::LeftButton, {}, at);
        w.OdemeKaydet();
        EXPECT_EQ(count("personel_alt", QStringLiteral("DURUM = %1").arg(stored)), 1) << stored;
    }
}

// The card list's reports and the archive page's reports and export alike.
TEST_F(PersonnelWindow, WithoutTheReportRightNothingPreviewsOrExports)
{
    const int sn = card(QStringLiteral("ALİ VELİ"), 1000);
    pay(sn, QDate(2024, 3, 1), QStringLiteral("AVANS"), 100);
    ASSERT_TRUE(exec("INSERT INTO personel_arsiv (ALT_NO, ODEME_TARIHI, ODEME_TURU, ODENEN, ACIKLAMA, DURUM) "
                     "VALUES (?, '2024-02-01', 'MAAŞ', 900, '', 1)",
                     {sn}));
    report_doors::withoutReportRights();
    TFRM_PERSONEL &w = open();
    ScriptedPrompts prompts;
    report_doors::ReportWatch watch;
    for (const char *door : {"Raporlar", "ArsivRaporla", "ArsivRaporlaTarih", "ArsivVeriAktar"})
        report_doors::press(&w, QString::fromLatin1(door));
    EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(u',').toStdString();
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(u',').toStdString();
}

// A card typed and not saved is not lost unasked: F12 asks, "Hayır" keeps
// the window with the card for F2, and once it is saved closing asks
// nothing.
TEST_F(PersonnelWindow, ATypedCardIsKeptUntilTheUserLetsItGo)
{
    TFRM_PERSONEL &w = openActive();
    QTest::keyClick(focused() ? focused() : &w, Qt::Key_F5);
    ASSERT_EQ(focusedName(), "ADI_SOYADI");
    typeSteps({"=YARIM KART"});
    {
        ScriptedPrompts prompts;
        prompts.answer(prompt::No);
        typeSteps({"F12"});
        EXPECT_EQ(prompts.texts(), QStringList{TypedWork::formChanged().text});
        ASSERT_TRUE(w.isVisible());
    }
    typeSteps({"F2"});
    EXPECT_EQ(count("personel_bilgi", "ADI_SOYADI = 'YARIM KART'"), 1);
    EXPECT_TRUE(w.close());
}
