// The stock movement editor as the main window and the movement browser
// open it: typed movements read back from the database, the side rules of
// the quantity boxes, rows of other modules, and the close question.
#include "stock_fixture.h"

#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "stock/ui/frm_yeni_stok_hareketi.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Types stock movements into the movement editor and compares its boxes, titles and messages, and
// the saved row, with what is expected. open() hands over side, mode and row id before show(); tag
// 1 is a receipt, 2 an issue and 0 neither, but a stored row decides its own side. HModif_() is
// true while nothing is unsaved, and the tests use it to tell whether closing will ask. F2 saves,
// and the editor then stays open on the saved row.
class MovementEditor : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        // Three different prices, so that the amount in the price box tells which column it came
        // from.
        exec("UPDATE anastokgirisi SET SFIY1 = 10, AFIY1 = 6, AFIY2 = 2, KDV = 18, ISKONTO = 0 WHERE REFID = 2");
    }
    void TearDown() override
    {
        if (m_editor && m_editor->isVisible()) {
            ScriptedPrompts p;
            // The close question comes only for unsaved changes, so an answer is queued only then.
            if (!m_editor->HModif_())
                p.answer(prompt::Yes);
            m_editor->close();
        }
        StockTest::TearDown();
    }
    // Opens the kept editor as the main window's menu items do.
    Tyeni_stok_hareketi *open(int tag, TRECTYPE mode = NEW__, qint32 id = 0)
    {
        auto *c = WindowRegistry::instance().onDemand(keys::Tyeni_stok_hareketi);
        m_editor = dynamic_cast<Tyeni_stok_hareketi *>(c);
        EXPECT_NE(m_editor, nullptr);
        // Set before show(), because the title, the side and the loaded row depend on them.
        c->Tag = tag;
        c->RECSTATUS = mode;
        c->HCRD.REFID = id;
        m_editor->show();
        m_editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_editor));
        return m_editor;
    }
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    // Types into the focused edit, or into the line edit inside a focused combo box, so that the
    // tests need not know which kind a field is.
    static void keys(const QString &text)
    {
        QWidget *focus = QApplication::focusWidget();
        auto *edit = qobject_cast<QLineEdit *>(focus);
        if (auto *combo = qobject_cast<QComboBox *>(focus))
            edit = combo->lineEdit();
        ASSERT_NE(edit, nullptr);
        type(edit, text);
    }

    Tyeni_stok_hareketi *m_editor = nullptr;
};

TEST_F(MovementEditor, AnIssueTypedFromTheBarcodePanel)
{
    exec("INSERT INTO anastokgirisi_bar (REFID, BARKODNO, Aciklama) VALUES (2, '8690002', '')");
    Tyeni_stok_hareketi *w = open(2);
    EXPECT_EQ(w->windowTitle(), "[Çıkış] Yeni Stok Hareketi");
    // The code box is filled by a look-up and says which keys do it; the
    // typing starts in the date, its day selected so that a typed one replaces it.
    ASSERT_EQ(QApplication::focusWidget(), w->Q3);
    EXPECT_FALSE(w->Q3->text().isEmpty());
    EXPECT_EQ(w->Q3->selectedText(), w->Q3->text());
    for (const char *k : {"F3", "F8", "F6"})
        EXPECT_TRUE(w->Q1->placeholderText().contains(QLatin1String(k))) << k;

    // F8 opens the barcode panel with the focus in its box; a code that is found closes the panel,
    // fills code and unit, and moves on to Q4.
    key(Qt::Key_F8);
    ASSERT_EQ(QApplication::focusWidget(), w->st_brcn);
    keys("8690002");
    key(Qt::Key_Return);
    EXPECT_FALSE(w->Panel5->isVisible());
    EXPECT_EQ(w->Q1->text(), "SOMUN");
    EXPECT_EQ(w->Q15->text(), "KG");
    ASSERT_EQ(QApplication::focusWidget(), w->Q4);
    // A semicolon within the name must not split it; the saved row below shows it whole.
    keys("ACME; LTD");
    key(Qt::Key_Tab);
    keys("satış");
    key(Qt::Key_Tab);
    keys("E-9");
    key(Qt::Key_Tab);
    // An issue takes no quantity in.
    ASSERT_EQ(QApplication::focusWidget(), w->Q7);
    // The rule is applied when the box is left: Tab sets the 5 back to zero and the focus goes on
    // to Q8.
    keys("5");
    key(Qt::Key_Tab);
    EXPECT_EQ(w->Q7->amount(), Money());
    ASSERT_EQ(QApplication::focusWidget(), w->Q8);
    QTest::keyClicks(QApplication::focusWidget(), "2,5");
    key(Qt::Key_Tab);
    // 2.5 at the sale price of 10 is 25, and 18 percent VAT adds 4.5.
    EXPECT_EQ(w->Q14->amount(), Money::fromDouble(29.5));
    key(Qt::Key_F2);

    // The first save turns the new movement into a stored one: the mode, the title and the locked
    // stock fields follow, so a second F2 would be an edit.
    EXPECT_EQ(w->RECSTATUS, EDIT__);
    EXPECT_EQ(w->windowTitle(), "[Çıkış] Stok Hareket Kartı [ SOMUN ]");
    EXPECT_FALSE(w->ANA_BILGI->isEnabled());
    // A movement entered here carries module STOK with the id -1, which sets it apart from the
    // lines of invoices.
    EXPECT_EQ(value("SELECT STOK_REFID || '|' || ISLEMYAPILAN || '|' || ACIKLAMA1 || '|' || EVRAKNO || '|' || GIREN "
                    "|| '|' || CIKAN || '|' || BIRIMI || '|' || FIYAT || '|' || KDV || '|' || KDV_TUT || '|' || TUTAR "
                    "|| '|' || MODUL || '|' || MODUL_ID || '|' || PTID || '|' || DEPO_ID FROM stokhareketi")
                  .toString()
                  .toStdString(),
              "2|ACME; LTD|satış|E-9|0.0|2.5|KG|10.0|18.0|4.5|29.5|STOK|-1|1|1");
    EXPECT_TRUE(w->HModif_());
}

TEST_F(MovementEditor, QuantityBoxesFollowTheWindowsSide)
{
    // Each row gives the side, what is typed into the in and out boxes, and what is left in both
    // after the second Tab.
    const struct {
        int tag;
        const char *in, *out;
        double keptIn, keptOut;
    } cases[] = {
        {1, "0", "5", 0, 0},   // a receipt takes no quantity out
        {2, "5", "0", 0, 0},   // an issue takes no quantity in
        {0, "4", "3", 0, 3},   // neither: the later quantity clears the other
        {1, "-2", "0", -2, 0}, // a negative quantity stays
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "tag " << c.tag << ": " << c.in << " / " << c.out);
        Tyeni_stok_hareketi *w = open(c.tag);
        w->Q7->setFocus();
        w->Q7->selectAll();
        QTest::keyClicks(w->Q7, c.in);
        // This Tab has to land in Q8, since the one after it goes to the focused widget and must
        // leave that box for its rule to run.
        key(Qt::Key_Tab);
        w->Q8->selectAll();
        QTest::keyClicks(w->Q8, c.out);
        key(Qt::Key_Tab);
        EXPECT_EQ(w->Q7->amount(), Money::fromDouble(c.keptIn));
        EXPECT_EQ(w->Q8->amount(), Money::fromDouble(c.keptOut));
        ScriptedPrompts p;
        // The kept editor is closed between the cases, and one with changes needs a Yes to let go
        // of them.
        if (!w->HModif_())
            p.answer(prompt::Yes);
        w->close();
    }
}

TEST_F(MovementEditor, AnInvoicesLineIsReadOnlyAndKeptHere)
{
    // MODUL_ID 12 of the movement below points to this CHID; the invoice number F-7 in the
    // messages is found through it.
    exec("INSERT INTO cari_hareketleri_araci (CHID, A_S, FATURA_NO) VALUES (12, 2, 'F-7')");
    exec("INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, ISLEMYAPILAN, GIREN, CIKAN, MODUL, MODUL_ID, PTID, "
         "DEPO_ID) VALUES (7, 1, '2026-03-01', 'FATURA', 0, 4, 'NFAT', 12, 1, 1)");
    // Opened as a receipt on purpose: the stored row has 4 going out, so the editor must switch
    // itself to the issue side.
    Tyeni_stok_hareketi *w = open(1, EDIT__, 7);
    EXPECT_EQ(w->Tag, 2);
    EXPECT_EQ(w->windowTitle(), "[Çıkış] Stok Hareket Kartı [ VİDA ]");
    EXPECT_EQ(w->Q18->text(), "NFAT");
    EXPECT_FALSE(w->Panel4->isEnabled());
    const QString line = "Aktif stok hareketi SATIŞ FATURASI [ F-7 ] kaydının satırıdır.";
    ScriptedPrompts p;
    p.answer(prompt::Ok).answer(prompt::Ok);
    // Save and delete are both refused, and both messages name the invoice the line belongs to,
    // though at different ends of the text.
    key(Qt::Key_F2);
    EXPECT_EQ(p.last().text, "\r\nStok Hareket, Hızlı Stok Giriş/Çıkış Modüllerinden giriş yapılan\r\n"
                             "Stok hareketlerini değiştirebilirsiniz.\r\n\r\n" + line);
    key(Qt::Key_F7);
    EXPECT_EQ(p.last().text, "\r\n" + line + "\r\n\r\nStok Hareket, Hızlı Stok Giriş/Çıkış Modüllerinden giriş "
                                                "yapılan\r\nStok hareketlerini silebilirsiniz.");
    EXPECT_EQ(p.asked().size(), 2u);
    // Quantity and link are as inserted, so neither key has reached the row.
    EXPECT_EQ(value("SELECT REFID || '|' || CIKAN || '|' || MODUL_ID FROM stokhareketi").toString(), "7|4.0|12");
    EXPECT_TRUE(w->isVisible());
}

TEST_F(MovementEditor, AnEditRewritesTheSameRow)
{
    exec("INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, ISLEMYAPILAN, GIREN, CIKAN, FIYAT, MODUL, MODUL_ID, "
         "PTID, DEPO_ID) VALUES (7, 2, '2026-03-01', 'ACME', 4, 0, 0, 'STOK', -1, 1, 1)");
    // Again the tag contradicts the row. Its 4 coming in make it a receipt, and so the 6 typed
    // into Q7 is kept.
    Tyeni_stok_hareketi *w = open(2, EDIT__, 7);
    // The typed day replaces the stored one; a letter typed into it is not taken.
    ASSERT_EQ(QApplication::focusWidget(), w->Q3);
    // Without the letters this is 02032026, that is 2 March 2026. The day is selected on opening,
    // so the digits replace the stored 1 March.
    QTest::keyClicks(QApplication::focusWidget(), "k02o0d32026");
    EXPECT_EQ(w->Q3->text(), "02032026");
    w->Q7->setFocus();
    w->Q7->selectAll();
    QTest::keyClicks(w->Q7, "6");
    key(Qt::Key_Tab);
    EXPECT_FALSE(w->HModif_());
    key(Qt::Key_F2);
    // Still one row with id 7: the save updated it instead of adding another.
    EXPECT_EQ(count("stokhareketi"), 1);
    EXPECT_EQ(value("SELECT REFID || '|' || STOK_REFID || '|' || TARIHI || '|' || GIREN FROM stokhareketi").toString(),
              "7|2|2026-03-02|6.0");
    EXPECT_TRUE(w->HModif_());

    // Choosing another stock is refused for a saved movement.
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    // F6 would choose another stock, which is open to a new movement only.
    key(Qt::Key_F6);
    EXPECT_EQ(p.last().text, "\r\nKayıtlı Stok hareketinin Stok Kod ve Adını değiştiremezsiniz.");
}

TEST_F(MovementEditor, CloseAsksOnlyAfterAChange)
{
    Tyeni_stok_hareketi *w = open(1);
    {
        // Stands by with no answer queued, so that a question at closing would be recorded here.
        ScriptedPrompts none;
        w->close();
        EXPECT_TRUE(none.asked().empty());
    }
    EXPECT_FALSE(w->isVisible());
    w = open(1);
    w->Q5->setFocus();
    keys("not");
    ScriptedPrompts p;
    p.answer(prompt::No);
    // F12 closes as well; the No keeps the window with its text, and TearDown later answers Yes.
    key(Qt::Key_F12);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(p.last().text, "Stok Hareket kartında değişiklikler olmuş. Değişiklikler iptal edilecek. İşleme devam "
                             "edilsin mi?");
}

TEST_F(MovementEditor, TheCodeEntryPanelGivesTheInputsBack)
{
    Tyeni_stok_hareketi *w = open(1);
    key(Qt::Key_F3);
    EXPECT_TRUE(w->Panel5->isVisible());
    // The fields behind the panel are locked while it is open, so they have to be freed on the way
    // out, as Escape must do here.
    EXPECT_FALSE(w->Panel4->isEnabled());
    key(Qt::Key_Escape);
    EXPECT_FALSE(w->Panel5->isVisible());
    EXPECT_TRUE(w->Panel4->isEnabled());

    // An unknown code asks for a new card; No leaves the movement as it was.
    key(Qt::Key_F3);
    keys("YOK");
    ScriptedPrompts p;
    p.answer(prompt::No);
    key(Qt::Key_Return);
    EXPECT_EQ(p.last().text, "\r\nGİRMİŞ OLDUĞUNUZ STOK NUMARASI BULUNAMADI.\r\n\r\nTANIMLAMAK İSTERMİSİNİZ.");
    // The unknown code must not be left in the movement after the No.
    EXPECT_EQ(w->Q1->text(), "");

    // A receipt takes the purchase price of the editor's currency.
    w->drp_pt->setCurrentIndex(1);
    w->Q1->setFocus();
    w->Q1->setText("SOMUN");
    // F9 in the code box looks up the code written there, without the panel, and moves on to Q4 as
    // the barcode does.
    key(Qt::Key_F9);
    EXPECT_EQ(w->Q9->amount(), Money::fromDouble(2));
    EXPECT_EQ(QApplication::focusWidget(), w->Q4);
}

} // namespace
