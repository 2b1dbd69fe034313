// Recipes: the editor's commands with their refusals, the lines hidden
// with their card, and the picker as a document window uses it.
#include "stock_fixture.h"

#include "core/rights.h"
#include "core/ui/amount_box.h"
#include "platform/db/dataset.h"
#include "stock/recipes.h"
#include "stock/ui/frm_recete_tanimlari.h"
#include "stock/ui/frm_stok_sorgulama_listesi.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Runs the recipe commands directly against the database, then the recipe window in both its uses:
// as an editor and, with rsec set, as a picker that hands a recipe and a multiplier to its caller.
// SetUp stores MASA TAKIMI as recipe 1 with two lines and SANDALYE as recipe 2 with none, and the
// tests count on those ids and on the empty second recipe. The window tests arm whenModal before
// showing the window, since the modal call blocks until something inside closes it.
class Recipes : public StockTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the recipe lines below point at its cards 1 and 2.
        StockTest::SetUp();
        exec("INSERT INTO Receteler (RECETE) VALUES ('MASA TAKIMI'), ('SANDALYE')");
        exec("INSERT INTO recete2stok (Recete_id, Stok_id, Miktar) VALUES (1, 1, 4), (1, 2, 2.5)");
    }
    TreceteTanimlari *window() { return dynamic_cast<TreceteTanimlari *>(autoCreated(keys::TreceteTanimlari)); }
};

TEST_F(Recipes, CommandsAndTheirRefusals)
{
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    EXPECT_FALSE(stock::newRecipe("SANDALYE"));
    EXPECT_EQ(p.last().text, "\r\nGirdiğiniz reçete tanımlı!");
    EXPECT_FALSE(stock::newRecipe("   "));
    // Stored without its blanks, as the third recipe; the rename and delete steps below rely on
    // that id.
    EXPECT_TRUE(stock::newRecipe(" DOLAP "));
    EXPECT_EQ(count("Receteler", "RECETE = 'DOLAP'"), 1);

    // The check for a taken name has to leave out the recipe being renamed.
    EXPECT_TRUE(stock::renameRecipe(2, "SANDALYE"));  // its own name
    p.answer(prompt::Ok);
    EXPECT_FALSE(stock::renameRecipe(2, "DOLAP"));
    EXPECT_TRUE(stock::renameRecipe(2, "TABURE"));
    EXPECT_EQ(value("SELECT RECETE FROM Receteler WHERE REC_ID = 2").toString(), "TABURE");

    p.answer(prompt::Ok);
    EXPECT_FALSE(stock::addRecipeLine(1, 2, 1));  // a card twice
    EXPECT_EQ(p.last().text, "\r\nAktif reçete için seçtiğiniz stok daha önceden seçilmiş.");
    EXPECT_EQ(p.last().icon, prompt::Icon::Information);
    // The quantity is rounded to four decimals: 1.23456 is stored as 1.2346.
    EXPECT_TRUE(stock::addRecipeLine(2, 2, 1.23456));  // the same card in another recipe
    EXPECT_DOUBLE_EQ(value("SELECT Miktar FROM recete2stok WHERE Recete_id = 2").toDouble(), 1.2346);

    p.answer(prompt::Ok);
    // Its two lines stop the deletion with a message; recipe 3 below has none and is deleted after
    // a Yes.
    EXPECT_FALSE(stock::deleteRecipe(1));  // with lines
    EXPECT_EQ(p.last().text,
              "\r\nTanımlı reçeteye bağlı stok mevcut. reçeteyi silebilmek için bağlı kayıtları siliniz.");
    p.answer(prompt::Yes);
    EXPECT_TRUE(stock::deleteRecipe(3));
    // Two recipes from SetUp plus DOLAP, less the one deleted.
    EXPECT_EQ(count("Receteler"), 2);

    // Withdrawn as the last step, because newRecipe is refused from here on.
    Rights_tanimlar.Insx = false;
    p.answer(prompt::Ok);
    EXPECT_FALSE(stock::newRecipe("YENİ"));
    EXPECT_EQ(p.last().caption, "Yetki Hatası");
}

TEST_F(Recipes, LinesOfADeletedCardAreHidden)
{
    EXPECT_EQ(stock::recipeLineCount(1), 2);
    // Deletes just the card; the test removes nothing from recete2stok, yet the line must drop out
    // of both the count and the list.
    exec("DELETE FROM anastokgirisi WHERE REFID = 2");
    EXPECT_EQ(stock::recipeLineCount(1), 1);
    db::Dataset *lines = DATA_TABLOLAR->ds("getStok2Recete");
    // The recipe is chosen by this parameter, which has to be set before the open.
    lines->setParam("ID", 1);
    ASSERT_TRUE(lines->open());
    EXPECT_EQ(lines->count(), 1);
    EXPECT_EQ(lines->value(0, "STOK_KODU").toString(), "VİDA");
    lines->close();
}

TEST_F(Recipes, PickerGivesTheRecipeWithItsMultiplier)
{
    TreceteTanimlari *w = window();
    ASSERT_NE(w, nullptr);
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    // Set before the showing, as it decides whether the window comes up as picker or editor.
    w->rsec = true;
    whenModal([w](QWidget *) {
        EXPECT_TRUE(w->SecimPanel->isVisible());
        w->Ara->setText("san");  // Turkish-case prefix
        EXPECT_EQ(w->receteListesi->value("RECETE").toString(), "SANDALYE");
        w->ReceteSecClick();  // no lines: refused, the window stays
        EXPECT_TRUE(w->isVisible());
        w->Ara->setText("masa");
        EXPECT_EQ(w->stok2recete->count(), 2);
        // The multiplier for the whole recipe, not a quantity of one line.
        w->Miktar->setValue(3);
        w->ReceteSecClick();
    });
    WindowRegistry::instance().runKeptModal(w);
    // The one prompt is the refusal of the empty recipe; the second choice went through unasked.
    EXPECT_EQ(p.asked().size(), 1u);
    EXPECT_EQ(p.last().caption, "Dikkat");
    // The chosen values below mean something only after an accepted choice, hence the ASSERT.
    ASSERT_TRUE(w->drm);
    EXPECT_EQ(w->_receteID, 1);
    EXPECT_DOUBLE_EQ(w->_miktar, 3);
    EXPECT_EQ(w->_depo_id, 1);
    EXPECT_FALSE(w->rsec);  // the next plain show is the editor

    // What a document does with the choice: each line times the multiplier.
    db::Dataset *lines = DATA_TABLOLAR->ds("getStok2Recete");
    lines->setParam("ID", w->_receteID);
    ASSERT_TRUE(lines->open());
    QList<double> quantities;
    for (int r = 0; r < lines->count(); ++r)
        quantities << lines->value(r, "miktar").toDouble() * w->_miktar;
    lines->close();
    // 4 x 3 = 12 and 2.5 x 3 = 7.5. The extra parentheses keep the comma in the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(quantities, (QList<double>{12, 7.5}));
}

TEST_F(Recipes, AddingAStockThroughThePicker)
{
    TreceteTanimlari *w = window();
    auto *picker = dynamic_cast<Tstok_sorgulama_listesi *>(autoCreated(keys::Tstok_sorgulama_listesi));
    whenModal([w, picker](QWidget *) {
        w->Ara->setText("SAN");
        // A second modal step inside the first: it is armed before StokEkleClick, which brings up
        // the picker and continues once a card is chosen.
        whenModal([picker](QWidget *) {
            picker->ArananVeri->setText("VİDA");
            picker->Miktar->setValue(2);
            picker->StokSecClick();
        });
        w->StokEkleClick();
        // The grid already shows the new line, without the recipe being selected again.
        EXPECT_EQ(w->stok2recete->count(), 1);
        EXPECT_FALSE(w->SecimPanel->isVisible());  // the editor
        w->reject();
    });
    WindowRegistry::instance().runKeptModal(w);
    EXPECT_DOUBLE_EQ(value("SELECT Miktar FROM recete2stok WHERE Recete_id = 2 AND Stok_id = 1").toDouble(), 2);
}

// The lines reopen with each recipe: every time they show their captions,
// and their id columns stay hidden, also when the window opens again.
TEST_F(Recipes, TheLinesGridKeepsItsCaptionsAndHidesItsIds)
{
    TreceteTanimlari *w = window();
    struct Column {
        const char *field;
        const char *caption;
        bool hidden;
    };
    const Column columns[] = {
        {"STOK_KODU", "Stok No", false}, {"CINSI", "Cinsi", false},  {"GRUBU", "Grubu", false},
        {"miktar", "Miktarı", false},    {"recete_id", "", true},     {"rid", "", true},
        {"Stok_id", "", true},
    };
    // Counts the checks that ran to their end: a failed ASSERT inside check returns before the
    // increment, and a callback that did not run adds nothing.
    int checked = 0;
    const auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        QAbstractItemModel *model = w->UrunGrid->model();
        ASSERT_EQ(model->columnCount(), 7);
        for (const Column &c : columns) {
            // Looked up by field name, so the test does not depend on the order of the query's
            // columns.
            const int at = w->stok2recete->fieldIndex(QString::fromLatin1(c.field));
            ASSERT_GE(at, 0) << c.field;
            EXPECT_EQ(w->UrunGrid->isColumnHidden(at), c.hidden) << c.field;
            if (!c.hidden)
                EXPECT_EQ(model->headerData(at, Qt::Horizontal, Qt::DisplayRole).toString(),
                          QString::fromUtf8(c.caption));
        }
        ++checked;
    };
    for (int opening = 0; opening < 2; ++opening) {
        whenModal([&](QWidget *) {
            w->Ara->setText("masa");
            check("the first recipe");
            // Going to the other recipe and back reopens the lines, which is where captions and
            // hidden columns could be lost.
            w->Ara->setText("san");
            w->Ara->setText("masa");
            check("back on it after another recipe");
            w->reject();
        });
        WindowRegistry::instance().runKeptModal(w);
    }
    // Two openings with two checks in each.
    EXPECT_EQ(checked, 4);
}

} // namespace
