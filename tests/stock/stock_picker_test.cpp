// The stock picker: the list's condition from ticks, field and text, run on
// the data module's list over a small set of cards, and the window as its
// callers use it.
#include "stock_fixture.h"

#include "core/ui/amount_box.h"
#include "platform/db/dataset.h"
#include "stock/stock_picker.h"
#include "stock/ui/frm_stok_sorgulama_listesi.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QPushButton>
#include <QTableView>
#include <QAction>
#include <gtest/gtest.h>

namespace {

// Adds two cards and a barcode to the base data, then tests from two sides: codes() runs the
// condition from pickerWhere straight on the data module's list, and picker() fetches the window
// so that a test can type, tick and choose in it while it is modal.
class StockPicker : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        // SQL writes a quote inside a text as two, so the name stored is O'RING, which the
        // apostrophe case looks for. ORING has neither group nor class, so a tick in either list
        // leaves it out.
        exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, GRUBU, SINIFI) VALUES "
             "(3, 'PUL', 'PUL 8', 'ADET', 'HIRDAVAT', 'A'), (4, 'ORING', 'O''RING', 'ADET', '', '')");
        // Card 2 is SOMUN, the only card the barcode case may find.
        exec("INSERT INTO anastokgirisi_bar (REFID, BARKODNO, Aciklama) VALUES (2, '869', '')");
    }
    QStringList codes(const stock::PickerFilter &f)
    {
        db::Dataset *list = DATA_TABLOLAR->ds("SQLSTOKLIST");
        list->close();
        list->setSqlLine(1, stock::pickerWhere(f));
        // EXPECT rather than ASSERT, because ASSERT leaves with a bare return and this helper
        // returns a list. The statement is printed when it fails to open.
        EXPECT_TRUE(list->open()) << list->statement().toStdString();
        QStringList found;
        for (int r = 0; r < list->count(); ++r)
            found << list->value(r, "STOK_KODU").toString();
        list->close();
        return found;
    }
    // The cast gives null when the form made under this key is of another type.
    Tstok_sorgulama_listesi *picker()
    {
        return dynamic_cast<Tstok_sorgulama_listesi *>(autoCreated(keys::Tstok_sorgulama_listesi));
    }
};

TEST_F(StockPicker, ConditionsAsTable)
{
    struct Case {
        const char *what;
        QStringList units, classes, groups;
        QString field, text;
        bool anywhere;
        QStringList expected;  // in code order
    };
    // An empty list of ticks sets no condition, so the first case expects all four cards.
    const QStringList all{"ORING", "PUL", "SOMUN", "VİDA"};
    const Case cases[] = {
        {"nothing", {}, {}, {}, "STOK_KODU", "", false, all},
        {"a unit", {"KG"}, {}, {}, "STOK_KODU", "", false, {"SOMUN"}},
        {"a unit and a group", {"ADET"}, {}, {"HIRDAVAT"}, "STOK_KODU", "", false, {"PUL"}},
        {"a group inside joined names", {}, {}, {"HIRDAVAT"}, "STOK_KODU", "", false, {"PUL", "SOMUN"}},
        {"two groups: either", {}, {}, {"BAĞLANTI", "HIRDAVAT"}, "STOK_KODU", "", false, {"PUL", "SOMUN", "VİDA"}},
        {"a class", {}, {"A"}, {}, "STOK_KODU", "", false, {"PUL"}},
        {"Turkish case", {}, {}, {}, "CINSI", "vida", false, {"VİDA"}},
        {"start only", {}, {}, {}, "CINSI", "m5", false, {}},
        {"anywhere", {}, {}, {}, "CINSI", "m5", true, {"SOMUN", "VİDA"}},
        {"apostrophe", {}, {}, {}, "CINSI", "o'r", false, {"ORING"}},
        {"text and a unit", {"ADET"}, {}, {}, "CINSI", "p", false, {"PUL"}},
        {"barcode", {}, {}, {}, "BARKOD NO", " 869 ", false, {"SOMUN"}},
        {"unknown barcode: lists only", {"ADET"}, {}, {}, "BARKOD NO", "000", false, {"ORING", "PUL", "VİDA"}},
    };
    for (const Case &c : cases) {
        // Names the case in a failure message, as all cases share one EXPECT line.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(codes({c.units, c.classes, c.groups, c.field, c.text, c.anywhere}), c.expected);
    }
    // Checks the text itself: the quote in K'G is doubled, and the empty lists and empty search
    // text add nothing to the condition.
    EXPECT_EQ(stock::pickerWhere({{"K'G"}, {}, {}, "CINSI", "", false}), "Where ((BIRIMI='K''G'))");
}

// A typed "%" or "_" is a character of the name, never a wildcard; so is a
// ticked group that holds one.
TEST_F(StockPicker, TypedWildcardsAreFoundAsCharacters)
{
    exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, GRUBU, SINIFI) VALUES "
         "(9, 'YUZDE', '%100 PAMUK', 'ADET', '100%', ''), (10, 'ALT', 'A_B VİDA', 'ADET', '', '')");
    // Six cards are listed here. Taken as a wildcard, "%" would find all six instead of YUZDE
    // alone, and "_" anywhere would match every name that has a character.
    const struct Case {
        const char *what;
        QStringList groups;
        QString field, text;
        bool anywhere;
        QStringList expected;
    } cases[] = {
        {"percent at the start", {}, "CINSI", "%", false, {"YUZDE"}},
        {"percent anywhere", {}, "CINSI", "%", true, {"YUZDE"}},
        {"underscore anywhere", {}, "CINSI", "_", true, {"ALT"}},
        {"underscore and letters", {}, "CINSI", "a_b", false, {"ALT"}},
        {"a group with a percent", {"100%"}, "STOK_KODU", "", false, {"YUZDE"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(codes({{}, {}, c.groups, c.field, c.text, c.anywhere}), c.expected);
    }
}

TEST_F(StockPicker, ChoosesTheRowWithQuantityAndWarehouse)
{
    Tstok_sorgulama_listesi *p = picker();
    ASSERT_NE(p, nullptr);
    p->setDrp_pt(3);
    // exec() blocks until the window closes, so the steps are handed over before it is called.
    whenModal([p](QWidget *) {
        EXPECT_EQ(p->Miktar->amount(), Money::fromWhole(1));
        // Only SOMUN starts with these letters, so it is the row that StokSecClick takes.
        QTest::keyClicks(p->ArananVeri, "som");
        p->Miktar->setValue(-2);
        p->StokSecClick();
    });
    p->exec();
    ASSERT_TRUE(p->StokSecimDrm);
    EXPECT_EQ(p->stokvalues.STOK_KODU, "SOMUN");
    EXPECT_EQ(p->stokvalues.REFID, 2);
    EXPECT_EQ(p->stokvalues.MIKTAR, -2);  // returned as it stands
    EXPECT_EQ(p->stokvalues.DEPO_ID, 1);
    EXPECT_TRUE(p->stokvalues.AF_KDV_DAHIL);
    EXPECT_FALSE(p->stokvalues.SF_KDV_DAHIL);
    // The value set before the show is still there after it, while the search text has been
    // emptied.
    EXPECT_EQ(p->drp_pt(), 3);
    EXPECT_TRUE(p->ArananVeri->text().isEmpty());

    // An empty list keeps the picker open; leaving without a choice says so.
    ScriptedPrompts prompts;
    // The answer is queued first, since the message comes up inside StokSecClick and would wait
    // for a reply.
    prompts.answer(prompt::Ok);
    whenModal([p](QWidget *) {
        QTest::keyClicks(p->ArananVeri, "yok");
        p->StokSecClick();
        EXPECT_TRUE(p->isVisible());
        // The refused choice left the window open, so the test has to close it or exec() would not
        // return.
        p->reject();
    });
    p->exec();
    // The first show left this true, so false here shows that it is set anew for each show.
    EXPECT_FALSE(p->StokSecimDrm);
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nSEÇİLMİŞ STOK KAYDI YOK."});
}

TEST_F(StockPicker, TicksRefreshAndSortDirectionAppliesAtTheNextTitleClick)
{
    Tstok_sorgulama_listesi *p = picker();
    whenModal([p](QWidget *) {
        db::Dataset *list = p->SQLSTOKLIST;
        EXPECT_EQ(list->count(), 4);
        // SOMUN is the only card in KG, so the count falls from 4 to 1 with the tick alone,
        // without a search.
        p->lstBirim->findItems("KG", Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
        EXPECT_EQ(list->count(), 1);
        p->TumBirim->click();  // inverts: every unit but KG
        EXPECT_EQ(list->count(), 3);
        p->ZaSirala->setChecked(true);
        EXPECT_EQ(list->value(0, "STOK_KODU").toString(), "ORING");  // not yet
        // Emits the header's signal directly, as a click on the title would. Only now is the
        // ticked direction read, and VİDA, last in code order, comes first.
        p->DBGrid1->horizontalHeader()->sectionClicked(list->fieldIndex("STOK_KODU"));
        EXPECT_EQ(list->value(0, "STOK_KODU").toString(), "VİDA");
        p->reject();
    });
    p->exec();
    // The sort stays for the next show; the ticks do not.
    whenModal([p](QWidget *) {
        EXPECT_EQ(p->SQLSTOKLIST->count(), 4);
        EXPECT_EQ(p->SQLSTOKLIST->value(0, "STOK_KODU").toString(), "VİDA");
        p->reject();
    });
    p->exec();
}

} // namespace
