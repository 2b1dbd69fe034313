// The small stock dialogs: barcodes added by scanning, the VAT calculator
// and the opening-quantity dialog's start.
#include "stock_fixture.h"

#include "core/globals.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "core/ui/typed_work.h"
#include "platform/inifile.h"
#include "platform/db/dataset.h"
#include "stock/barcodes.h"
#include "stock/stock_dialogs.h"
#include "stock/ui/frm_barkod_tanimla.h"
#include "stock/ui/frm_devir_miktari_gir.h"
#include "stock/ui/frm_kdv_dahil2haric.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QCheckBox>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using StockDialogs = StockTest;

TEST_F(StockDialogs, ThreeScansAddThreeBarcodes)
{
    // autoCreated hands out the form as a general type. The cast gives nullptr if the key yields
    // another form, which the next line catches.
    auto *d = dynamic_cast<Tbarkod_tanimla *>(autoCreated(keys::Tbarkod_tanimla));
    ASSERT_NE(d, nullptr);
    d->_stok_id = 1;
    d->_stok_no = "VİDA";
    d->_stok_cinsi = "VİDA M5";
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    // Set up before exec(), which does not return until the dialog closes. The steps run while it
    // is open, so they must end by closing it.
    whenModal([d](QWidget *) {
        EXPECT_TRUE(d->chkbar_oto_kayit->isChecked());  // by default
        EXPECT_EQ(d->STOK_NO->text(), "VİDA");
        // Keys followed by Return, the way a scanner types. With automatic saving ticked, Return
        // alone adds the barcode. The fourth scan repeats the first and must add nothing.
        for (const char *scan : {"1001", "1002", "1003", "1001"}) {
            QTest::keyClicks(d->BARKOD, scan);
            QTest::keyClick(d->BARKOD, Qt::Key_Return);
        }
        EXPECT_EQ(d->sql_bars->count(), 3);
        // Unticked so that closing leaves a value to find. The ini file is read below with a
        // default of true, so false can only come from a stored entry.
        d->chkbar_oto_kayit->setChecked(false);
        d->reject();
    });
    d->exec();
    EXPECT_EQ(count("anastokgirisi_bar", "REFID = 1"), 3);
    EXPECT_EQ(p.texts().size(), 1);  // the repeated scan
    EXPECT_FALSE(
        IniFile(AppDir + "Ayarlar.ini").readBool("AYARLAR", "chkbar_oto_kayit", true));

    // Another card cannot take it; "Sil" removes one after Yes.
    p.clear();
    p.answer(prompt::Ok);
    EXPECT_EQ(stock::addBarcode(2, "1002", ""), stock::BarcodeOutcome::Taken);
    // Blanks alone count as no barcode.
    EXPECT_EQ(stock::addBarcode(2, "  ", ""), stock::BarcodeOutcome::Empty);
    p.answer(prompt::Yes);
    EXPECT_TRUE(stock::deleteBarcode(1, "1002"));
    EXPECT_EQ(count("anastokgirisi_bar", "REFID = 1"), 2);

    Rights_yeni_stok_karti.Insx = false;
    p.answer(prompt::Ok);
    d->BARKOD->setText("2000");
    // Called directly, with the dialog closed: the right is checked in the click handler itself.
    // 1001 and 1003 remain, and 2000 must not join them.
    d->EkleClick();
    EXPECT_EQ(p.last().text, "\r\nYetkiniz yetersiz !");
    EXPECT_EQ(count("anastokgirisi_bar"), 2);
}

TEST_F(StockDialogs, VatCalculator)
{
    // 162.344.568.376,20 at 18 %: 137.580.142.691,6949 exactly; divided in
    // doubles it came out ...,6950, shown as ...,70.
    const Money large = Money::fromRaw(1'623'445'683'762'000);
    struct Case {
        Money price;
        int rate;
        // nullopt means the result is past Money's range, which is not the same as a result of
        // zero.
        std::optional<Money> exclusive;
    };
    // The result is price × 100 / (100 + rate), rounded to four decimals: 100 at 18 % is 10000 /
    // 118 = 84.7458, raw 847458. At -100 the divisor is zero and at -150 negative; both give zero.
    // At -50 the price doubles, and 800,000,000,000 no longer fits.
    for (const Case &c : {Case{Money::fromWhole(118), 18, Money::fromWhole(100)},
                          Case{Money::fromWhole(118), 0, Money::fromWhole(118)},
                          Case{Money::fromWhole(100), 18, Money::fromRaw(847'458)},
                          Case{large, 18, Money::fromRaw(1'375'801'426'916'949)},
                          Case{Money::fromWhole(50), -100, Money()}, Case{Money::fromWhole(50), -150, Money()},
                          Case{Money::fromWhole(400'000'000'000), -50, std::nullopt}})
        EXPECT_EQ(stock::vatExclusive(c.price, c.rate), c.exclusive) << c.price.raw() << " " << c.rate;

    auto *d = dynamic_cast<Tkdv_dahil2haric *>(autoCreated(keys::Tkdv_dahil2haric));
    ASSERT_NE(d, nullptr);
    d->setRate(18);
    whenModal([d, large](QWidget *) {
        // The result follows the amount at once, so it can be read before any button is pressed.
        d->KDV_DAHIL->setAmount(large);
        EXPECT_EQ(d->KDV_HARIC->text(), "137.580.142.691,69");
        d->Tamam->click();
    });
    d->exec();
    EXPECT_EQ(d->_snc, Money::fromRaw(1'375'801'426'916'949));  // exact, not the two decimals shown
    whenModal([d](QWidget *) {
        EXPECT_EQ(d->KDV_DAHIL->amount(), Money());  // each show starts again
        d->KDV_DAHIL->setValue(118);
        // Cancelling must also wipe the result of the earlier show, or the caller would take the
        // old price for a new one.
        d->Vazgec->click();
    });
    d->exec();
    EXPECT_EQ(d->_snc, Money());

    // Past the range the result says so, and "Tamam" refuses it.
    ScriptedPrompts p;
    d->setRate(-50);
    whenModal([d, &p](QWidget *) {
        d->KDV_DAHIL->setAmount(Money::fromWhole(400'000'000'000));
        EXPECT_EQ(d->KDV_HARIC->text(), "Tutar çok büyük");
        // Queued before the click, because the prompt is opened and answered inside it.
        p.answer(prompt::Ok);
        d->Tamam->click();
        EXPECT_TRUE(p.last().text.contains("Tutar çok büyük: KDV Dariç Fiyat")) << p.last().text.toStdString();
        // The refusal leaves the dialog open with the amount still in it, so Vazgeç is needed for
        // exec() to return.
        EXPECT_TRUE(d->isVisible());
        d->Vazgec->click();
    });
    d->exec();
    EXPECT_EQ(d->_snc, Money());
}

TEST_F(StockDialogs, OpeningQuantityStartsAfresh)
{
    exec("INSERT INTO depolar (GRUPADI) VALUES ('ANA DEPO 2')");
    // Points the stored warehouse choice at the second warehouse, so the dialog has to take it
    // from the settings on each show.
    settings().setValue("sk_depo_id", 2);
    auto *d = dynamic_cast<Tdevir_miktari_gir *>(autoCreated(keys::Tdevir_miktari_gir));
    ASSERT_NE(d, nullptr);
    // The same form object is shown twice. The first round leaves 5 in the quantity box, so the
    // second proves that a new show clears it.
    for (int round = 0; round < 2; ++round) {
        whenModal([d](QWidget *) {
            EXPECT_EQ(d->ACIKLAMA->text(), "DEVİR");
            EXPECT_EQ(d->MIKTAR->amount(), Money());
            EXPECT_EQ(d->FIYAT->amount(), Money());
            EXPECT_EQ(d->warehouse(), 2);
            d->MIKTAR->setValue(5);
            d->Kaydet->click();
        });
        d->exec();
        EXPECT_TRUE(d->drm);
        EXPECT_EQ(d->quantity(), Money::fromWhole(5));
    }
}

// Typed into the real dialog from its first field: the quantity after a
// Tab, the price after another, "Kaydet". A quantity that is no number is
// refused on leaving it, a price at the save, each naming its field with the
// focus back on it and nothing handed back.
TEST_F(StockDialogs, OpeningQuantityTyped)
{
    struct Case {
        const char *quantity;
        const char *price;
        const char *refused;  // the field named; nullptr: taken
        Money takenQuantity;
        Money takenPrice;
    };
    // Typed with a decimal comma: "12,5" is 12.5, raw 125000. In the "abc" row the price is never
    // typed, because the quantity is refused first.
    const Case cases[] = {
        {"12,5", "3,2", nullptr, Money::fromRaw(125000), Money::fromRaw(32000)},
        {"abc", "3,2", "Giriş Miktarı", {}, {}},
        {"1", "x", "Birim Fiyat", {}, {}},
    };
    auto *d = dynamic_cast<Tdevir_miktari_gir *>(autoCreated(keys::Tdevir_miktari_gir));
    ASSERT_NE(d, nullptr);
    for (const Case &c : cases) {
        ScriptedPrompts prompts;
        if (c.refused)  // the refusal, then Vazgeç lets the typed values go
            prompts.answer(prompt::Ok).answer(prompt::Yes);
        whenModal([d, &c, &prompts](QWidget *) {
            // Key presses are sent to the widget with the focus, and there is one only while this
            // window is active.
            d->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            ASSERT_EQ(QApplication::focusWidget(), d->ACIKLAMA);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.quantity));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(10);  // leaving a box checks it
            // After a refused quantity the focus is back on MIKTAR, so the price and the save are
            // skipped. Otherwise the price is typed, and "x" is refused by Kaydet.
            if (QApplication::focusWidget() == d->FIYAT) {
                QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.price));
                d->Kaydet->click();
            }
            if (c.refused) {
                // Exactly one prompt so far: the refusal is not repeated when the focus returns to
                // the box.
                ASSERT_EQ(prompts.asked().size(), 1u) << c.quantity;
                EXPECT_TRUE(prompts.last().text.contains(QString::fromUtf8(c.refused))) << c.quantity;
                EXPECT_EQ(QApplication::focusWidget(), QString::fromUtf8(c.refused) == "Birim Fiyat"
                                                           ? static_cast<QWidget *>(d->FIYAT)
                                                           : static_cast<QWidget *>(d->MIKTAR))
                    << c.quantity;
                EXPECT_TRUE(d->isVisible()) << c.quantity;
                d->Vazgec->click();
                // Leaving with typed values brings up the question about unsaved changes, the
                // second prompt, which the queued Yes answers.
                EXPECT_EQ(prompts.last().text, TypedWork::formChanged().text) << c.quantity;
            }
        });
        d->exec();
        // drm tells the caller whether the values were taken. After a refusal and Vazgeç it must
        // be false, even though an earlier case on this same form set it to true.
        EXPECT_EQ(d->drm, c.refused == nullptr) << c.quantity;
        if (!c.refused) {
            EXPECT_EQ(d->quantity(), c.takenQuantity);
            EXPECT_EQ(d->price(), c.takenPrice);
        }
    }
}

} // namespace

