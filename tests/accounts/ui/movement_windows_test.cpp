// The movement entry, closing and change-history windows on a real company:
// typed entries read back from the database, the five modes, the kind and
// side rules of the transfer box, and the keys that must write nothing.
#include "accounts/accounts.h"
#include "accounts/ui/accounts_windows.h"
#include "accounts/ui/frm_cari_hareket_detaylari.h"
#include "accounts/ui/frm_carihareketekle.h"
#include "accounts/ui/frm_hareket_kapat.h"
#include "core/contracts/kasa.h"
#include "core/data_modules.h"
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Tests the movement entry, closing and history windows by typing into them and comparing the
// stored rows as text. SetUp seeds four movements, each posted in a different way, and leaves the
// counters at their highest numbers, so new movements start at 11, new cash rows at 4 and new
// groups at 7. entryWindow() opens the entry window in a given mode, and type() and key() send
// keys to whatever has the focus, so a window must be active before they are used. Bank choices
// come from BankPicker, which answers with g_pickedBank and closes itself.
const QDate kDay(2026, 3, 10);

// The firm's bank accounts window as a picker answers: the bank it returns
// (none when empty), and nothing else of that subsystem.
QString g_pickedBank;
// Registered under the bank window's key in SetUp, so the entry window opens this one and reads
// its contract fields. No bank means that both fields come back empty.
class BankPicker : public QDialog, public contracts::Tbanka_tanimlari {
protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        srecx = g_pickedBank;
        srecx_sube = g_pickedBank.isEmpty() ? QString() : QStringLiteral("MERKEZ");
        // The dialog closes itself once its event loop runs, after showing is finished. The answer
        // fields are filled before that, so they are ready when the caller goes on.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

struct MovementWindows : CompanyTest {
    MovementWindows() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    std::unique_ptr<TGlobalDataMod> module;

    void SetUp() override
    {
        CompanyTest::SetUp();
        Clock::set(QDateTime(kDay, QTime(9, 0)));
        registerAccounts();
        registerAccountsWindows();
        WindowRegistry::instance().add<BankPicker>(keys::Tbanka_tanimlari);
        module = std::make_unique<TGlobalDataMod>();
        // This is a global, so a bank chosen in one test would otherwise still be picked in the
        // next.
        g_pickedBank.clear();
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI) VALUES (5, 'C005', 'ALFA LTD')"));
        // 7: a debit with its cash row 3; 8: an unposted credit without a
        // due date; 9: a note (SENET) with a due date; 10: a bank-posted one.
        ASSERT_TRUE(exec("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, "
                         "GIDER_USD, ACIKLAMA, SIRA_NO, CRHID) VALUES (3, '2026-03-01', 'T', 0, 0, 0, 40, 0, 0, "
                         "'Kira', '', 7)"));
        // Movement 7 names cash row 3 in KASA_ID, as that row names it in CRHID. Movement 10 has a
        // bank number instead, and 8 and 9 have neither. The window decides from these links
        // whether the transfer box is locked.
        ASSERT_TRUE(exec(
            "INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, EVRAK_NO, VADE_TARIHI, CEK_DURUMU, CIRO_EDEN, "
            "HAREKET_CINSI, HAREKET_TURU, ACIKLAMA, BANKA, SUBE, HESAP_NO, HESAP_SAHIBI, MIKTAR, BIRIM, BIRIM_FIYAT, "
            "TUTAR, OZEL_KOD_1, OZEL_KOD_2, NOTLAR, CAHAID, HAREKET_GRUP, KASA_ID, PTID, FATURA_ID, TAKS_OD_ID, "
            "VDL_ID, BANKA_ID) VALUES "
            "(7, 5, '2026-03-01', 'E7', NULL, '', '', 14, 1, 'Kira', '', '', '', '', 0, '', 0, 40, '', '', '', 0, "
            "2, 3, 1, -1, -1, -1, -1), "
            "(8, 5, '2026-03-02', 'E8', NULL, '', '', 8, 2, 'Havale', '', '', '', '', 0, 'KOLİ', 0, 60, '', '', "
            "'', 0, 4, 0, 2, -1, -1, -1, -1), "
            "(9, 5, '2026-03-03', 'E9', '2026-05-01', '', '', 17, 1, 'Senet', '', '', '', '', 0, '', 0, 90, '', "
            "'', '', 0, 5, 0, 1, -1, -1, -1, -1), "
            "(10, 5, '2026-03-04', 'E10', NULL, '', '', 8, 2, 'Banka', '', '', '', '', 0, '', 0, 15, '', '', '', "
            "0, 6, 0, 1, -1, -1, -1, 21)"));
        // The counters hold the last numbers used by the rows above, so new rows cannot collide
        // with them: the next are cash row 4, movement 11 and group 7.
        ASSERT_TRUE(exec("UPDATE ref_Kasam SET REC_ID = 3"));
        ASSERT_TRUE(exec("UPDATE ref_cari_hareketleri SET REC_ID = 10"));
        ASSERT_TRUE(exec("UPDATE ref_grup SET REC_ID = 6"));
    }
    void TearDown() override
    {
        // The registry's windows are destroyed before the data module that was made for them in
        // SetUp.
        WindowRegistry::instance().destroyAll();
        module.reset();
    }

    // Returns the result as text, with "|" between the columns and a line break between the rows.
    // A query that fails is reported with its SQL and gives an empty string.
    QString rows(const QString &sql) const
    {
        QSqlQuery q(db::connection());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            out << values.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }
    // A picture of the movement, cash and bank tables and of the number of history rows. Taken
    // before and after an action, two equal strings show that none of them was written to.
    QString everything() const
    {
        return rows("SELECT * FROM cari_hareketleri ORDER BY ID") + rows("SELECT * FROM Kasam ORDER BY SN")
               + rows("SELECT * FROM banka") + rows("SELECT COUNT(*) FROM cari_hareketleri_hareket");
    }
};

// Opens the entry window for account 5 and hands it to the caller, who owns it. A movement of -1
// means that there is none yet, tag selects a collection (2) or a payment (3), and proposed is an
// amount offered by the caller. All of it is set before show().
std::unique_ptr<Tcarihareketekle> entryWindow(TRECTYPE mode, qint32 movement = -1, qint32 tag = 0,
                                              Money proposed = {})
{
    auto w = std::make_unique<Tcarihareketekle>();
    w->cariID = 5;
    w->cKD = mode;
    w->cariHareketID = movement;
    w->islSekli = tag;
    w->xTutar = proposed;
    w->show();
    w->activateWindow();
    // Keys are sent to the application's focused widget, and there is none until the window is
    // active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    return w;
}

QWidget *focus() { return QApplication::focusWidget(); }


// Types text into the focused control, a character at a time.
void type(const QString &text)
{
    for (const QChar c : text) {
        // The key code is taken from the capital letter, as Qt numbers its letter keys, while the
        // text keeps the character as given. The focus is looked up for each character, so a focus
        // change in the middle sends the rest to the new control.
        QTest::sendKeyEvent(QTest::Click, focus(), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        QCoreApplication::processEvents();
    }
}

// Sends the key to the focused control and lets the events it causes run, so the next line already
// sees the new focus or a changed box.
void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(focus(), k, mods);
    QCoreApplication::processEvents();
}

} // namespace

// Types a collection of 2 x 12,50 and checks the movement and the cash row that one F2 writes.
TEST_F(MovementWindows, ATypedCollectionIsSavedWithItsCashRow)
{
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // Tag 2 opens the window as a collection, which fixes the credit side and also sets the kind:
    // 14 is saved below without being chosen.
    auto w = entryWindow(NEW__, -1, 2);
    EXPECT_EQ(w->windowTitle(), "Yeni Cari Hareketi - TAHSİLAT");
    ASSERT_TRUE(focusIn(w->ACIKLAMA));
    // The outer blanks are cut off on saving, while the apostrophe has to reach the database
    // unharmed.
    type(QStringLiteral("  Peşin'at  "));
    w->MIKTAR->setFocus();
    type(QStringLiteral("2"));
    key(Qt::Key_Tab);
    ASSERT_TRUE(focusIn(w->BIRIM));
    type(QStringLiteral("ADET"));
    key(Qt::Key_Tab);
    ASSERT_TRUE(focusIn(w->BIRIM_FIYAT));
    type(QStringLiteral("12,50"));
    // The total is worked out while the unit price is typed, without leaving the box: 2 x 12,50 =
    // 25.
    EXPECT_EQ(w->TUTAR->amount(), Money::fromWhole(25));
    key(Qt::Key_F6);  // the side is locked for a collection
    key(Qt::Key_F2);
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nKayıt işlemi tamamlandı."});
    EXPECT_TRUE(w->drm);
    // Side 2 shows that F6 had no effect. The movement names cash row 4, and the row below names
    // movement 11 in return.
    EXPECT_EQ(rows("SELECT ID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, ACIKLAMA, MIKTAR, BIRIM, BIRIM_FIYAT, TUTAR, "
                   "KASA_ID, PTID, HAREKET_GRUP FROM cari_hareketleri WHERE ID > 10"),
              "11|2026-03-10|14|2|Peşin'at|2|ADET|12.5|25|4|1|7");
    EXPECT_EQ(rows("SELECT SN, GELIR_TL, ACIKLAMA, CRHID FROM Kasam WHERE SN = 4"), "4|25|Peşin'at|11");
}

// Ctrl+F2 saves and keeps the window open for the next movement. Two are saved in a row to see
// what is kept and what is cleared.
TEST_F(MovementWindows, KaydetYeniKeepsTheGroupAndClearsTheListedFields)
{
    // With this setting the message after a save is left out. No answer is scripted, and the last
    // line checks that nothing was asked.
    settings().setValue(QStringLiteral("cari_hareket_mesaj"), true);
    ScriptedPrompts prompts;
    auto w = entryWindow(NEW__);
    w->islemSekli->setCurrentIndex(w->islemSekli->findData(14));
    w->ACIKLAMA->setFocus();
    type(QStringLiteral("Birinci"));
    w->EVRAK_NO->setFocus();
    type(QStringLiteral("A1"));
    w->TUTAR->setFocus();
    type(QStringLiteral("10"));
    key(Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(w->cKD, NEW__);
    EXPECT_TRUE(focusIn(w->KTARIHI));
    EXPECT_EQ(w->EVRAK_NO->text(), "");
    EXPECT_EQ(w->TUTAR->amount(), Money());
    EXPECT_EQ(w->ACIKLAMA->currentText(), "Birinci");  // stays
    w->TUTAR->setFocus();
    // The cleared box still shows a figure, so it is selected to let the 5 replace it.
    w->TUTAR->selectAll();
    type(QStringLiteral("5"));
    key(Qt::Key_F2, Qt::ControlModifier);
    // Both movements are in group 7: the second save takes no new group. Its document number is
    // empty, because that box was cleared and not filled again.
    EXPECT_EQ(rows("SELECT ID, EVRAK_NO, TUTAR, HAREKET_GRUP FROM cari_hareketleri WHERE ID > 10 ORDER BY ID"),
              "11|A1|10|7\n12||5|7");
    EXPECT_TRUE(prompts.asked().empty());
}

// A bookkeeper types a whole movement with Enter alone, from the date on:
// the side and the kind come right after the date, as the window shows them.
TEST_F(MovementWindows, EnterWalksFromTheDateThroughSideAndKindToTheAmount)
{
    settings().setValue(QStringLiteral("cari_hareket_mesaj"), true);
    ScriptedPrompts prompts;
    auto w = entryWindow(NEW__);
    w->KTARIHI->setFocus();
    key(Qt::Key_Return);
    ASSERT_TRUE(focusIn(w->rbBorc));
    key(Qt::Key_Return);  // the side as it is: on to the kind
    ASSERT_TRUE(focusIn(w->islemSekli));
    key(Qt::Key_Backtab);
    ASSERT_TRUE(focusIn(w->rbBorc));
    // The arrow key moves the check inside the pair of side buttons, as it does in any radio
    // group.
    key(Qt::Key_Right);  // Alacak
    key(Qt::Key_Return);
    ASSERT_TRUE(focusIn(w->islemSekli));
    w->islemSekli->setCurrentIndex(w->islemSekli->findData(14));
    key(Qt::Key_Return);
    ASSERT_TRUE(focusIn(w->EVRAK_NO));
    type(QStringLiteral("B7"));
    key(Qt::Key_Return);
    ASSERT_TRUE(focusIn(w->ACIKLAMA));
    type(QStringLiteral("Kira"));
    // Enter is pressed until the amount is reached, however many boxes lie between. The limit of
    // 20 ends the loop if the focus never gets there, and the ASSERT then reports it.
    for (int i = 0; i < 20 && !focusIn(w->TUTAR); ++i)
        key(Qt::Key_Return);
    ASSERT_TRUE(focusIn(w->TUTAR));
    type(QStringLiteral("150"));
    key(Qt::Key_F2);
    // Side 2 comes from the arrow key alone, so this also shows that the keyboard choice of the
    // side was saved.
    EXPECT_EQ(rows("SELECT HAREKET_TURU, HAREKET_CINSI, EVRAK_NO, ACIKLAMA, TUTAR FROM cari_hareketleri "
                   "WHERE ID > 10"),
              "2|14|B7|Kira|150");
}

// Each marked caption takes the user to its box with Alt and the letter,
// and shows no "&" as written.
TEST_F(MovementWindows, MarkedCaptionsReachTheirBoxes)
{
    auto w = entryWindow(NEW__);
    const struct {
        Qt::Key letter;
        QWidget *box;
    } cases[] = {{Qt::Key_H, w->KTARIHI}, {Qt::Key_N, w->BANKA}, {Qt::Key_M, w->MIKTAR},
                 {Qt::Key_F, w->BIRIM_FIYAT}, {Qt::Key_T, w->TUTAR}};
    for (const auto &c : cases) {
        // Every letter starts from the same box, which is none of the targets, so a letter that
        // does nothing cannot pass by standing in the right place.
        w->EVRAK_NO->setFocus();
        key(c.letter, Qt::AltModifier);
        EXPECT_TRUE(focusIn(c.box)) << char(c.letter);
    }
    // A QLabel treats "&" as a shortcut mark only when it has a buddy. Without one the sign would
    // appear in the caption.
    for (const QLabel *label : w->findChildren<QLabel *>())
        if (label->text().contains(QLatin1Char('&')))
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
}

TEST_F(MovementWindows, EachModeShowsItsMovementAndLocksWhatItMust)
{
    // The mode, movement, tag and proposed amount go in. The rest is what the window must show:
    // sideFree and transferFree say whether the side and the transfer box can be changed, and
    // transfer is 0 for none, 1 for cash and 2 for the bank.
    struct Case {
        const char *name;
        TRECTYPE mode;
        qint32 movement, tag;
        Money proposed;
        const char *title;
        bool credit, sideFree;
        int transfer;
        bool transferFree, saves;
        const char *info;
        Money amount;
    };
    const Money m0;
    // Movements that are already posted lock the transfer box: 7 on cash, 10 on the bank. The two
    // counter-entry modes turn the side round and open as new movements with a free box. B >> A
    // offers the 40 of movement 7, while A >> B shows the proposed 7 instead of the 60 of movement
    // 8.
    const Case cases[] = {
        {"new", NEW__, -1, 0, m0, "Yeni Cari Hareketi", false, true, 1, true, true, "", m0},
        {"payment", NEW__, -1, 3, m0, "Yeni Cari Hareketi - TEDİYE", false, false, 1, true, true, "", m0},
        {"edit posted", EDIT__, 7, 0, m0, "Cari Hareket Düzelt", false, true, 1, false, true, "", Money::fromWhole(40)},
        {"edit bank", EDIT__, 10, 0, m0, "Cari Hareket Düzelt", true, true, 2, false, true, "", Money::fromWhole(15)},
        {"edit unposted", EDIT__, 8, 0, m0, "Cari Hareket Düzelt", true, true, 0, true, true, "", Money::fromWhole(60)},
        {"B >> A", EDIT_BA, 7, 0, m0, "Yeni Cari Hareket [ B >> A ]", true, true, 1, true, true,
         "BORÇ Cari Hareket Kaydı İçin ALACAK Hareket Kaydı Oluştur", Money::fromWhole(40)},
        {"A >> B", EDIT_AB, 8, 0, Money::fromWhole(7), "Yeni Cari Hareket [ A >> B ]", false, true, 1, true, true,
         "ALACAK Cari Hareket Kaydı İçin BORÇ Hareket Kaydı Oluştur", Money::fromWhole(7)},
        {"look", LOOK__, 7, 0, m0, "Cari Hareket İncele", false, false, 1, false, false, "", Money::fromWhole(40)},
    };
    // A payment keeps its debit side even when new movements start as credits.
    settings().setValue(QStringLiteral("caha_alacaksec"), true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = entryWindow(c.mode, c.movement, c.tag, c.proposed);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title));
        // caha_alacaksec turns a free new movement to credit.
        const bool credit = c.mode == NEW__ && c.sideFree ? true : c.credit;
        EXPECT_EQ(w->rbAlacak->isChecked(), credit);
        EXPECT_EQ(w->rbBorc->isEnabled(), c.sideFree);
        EXPECT_EQ(w->aktarim->currentIndex(), c.transfer);
        EXPECT_EQ(w->aktarim->isEnabled(), c.transferFree);
        EXPECT_EQ(w->Kaydet->isEnabled(), c.saves);
        EXPECT_EQ(w->bilgi->text(), QString::fromUtf8(c.info));
        EXPECT_EQ(w->TUTAR->amount(), c.amount);
        EXPECT_EQ(w->lblCariNo->text(), "C005");
    }
}

// Follows the transfer box and the cheque fields while the kind and the side change, first on an
// unposted movement and then on a posted one.
TEST_F(MovementWindows, KindsAndSidesSetTheTransferBoxAndTheChequeFields)
{
    auto w = entryWindow(EDIT__, 8);  // unposted, no due date: box free on "none"
    const auto choose = [&w](int kind) { w->islemSekli->setCurrentIndex(w->islemSekli->findData(kind)); };
    key(Qt::Key_F11);
    EXPECT_EQ(w->aktarim->currentIndex(), 1);
    choose(2);  // AÇIK HESAP: no transfer
    EXPECT_EQ(w->aktarim->currentIndex(), 0);
    // Kind 4 shows the cheque's state and due date but not who endorsed it. Kind 20 shows the
    // endorser too and takes its first state from another list.
    choose(4);
    EXPECT_TRUE(w->cekDurumu->isVisibleTo(w.get()));
    EXPECT_FALSE(w->CIRO_EDEN->isVisibleTo(w.get()));
    EXPECT_TRUE(w->VADE_TARIHI->isVisibleTo(w.get()));
    EXPECT_EQ(w->cekDurumu->currentText(), "ÖDENMEDİ");  // the second firm cheque type
    choose(20);
    EXPECT_TRUE(w->CIRO_EDEN->isVisibleTo(w.get()));
    EXPECT_EQ(w->cekDurumu->currentText(), "PORTFÖYDE");
    choose(8);
    EXPECT_FALSE(w->cekDurumu->isVisibleTo(w.get()));
    // The side rules: cash while there is no due date, none with hareket_2_kaka1 for a debit.
    settings().setValue(QStringLiteral("hareket_2_kaka1"), true);
    // F6 takes the debit side, which the setting keeps without a transfer (0). F7 takes the credit
    // side, which goes back to cash (1), since there is no due date.
    key(Qt::Key_F6);
    EXPECT_EQ(w->aktarim->currentIndex(), 0);
    key(Qt::Key_F7);
    EXPECT_EQ(w->aktarim->currentIndex(), 1);

    // A cash-posted movement keeps its posting whatever is pressed.
    auto posted = entryWindow(EDIT__, 7);
    // The window opened last is the active one, so these keys reach the posted movement and not
    // the first window.
    key(Qt::Key_F11);
    key(Qt::Key_F7);
    EXPECT_EQ(posted->aktarim->currentIndex(), 1);
    EXPECT_FALSE(posted->aktarim->isEnabled());
}

// Chooses the bank entry twice, once with an empty answer from the picker and once with a bank,
// and then saves the movement to the bank table.
TEST_F(MovementWindows, TheBankEntryTakesThePickedBankOrFallsBackToNone)
{
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    auto w = entryWindow(NEW__);
    // The picker's window took the focus; the entry window gets it back.
    const auto pick = [&w] {
        w->aktarim->setFocus();
        // One step down from cash is the bank entry, and choosing it opens the picker.
        key(Qt::Key_Down);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    };
    pick();  // cash to bank: the picker comes back empty
    // Without a bank the box falls to "none" and does not return to the cash entry it came from.
    EXPECT_EQ(w->aktarim->currentIndex(), 0);
    g_pickedBank = QStringLiteral("VAKIF");
    // The box is set to cash again, so that the same single key press leads to the bank entry.
    w->aktarim->setCurrentIndex(1);
    pick();
    EXPECT_EQ(w->aktarim->currentIndex(), 2);
    EXPECT_EQ(w->aktarim->currentText(), "İşlemini Banka Modülüne Aktar:VAKIF/MERKEZ");
    w->islemSekli->setCurrentIndex(w->islemSekli->findData(8));
    w->ACIKLAMA->setFocus();
    type(QStringLiteral("Havale"));
    w->TUTAR->setFocus();
    type(QStringLiteral("30"));
    key(Qt::Key_F2);
    // A movement sent to the bank has no cash row, so KASA_ID is 0 and BANKA_ID holds the new bank
    // row. That row names movement 11 in MODUL_ID, with the 30 entered as money going out.
    EXPECT_EQ(rows("SELECT ID, KASA_ID, BANKA_ID FROM cari_hareketleri WHERE ID = 11"), "11|0|1");
    EXPECT_EQ(rows("SELECT BANKA, CIKIS, CTIP, MODUL, MODUL_ID FROM banka"), "VAKIF / MERKEZ|30|1|FTR|11");
}

// Presses the save keys in a window that only views, then in a new movement that fails its checks,
// and compares the tables with their state before.
TEST_F(MovementWindows, ViewingAndRefusedChecksWriteNothing)
{
    const QString before = everything();
    {
        // The block destroys the viewing window before the next one opens. No prompts are scripted
        // for it yet.
        auto w = entryWindow(LOOK__, 7);
        key(Qt::Key_F2);
        key(Qt::Key_F2, Qt::ControlModifier);
        key(Qt::Key_F5);
        EXPECT_FALSE(w->drm);
    }
    ScriptedPrompts prompts;
    // Two answers are needed: one for the failed check and one for the refused account choice at
    // the end.
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    auto w = entryWindow(NEW__);
    w->KTARIHI->clear();
    key(Qt::Key_F2);
    EXPECT_EQ(prompts.last().caption, "Dikkat");
    // The checks are gathered into one message, so the user sees all the missing entries at once
    // and not one after each attempt.
    EXPECT_EQ(prompts.last().text,
              "-İşlem tarihi belirtilmemiş.\r\n-Açıklama belirtilmemiş.\r\n-İşlem şekli belirtilmemiş.\r\n");
    EXPECT_EQ(everything(), before);
    // The account is chosen only for a new movement.
    auto edit = entryWindow(EDIT__, 8);
    key(Qt::Key_F1);
    EXPECT_EQ(prompts.last().text, "\r\nCari seçimi yalnızca yeni hareket modunda kullanılabilir !");
}

TEST_F(MovementWindows, TheDueDateTakesACountOfDaysAndCorrectionsKeepTheCashRow)
{
    ScriptedPrompts prompts;
    // Answers are used in the order given: the count of days for "*" first, then the message after
    // the save.
    prompts.answerText(QStringLiteral("10")).answer(prompt::Ok);
    auto w = entryWindow(EDIT__, 9);
    ASSERT_TRUE(w->VADE_TARIHI->isVisibleTo(w.get()));
    w->VADE_TARIHI->setFocus();
    type(QStringLiteral("*"));
    // The ten days count from today, 10 March, and not from the due date of 1 May that the
    // movement had.
    EXPECT_EQ(w->VADE_TARIHI->date(), kDay.addDays(10));
    key(Qt::Key_F2);
    // Movement 9 was not posted before, and the correction must not post it: KASA_ID stays 0.
    EXPECT_EQ(rows("SELECT VADE_TARIHI, KASA_ID FROM cari_hareketleri WHERE ID = 9"), "2026-03-20|0");

    prompts.clear();
    prompts.answer(prompt::Ok);
    auto posted = entryWindow(EDIT__, 7);
    posted->TUTAR->setFocus();
    posted->TUTAR->selectAll();
    type(QStringLiteral("45"));
    key(Qt::Key_F7);
    key(Qt::Key_F2);
    // The correction changes the side and the amount but keeps the link to cash row 3.
    EXPECT_EQ(rows("SELECT HAREKET_TURU, TUTAR, KASA_ID, VADE_TARIHI FROM cari_hareketleri WHERE ID = 7"),
              "2|45|3|NULL");
    // With the side turned to credit, the money moves from the outgoing to the incoming column: 40
    // out becomes 45 in, in the same row. The count below shows that no second row was added.
    EXPECT_EQ(rows("SELECT GELIR_TL, GIDER_TL, CRHID FROM Kasam WHERE SN = 3"), "45|0|7");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Kasam"), "1");
}

TEST_F(MovementWindows, ClosingAndTheHistoryOfAMovement)
{
    // Side 4 is a credit still to be closed. The window shows it as "Alacak", and closing turns it
    // into side 2. Currency 3 decides the cash column, GELIR_USD below.
    ASSERT_TRUE(exec("UPDATE cari_hareketleri SET HAREKET_TURU = 4, PTID = 3 WHERE ID = 9"));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    {
        Thareket_kapat w;
        w.cariHareketID = 9;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_EQ(w.hareketTuru->currentText(), "Alacak");
        EXPECT_TRUE(w.kasaAktar->isChecked());
        ASSERT_TRUE(focusIn(w.NOTLAR));
        type(QStringLiteral("kapandı"));
        w.kasaTarihi->setFocus();
        // The box already holds a date, so it is selected before the eight digits of the new one
        // are typed.
        w.kasaTarihi->selectAll();
        type(QStringLiteral("12032026"));
        key(Qt::Key_F2);
        EXPECT_TRUE(w.drm);
    }
    EXPECT_EQ(rows("SELECT HAREKET_TURU, NOTLAR, KASA_ID FROM cari_hareketleri WHERE ID = 9"), "2|kapandı|4");
    // The cash row carries the typed date, 12 March, and not the clock's day. It is number 4 and
    // points back to movement 9.
    EXPECT_EQ(rows("SELECT TARIH, GELIR_USD, CRHID FROM Kasam WHERE SN = 4"), "2026-03-12|90|9");

    // A movement entered in the window, then corrected twice.
    ScriptedPrompts more;
    // One answer for the entry and one for each of the two corrections.
    more.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);
    {
        auto w = entryWindow(NEW__);
        w->islemSekli->setCurrentIndex(w->islemSekli->findData(14));
        w->ACIKLAMA->setFocus();
        type(QStringLiteral("Yeni"));
        w->TUTAR->setFocus();
        type(QStringLiteral("3"));
        key(Qt::Key_F2);
    }
    for (int i = 0; i < 2; ++i) {
        // The clock is moved before each correction, so that the history rows can be told apart by
        // their times, 10:00:05 and 10:01:05.
        Clock::set(QDateTime(kDay, QTime(10, i, 5)));
        // The movement entered above is number 11, because closing movement 9 used no new movement
        // number.
        auto w = entryWindow(EDIT__, 11);
        key(Qt::Key_F2);
    }
    Tcari_hareket_detaylari history;
    history.mrid = 11;
    history.show();
    const QAbstractItemModel *m = history.DBGrid1->model();
    // One row for the entry and one for each correction. ASSERT keeps the loop below from reading
    // a table of another size.
    ASSERT_EQ(m->rowCount(), 3);
    QStringList seen;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        // The columns are found by caption, so the cells come out in the order of this list
        // wherever the table places them.
        for (const char *caption : {"Kayıt Durumu", "İşlem Sati", "Kullanıcı"})
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(caption))
                    cells << m->index(r, c).data().toString();
        seen << cells.join(QLatin1Char(' '));
    }
    // State 1 marks the entry and 2 a correction, listed from the oldest to the newest.
    EXPECT_EQ(seen, (QStringList{"1 09:00:00 ADMIN", "2 10:00:05 ADMIN", "2 10:01:05 ADMIN"}));
    history.mrid = 9;  // closing wrote no audit row
    // The rows are loaded when the window is shown, so it is hidden and shown again to take up the
    // new number.
    history.hide();
    history.show();
    EXPECT_EQ(history.DBGrid1->model()->rowCount(), 0);
}
