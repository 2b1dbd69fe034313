// The new offer's first window: typed search and free firm boxes, each
// start opening an editor of its own with the firm handed over.
#include "offers_ui_fixture.h"

#include "offers/ui/yeni_teklif_1.h"
#include "platform/db/dataset.h"

#include "platform/grid_layout.h"

#include <QLineEdit>
#include <QTableView>

namespace {

class NewOffer : public OffersWindowTest {
protected:
    void SetUp() override
    {
        OffersWindowTest::SetUp();
        // The rows are chosen for the search "ab": C1 matches by its title ABACI, C2 only by its
        // contact Abbas, and C3 by neither, so three rows become two.
        exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, IADI_SOYADI, KART_DRM, MGRP_ID, FVR) VALUES "
             "(1, 'C1', 'ABACI LTD', 'Veli', 0, 0, 0), (2, 'C2', 'İNCİ AŞ', 'Abbas Kaya', 0, 0, 0), "
             "(3, 'C3', 'ZEKİ KOLL', 'Ayşe', 0, 0, 0)");
    }

    // Finds the editors through the application because the new-offer window hands none back.
    // Hidden ones are skipped, so a closed editor does not count. The order of the result is not
    // fixed.
    QList<Tyeni_teklif_2 *> editors() const
    {
        QList<Tyeni_teklif_2 *> found;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<Tyeni_teklif_2 *>(w); e && e->isVisible())
                found << e;
        return found;
    }
};

} // namespace

TEST_F(NewOffer, SearchedAccountAndFreeFirmEachOpenAnEditor)
{
    auto *w = qobject_cast<Tyeni_teklif_1 *>(WindowRegistry::instance().autoCreated(QStringLiteral("Tyeni_teklif_1")));
    ASSERT_NE(w, nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    db::Dataset *list = DATALAR->ds("TCOMPANY2");
    EXPECT_EQ(list->count(), 3);
    // The account, its title and contact show; the key and the other
    // fields the window reads stay out of sight.
    for (const char *field : {"RCN", "IUNVAN", "TEL1", "FAKS", "ADRES1", "ADRES2"})
        EXPECT_TRUE(w->DBGrid1->isColumnHidden(list->fieldIndex(QLatin1String(field)))) << field;
    for (const char *field : {"CARIKODU", "UNVANI", "IADI_SOYADI"})
        EXPECT_FALSE(w->DBGrid1->isColumnHidden(list->fieldIndex(QLatin1String(field)))) << field;
    // The title, what the user looks for, has the room to show itself.
    EXPECT_GE(w->DBGrid1->columnWidth(list->fieldIndex("UNVANI")), GridLayoutStore::widthFor(w->DBGrid1, 44));
    // The keys below go to whichever widget has the focus, so the search box must have it from the
    // start, without a click.
    ASSERT_EQ(QApplication::focusWidget(), w->SearchBox);
    typeSteps({"=ab"});
    EXPECT_EQ(list->count(), 2);
    // Down moves from C1 to C2, the row found by its contact, so the editor opened next must carry
    // the selected account and not simply the first one.
    typeSteps({"Down"});
    EXPECT_EQ(list->value("CARIKODU").toString(), "C2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_EQ(editors().size(), 1);
    Tyeni_teklif_2 *first = editors().front();
    EXPECT_EQ(first->CariNo->text(), "C2");
    EXPECT_EQ(first->Edit1->text(), "İNCİ AŞ");
    EXPECT_EQ(first->Edit2->text(), "Abbas Kaya");

    // The first editor took the keyboard when it opened. Without activating this window again, the
    // next keys would not reach it.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->Unvan->setFocus();
    typeSteps({"=YENİ FİRMA", "Enter", "=Can Er"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    ASSERT_EQ(editors().size(), 2);
    // Since top-level widgets come in no set order, the new editor is recognised as the one that
    // is not the first.
    Tyeni_teklif_2 *second = editors().front() == first ? editors().back() : editors().front();
    // A free firm has no account card, so the account number is empty and its tag is 0; only the
    // typed title and contact are handed over.
    EXPECT_EQ(second->CariNo->text(), "");
    EXPECT_EQ(second->CariNo->property("tag").toInt(), 0);
    EXPECT_EQ(second->Edit1->text(), "YENİ FİRMA");
    EXPECT_EQ(second->Edit2->text(), "Can Er");
    // Two editors open at once must not share a temporary table, or the lines of one offer would
    // mix with the other's.
    EXPECT_NE(first->TmpTableName(), second->TmpTableName());
    first->close();
    second->close();
    w->close();
}

TEST_F(NewOffer, EmptyListRefusesTheAccountOffer)
{
    // The cards go before the window is shown, so its list has no row to offer when F2 is pressed.
    exec("DELETE FROM cari_ustblg");
    auto *w = qobject_cast<Tyeni_teklif_1 *>(WindowRegistry::instance().autoCreated(QStringLiteral("Tyeni_teklif_1")));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ScriptedPrompts prompts;
    // Queued before the key press, because the refusal is asked while F2 is being handled.
    prompts.answer(prompt::Ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(prompts.last().text, "\r\nTanımlı cari kartı bekleniyordu !");
    w->close();
}
