// The bulk stock window as a scanner and a user type into it, the saved
// movements read back; the quantity prompt and the voucher's page setup.
#include "stock_fixture.h"

#include "core/globals.h"
#include "core/ui/amount_box.h"
#include "core/ui/entry_grid.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/inifile.h"
#include "stock/ui/frm_page_tp.h"
#include "stock/ui/frm_yeni_hizli_hareket.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include "support/scripted_prompts.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fills the bulk movement window through the keyboard and checks both the lines waiting in
// work.HizliHarket and the rows that F2 writes to stokhareketi. open() chooses receipt or issue
// before the window is shown, key() and text() feed the focused widget, and lines() reads the
// waiting lines back. Dialogs are met by handlers registered before the action that raises them.
// The last test uses the same window to reach the voucher's page settings and their ini file.
class BulkWindow : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        Clock::set(QDateTime(QDate(2026, 7, 1), QTime(9, 0)));
        // The sale and purchase prices differ so that a line shows which one it took: 4 for an
        // issue, 3 for a receipt.
        exec("UPDATE anastokgirisi SET SFIY1 = 4, AFIY1 = 3, KDV = 18 WHERE REFID = 1");
        exec("INSERT INTO anastokgirisi_bar (REFID, BARKODNO, Aciklama) VALUES (1, '111', '')");
        // The code is in plain capitals while the name has Turkish letters, which the code cell's
        // test depends on.
        exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI) VALUES (3, 'CELIK', 'ÇELİK TEL', 'M')");
        // A second warehouse, the target of the transfer; its row is expected to get id 2.
        exec("INSERT INTO depolar (GRUPADI) VALUES ('DEPO2')");
    }
    void TearDown() override
    {
        if (m_w && m_w->isVisible()) {
            // Marks the lines as dealt with, so that close() does not stop to ask about them when
            // a test leaves some behind.
            m_w->hrkf_drm = true;
            m_w->close();
        }
        StockTest::TearDown();
    }
    // Kind 0 is a receipt from a supplier and 1 an issue to a buyer. Kind and caption are set
    // before show(), as a caller of the window would.
    Tyeni_hizli_hareket *open(qint16 kind)
    {
        m_w = dynamic_cast<Tyeni_hizli_hareket *>(autoCreated(keys::Tyeni_hizli_hareket));
        EXPECT_NE(m_w, nullptr);
        m_w->hareket_tipi = kind;
        m_w->label3Text = kind == 0 ? "Satıcı" : "Alıcı";
        m_w->show();
        m_w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_w));
        return m_w;
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    }
    // Sends the characters as the text of key presses without a key code, so that letters outside
    // ASCII such as ç arrive unchanged. The focus is looked up for each character because typing
    // into a grid cell can bring up an editor that takes over the keyboard.
    static void text(const QString &t)
    {
        for (const QChar c : t) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
        }
    }
    // Runs fn on the next modal dialog once it is up, however late it comes.
    static void whenDialog(std::function<void(QWidget *)> fn, int tries = 200)
    {
        QTimer::singleShot(10, [fn, tries] {
            if (QWidget *w = QApplication::activeModalWidget())
                fn(w);
            else if (tries > 0)
                whenDialog(fn, tries - 1);
        });
    }
    // Takes an SQL expression over the line's columns and joins its values with commas. The inner
    // query sorts by REFID so that they come in the order of entry.
    QString lines(const char *columns) const
    {
        return value(QStringLiteral("SELECT group_concat(%1, ',') FROM (SELECT * FROM work.HizliHarket ORDER BY REFID)")
                         .arg(QLatin1String(columns)))
            .toString();
    }

    Tyeni_hizli_hareket *m_w = nullptr;
};

TEST_F(BulkWindow, AScannerReadsLineAfterLine)
{
    Tyeni_hizli_hareket *w = open(1);
    // After a scanned line the window opens the next one by itself, which is why F5 is pressed
    // only once, before the loop.
    w->chkbarkodsonrasi->setChecked(true);
    key(Qt::Key_F5);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(w->w_toplu_hareket->currentField(), "BARKODNO");
        text("111");
        key(Qt::Key_Return);
        // The move to the next line runs from the event queue, so the events are worked off before
        // the field is looked at again.
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // One piece at 4 with 18 percent VAT is 4.72, and three lines make the 14,16 shown as the
    // grand total.
    EXPECT_EQ(lines("STOK_KODU || ':' || MIKTAR || ':' || FIYAT || ':' || TUTAR"),
              "VİDA:1.0:4.0:4.72,VİDA:1.0:4.0:4.72,VİDA:1.0:4.0:4.72");
    db::Dataset *d = w->w_toplu_hareket->dataset();
    // A fourth line is already open for the next scan, but as it is not posted, lines() does not
    // see it.
    EXPECT_EQ(d->state(), db::Dataset::Insert);
    EXPECT_EQ(w->w_toplu_hareket->currentField(), "BARKODNO");
    EXPECT_EQ(w->GenelToplam->text(), "14,16");
}

// A quantity whose line would leave Money's range is refused as typed,
// naming the column; the line keeps its figures.
TEST_F(BulkWindow, AQuantityThatTakesTheLineBeyondTheRangeIsRefused)
{
    Tyeni_hizli_hareket *w = open(1);
    key(Qt::Key_F5);
    text("111");
    key(Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
    // The scan has filled the line with one piece, so there is a valid total to fall back on.
    w->w_toplu_hareket->focusField("MIKTAR");
    db::Dataset *d = w->w_toplu_hareket->dataset();
    ASSERT_EQ(d->value("STOK_KODU").toString(), "VİDA");
    const QVariant total = d->value("TUTAR");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // The quantity is a well-formed number; it is the total worked from it, at a price of 4 plus
    // VAT, that goes too far. The message therefore speaks of Tutar and not of the quantity.
    text("300000000000");
    key(Qt::Key_Return);
    EXPECT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.last().text.startsWith("\r\nTutar çok büyük: ")) << prompts.last().text.toStdString();
    EXPECT_EQ(w->w_toplu_hareket->currentField(), "MIKTAR");
    EXPECT_EQ(d->value("TUTAR"), total);
    EXPECT_EQ(Money::fromVariant(d->value("MIKTAR")), Money::fromWhole(1));
}

TEST_F(BulkWindow, TheCodeCellKeepsPlainCapitalsAndTheSaveWritesATransfer)
{
    Tyeni_hizli_hareket *w = open(1);
    key(Qt::Key_F5);
    key(Qt::Key_Tab);
    ASSERT_EQ(w->w_toplu_hareket->currentField(), "STOK_KODU");
    // Turkish capitals would make this ÇELİK and miss the card; the cell has to fold it to CELIK
    // before the look-up.
    text("çelik");
    key(Qt::Key_Return);
    QApplication::processEvents();
    db::Dataset *d = w->w_toplu_hareket->dataset();
    EXPECT_EQ(d->value("STOK_KODU").toString(), "CELIK");
    EXPECT_EQ(d->value("CINSI").toString(), "ÇELİK TEL");
    EXPECT_EQ(d->value("BIRIMI").toString(), "M");
    ASSERT_EQ(w->w_toplu_hareket->currentField(), "CINSI");
    key(Qt::Key_Tab);
    ASSERT_EQ(w->w_toplu_hareket->currentField(), "MIKTAR");
    QTest::keyClicks(QApplication::focusWidget(), "5");
    key(Qt::Key_Return);
    // The name is given with a # at its end, which does not reach the saved row.
    w->IslemYapilan->setEditText("DEPO2#");
    w->Aciklama->setText("AKTARIM");
    key(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->hrkf_drm);
    // One line becomes two rows: 5 out of warehouse 1 with DEPO2 as the other side, and 5 into
    // warehouse 2 with DEPO1 as the other side. Name and quantity are mirrored, note and date are
    // the same.
    EXPECT_EQ(value("SELECT group_concat(STOK_REFID || ':' || ISLEMYAPILAN || ':' || ACIKLAMA1 || ':' || GIREN || ':' "
                    "|| CIKAN || ':' || DEPO_ID || ':' || TARIHI, ',') FROM stokhareketi")
                  .toString()
                  .toStdString(),
              "3:DEPO2:AKTARIM:0.0:5.0:1:2026-07-01,3:DEPO1:AKTARIM:5.0:0.0:2:2026-07-01");
}

TEST_F(BulkWindow, AFailedInsertKeepsTheWindowAndItsLines)
{
    Tyeni_hizli_hareket *w = open(0);
    for (int i = 0; i < 2; ++i) {
        key(Qt::Key_F5);
        text("111");
        key(Qt::Key_Return);
        QApplication::processEvents();
    }
    // Lets the first row in and aborts at the second, so the save fails halfway.
    exec("CREATE TRIGGER second_fails BEFORE INSERT ON stokhareketi WHEN NEW.REFID = 2 "
         "BEGIN SELECT RAISE(ABORT, 'disk'); END");
    ScriptedPrompts p;
    p.answer(prompt::Ok).answer(prompt::Ok);
    key(Qt::Key_F2);
    // The message names the stock of the line that failed.
    EXPECT_EQ(p.texts().last(), "\r\nKayıt işlemi gerçekleştirilemedi! > VİDA M5");
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->hrkf_drm);
    // Zero and not one: the first row, already inserted, has to be rolled back with the second.
    // Otherwise a repeated save would book it twice.
    EXPECT_EQ(count("stokhareketi"), 0);
    EXPECT_EQ(lines("FIYAT"), "3.0,3.0");  // receipts take the purchase price

    // Closing with lines left asks first; No keeps them.
    p.answer(prompt::No);
    key(Qt::Key_F12);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(BulkWindow, TheQuantityPromptAfterAScan)
{
    // An empty answer and a zero both fall back to one piece; only a real quantity replaces it.
    const struct {
        const char *typed;
        const char *quantity;
    } cases[] = {{"", "1.0"}, {"7", "7.0"}, {"0", "1.0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        Tyeni_hizli_hareket *w = open(1);
        w->chkbarkodsonrasi->setChecked(true);
        w->barmiktarsor->setChecked(true);
        key(Qt::Key_F5);
        text("111");
        bool asked = false;
        whenDialog([&](QWidget *dialog) {
            auto *ask = qobject_cast<Tmiktar_gir *>(dialog);
            // Some other dialog is closed at once, since left open it would block the test; asked
            // then stays false and the test fails.
            if (!ask) {
                dialog->close();
                return;
            }
            asked = true;
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            EXPECT_EQ(QApplication::focusWidget(), ask->CurrencyEdit1);
            QTest::keyClicks(QApplication::focusWidget(), c.typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // If Return did not close the prompt, it is rejected here so that its event loop ends.
            if (ask->isVisible())
                ask->reject();
        });
        key(Qt::Key_Return);
        // Waits up to three seconds, longer than whenDialog keeps trying, because the handler
        // refers to locals of this round and must not run after it.
        for (int i = 0; i < 300 && !asked; ++i)
            QTest::qWait(10);
        // asked is set before the quantity is typed, so the window gets a moment more to write the
        // line after the prompt has closed.
        QTest::qWait(20);
        EXPECT_TRUE(asked);
        EXPECT_EQ(lines("MIKTAR").toStdString(), c.quantity);
        w->hrkf_drm = true;
        w->close();
    }
}

TEST_F(BulkWindow, PageSettingsAreCheckedBeforeTheyAreStored)
{
    // The instance is fetched in advance so that the handlers can reach its boxes; the window's
    // settings action opens this same dialog.
    auto *dialog = dynamic_cast<Tpage_tp *>(autoCreated(keys::Tpage_tp));
    ASSERT_NE(dialog, nullptr);
    Tyeni_hizli_hareket *w = open(1);
    // Typed into a box and saved, then given up at the dialog that comes
    // again: whether the refusal left the keyboard in that box.
    const auto refusedInto = [&](QLineEdit *box, const char *typed) {
        // Stays false if the dialog does not come again, so that too counts as a failure.
        bool shown = false;
        whenModal([&](QWidget *) {
            box->setText(QString::fromUtf8(typed));
            dialog->Kaydet->click();
            // Registered after the refused save, so it meets the dialog on its second showing,
            // where the focus tells which box was blamed. Cancelling there lets trigger() return.
            whenModal([&](QWidget *) {
                shown = QApplication::focusWidget() == box;
                dialog->Vazgec->click();
            });
        });
        w->RaporAyarlari->trigger();
        return shown;
    };
    // A margin that is no number: named, focused, nothing stored.
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    EXPECT_TRUE(refusedInto(dialog->LeftMargin, "on"));
    EXPECT_EQ(p.last().text, "\r\nSol : \"on\" geçerli bir sayı değil.");
    EXPECT_FALSE(QFile::exists(AppDir + "RepSettings.ini"));
    // Margins that leave nothing of the paper to print on: said, the first
    // margin focused, nothing stored.
    p.answer(prompt::Ok);
    // A proper number this time, so it passes the first check and fails only when the margins are
    // set against the paper.
    EXPECT_TRUE(refusedInto(dialog->Topmargin, "99999"));
    EXPECT_EQ(p.last().text, report::PageSetup::kNoPrintableArea);
    EXPECT_FALSE(QFile::exists(AppDir + "RepSettings.ini"));

    // A custom page of 100 × 150 is stored and read back at the next show.
    whenModal([&](QWidget *) {
        // The custom size is the last entry of the list, whatever number of papers comes before
        // it.
        dialog->PaperSize->setCurrentIndex(dialog->PaperSize->count() - 1);
        dialog->PageWidth->setText("100");
        dialog->PageLength->setText("150");
        dialog->Kaydet->click();
    });
    w->RaporAyarlari->trigger();
    w->hrkf_drm = true;
    w->close();
    // The window is closed and opened again so that the page comes from the stored settings and
    // not from what the dialog left in memory.
    w = open(1);
    EXPECT_EQ(w->voucherPage.paper, report::PageSetup::Paper::Custom);
    EXPECT_EQ(w->voucherPage.sizeMm(), QSizeF(100, 150));
}

} // namespace
