// The quick stock card: a card made on the spot, its barcode, what it
// refuses, and its read-only mode, as the picker and the documents use it.
#include "stock_fixture.h"

#include "core/ui/amount_box.h"
#include "stock/ui/frm_hareketten_stok_tanimlama.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QCheckBox>
#include <gtest/gtest.h>

namespace {

// Drives the quick card dialog the way its callers do: a test sets paramx and the input texts from
// outside, shows the dialog modally, and afterwards reads the outcome from DURUM, STOK_REC_ID_ and
// the tables. The inputs have to be set before run, because run returns once the dialog has
// closed. Work on the widgets themselves happens in the function handed to run. The cards VİDA and
// SOMUN that the cases collide with or look up come from StockTest.
class QuickCard : public StockTest {
protected:
    contracts::Thareketten_stok_tanimlama *quick()
    {
        return WindowRegistry::instance().onDemand(keys::Thareketten_stok_tanimlama);
    }
    // Shows the dialog as a caller does, runs fn while it is up.
    void run(contracts::Thareketten_stok_tanimlama *c, std::function<void(Thareketten_stok_tanimlama *)> fn)
    {
        // The contract type does not expose the widgets, so the tests work on the dialog class
        // itself.
        auto *w = dynamic_cast<Thareketten_stok_tanimlama *>(c);
        // Has to be armed before runKeptModal, which blocks until the dialog closes.
        whenModal([w, fn](QWidget *) {
            fn(w);
            // A refused save leaves the dialog open; without this reject the modal run would not
            // return.
            if (w->isVisible())
                w->reject();
        });
        WindowRegistry::instance().runKeptModal(w);
    }
};

TEST_F(QuickCard, NewCardsAsTable)
{
    // Gives barcode 111 to card 1, so the second case collides with it.
    exec("INSERT INTO anastokgirisi_bar (REFID, BARKODNO, Aciklama) VALUES (1, '111', '')");
    struct Case {
        const char *what;
        QString code, name, barcode;
        // The prompts expected, in order; one Ok is scripted for each.
        std::vector<QString> messages;
        bool saved;
        QString storedCode;
    };
    // The second case is refused its barcode but still saves the card; the last two write no card.
    // The typed vida collides with VİDA because Turkish upper-casing turns i into İ.
    const Case cases[] = {
        {"trimmed and upper-cased", "yeni1 ", "YENİ KART", " 555 ", {}, true, "YENİ1"},
        {"another card's barcode", "YENİ2", "YENİ KART 2", "111",
         {"\r\nKayıt işlemi durduruldu..\r\n\r\nGirmeye çalıştırğınız \"Barkod No\" tanımlı."}, true, "YENİ2"},
        {"an existing code typed in lower case", "vida", "BAŞKA", "", {"\r\nGirmeye çalıştırğınız \"Stok Kodu\" tanımlı."},
         false, {}},
        {"an existing name", "YENİ3", "VİDA M5", "", {"\r\nGirmeye çalıştırğınız \"Stok Cinsi\" tanımlı."}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew per case, so texts() holds the prompts of this case alone.
        ScriptedPrompts p;
        for (size_t i = 0; i < c.messages.size(); ++i)
            p.answer(prompt::Ok);
        contracts::Thareketten_stok_tanimlama *q = quick();
        q->paramx = "N";
        q->setInputText("DBEdit1", c.code);
        q->setInputText("DBEdit2", c.name);
        q->setInputText("Edit3x", c.barcode);
        run(q, [](Thareketten_stok_tanimlama *w) {
            w->DBEdit14->setValue(18);
            w->TamamClick();
        });
        EXPECT_EQ(q->DURUM, c.saved);
        EXPECT_EQ(p.texts(), QStringList(c.messages.begin(), c.messages.end()));
        // A refused card has no id, so there is no row to read back.
        if (!c.saved) {
            EXPECT_EQ(q->STOK_REC_ID_, 0);
            continue;
        }
        EXPECT_EQ(q->inputText("DBEdit1"), c.storedCode);
        const QVariant id = q->STOK_REC_ID_;
        EXPECT_EQ(value("SELECT STOK_KODU FROM anastokgirisi WHERE REFID = ?", {id}).toString(), c.storedCode);
        EXPECT_EQ(value("SELECT KDV FROM anastokgirisi WHERE REFID = ?", {id}).toDouble(), 18);
        EXPECT_EQ(value("SELECT BIRIMI2_CARPAN FROM anastokgirisi WHERE REFID = ?", {id}).toDouble(), 0);
        // The taken barcode 111 leaves the new card without a barcode row; the other saved card
        // has its one.
        EXPECT_EQ(count("anastokgirisi_bar", "REFID = " + id.toString()), c.barcode == "111" ? 0 : 1);
    }
    // The pattern would also match 555 with its blanks, so the comparison shows that they were
    // trimmed.
    EXPECT_EQ(value("SELECT BARKODNO FROM anastokgirisi_bar WHERE BARKODNO LIKE '%555%'").toString(), "555");

    // The next showing, closed without a save, reports no new card.
    contracts::Thareketten_stok_tanimlama *q = quick();
    q->paramx = "N";
    run(q, [](Thareketten_stok_tanimlama *) {});
    EXPECT_FALSE(q->DURUM);
    EXPECT_EQ(q->STOK_REC_ID_, 0);
}

// A sale price typed into the real dialog, then "Tamam": a Turkish amount
// is stored exactly; a text that is no number is refused naming the field,
// the focus goes back to it and no card is written.
TEST_F(QuickCard, TypedSalePrice)
{
    struct Case {
        const char *code;
        const char *typed;
        const char *stored;  // SFIY1; nullptr: refused
    };
    // In the first amount the dot groups thousands and the comma starts the decimals: 1.234,5 is
    // 1234.5.
    const Case cases[] = {
        {"FIYAT1", "1.234,5", "1234.5"},
        {"FIYAT2", "12x", nullptr},
    };
    for (const Case &c : cases) {
        ScriptedPrompts p;
        if (!c.stored)
            p.answer(prompt::Ok).answer(prompt::Yes);  // the refusal, then the typed card let go on closing
        contracts::Thareketten_stok_tanimlama *q = quick();
        q->paramx = "N";
        q->setInputText("DBEdit1", c.code);
        q->setInputText("DBEdit2", QStringLiteral("KART ") + c.code);
        run(q, [&c, &p](Thareketten_stok_tanimlama *w) {
            w->activateWindow();
            // The focus checks need an active window. A failed ASSERT leaves just this lambda, so
            // run still closes the dialog.
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            w->DBEdit9->setFocus();
            // The typed text replaces the amount already in the box instead of joining it.
            w->DBEdit9->selectAll();
            QTest::keyClicks(QApplication::focusWidget(), c.typed);
            w->TamamClick();
            if (!c.stored) {
                // One prompt so far: the question about the typed card comes later, when run
                // rejects the dialog.
                ASSERT_EQ(p.asked().size(), 1u) << c.typed;
                EXPECT_TRUE(p.last().text.contains("Satış Fiyatı")) << c.typed;
                EXPECT_EQ(QApplication::focusWidget(), w->DBEdit9) << c.typed;
            }
        });
        EXPECT_EQ(q->DURUM, c.stored != nullptr) << c.typed;
        if (c.stored)
            EXPECT_EQ(value("SELECT SFIY1 FROM anastokgirisi WHERE STOK_KODU = ?", {c.code}).toString(), c.stored);
        else
            EXPECT_EQ(count("anastokgirisi", QStringLiteral("STOK_KODU = '%1'").arg(c.code)), 0);
    }
}

TEST_F(QuickCard, ShowModeIsReadOnlyAndStarGivesTheNextNumber)
{
    contracts::Thareketten_stok_tanimlama *q = quick();
    // With G the dialog shows the card named by ISLEM_GORECEK_STOK_KODU, with its inputs locked.
    q->paramx = "G";
    q->ISLEM_GORECEK_STOK_KODU = "SOMUN";
    run(q, [](Thareketten_stok_tanimlama *w) {
        EXPECT_EQ(w->windowTitle(), "Stok Detay Bilgi");
        EXPECT_EQ(w->DBEdit2->text(), "SOMUN M5");
        EXPECT_FALSE(w->Inputs->isEnabled());
        EXPECT_FALSE(w->Vazgec->isVisible());
        EXPECT_FALSE(w->Edit3x->isVisible());
        // In this mode the button closes the dialog without making a card, so DURUM is false
        // below.
        w->TamamClick();
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_FALSE(q->DURUM);

    q->paramx = "X";  // anything but "G" makes a new card
    // Empties the code, so the star typed below is the whole text of the field.
    q->setInputText("DBEdit1", "");
    run(q, [](Thareketten_stok_tanimlama *w) {
        EXPECT_EQ(w->windowTitle(), "Yeni Stok Kartı");
        w->DBEdit1->setFocus();
        // The star gives way to the number after the counter: that stands at 2, so 3 appears.
        QTest::keyClicks(w->DBEdit1, "*");
        EXPECT_EQ(w->DBEdit1->text(), "3");
    });
    EXPECT_EQ(value("SELECT REC_ID FROM ref_anastokgirisi").toInt(), 2);  // the counter is untouched

    // No card has the code YOK, so showing it brings up one message to acknowledge.
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    q->paramx = "G";
    q->ISLEM_GORECEK_STOK_KODU = "YOK";
    run(q, [](Thareketten_stok_tanimlama *) {});
    EXPECT_EQ(p.texts(), QStringList{"\r\nStok Kartına erişilemedi."});
}

} // namespace

// The quick card typed from its code: Tab or Enter after the name lands in
// the unit; the card stored has no NULL text.
TEST_F(QuickCard, TypedInReadingOrderStoresNoNullText)
{
    struct Case {
        Qt::Key key;
        const char *code;
    };
    const Case cases[] = {{Qt::Key_Tab, "HIZLI1"}, {Qt::Key_Return, "HIZLI2"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        contracts::Thareketten_stok_tanimlama *q = quick();
        q->paramx = "N";
        // Clears what an earlier showing may have left, so the typed text stands alone.
        q->setInputText("DBEdit1", {});
        q->setInputText("DBEdit2", {});
        QString unit;
        run(q, [&](Thareketten_stok_tanimlama *w) {
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            // The dialog itself puts the focus on the code; the test does not set it.
            ASSERT_EQ(QApplication::focusWidget(), w->DBEdit1);
            QTest::keyClicks(QApplication::focusWidget(), c.code);
            // The keys go to whichever widget has the focus, so a wrong tab order would put the
            // name or the unit into another field.
            QTest::keyClick(QApplication::focusWidget(), c.key);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("KART ") + QLatin1String(c.code));
            QTest::keyClick(QApplication::focusWidget(), c.key);
            QTest::keyClicks(QApplication::focusWidget(), "ADET");
            QTest::keyClick(QApplication::focusWidget(), c.key);
            EXPECT_EQ(QApplication::focusWidget(), w->DBEdit5x);
            // Read while the dialog is still up, before F5 saves the card.
            unit = w->DBEdit3->currentText();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        });
        EXPECT_EQ(unit, "ADET");
        ASSERT_TRUE(q->DURUM);
        const QVariant id = q->STOK_REC_ID_;
        EXPECT_EQ(value("SELECT BIRIMI FROM anastokgirisi WHERE REFID = ?", {id}).toString(), "ADET");
        // The test types into none of these fields, so the loop shows what an untouched field
        // stores.
        for (const char *column : {"GRUBU", "ACIKLAMA1", "ACIKLAMA2", "RESADI", "OZELKOD1", "OZELKOD2", "RAFNO",
                                   "GOZNO", "SINIFI", "BIRIMI2"})
            EXPECT_EQ(count("anastokgirisi", QStringLiteral("REFID = %1 AND %2 IS NULL").arg(id.toInt()).arg(column)),
                      0)
                << column;
    }
}
