// The stock card window's picture, its VAT-exclusive price link, the "*"
// code and the last card, and its link to the movement list, worked as a
// user works them and read back from the card and its folder.
#include "stock_fixture.h"

#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "platform/db/dataset.h"
#include "stock/stock_cards.h"
#include "stock/ui/frm_kdv_dahil2haric.h"
#include "stock/ui/frm_stok_hareketleri.h"
#include "stock/ui/frm_yeni_stok_karti.h"
#include "stock/ui/stock_widgets.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the stock card window with real clicks and key presses, then reads the result back from
// the window, the database and the picture folder. open() sets the mode and the record id on the
// window taken from the registry and only then shows it. Answers are queued in prompts before the
// action that asks for them, and a modal dialog gets its handler before the click that opens it.
// TearDown closes whatever is still visible before the base fixture is taken down.
class CardLinks : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        settings().setValue("stok_devir_soru", false);
    }
    void TearDown() override
    {
        // This runs also after an ASSERT has ended a test early, so a card left open does not
        // reach the next test.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        StockTest::TearDown();
    }
    Tyeni_stok_karti *open(TRECTYPE mode, qint32 id = 0)
    {
        auto *w = dynamic_cast<Tyeni_stok_karti *>(WindowRegistry::instance().onDemand(keys::Tyeni_stok_karti.name()));
        EXPECT_NE(w, nullptr);
        w->RECSTATUS = mode;
        w->SCRD.REFID = id;
        w->show();
        QApplication::setActiveWindow(w);
        return w;
    }
    // Trimmed, so that a null and a blank column both read as an empty name.
    QString stored(int id) { return value("SELECT RESADI FROM anastokgirisi WHERE REFID = ?", {id}).toString().trimmed(); }

    ScriptedPrompts prompts;
};

TEST_F(CardLinks, PictureChosenIsCopiedOnlyAtTheSaveAndClearedAtTheNext)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("vida.jpg");
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    // QImage picks the format from the suffix, so this writes a real JPEG that the window can
    // load.
    ASSERT_TRUE(image.save(file));

    Tyeni_stok_karti *w = open(EDIT__, 1);
    // Queued first, because the click asks for the file name before it returns.
    prompts.answerText(file);
    w->ResimEkle->click();
    EXPECT_EQ(w->pictureName(), file);
    EXPECT_TRUE(stored(1).isEmpty());  // nothing copied before the save
    ASSERT_TRUE(w->StokKaydetClick());
    const QString name = stored(1);
    ASSERT_FALSE(name.isEmpty());
    // The column holds a name relative to pictureFolder(), not the chosen path. The two are joined
    // without a separator, so the folder has to end in one.
    EXPECT_TRUE(QFile::exists(stock::pictureFolder() + name));

    // A stored picture is cleared without a question, its file removed at the save.
    w->ResimTemizleBtn->click();
    EXPECT_TRUE(w->pictureName().isEmpty());
    EXPECT_EQ(w->STOK_RESMI->text(), QStringLiteral("Resim Yüklenmemiş"));
    // Clearing touches only the card; the file has to outlive it, since the change can still be
    // cancelled.
    EXPECT_TRUE(QFile::exists(stock::pictureFolder() + name));
    ASSERT_TRUE(w->StokKaydetClick());
    EXPECT_TRUE(stored(1).isEmpty());
    EXPECT_FALSE(QFile::exists(stock::pictureFolder() + name));

    // A chosen one is asked about first; No keeps it.
    prompts.answerText(file).answer(prompt::No);
    // The answers are used in the order queued: the file name here, the No by the question in
    // ResimTemizle().
    w->ResimYukle();
    w->ResimTemizle();
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("\r\nResim silinecek.\r\n\r\nişleme devam edilsin mi?"));
    EXPECT_EQ(w->pictureName(), file);
    // Cancelling goes back to the stored state, which has no picture since the save above.
    w->DegisiklikIptaliClick();
    EXPECT_TRUE(w->pictureName().isEmpty());

    // Full size of a name whose file is gone is told.
    prompts.answer(prompt::Ok);
    // Set directly, past the file question, because this name has never existed in the folder.
    w->setPictureName(dir.filePath("yok.jpg"));
    w->ResimGoster();
    EXPECT_TRUE(prompts.texts().last().endsWith(QStringLiteral("\r\nResim bulunamadı...")));
    w->DegisiklikIptaliClick();
}

// The caption click opens a modal calculator, and its result has to land in the card's first
// purchase price box. The rate is handed over from the card and must come back unchanged.
TEST_F(CardLinks, VatExclusivePriceFromTheCaptionsClick)
{
    Tyeni_stok_karti *w = open(EDIT__, 1);
    w->KDV->setAmount(Money::fromWhole(18));
    QList<QLabel *> captions;
    // The price captions are recognised by the start of their tool tip; the first one found is the
    // one that fills AFIY1.
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->toolTip().startsWith(QStringLiteral("KDV Hariç Fiyat")))
            captions << l;
    ASSERT_EQ(captions.size(), 6);
    // The card takes the exact price, not the two decimals the calculator shows.
    struct Case {
        bool accept;
        const char *typed;
        Money price;
    };
    // The cases share one card and build on each other. The cancelled one runs first, while the
    // price is still zero, so a value taken by mistake would show. With 18 percent, 118 / 1.18 is
    // 100, and 100 / 1.18 is 84.745762..., kept as 84.7458, which is 847458 ten-thousandths; the
    // two decimals on show would give 84.75.
    for (const Case c : {Case{false, "118", Money()}, Case{true, "118", Money::fromWhole(100)},
                         Case{true, "100", Money::fromRaw(847'458)}}) {
        // Registered before the click, because mouseClick does not return until the dialog is
        // closed.
        whenModal([c](QWidget *d) {
            auto *calc = qobject_cast<Tkdv_dahil2haric *>(d);
            ASSERT_NE(calc, nullptr);
            QApplication::setActiveWindow(calc);
            EXPECT_EQ(calc->rate(), 18);
            ASSERT_EQ(QApplication::focusWidget(), calc->KDV_DAHIL);
            QTest::keyClicks(calc->KDV_DAHIL, c.typed);
            (c.accept ? calc->Tamam : calc->Vazgec)->click();
        });
        QTest::mouseClick(captions.at(0), Qt::LeftButton);
        EXPECT_EQ(stock_ui::amountOf(w->AFIY1), c.price);
        EXPECT_EQ(stock_ui::amountOf(w->KDV), Money::fromWhole(18));
    }
    w->DegisiklikIptaliClick();
}

// The fixture's cards end at 2, so the star offers 3. Offering must not use the number up, or
// abandoned cards would leave gaps.
TEST_F(CardLinks, StarOffersTheNextCodeWithoutTakingItAndCtrlF2TellsTheLastCard)
{
    Tyeni_stok_karti *w = open(NEW__);
    // The second round gets 3 again; a star that had advanced the counter would give 4.
    for (int i = 0; i < 2; ++i) {
        w->STOK_KODU->setFocus();
        QTest::keyClick(QApplication::focusWidget(), '*');
        EXPECT_EQ(w->STOK_KODU->text(), QStringLiteral("3"));
        EXPECT_EQ(QApplication::focusWidget(), w->CINSI);
    }
    // The stored counter still stands at the last card saved.
    EXPECT_EQ(value("SELECT REC_ID FROM ref_anastokgirisi").toInt(), 2);
    prompts.answer(prompt::Ok);
    QTest::keyClick(w, Qt::Key_F2, Qt::ControlModifier);
    // One prompt in all, so the two stars asked nothing.
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().text, QStringLiteral("Stok Kodu : SOMUN\r\nStok Cinsi : SOMUN M5"));
    w->STOK_KODU->clear();
}

TEST_F(CardLinks, MovementListAndBarcodesNeedASavedCard)
{
    Tyeni_stok_karti *w = open(NEW__);
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    w->HareketListesi->click();
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_EQ(prompts.texts(), (QStringList{"\r\nYeni kayıt modundasınız.", "\r\nYeni kayıt modundasınız."}));
    w->close();

    // The ids are crossed on purpose: movement 1 belongs to stock 2 and movement 2 to stock 1. A
    // list filtered by the wrong id would show HARID 2 instead of 1.
    exec("INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, GIREN, CIKAN, TUTAR, PTID, DEPO_ID, MODUL) "
         "VALUES (1, 2, '2024-03-01', 1, 0, 5, 1, 1, 'STOK'), (2, 1, '2024-03-01', 1, 0, 5, 1, 1, 'STOK')");
    w = open(EDIT__, 2);
    w->HareketListesi->click();
    // kept() fetches the list window that the click has opened, so the test looks at that same
    // instance.
    auto *b = dynamic_cast<Tstok_hareketleri *>(WindowRegistry::instance().kept(keys::Tstok_hareketleri.name()));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->Aranan->currentText(), QStringLiteral("SOMUN"));
    ASSERT_EQ(b->HAREKET_SORGU->count(), 1);
    EXPECT_EQ(b->HAREKET_SORGU->value(0, "HARID").toInt(), 1);
}

} // namespace
