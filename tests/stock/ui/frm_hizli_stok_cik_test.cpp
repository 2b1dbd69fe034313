// The counter's quick stock-out and quick stock check as a scanner and a
// user type into them, the written rows read back.
#include "stock_fixture.h"

#include "core/contracts/stok.h"
#include "core/ui/amount_box.h"
#include "platform/datetime.h"
#include "stock/ui/frm_hizli_stok_cik.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Plays a barcode scanner and a typing user on the quick stock-out and quick balance windows, and
// compares the written movement rows and the shown labels with figures worked by hand. SetUp fixes
// the clock, the prices of card 1 and its barcode, on which the expected rows depend. Input goes
// to whichever widget has the focus, so a window must be active before scan() is called.
class QuickWindows : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        Clock::set(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
        // The sale price is before VAT. One piece gives 12.25 less 5 percent, 0.6125, which leaves
        // 11.6375; 18 percent of that is 2.09475, kept as 2.0948, and the total is 13.7323.
        exec("UPDATE anastokgirisi SET SFIY1 = 12.25, KDV = 18, ISKONTO = 5, SF_KDV_DAHIL = 0 WHERE REFID = 1");
        exec("INSERT INTO anastokgirisi_bar (REFID, BARKODNO, Aciklama) VALUES (1, '8690001', '')");
    }
    void TearDown() override
    {
        // Still null in a test that never opened the stock-out window.
        if (m_out)
            m_out->close();
        StockTest::TearDown();
    }
    Thizli_stok_cik *openOut()
    {
        m_out = qobject_cast<Thizli_stok_cik *>(WindowRegistry::instance().onDemand(keys::Thizli_stok_cik.name()));
        EXPECT_NE(m_out, nullptr);
        m_out->show();
        m_out->activateWindow();
        // Until the window is active QApplication::focusWidget() need not point into it, and the
        // keys would go astray.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_out));
        return m_out;
    }
    // Types a code and ends it with Return as a scanner does. The focus is looked up again for the
    // Return, in case the typing has moved it.
    static void scan(const char *code)
    {
        QTest::keyClicks(QApplication::focusWidget(), code);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    int rows() const { return count("stokhareketi"); }

    Thizli_stok_cik *m_out = nullptr;
};

TEST_F(QuickWindows, AScanIssuesOneAtTheSalePriceAndWaitsForTheNext)
{
    Thizli_stok_cik *w = openOut();
    // With this box checked a scan writes the movement at once; unchecked, it only shows the card.
    w->BARKODOTO->setChecked(true);
    ASSERT_EQ(QApplication::focusWidget(), w->Aranan);
    scan("8690001");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(value("SELECT STOK_REFID || '|' || TARIHI || '|' || CIKAN || '|' || FIYAT || '|' || ISK_TUT || '|' || "
                    "KDV_TUT || '|' || TUTAR || '|' || BIRIMI FROM stokhareketi")
                  .toString()
                  .toStdString(),
              "1|2026-06-01|1.0|12.25|0.6125|2.0948|13.7323|ADET");
    EXPECT_EQ(w->SonStokKodu->text(), "VİDA");
    EXPECT_EQ(w->SonTutar->text(), "13,73");
    // The search box is focused and empty again, so the next scan needs no hand on the keyboard.
    EXPECT_EQ(QApplication::focusWidget(), w->Aranan);
    EXPECT_EQ(w->Aranan->text(), "");

    // An unknown barcode after a card was shown issues nothing.
    w->BARKODOTO->setChecked(false);
    // Leaves VİDA on show, so that the failed scan below has a card it could wrongly issue.
    scan("8690001");
    EXPECT_EQ(w->StokKodu->text(), "VİDA");
    w->BARKODOTO->setChecked(true);
    w->Aranan->clear();
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    scan("0000");
    EXPECT_EQ(p.last().text, "\r\nGİRMİŞ OLDUĞUNUZ STOK BULUNAMADI.");
    EXPECT_EQ(rows(), 1);
}

TEST_F(QuickWindows, TypedQuantityAndCounterpartyWithF2)
{
    Thizli_stok_cik *w = openOut();
    w->BARKODOTO->setChecked(false);
    // Index 1 searches by stock code instead of barcode; the save puts the choice back to 0.
    w->UrunBulTuru->setCurrentIndex(1);
    w->Aranan->setFocus();
    type(w->Aranan, "VİDA");
    QTest::keyClick(w->Aranan, Qt::Key_Return);
    EXPECT_EQ(w->Cinsi->text(), "VİDA M5");
    EXPECT_EQ(rows(), 0);
    w->CikisMiktari->setFocus();
    // Selected so that the 3 replaces the quantity already there rather than being added to its
    // digits.
    w->CikisMiktari->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    w->IslemYapilan->setFocus();
    // The quotes must reach the row as typed; they would break a statement that had the text
    // pasted into it.
    type(w->IslemYapilan, "Kasa 'A'");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    // The line is worked as a whole: 36.75 less 1.8375 is 34.9125, and with VAT of 6.2842 the
    // total is 41.1967. Three times the single total would be 41.1969.
    EXPECT_EQ(value("SELECT CIKAN || '|' || ISLEMYAPILAN || '|' || TUTAR FROM stokhareketi").toString().toStdString(),
              "3.0|Kasa 'A'|41.1967");
    EXPECT_EQ(w->CikisMiktari->amount(), Money::fromWhole(1));
    EXPECT_EQ(w->UrunBulTuru->currentIndex(), 0);

    // F2 with nothing shown writes nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(rows(), 1);
}

TEST_F(QuickWindows, TheCheckShowsNameAndBalance)
{
    // 10 in and 2.5 out leave 7.5, shown with a decimal comma.
    exec("INSERT INTO stokhareketi (REFID, STOK_REFID, GIREN, CIKAN) VALUES (1, 1, 10, 0), (2, 1, 0, 2.5)");
    auto *w = WindowRegistry::instance().autoCreatedAs<Tstok_bakiye_durumu>("Tstok_bakiye_durumu");
    ASSERT_NE(w, nullptr);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(QApplication::focusWidget(), w->Aranan);
    // The spaces around the code must be dropped before the look-up, and the box shows the trimmed
    // code afterwards.
    scan(" 8690001 ");
    EXPECT_EQ(w->Aranan->text(), "8690001");
    EXPECT_EQ(w->Stok->text(), "VİDA M5");
    EXPECT_EQ(w->Bakiye->text(), "7,5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(w->Stok->text(), "");
    // An unknown code gives an empty name and a zero balance, with nothing left from the scan
    // before.
    scan("404");
    EXPECT_EQ(w->Stok->text(), "");
    EXPECT_EQ(w->Bakiye->text(), "0");
    w->close();
}

} // namespace
