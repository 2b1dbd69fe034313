// The stock card window as the main window and the browsers open it: typing,
// saving with the opening quantity, the rights refusal that leaves the
// buttons working, and closing with unsaved changes.
#include "stock_fixture.h"

#include "core/currency_format.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "platform/numbermask.h"
#include "platform/report/render.h"
#include "stock/ui/frm_devir_miktari_gir.h"
#include "stock/ui/stock_widgets.h"
#include "stock/ui/frm_yeni_stok_karti.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QCheckBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class CardWindow : public StockTest {
protected:
    Tyeni_stok_karti *open(TRECTYPE mode, qint32 id = 0)
    {
        auto *c = WindowRegistry::instance().onDemand(keys::Tyeni_stok_karti);
        auto *w = dynamic_cast<Tyeni_stok_karti *>(c);
        EXPECT_NE(w, nullptr);
        w->RECSTATUS = mode;
        w->SCRD.REFID = id;
        w->show();
        return w;
    }
};

// A purchase price typed into the real card, then the save: a Turkish
// amount is stored exactly; a text that is no number is refused naming the
// field, the focus goes back to it and no card is written.
TEST_F(CardWindow, TypedPurchasePrice)
{
    settings().setValue("stok_devir_soru", false);
    struct Case {
        const char *code;
        const char *typed;
        const char *stored;  // AFIY1; nullptr: refused
    };
    const Case cases[] = {
        {"FIYAT1", "1.234,5678", "1234.5678"},
        {"FIYAT2", "abc", nullptr},
    };
    Tyeni_stok_karti *w = open(NEW__);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (const Case &c : cases) {
        ScriptedPrompts p;
        if (!c.stored)
            p.answer(prompt::Ok);
        w->YeniStokClick();
        w->STOK_KODU->setText(c.code);
        w->CINSI->setText(QStringLiteral("KART ") + c.code);
        w->AFIY1->setFocus();
        w->AFIY1->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        EXPECT_EQ(w->StokKaydetClick(), c.stored != nullptr) << c.typed;
        if (c.stored) {
            EXPECT_EQ(value("SELECT AFIY1 FROM anastokgirisi WHERE STOK_KODU = ?", {c.code}).toString(), c.stored);
        } else {
            EXPECT_EQ(count("anastokgirisi", QStringLiteral("STOK_KODU = '%1'").arg(c.code)), 0);
            ASSERT_EQ(p.asked().size(), 1u);
            EXPECT_TRUE(p.last().text.contains("Alış Fiyatı")) << c.typed;
            EXPECT_EQ(QApplication::focusWidget(), w->AFIY1) << c.typed;
        }
    }
}

TEST_F(CardWindow, NewCardWithOpeningQuantity)
{
    Tyeni_stok_karti *w = open(NEW__);
    EXPECT_EQ(w->windowTitle(), "Yeni Stok Kartı");
    EXPECT_TRUE(w->AF_KDV_DAHIL->isChecked());
    type(w->STOK_KODU, "vida-ı");
    EXPECT_EQ(w->STOK_KODU->text(), "VİDA-I");
    QTest::keyClicks(w->CINSI, "Vida; \"uzun\"");
    EXPECT_EQ(w->CINSI->text(), "Vida; \"uzun\"");  // marks stay as typed
    w->BIRIMI->setEditText("KG");
    EXPECT_TRUE(w->hasUnsavedChanges());

    auto *devir = dynamic_cast<Tdevir_miktari_gir *>(autoCreated(keys::Tdevir_miktari_gir));
    whenModal([devir](QWidget *) {
        devir->MIKTAR->setValue(12.5);
        devir->FIYAT->setValue(3.2);
        devir->Kaydet->click();
    });
    ASSERT_TRUE(w->StokKaydetClick());
    EXPECT_EQ(w->RECSTATUS, EDIT__);
    EXPECT_EQ(w->SCRD.REFID, 3);
    EXPECT_EQ(w->windowTitle(), "Stok Kartı [ VİDA-I ]");
    EXPECT_FALSE(w->hasUnsavedChanges());
    EXPECT_TRUE(w->ButtonPanel->isEnabled());
    EXPECT_DOUBLE_EQ(value("SELECT TUTAR FROM stokhareketi WHERE STOK_REFID = 3").toDouble(), 40);
    EXPECT_EQ(value("SELECT BIRIMI FROM stokhareketi WHERE STOK_REFID = 3").toString(), "KG");
    EXPECT_EQ(w->Bakiye->BAKIYE->text(), formatFloat(DefaultDisplayFormat, 12.5));

    // Declining the dialog writes no movement.
    w->YeniStokClick();
    EXPECT_EQ(w->RECSTATUS, NEW__);
    w->STOK_KODU->setText("V3");
    w->CINSI->setText("VİDA 3");
    whenModal([devir](QWidget *) { devir->Vazgec->click(); });
    ASSERT_TRUE(w->StokKaydetClick());
    EXPECT_EQ(count("stokhareketi"), 1);

    // Without the question nothing is asked.
    settings().setValue("stok_devir_soru", false);
    w->YeniStokClick();
    w->STOK_KODU->setText("V4");
    w->CINSI->setText("VİDA 4");
    ASSERT_TRUE(w->StokKaydetClick());
    EXPECT_EQ(count("anastokgirisi"), 5);
    w->close();
}

// The opening quantity typed at once after a new card: the keyboard is in
// "Açıklama", so a figure typed there and F6 leaves the quantity 0; F6 is
// refused in words and the dialog stays, what was typed kept, with the
// keyboard in the quantity, where the figure typed next is the movement
// written.
TEST_F(CardWindow, OpeningQuantityTypedWithF6)
{
    Tyeni_stok_karti *w = open(NEW__);
    w->STOK_KODU->setText("CIVATA");
    w->CINSI->setText("CIVATA M8");
    auto *devir = dynamic_cast<Tdevir_miktari_gir *>(autoCreated(keys::Tdevir_miktari_gir));
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    whenModal([devir, &p](QWidget *) {
        devir->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(devir));
        ASSERT_EQ(QApplication::focusWidget(), devir->ACIKLAMA);
        QTest::keyClicks(QApplication::focusWidget(), "12");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        ASSERT_EQ(p.asked().size(), 1u);
        EXPECT_TRUE(p.last().text.contains(QStringLiteral("Giriş Miktarı"))) << p.last().text.toStdString();
        EXPECT_TRUE(devir->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), devir->MIKTAR);
        QTest::keyClicks(QApplication::focusWidget(), "12");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        EXPECT_FALSE(devir->isVisible());
    });
    ASSERT_TRUE(w->StokKaydetClick());
    EXPECT_EQ(p.asked().size(), 1u);
    EXPECT_EQ(value("SELECT ACIKLAMA1 || '|' || GIREN FROM stokhareketi WHERE STOK_REFID = ?", {w->SCRD.REFID})
                  .toString(),
              QStringLiteral("12|12.0"));
    w->close();
}

TEST_F(CardWindow, RefusedForRightsThenTheButtonsStillWork)
{
    Rights_yeni_stok_karti.Updx = false;
    Tyeni_stok_karti *w = open(EDIT__, 2);
    EXPECT_EQ(w->CINSI->text(), "SOMUN M5");
    EXPECT_EQ(w->GRUBU->currentText(), "BAĞLANTI ; HIRDAVAT");
    EXPECT_FALSE(w->InputPanel->isEnabled());  // editing needs the update right
    w->CINSI->setText("SOMUN M6");
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    EXPECT_FALSE(w->StokKaydetClick());
    EXPECT_EQ(p.last().text, "\r\nYetkiniz yetersiz !");
    EXPECT_TRUE(w->ButtonPanel->isEnabled());

    Rights_yeni_stok_karti.Updx = true;
    w->GooSRecord__(2);
    EXPECT_TRUE(w->InputPanel->isEnabled());
    w->CINSI->setText("SOMUN M6");
    EXPECT_TRUE(w->StokKaydetClick());
    EXPECT_EQ(value("SELECT CINSI FROM anastokgirisi WHERE REFID = 2").toString(), "SOMUN M6");
    EXPECT_EQ(value("SELECT GRUBU FROM anastokgirisi WHERE REFID = 2").toString(), "BAĞLANTI ; HIRDAVAT");

    // Unsaved changes: closing asks, No keeps the window.
    w->ACIKLAMA1->setText("NOT");
    p.answer(prompt::No);
    w->close();
    EXPECT_TRUE(w->isVisible());
    w->DegisiklikIptaliClick();  // back to the saved card
    EXPECT_EQ(w->ACIKLAMA1->text(), "");
    p.answer(prompt::Ok);
    w->DegisiklikIptaliClick();
    EXPECT_EQ(p.last().text, "\r\nHerhangi bir değişiklik olmamış.");
    w->close();
    EXPECT_FALSE(w->isVisible());
}

// The printed card gives each of the six prices behind its currency's
// caption, as the window shows them.
TEST_F(CardWindow, PrintedCardNamesTheCurrencyOfEachPrice)
{
    Tyeni_stok_karti *w = open(EDIT__, 1);
    w->AFIY1->setValue(QVariant::fromValue(Money::fromDouble(12.5)));
    w->SFIY3->setValue(QVariant::fromValue(Money::fromDouble(3)));
    QStringList texts;
    whenUp<report::PreviewDialog>([&texts](report::PreviewDialog &d) {
        for (const report::PageItem *item : d.document().pages[0].texts())
            texts << item->text;
        d.reject();
    });
    w->KartiYazdir();
    const QString buy = QStringLiteral("%1 %2   %3 %4   %5 %6")
                            .arg(TLShortName.trimmed(), w->AFIY1->text(), EURShortName.trimmed(), w->AFIY2->text(),
                                 USDShortName.trimmed(), w->AFIY3->text());
    const QString sell = QStringLiteral("%1 %2   %3 %4   %5 %6")
                             .arg(TLShortName.trimmed(), w->SFIY1->text(), EURShortName.trimmed(), w->SFIY2->text(),
                                  USDShortName.trimmed(), w->SFIY3->text());
    EXPECT_TRUE(texts.contains(buy)) << buy.toStdString() << "\n" << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains(sell)) << sell.toStdString();
    w->close();
}

TEST_F(CardWindow, DeleteClosesTheWindow)
{
    Tyeni_stok_karti *w = open(EDIT__, 1);
    ScriptedPrompts p;
    p.answer(prompt::Yes).answer(prompt::Ok);
    w->StokSilClick();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(count("anastokgirisi", "REFID = 1"), 0);

    // The next plain show is a new card.
    w->show();
    EXPECT_EQ(w->STOK_KODU->text(), "");
    EXPECT_EQ(w->RECSTATUS, NEW__);
    w->close();
}

} // namespace

namespace {

// The texts of a card and of its opening movement that an empty input must
// store as '' rather than NULL.
const char *const kCardTexts[] = {"STOK_KODU", "CINSI",    "BIRIMI", "GRUBU", "ACIKLAMA1", "ACIKLAMA2",
                                  "RESADI",    "OZELKOD1", "OZELKOD2", "RAFNO", "GOZNO",   "SINIFI",
                                  "BIRIMI2"};
const char *const kMovementTexts[] = {"ISLEMYAPILAN", "ACIKLAMA1", "EVRAKNO", "BIRIMI", "OZELNO", "BIRIMI2"};

} // namespace

// Tab or Enter walks the card in the order it reads: after the name comes
// the unit, then the second unit, the group, the class, the descriptions,
// the prices row by row and the codes.
TEST_F(CardWindow, TabAndEnterFollowTheReadingOrder)
{
    const QStringList order = {"STOK_KODU", "CINSI",  "BIRIMI", "BIRIMI2", "BIRIMI2_CARPAN", "BIRIMI2_BOLEN",
                               "GRUBU",     "SINIFI", "ACIKLAMA1", "ACIKLAMA2", "AFIY1", "SFIY1", "AFIY2",
                               "SFIY2",     "AFIY3",  "SFIY3", "AF_KDV_DAHIL", "SF_KDV_DAHIL", "KRITIK", "KDV",
                               "ISKONTO",   "OZELKOD1", "OZELKOD2", "RAFNO", "GOZNO"};
    Tyeni_stok_karti *w = open(NEW__);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        w->STOK_KODU->setFocus();
        QStringList walked{QApplication::focusWidget()->objectName()};
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            walked << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(walked, order) << (key == Qt::Key_Tab ? "Tab" : "Enter");
    }
    w->close();
}

// A card typed as a fast user types it: code, Tab, name, Tab, "ADET" lands
// in the unit; saved with its opening movement, no text is stored as NULL.
TEST_F(CardWindow, TypedCardStoresNoNullText)
{
    Tyeni_stok_karti *w = open(NEW__);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->STOK_KODU->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "CVT8");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "CIVATA M8");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "ADET");
    EXPECT_EQ(w->BIRIMI->currentText(), "ADET");

    auto *devir = dynamic_cast<Tdevir_miktari_gir *>(autoCreated(keys::Tdevir_miktari_gir));
    whenModal([devir](QWidget *) {
        devir->MIKTAR->setValue(5);
        devir->Kaydet->click();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_EQ(w->RECSTATUS, EDIT__);
    const QVariant id = w->SCRD.REFID;
    EXPECT_EQ(value("SELECT STOK_KODU || '|' || CINSI || '|' || BIRIMI FROM anastokgirisi WHERE REFID = ?", {id})
                  .toString(),
              "CVT8|CIVATA M8|ADET");
    for (const char *column : kCardTexts)
        EXPECT_EQ(count("anastokgirisi", QStringLiteral("REFID = %1 AND %2 IS NULL").arg(id.toInt()).arg(column)), 0)
            << column;
    ASSERT_EQ(count("stokhareketi", "STOK_REFID = " + id.toString()), 1);
    for (const char *column : kMovementTexts)
        EXPECT_EQ(count("stokhareketi", QStringLiteral("STOK_REFID = %1 AND %2 IS NULL").arg(id.toInt()).arg(column)),
                  0)
            << column;
    w->close();
}
