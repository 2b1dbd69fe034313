// The due-dated movement window, the instalment and payment dialogs and
// the due-date pick on a real company: typed records read back from the
// database, the kind and side rules, the due-date menu and the calculator.
#include "accounts/accounts.h"
#include "accounts/ui/accounts_windows.h"
#include "accounts/ui/frm_cari_taksit_duzelt.h"
#include "accounts/ui/frm_cari_vadeli_tarih_sec.h"
#include "accounts/ui/frm_carihareketekle2.h"
#include "accounts/ui/frm_senet_dokumu.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/typed_work.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/numbermask.h"
#include "support/company_fixture.h"
#include "support/key_steps.h"
#include "support/registration_check.h"
#include "support/scripted_prompts.h"
#include "support/shown_figures.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTimer>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Drives the due-dated windows with typed keys and direct field changes, then reads the saved rows
// back from the database as text. The fixture's SetUp fixes the clock, registers the windows,
// seeds one account and puts the movement counter at 30, so the first record a test saves is
// number 31. entry() hands out the entry window already bound to that account and active. Keys go
// to the focused control, so focus has to be right before a test types. A prompt is scripted
// before the key that raises it, and a modal window is answered by a zero timer queued before the
// call that opens it.
const QDate kDay(2026, 3, 10);




struct DueDatedWindows : CompanyTest {
    DueDatedWindows() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    std::unique_ptr<TDATA_TABLOLAR> tables;

    void SetUp() override
    {
        CompanyTest::SetUp();
        // Due dates that start from today depend on this fixed moment: with it the first
        // instalment of an untouched plan falls on 2026-03-10.
        Clock::set(QDateTime(kDay, QTime(9, 0)));
        registerAccounts();
        registerAccountsWindows();
        tables = std::make_unique<TDATA_TABLOLAR>();
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI) VALUES (5, 'C005', 'ALFA LTD')"));
        // The counter holds the last number used. The next movement therefore gets 31, and a down
        // payment saved with it gets 32.
        ASSERT_TRUE(exec("UPDATE ref_cari_hareketleri SET REC_ID = 30"));
    }
    void TearDown() override
    {
        // Registry windows are destroyed before the tables object is released, the reverse of the
        // order in which SetUp made them possible.
        WindowRegistry::instance().destroyAll();
        tables.reset();
    }


    // The caller owns the window. The account number, code and title are set before it is shown,
    // so whatever the window does on showing already finds its account.
    std::unique_ptr<Tcarihareketekle2> entry()
    {
        auto w = std::make_unique<Tcarihareketekle2>();
        w->cID = 5;
        w->cNum = QStringLiteral("C005");
        w->cTU = QStringLiteral("ALFA LTD");
        showActive(*w);
        return w;
    }
};

// A total of 1.200 with 200 paid down leaves 1.000, which four instalments split into 250 each.
// One F2 must write the note, the down payment, the plan and the cash row.
TEST_F(DueDatedWindows, ATypedNoteIsSavedWithItsDownPaymentAndInstalments)
{
    auto w = entry();
    ASSERT_TRUE(focusIn(w->Edit1));
    typeSteps({"=Satış"});
    typeSteps({"Enter"});
    ASSERT_TRUE(focusIn(w->ComboBox1));
    EXPECT_EQ(w->ComboBox1->currentText(), "SENET");
    typeSteps({"Enter"});
    ASSERT_TRUE(focusIn(w->CurrencyEdit1));
    // Enter goes from the total to the down payment, past the currency.
    typeSteps({"=1.200", "Enter"});
    ASSERT_TRUE(focusIn(w->CurrencyEdit2));
    typeSteps({"=200", "Enter"});
    // CurrencyEdit3 follows the two typed amounts: 1.200 - 200 = 1.000, the part that is divided
    // into instalments.
    EXPECT_EQ(w->CurrencyEdit3->amount(), Money::fromWhole(1000));
    ASSERT_TRUE(focusIn(w->taksitSayisi));
    // Selecting the text first makes the typed 4 replace the number shown instead of being added
    // to its digits.
    w->taksitSayisi->lineEdit()->selectAll();
    typeSteps({"=4"});
    typeSteps({"F2"});
    EXPECT_TRUE(w->drm);
    // The window reports the note's own number, not that of the down payment, which was saved
    // after it as 32.
    EXPECT_EQ(w->HAR_ID, 31);
    // The note keeps the full 1200 on side 1. The down payment is a movement of its own on the
    // opposite side, with kind 14 and a suffix on the description.
    EXPECT_EQ(rows("SELECT ID, HAREKET_CINSI, HAREKET_TURU, ACIKLAMA, TUTAR FROM cari_hareketleri ORDER BY ID"),
              "31|17|1|Satış|1200\n32|14|2|Satış (Peşinat)|200");
    // The dates go month by month from the clock's day. The instalments carry side 2 although
    // their record stands on side 1.
    EXPECT_EQ(rows("SELECT TAKSIT_TARIH, TAKSIT_TUTAR, ACIKLAMA, HAREKET_TURU FROM cari_taksitler ORDER BY TAKSREF"),
              "2026-03-10|250|SENET (1)|2\n2026-04-10|250|SENET (2)|2\n2026-05-10|250|SENET (3)|2\n"
              "2026-06-10|250|SENET (4)|2");
    // Only the 200 really received reaches the cash table, and its row points to the down payment,
    // 32, not to the note.
    EXPECT_EQ(rows("SELECT GELIR_TL, CRHID FROM Kasam"), "200|32");
}

// A typed record, previewed and not saved, is not lost unasked: its close
// box (Alt+F4), Esc and F12 each ask, "Hayır" keeps the window with the
// record for F2, and "Evet" lets an unsaved one go with nothing written.
TEST_F(DueDatedWindows, ATypedRecordIsKeptUntilTheUserLetsItGo)
{
    // The expected wording comes from TypedWork itself, so a change of the question's text does
    // not break the test.
    const QString question = TypedWork::formChanged().text;
    auto w = entry();
    ASSERT_TRUE(focusIn(w->Edit1));
    // The Enters carry the focus from the description to the kind, the total, the down payment and
    // at last the instalment count, which the next line relies on.
    typeSteps({"=Satış", "Enter", "Enter", "=1.200", "Enter", "=200", "Enter"});
    w->taksitSayisi->lineEdit()->selectAll();
    typeSteps({"=4", "F5"});
    // The close box is imitated by closing the native window, which raises the same close event as
    // the window system. The lambda holds w by reference, so the window must outlive this table.
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"close box", [&] { w->windowHandle()->close(); }},
        {"Esc", [] { typeSteps({"Esc"}); }},
        {"F12", [] { typeSteps({"F12"}); }},
    };
    // The same window goes through all three ways, so each "Hayır" has to leave it whole for the
    // next one.
    for (const auto &[way, close] : ways) {
        SCOPED_TRACE(way);
        // A new script for each way keeps texts() down to the question of that way alone.
        ScriptedPrompts prompts;
        prompts.answer(prompt::No);
        close();
        EXPECT_EQ(prompts.texts(), QStringList{question});
        // With "Hayır" as the default button, an Enter pressed without reading keeps the record.
        EXPECT_EQ(prompts.last().defaultButton, prompt::No);
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(rows("SELECT count(*) FROM cari_hareketleri"), "0");
    }
    // After three refused closes F2 still saves the typed figures, which shows that neither the
    // preview nor the questions dropped any of them.
    typeSteps({"F2"});
    EXPECT_TRUE(w->drm);
    EXPECT_EQ(rows("SELECT ACIKLAMA, TUTAR FROM cari_hareketleri ORDER BY ID"),
              "Satış|1200\nSatış (Peşinat)|200");

    auto next = entry();
    ASSERT_TRUE(focusIn(next->Edit1));
    // This record is typed but neither previewed nor saved, so plain typing alone must be enough
    // to raise the question.
    typeSteps({"=Vazgeçilen", "Enter", "Enter", "=50"});
    ScriptedPrompts prompts;
    prompts.answer(prompt::Yes);
    typeSteps({"Esc"});
    EXPECT_EQ(prompts.texts(), QStringList{question});
    EXPECT_FALSE(next->isVisible());
    EXPECT_EQ(rows("SELECT count(*) FROM cari_hareketleri WHERE ACIKLAMA = 'Vazgeçilen'"), "0");
}

// Splits 100 into three monthly parts from the end of January, then makes the save fail in the
// database and checks that nothing was written or used up.
TEST_F(DueDatedWindows, APreviewFillsTheGridAndASaveFailureKeepsTheWindowOpen)
{
    auto w = entry();
    w->Edit1->setEditText(QStringLiteral("Plan"));
    w->CurrencyEdit1->setAmount(Money::fromWhole(100));
    w->taksitSayisi->setEditText(QStringLiteral("3"));
    w->chkevrakno->setChecked(true);
    w->txtseri->setText(QStringLiteral("A"));
    w->spevrakno->setValue(5);
    // 31 January of a leap year puts the second due date on a day that does not exist, so it must
    // fall back to 29 February.
    w->DateTimePicker2->setDate(QDate(2024, 1, 31));
    w->Onizle->setFocus();
    typeSteps({"F5"});
    ASSERT_TRUE(w->StringGrid1->isVisible());
    ASSERT_EQ(w->StringGrid1->rowCount(), 3);
    EXPECT_EQ(w->StringGrid1->item(1, 0)->text(), "29.02.2024");
    // 100 does not divide evenly by three. The last instalment takes the odd cent: 33,33 + 33,33 +
    // 33,34 = 100.
    EXPECT_EQ(w->StringGrid1->item(2, 1)->text(), "33,34");
    // Numbers run on from the box's 5, so the three rows are A 5, A 6 and A 7. The box itself
    // stays at 5, because a preview uses no number.
    EXPECT_EQ(w->StringGrid1->item(2, 2)->text(), "A 7");
    EXPECT_EQ(w->spevrakno->value(), 5);

    // The trigger refuses every instalment row. The movement belongs to the same save, so it must
    // not stay behind without its plan.
    ASSERT_TRUE(exec("CREATE TRIGGER refuse BEFORE INSERT ON cari_taksitler BEGIN SELECT RAISE(ABORT, 'x'); END"));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    w->Kaydet->click();
    EXPECT_FALSE(w->drm);
    EXPECT_EQ(w->HAR_ID, -1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->spevrakno->value(), 5);  // no number was used
    // The stored next number is read as well as the box, since a later window would start from the
    // stored one.
    EXPECT_EQ(duedated::readPlanOptions().nextNumber, 5);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_hareketleri"), "0");
}

// On a 1366x768 screen the preview shows its dates and an amount at the top
// of the range whole, and the boxes show the amount whole or cut with "…"
// and the whole as tooltip.
TEST_F(DueDatedWindows, APreviewOnASmallScreenShowsDatesAndAmountsWhole)
{
    const QString top = QStringLiteral("499.999.999.999,99");
    auto w = entry();
    w->resize(w->size().boundedTo(kSmallScreenClient));
    w->Edit1->setEditText(QStringLiteral("Plan"));
    w->CurrencyEdit1->setAmount(Money::fromRaw(4'999'999'999'999'900));
    // With a single instalment the grid's amount cell has to show the whole total, the widest
    // figure of this test.
    w->taksitSayisi->setEditText(QStringLiteral("1"));
    w->DateTimePicker2->setDate(QDate(2026, 12, 28));
    w->Onizle->setFocus();
    typeSteps({"F5"});
    // Pending layout events must run first, or the column widths would be measured before they are
    // settled.
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->StringGrid1->isVisible());
    ASSERT_EQ(w->StringGrid1->rowCount(), 1);
    EXPECT_EQ(w->StringGrid1->item(0, 0)->text(), "28.12.2026");
    EXPECT_EQ(w->StringGrid1->item(0, 1)->text(), formatCurr(TLDispMask, 4'999'999'999'999'900));
    for (int column : {0, 1})
        EXPECT_TRUE(cellFits(w->StringGrid1, w->StringGrid1->model()->index(0, column))) << column;
    EXPECT_TRUE(columnsInSight(w->StringGrid1));
    // No down payment is entered, so the remainder in CurrencyEdit3 equals the total and the same
    // figure is expected in both boxes.
    for (AmountBox *box : {w->CurrencyEdit1, w->CurrencyEdit3})
        EXPECT_TRUE(showsFigure(box, top)) << box->objectName().toStdString();
}

// Saves one record, checks what the window keeps for the next one, and saves a second from the
// keyboard without entering the kind or description again.
TEST_F(DueDatedWindows, KaydetYeniClearsTheAmountsAndKeepsTheRest)
{
    auto w = entry();
    // The kind is looked up by its stored number, so its place in the list does not matter.
    w->ComboBox1->setCurrentIndex(w->ComboBox1->findData(2));
    w->Edit1->setEditText(QStringLiteral("Açık"));
    w->CurrencyEdit1->setAmount(Money::fromWhole(40));
    w->KaydetYeniClick();
    // The id and the result flag go back to their unsaved state although record 31 has just been
    // written. The window now stands for the next record.
    EXPECT_EQ(w->HAR_ID, -1);
    EXPECT_FALSE(w->drm);
    EXPECT_EQ(w->CurrencyEdit1->amount(), Money());
    EXPECT_EQ(w->Edit1->currentText(), "Açık");
    EXPECT_EQ(w->ComboBox1->currentData().toInt(), 2);
    EXPECT_TRUE(focusIn(w->Edit1));
    // Two Tabs lead from the description over the kind to the total, which is the only value typed
    // anew.
    typeSteps({"Tab", "Tab", "=60", "F2"});
    EXPECT_EQ(w->HAR_ID, 32);
    // Kind 2 has no plan to preview here, yet each record still gets one instalment row for its
    // full amount.
    EXPECT_EQ(rows("SELECT CHID, TAKSIT_TUTAR, HAREKET_CINSI FROM cari_taksitler ORDER BY TAKSREF"),
              "31|40|2\n32|60|2");
}

// Kind 4 brings up the cheque page, on which the preview is off and the credit side is checked.
// Ticking the one-way box moves the kind to 20, and choosing kind 2 leaves the cheque page again.
TEST_F(DueDatedWindows, ChequeKindsFollowTheSideAndTheOneWayBox)
{
    // Stored before the window is made, so the window finds the value whenever it reads it.
    settings().setValue(QStringLiteral("vd_fmcek"), true);
    auto w = entry();
    w->ComboBox1->setCurrentIndex(w->ComboBox1->findData(4));
    EXPECT_EQ(w->pages->currentWidget(), w->cek);
    EXPECT_FALSE(w->Onizle->isEnabled());
    EXPECT_TRUE(w->rbAlacak->isChecked());
    w->chkKayitTuru->setChecked(true);
    EXPECT_EQ(w->ComboBox1->currentData().toInt(), 20);
    EXPECT_EQ(w->chkKayitTuru->text(), "Tek Yönlü ( Vadeli Alacak )");
    w->ComboBox1->setCurrentIndex(w->ComboBox1->findData(2));
    EXPECT_EQ(w->pages->currentWidget(), w->acik_hesap);
}

TEST_F(DueDatedWindows, TheDueDateMenuAndTheCalculator)
{
    auto w = entry();
    // A date away from the clock's day, so that the next shortcut has something visible to change.
    w->DateTimePicker2->setDate(QDate(2026, 1, 1));
    ScriptedPrompts prompts;
    // Giving up the question for the days does not keep the old date: the box goes to today, as
    // with a count of zero.
    prompts.cancel();
    w->applyDueShortcut(QStringLiteral("X Gün Sonra"));
    EXPECT_EQ(w->DateTimePicker2->date(), kDay);
    prompts.answerText(QStringLiteral("2"));
    w->applyDueShortcut(QStringLiteral("X Ay Sonra"));
    EXPECT_EQ(w->DateTimePicker2->date(), QDate(2026, 5, 10));

    // An instalment of another record offers its date.
    ASSERT_TRUE(exec("INSERT INTO cari_hareketleri_araci (CHID, CID, FTR) VALUES (9, 5, 0)"));
    ASSERT_TRUE(exec("INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA) "
                     "VALUES (1, 9, '2026-08-15', 10, 'E', 'Eski')"));
    // The pick dialog is modal and blocks the call below, so the timer must be queued first. It
    // fires inside the dialog's own event loop and presses its button.
    QTimer::singleShot(0, [] {
        auto *pick = qobject_cast<Tcari_vadeli_tarih_sec *>(QApplication::activeModalWidget());
        ASSERT_TRUE(pick);
        EXPECT_EQ(pick->DBGrid1->model()->rowCount(), 1);
        pick->Tamam->click();
    });
    w->applyDueShortcut(QStringLiteral("Vadeli Kayıtlardan Seç ..."));
    EXPECT_EQ(w->DateTimePicker2->date(), QDate(2026, 8, 15));

    // The asterisk opens the calculator instead of entering the box, and the result is written
    // back: 12 * 708 = 8.496.
    prompts.answerText(QStringLiteral("12*708"));
    QTest::keyClick(w->CurrencyEdit1, Qt::Key_Asterisk, Qt::NoModifier);
    EXPECT_EQ(w->CurrencyEdit1->text(), "8.496,00");

    // "*" in the first due date asks for the days and shows the plan from it.
    w->Edit1->setEditText(QStringLiteral("Plan"));
    w->taksitSayisi->setEditText(QStringLiteral("2"));
    prompts.answerText(QStringLiteral("30"));
    QTest::keyClick(w->DateTimePicker2, Qt::Key_Asterisk, Qt::NoModifier);
    // The 30 days count from today, 10 March, and not from the 15 August that stood in the box.
    // The result is 9 April.
    EXPECT_EQ(w->DateTimePicker2->date(), kDay.addDays(30));
    ASSERT_EQ(w->StringGrid1->rowCount(), 2);
    EXPECT_EQ(w->StringGrid1->item(0, 0)->text(), "09.04.2026");
    // The total is still the calculator's 8.496, so each of the two instalments is 4.248.
    EXPECT_EQ(w->StringGrid1->item(1, 1)->text(), formatCurr(TLDispMask, Money::fromWhole(4248).raw()));
}

// A new instalment for record 31: a zero amount is refused, then a negative one is taken and saved
// without a date.
TEST_F(DueDatedWindows, AnInstalmentIsTypedIntoItsDialog)
{
    Tcari_taksit_duzelt d;
    // With -1 the dialog stands for a new instalment, as its title then says. The record, side and
    // account come from the caller.
    d._rcID = -1;
    d._chID1 = 31;
    d._A_S_ = 2;
    d._cariId = 5;
    showActive(d);
    EXPECT_EQ(d.windowTitle(), "Yeni Taksit");
    ASSERT_TRUE(focusIn(d.odeme_tarihi));
    typeSteps({"Tab"});
    ASSERT_TRUE(focusIn(d.odenen_tutar));
    typeSteps({"=0"});
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    typeSteps({"F2"});
    EXPECT_FALSE(d._drm);
    // After the refusal the focus is back in the amount, so the user can type the right one at
    // once.
    EXPECT_TRUE(focusIn(d.odenen_tutar));
    d.odenen_tutar->selectAll();
    typeSteps({"=-12,5"});
    typeSteps({"Tab"});
    typeSteps({"=E-1"});
    typeSteps({"F2"});
    EXPECT_TRUE(d._drm);
    // The date was passed over with Tab and is stored as NULL. Side 2 and account 5 come from the
    // fields set above, not from anything typed.
    EXPECT_EQ(rows("SELECT CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, HAREKET_CINSI, HAREKET_TURU, CRID "
                   "FROM cari_taksitler"),
              "31|NULL|-12.5|E-1|18|2|5");
}

// Raises a payment from 100 to 120 and checks that the movement booked for it follows.
TEST_F(DueDatedWindows, APaymentIsCorrectedInItsDialog)
{
    // Payment 4 and movement 40 name each other, through CHAR_ID here and TAKS_OD_ID below. The
    // correction needs this link to reach the movement.
    ASSERT_TRUE(exec("INSERT INTO cari_taksit_odemeler (ODEMEREF, CHID, TAKSIT_TARIH, ODEME_TARIHI, TAKSIT_TUTAR, "
                     "EVRAKNO, ACIKLAMA, ACIKLAMA2, PTID, HAREKET_TURU, ODEME_SEKLI, CHAR_ID) "
                     "VALUES (4, 31, NULL, '2026-03-01', 100, 'M', 'T', 'O', 1, 2, 14, 40)"));
    ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, TUTAR, TAKS_OD_ID) "
                     "VALUES (40, 5, '2026-03-01', 100, 4)"));
    Tcari_odeme_duzelt d;
    // The caller hands over the payment's present values. The document number and second
    // description are not touched later and must come out of the save unchanged.
    d._rcID = 4;
    d._ODEME_TARIHI = QDate(2026, 3, 1);
    d._TAKSIT_TUTAR = Money::fromWhole(100);
    d._EVRAKNO = QStringLiteral("M");
    d._ACIKLAMA = QStringLiteral("T");
    d._ACIKLAMA2 = QStringLiteral("O");
    d._HAREKET_TURU = 2;
    d._ODEME_SEKLI = 14;
    showActive(d);
    ASSERT_TRUE(focusIn(d.odeme_tarihi));
    typeSteps({"Tab"});
    ASSERT_TRUE(focusIn(d.odeme_tarihi2));
    typeSteps({"Tab"});
    d.odenen_tutar->selectAll();
    typeSteps({"=120"});
    typeSteps({"F2"});
    EXPECT_TRUE(d._drm);
    EXPECT_EQ(rows("SELECT TAKSIT_TUTAR, EVRAKNO, ACIKLAMA2 FROM cari_taksit_odemeler"), "120|M|O");
    EXPECT_EQ(rows("SELECT TUTAR FROM cari_hareketleri"), "120");
}

} // namespace

namespace {

TEST_F(DueDatedWindows, TheNoteHolderPreviewsARecordsNotes)
{
    duedated::Record r;
    r.account = {5, QStringLiteral("C005"), QStringLiteral("ALFA LTD")};
    r.date = kDay;
    r.description = QStringLiteral("Senet");
    r.total = Money::fromWhole(200);
    r.rows = {{QDate(2026, 4, 1), Money::fromWhole(100), {}}, {QDate(2026, 5, 1), Money::fromWhole(100), {}}};
    ASSERT_EQ(duedated::save(r), 31);
    Tsenet_dokumu holder;
    // Stays -1 unless the timer really finds a modal preview. The 1 set there is a sign that it
    // ran, not a count of pages.
    int pages = -1;
    QTimer::singleShot(0, [&pages] {
        QWidget *preview = QApplication::activeModalWidget();
        ASSERT_TRUE(preview);
        pages = 1;
        preview->close();
    });
    EXPECT_TRUE(holder.previewNotes(31));
    EXPECT_EQ(pages, 1);
    // Number 99 has no record, so the call returns false without opening a preview. No timer is
    // queued to close one.
    EXPECT_FALSE(holder.previewNotes(99));
}

} // namespace

TEST_F(DueDatedWindows, TheDownPaymentCaptionsLetterMovesToItsBox)
{
    auto w = entry();
    ASSERT_TRUE(focusIn(w->Edit1));
    // The key goes to the control that has the focus, not to the target box, so only the caption's
    // Alt letter can bring the focus there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(focusIn(w->CurrencyEdit2));
}
