// The offer editor on the real window: lines typed into its grid and found
// by code, saved with F2 and read back; its own line tables; a stored
// record's null dates; the refusals of the printout; the approver dialog;
// the program's exit while an offer holds typed work.
#include "offers_ui_fixture.h"
#include "support/line_entry_keys.h"

#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/frm_pers_ek.h"
#include "core/ui/entry_grid.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"
#include "core/globals.h"
#include "core/line_arithmetic.h"
#include "offers/offer_print.h"
#include "invoices/ui/barcode_panel.h"
#include "offers/ui/print_offer.h"
#include "support/session_end.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QTimer>

#include <functional>

using EditorTyping = OffersWindowTest;

// Goes the whole way with real keys: one line entered by its code in the grid, one through the F8
// search, then F2. The result is read back from MTeklif and DTeklif, so a window that merely looks
// saved does not pass.
TEST_F(EditorTyping, LinesTypedAndFoundAreSavedWithF2)
{
    // Written before openEditor, so the value is in place whenever the editor comes to read it.
    // The F8 step below relies on it, as does the code panel test further down.
    IniFile(AppDir + "Ayarlar.ini").writeInteger("FATURA", "urun_sorgu", 2);
    Tyeni_teklif_2 *w = openEditor();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Yeni Teklif Formu [ACME LTD]");
    EXPECT_EQ(w->CariNo->text(), "C-1");

    // The keys below go to whichever widget has the focus, so pending events are run first to let
    // the grid finish taking it.
    w->DBGrid1->setFocus();
    QCoreApplication::processEvents();
    // A typed code fills its line from the card and the cursor goes to the
    // quantity; then a line found by its code on F8.
    typeSteps({"=a1", "Tab"});
    // The code was typed in lower case as a1, yet the line holds A1. The jump to MIKTAR lets the
    // next step type the quantity without moving the cursor.
    EXPECT_EQ(w->DBGrid1->currentField(), "MIKTAR");
    EXPECT_EQ(w->lines().dataset()->value("STOK_KODU").toString(), "A1");
    EXPECT_EQ(w->lines().dataset()->value("CINSI").toString(), "VİDA");
    typeSteps({"=3", "Tab", "Tab", "Tab", "Tab"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    typeSteps({"=B2", "Enter"});
    EXPECT_EQ(w->DBGrid1->currentField(), "MIKTAR");
    typeSteps({"=4", "Enter"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);

    // In SQLite a NULL joined with || makes the whole string NULL, so this one comparison also
    // fails when a column was left empty. The last 1 is the status of an offer not yet converted;
    // conversion turns it into 2.
    EXPECT_EQ(value("SELECT RID || '|' || FIRMA || '|' || CARIKODU || '|' || CARIID || '|' || FDRUMU FROM MTeklif").toString(),
              "1|ACME LTD|C-1|4|1");
    // GROUP_CONCAT promises no order, hence the subquery sorted by RID. The casts make the numbers
    // read as 3.0 whether SQLite holds them as integers or as reals.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(STOK_ID || ':' || CAST(MIKTAR AS REAL) || ':' || CAST(TUTAR AS REAL), ' ') "
                    "FROM (SELECT * FROM DTeklif ORDER BY RID)")
                  .toString(),
              "7:3.0:25.5 8:4.0:1.0");
    // The title loses its "Yeni" because the window now stands on a stored record, with no need to
    // open it again.
    EXPECT_EQ(w->windowTitle(), "Teklif Formu [ACME LTD]");
    // Toplam is taken before the discount: 4 x 0,25 gives 1,00 for the second line, so the first
    // counts as 30,00. Its stored amount is 25,50, which leaves 4,50 of discount and a net total
    // of 31,00 - 4,50 = 26,50.
    EXPECT_EQ(w->Toplam->text(), "31,00");
    EXPECT_EQ(w->NetToplam->text(), "26,50");
    // The save has to reset the comparison with the stored record. No answer is prepared for a
    // question at the close that follows.
    EXPECT_TRUE(w->TeklifUnchanged());
    w->close();
}

// A typed value whose line would leave Money's range is refused as typed,
// naming the column; the line keeps its figures and saves with the value
// typed instead.
TEST_F(EditorTyping, AValueThatTakesTheLineBeyondTheRangeIsRefused)
{
    Tyeni_teklif_2 *w = openEditor();
    ASSERT_NE(w, nullptr);
    w->DBGrid1->setFocus();
    QCoreApplication::processEvents();
    // The typed code fills the line from its card (SOMUN at 0,25, no discount).
    typeSteps({"=B2", "Tab", "=1000", "Tab"});
    ASSERT_EQ(w->DBGrid1->currentField(), "BIRIM_FIY");
    // 1000 x 0,25 = 250. This is the figure the refused price must leave standing, so it is fixed
    // before the price is typed.
    ASSERT_EQ(Money::fromVariant(w->DBGrid1->dataset()->value(QStringLiteral("TUTAR"))), Money::fromWhole(250));
    ScriptedPrompts prompts;
    // The answer is queued before the typing because the message comes up while the keys are still
    // being sent.
    prompts.answer(prompt::Ok);
    // 1000 x 400000000000 would be 4 x 10^14. The next test shows the scale of the limit: a line
    // of 4 x 10^11 is accepted, while a total of 8 x 10^11 is not.
    typeSteps({"=400000000000", "Tab"});
    EXPECT_EQ(prompts.texts(), QStringList{lines::tooLargeMessage(QStringLiteral("Birim Fiyat"))});
    // The cursor stays in the refused cell, so the price typed next replaces the bad one without
    // any moving about.
    EXPECT_EQ(w->DBGrid1->currentField(), "BIRIM_FIY");
    EXPECT_EQ(Money::fromVariant(w->DBGrid1->dataset()->value(QStringLiteral("TUTAR"))), Money::fromWhole(250));
    typeSteps({"=10", "Tab", "Tab"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(value("SELECT CAST(MIKTAR AS REAL) || ':' || CAST(BIRIM_FIY AS REAL) || ':' || CAST(TUTAR AS REAL) "
                    "FROM DTeklif")
                  .toString(),
              "1000.0:10.0:10000.0");
    // Still the single message from the refusal: neither the accepted price nor the save said
    // anything more.
    EXPECT_EQ(prompts.texts().size(), 1);
    w->close();
}

// Two lines inside the range whose total passes it: nothing said while
// typing, the totals that cannot be shown read "Tutar çok büyük", the
// discount and VAT beside them shown, and F2 refused once with nothing written.
TEST_F(EditorTyping, ATotalPastTheRangeShowsInItsBoxesAndIsRefusedOnceAtTheSave)
{
    Tyeni_teklif_2 *w = openEditor();
    ASSERT_NE(w, nullptr);
    w->DBGrid1->setFocus();
    QCoreApplication::processEvents();
    ScriptedPrompts prompts;
    // A line comes to 1000 x 400000000 = 4 x 10^11, which fits, and the two together to 8 x 10^11,
    // which does not. The second round starts by typing a code, so the loop relies on the last Tab
    // leaving the cursor in the code cell of a fresh line.
    for (int line = 0; line < 2; ++line)
        typeSteps({"=B2", "Tab", "=1000", "Tab", "=400000000", "Tab", "Tab"});
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join('|').toStdString();
    // Read from the editor's own line table, which shows that both lines were posted with their
    // amounts although their sum cannot be shown.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(TUTAR, ' ') FROM " + w->lines().table()).toString(),
              "400000000000.0 400000000000.0");
    const QString tooLarge = QStringLiteral("Tutar çok büyük");
    for (AmountBox *box : {w->Toplam, w->NetToplam, w->GenelToplam, w->Bakiye})
        EXPECT_EQ(box->text(), tooLarge) << box->objectName().toStdString();
    for (AmountBox *box : {w->Iskonto, w->KdvTutar})
        EXPECT_EQ(box->text(), "0,00") << box->objectName().toStdString();

    prompts.answer(prompt::Ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    // Four boxes cannot show their figure, but the save names one of them, Genel Toplam, and stops
    // there.
    EXPECT_EQ(prompts.texts(), QStringList{lines::tooLargeMessage(QStringLiteral("Genel Toplam"))});
    // Headers and lines are added into one count, so a zero also rules out a header written
    // without its lines.
    EXPECT_EQ(value("SELECT (SELECT COUNT(*) FROM MTeklif) + (SELECT COUNT(*) FROM DTeklif)").toInt(), 0);
    prompts.answer(prompt::Yes);  // the typed lines given up
    w->close();
}

// Two editors open at once must not share typed lines, so their line tables differ in name, and a
// table lives no longer than its editor.
TEST_F(EditorTyping, TwoEditorsHaveTheirOwnTablesDroppedAtClose)
{
    Tyeni_teklif_2 *a = openEditor();
    Tyeni_teklif_2 *b = openEditor();
    ASSERT_TRUE(a && b);
    // The names are copied out while the editors are open because they are looked up again after
    // both are closed.
    const QString first = a->TmpTableName(), second = b->TmpTableName();
    EXPECT_NE(first, second);
    // Seen to exist first, so that its absence after the close means it was dropped and not that
    // it was never made.
    EXPECT_TRUE(db::tableExists(db::connection(), "work", first));
    a->close();
    b->close();
    EXPECT_FALSE(db::tableExists(db::connection(), "work", first));
    EXPECT_FALSE(db::tableExists(db::connection(), "work", second));
}

// A NULL date is shown as a ticked box beside the date, and a stored date as a clear one. The
// check runs on an order, which opens in the same editor class as an offer.
TEST_F(EditorTyping, NullDatesLoadAsTickedBoxes)
{
    // The three dates are NULL, set, NULL, so a tick box tied to the neighbouring date would be
    // noticed.
    exec("INSERT INTO MSparis (RID, FIRMA, FDRUMU, KAYIT_TARIHI, BITIS_TARIHI, TARMIN_TARIHI, R_ID, LISTE, PTID) "
         "VALUES (3, 'X', 1, NULL, '2026-05-04', NULL, 9, 12.5, 2)");
    // The same 12.5 as in the record, which makes the stored value one of the defined ones as
    // well.
    exec("INSERT INTO Liste (LST) VALUES (12.5)");
    Tyeni_teklif_2 *w = openEditor(EDIT__, SPARIS__, 3);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->chk1->isChecked());
    EXPECT_FALSE(w->DateTimePicker1->isEnabled());
    EXPECT_FALSE(w->chk2->isChecked());
    EXPECT_EQ(w->DateTimePicker2->date(), QDate(2026, 5, 4));
    EXPECT_TRUE(w->chk3->isChecked());
    // R_ID comes before RID. For an order made from an offer, R_ID holds the number of that offer,
    // as the conversion test below shows.
    EXPECT_EQ(w->lblNo->text(), "9-3");
    // The stored value first, also when it is among the defined ones.
    EXPECT_EQ(w->Liste->itemText(0), "12,5");
    EXPECT_EQ(w->Liste->count(), 3);
    // Setting the tick boxes and the list while loading must not count as an edit, or an untouched
    // record would ask before closing.
    EXPECT_TRUE(w->TeklifUnchanged());
    w->close();
}

// F10 works from the stored record. An offer without one is refused, and so is an offer whose
// window differs from what is stored, each with its own message.
TEST_F(EditorTyping, PrintingIsRefusedForANewOrChangedRecord)
{
    exec("INSERT INTO MTeklif (RID, FIRMA, FDRUMU, KAYIT_TARIHI, PTID) VALUES (3, 'X', 1, '2026-05-04', 1)");
    exec("INSERT INTO DTeklif (RID, MID, STOK_ID, MIKTAR, BIRIM_FIY, TUTAR) VALUES (1, 3, 7, 1, 10, 10)");
    ScriptedPrompts prompts;
    {
        Tyeni_teklif_2 *w = openEditor();
        prompts.answer(prompt::Ok);
        QTest::keyClick(w, Qt::Key_F10);
        EXPECT_EQ(prompts.last().text, "\r\nKayıt yapılmış formlar yazıcıya gönderilebilir !");
        w->close();
    }
    Tyeni_teklif_2 *w = openEditor(EDIT__, TEKLIF__, 3);
    ASSERT_EQ(w->lines().dataset()->count(), 1);
    w->DBGrid1->setFocus();
    w->DBGrid1->focusField("MIKTAR");
    // No Tab or Enter follows, so the 5 is still in the open cell when F10 arrives. It has to
    // count as a change even then.
    typeSteps({"=5"});
    prompts.answer(prompt::Ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_EQ(prompts.last().text, "\r\nAktif Formda değişiklikler yapılmış. \r\n\r\nLütfen Değişiklikleri kayıt ediniz!");
    // This answers the question at the close. "Yes" gives up the typed 5, which is why the stored
    // quantity is still 1 at the end.
    prompts.answer(prompt::Yes);
    w->close();
    EXPECT_EQ(prompts.last().text,
              "\r\nAktif Formda değişiklikler yapılmış. Değişiklikler İPTAL EDİLECEKTİR!\r\n\r\nForm kapatılsın mı?");
    EXPECT_EQ(value("SELECT MIKTAR FROM DTeklif").toInt(), 1);
}

using ApproverDialog = OffersWindowTest;

// Cancelling decides what the dialog returns, not whether the typed name is remembered: the name
// is stored either way.
TEST_F(ApproverDialog, TypedNameIsKeptAlsoWhenCancelled)
{
    offers::writeApprover({"Eski", "Müdür"});
    Tslc_title d;
    // exec() does not return until the dialog ends, so the typing is put on a zero timer that
    // fires inside the dialog's own event loop. Capturing d by reference is sound because it
    // outlives that loop.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(d.oyas->text(), "Eski");
        d.oyas->selectAll();
        // Tab leaves the name box and F12 ends the dialog as cancelled, which the checks of fdrm
        // and sRid_ below confirm.
        typeSteps({"=Ayşe Kaya", "Tab", "F12"});
    });
    d.exec();
    EXPECT_FALSE(d.fdrm);
    EXPECT_EQ(d.sRid_, -1);
    EXPECT_EQ(offers::readApprover().name, "Ayşe Kaya");
    // The title was not touched in the dialog and must survive the storing of the new name.
    EXPECT_EQ(offers::readApprover().title, "Müdür");
}

// Converting an offer creates the order, links the two records both ways and locks the editor,
// after which F2 has nothing to write.
TEST_F(EditorTyping, ConversionLocksTheOfferAndF2ThenSavesNothing)
{
    exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI) VALUES (1, 'C1', 'X LTD')");
    exec("INSERT INTO MTeklif (RID, FIRMA, FDRUMU, CARIKODU, CARIID, PTID, KAYIT_TARIHI) "
         "VALUES (3, 'X LTD', 1, 'C1', 1, 1, '2026-05-04')");
    exec("INSERT INTO DTeklif (RID, MID, STOK_ID, MIKTAR, BIRIM_FIY, TUTAR) VALUES (1, 3, 7, 1, 10, 10)");
    Tyeni_teklif_2 *w = openEditor(EDIT__, TEKLIF__, 3);
    ASSERT_NE(w, nullptr);
    ScriptedPrompts prompts;
    // Answers are used in the order given: yes to the conversion, no to moving on to the new
    // order's form, so the test keeps looking at the offer.
    prompts.answer(prompt::Yes).answer(prompt::No);
    w->tdrm2Click();
    EXPECT_EQ(prompts.last().text,
              "\r\nTeklif durumu değiştirildi. Sipariş Numarası : 1\r\n\r\nOluşturulan Sipariş formuna geçiş yapmak "
              "ister misiniz?");
    // The offer now has status 2 and R_ID 1, the new order; the order in turn has R_ID 3, this
    // offer. The link can be followed from either side.
    EXPECT_EQ(value("SELECT FDRUMU || '|' || R_ID FROM MTeklif").toString(), "2|1");
    EXPECT_EQ(value("SELECT RID || '|' || R_ID || '|' || CARIKODU FROM MSparis").toString(), "1|3|C1");
    EXPECT_EQ(count("DSparis"), 1);
    EXPECT_TRUE(w->isLocked());
    // Being locked swaps the buttons: ToolButton6 goes out of sight and ToolButton9 appears. The
    // later tests on locked offers look for the same pair.
    EXPECT_TRUE(w->ToolButton6->isHidden());
    EXPECT_FALSE(w->ToolButton9->isHidden());
    EXPECT_EQ(w->lblDurum->text(), "Sipariş'e Dönüştürülmüş");

    QTest::keyClick(w, Qt::Key_F2);
    // UPDT_USER was NULL before and is still NULL, which is how the test sees that F2 did not
    // write the header.
    EXPECT_TRUE(value("SELECT UPDT_USER FROM MTeklif").isNull());
    w->close();
}

// Two users' editors show the same waiting offer and the first converts it:
// the second's conversion, typed save and status change are refused, told
// which order the offer became, nothing of them written, and the second
// then shows the offer as it now is, converted and locked.
TEST_F(EditorTyping, AnOfferConvertedInOneEditorIsLockedInTheOther)
{
    // The cases differ in the action, the questions it asks first and the last sentence of the
    // refusal. The checks in the loop are the same for all four, so a new way of writing an offer
    // needs just another row here.
    const struct {
        const char *what;
        std::function<void(Tyeni_teklif_2 *)> act;
        QList<prompt::Button> answers;  // the questions before the write
        const char *notDone;
    } cases[] = {
        {"converts", [](Tyeni_teklif_2 *w) { w->tdrm2->trigger(); }, {prompt::Yes}, "Yeni sipariş oluşturulmadı."},
        {"saves a typed change",
         [](Tyeni_teklif_2 *w) {
             // Edit2 shows ILGILI, stored as 'Ali'. The typed name must neither reach the table
             // nor stay in the box after the refusal.
             w->Edit2->setFocus();
             QCoreApplication::processEvents();
             typeSteps({"=Ayşe", "F2"});
         },
         {}, "Değişiklikler kaydedilmedi."},
        {"sets waiting", [](Tyeni_teklif_2 *w) { w->tdrm1->trigger(); }, {prompt::Yes}, "Değişiklikler kaydedilmedi."},
        {"sets cancelled", [](Tyeni_teklif_2 *w) { w->tdrm3->trigger(); }, {prompt::Yes},
         "Değişiklikler kaydedilmedi."},
    };
    exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI) VALUES (1, 'C1', 'X LTD')");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same tables. ref_MSparis holds the last order number given
        // out; at 0 the first editor's conversion makes order 1 again, which the expected texts
        // name.
        for (const char *sql : {"DELETE FROM MTeklif", "DELETE FROM DTeklif", "DELETE FROM MSparis",
                                "DELETE FROM DSparis", "UPDATE ref_MSparis SET REC_ID = 0"})
            exec(sql);
        exec("INSERT INTO MTeklif (RID, FIRMA, ILGILI, FDRUMU, CARIKODU, CARIID, PTID, KAYIT_TARIHI) "
             "VALUES (3, 'X LTD', 'Ali', 1, 'C1', 1, 1, '2026-05-04')");
        exec("INSERT INTO DTeklif (RID, MID, STOK_ID, MIKTAR, BIRIM_FIY, TUTAR) VALUES (1, 3, 7, 1, 10, 10)");
        Tyeni_teklif_2 *first = openEditor(EDIT__, TEKLIF__, 3);
        // Opened before the first editor converts, so it still shows the offer as waiting. Opened
        // afterwards it would simply start locked and the refusals would not be reached.
        Tyeni_teklif_2 *second = openEditor(EDIT__, TEKLIF__, 3);
        ASSERT_TRUE(first && second);
        ScriptedPrompts prompts;
        prompts.answer(prompt::Yes).answer(prompt::No);
        first->tdrm2->trigger();
        ASSERT_TRUE(first->isLocked());
        // A snapshot taken after the conversion and compared again after the second editor's
        // attempt. COALESCE is needed because a NULL UPDT_USER would otherwise turn the whole
        // string into NULL.
        const QString before = value("SELECT FIRMA || '|' || ILGILI || '|' || FDRUMU || '|' || R_ID || '|' || "
                                     "COALESCE(UPDT_USER, 'null') FROM MTeklif")
                                   .toString();
        ASSERT_EQ(before, "X LTD|Ali|2|1|null");

        // Drops the questions of the first conversion, so the texts compared below belong to the
        // second editor alone.
        prompts.clear();
        for (prompt::Button b : c.answers)
            prompts.answer(b);
        prompts.answer(prompt::Ok);
        // The typed case sends its keys to the focused widget, and the first editor's dialogs may
        // have moved the activation, so the second window has to be active before it acts.
        ASSERT_TRUE(QTest::qWaitForWindowActive(second));
        c.act(second);
        qWarning("DBG test hidden=%d", second->ToolButton6->isHidden());
        // The questions answered before the write come first in the list and are skipped. What
        // remains must be exactly one refusal, so a second message would fail here too.
        EXPECT_EQ(prompts.texts().mid(c.answers.size()),
                  QStringList{"\r\n3 numaralı teklif siparişe dönüştürülmüş ! Sipariş Numarası : 1\r\n\r\n"
                              + QString::fromUtf8(c.notDone)});
        EXPECT_EQ(value("SELECT FIRMA || '|' || ILGILI || '|' || FDRUMU || '|' || R_ID || '|' || "
                        "COALESCE(UPDT_USER, 'null') FROM MTeklif")
                      .toString(),
                  before);
        EXPECT_EQ(value("SELECT GROUP_CONCAT(RID) FROM MSparis").toString(), "1");
        EXPECT_EQ(count("DSparis"), 1);
        // The counter still stands at 1: a refused conversion must not use up an order number.
        EXPECT_EQ(value("SELECT REC_ID FROM ref_MSparis").toInt(), 1);
        EXPECT_TRUE(second->isLocked());
        EXPECT_TRUE(second->ToolButton6->isHidden());
        EXPECT_TRUE(second->ToolButton2->isHidden());
        EXPECT_FALSE(second->ToolButton9->isHidden());
        EXPECT_FALSE(second->GroupBox1->isEnabled());
        EXPECT_EQ(second->lblDurum->text(), "Sipariş'e Dönüştürülmüş");
        // The box is back to the stored name, so the text typed in the second editor has given way
        // to the record as it now is.
        EXPECT_EQ(second->Edit2->text(), "Ali");
        EXPECT_TRUE(second->TeklifUnchanged());
        first->close();
        second->close();
    }
}

// An offer that names its order is converted whatever its status says (a
// stale editor could once set such an offer waiting again): it opens locked.
TEST_F(EditorTyping, AnOfferThatNamesItsOrderOpensLocked)
{
    // Status 1 and R_ID 8 contradict each other on purpose: the lock has to follow R_ID.
    exec("INSERT INTO MTeklif (RID, FIRMA, FDRUMU, R_ID, PTID) VALUES (3, 'X LTD', 1, 8, 1)");
    Tyeni_teklif_2 *w = openEditor(EDIT__, TEKLIF__, 3);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isLocked());
    EXPECT_TRUE(w->ToolButton6->isHidden());
    EXPECT_FALSE(w->ToolButton9->isHidden());
    w->close();
}

// The colour marks the input that has the focus and must be taken back on leaving, so that two
// boxes are not marked at once.
TEST_F(EditorTyping, TheFocusedHeaderInputIsColouredUntilItIsLeft)
{
    Tyeni_teklif_2 *w = openEditor();
    ASSERT_NE(w, nullptr);
    // The resting colour is read from Edit2 before the focus reaches it, and later compared with
    // Edit1, so the two boxes must share it.
    const QColor own = w->Edit2->palette().color(QPalette::Base);
    const QColor focused(234, 231, 213);
    w->Edit1->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Edit1->palette().color(QPalette::Base), focused);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->Edit2);
    EXPECT_EQ(w->Edit2->palette().color(QPalette::Base), focused);
    EXPECT_EQ(w->Edit1->palette().color(QPalette::Base), own);
    w->close();
}

// The header goes from the table into the boxes and back through a save. Most values differ from
// one another, so two boxes exchanged in loading or saving would show up.
TEST_F(EditorTyping, StoredHeaderColumnsComeBackThroughTheBoxes)
{
    exec("INSERT INTO MTeklif (RID, FIRMA, ILGILI, UNVAN, ADRES, ADRES2, TELEFON, FAKS, FSERI, TOLERANS, VADE, "
         "EVRAKNO, TESLIM_YERI, KISMI_SEVKIYAT, ACIKLAMA, ALINAN_ODEME, FDRUMU, PTID, KAYIT_TARIHI, BITIS_TARIHI, "
         "TARMIN_TARIHI, OPSIYON_GUN, KDV_OR) VALUES "
         "(3, 'FİRMA', 'İLGİLİ', 'ÜNVAN', 'ADRES', 'ADRES 2', '111', '222', 'A', '%5', '30 GÜN', 'E-9', 'DEPO', "
         "'EVET', 'NOT', 12.5, 1, 1, '2026-05-04', NULL, '2026-06-01', 15, 18)");
    exec("INSERT INTO DTeklif (RID, MID, STOK_ID, MIKTAR, BIRIM_FIY, TUTAR) VALUES (1, 3, 7, 1, 10, 10)");
    // BITIS_TARIHI alone is guarded by COALESCE, since it is stored as NULL and must come back as
    // NULL, not as some date from its box. A NULL in another column would make the whole result
    // NULL and fail the test.
    const QString columns = "FIRMA || '|' || ILGILI || '|' || UNVAN || '|' || ADRES || '|' || ADRES2 || '|' || "
                            "TELEFON || '|' || FAKS || '|' || FSERI || '|' || TOLERANS || '|' || VADE || '|' || "
                            "EVRAKNO || '|' || TESLIM_YERI || '|' || KISMI_SEVKIYAT || '|' || ACIKLAMA || '|' || "
                            "CAST(ALINAN_ODEME AS REAL) || '|' || KAYIT_TARIHI || '|' || "
                            "COALESCE(BITIS_TARIHI, 'null') || '|' || TARMIN_TARIHI || '|' || OPSIYON_GUN || '|' || "
                            "KDV_OR";
    Tyeni_teklif_2 *w = openEditor(EDIT__, TEKLIF__, 3);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Edit1->text(), "FİRMA");
    EXPECT_EQ(w->ComboBox1->currentText(), "30 GÜN");
    EXPECT_TRUE(w->TeklifUnchanged());
    // One box typed over; every other column is saved as it was shown.
    w->Edit8->setFocus();
    w->Edit8->selectAll();
    // The selected %5 is replaced by %7. With one real change the save has something to write, and
    // it writes the other columns from their boxes too.
    typeSteps({"=%7"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(value("SELECT " + columns + " FROM MTeklif WHERE RID = 3").toString().toStdString(),
              "FİRMA|İLGİLİ|ÜNVAN|ADRES|ADRES 2|111|222|A|%7|30 GÜN|E-9|DEPO|EVET|NOT|12.5|2026-05-04|null|"
              "2026-06-01|15|18");
    EXPECT_TRUE(w->TeklifUnchanged());
    w->close();
}

// The question before closing comes exactly when a box of the header was
// changed; the account's currency is no edit of the header.
TEST_F(EditorTyping, TheCloseQuestionComesWhenAHeaderFieldChanged)
{
    exec("INSERT INTO MTeklif (RID, FIRMA, FDRUMU, PTID, KAYIT_TARIHI, TARMIN_TARIHI, OPSIYON_GUN, KDV_OR) "
         "VALUES (3, 'FİRMA', 1, 1, '2026-05-04', '2026-06-01', 15, 18)");
    exec("INSERT INTO DTeklif (RID, MID, STOK_ID, MIKTAR, BIRIM_FIY, TUTAR) VALUES (1, 3, 7, 1, 10, 10)");
    struct Case {
        const char *what;
        std::function<void(Tyeni_teklif_2 &)> edit;
        bool asked;
    };
    // End puts the cursor behind the stored text, so the typing is appended: "=0" turns the 15
    // option days into 150. The Tab leaves the box, so an entry taken over on leaving is taken
    // over as well.
    const auto typeInto = [](QWidget *box, const char *text) {
        box->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        typeSteps({text, "Tab"});
    };
    const Case cases[] = {
        {"nothing", [](Tyeni_teklif_2 &) {}, false},
        {"the firm", [&](Tyeni_teklif_2 &w) { typeInto(w.Edit1, "=X"); }, true},
        {"a letter typed and taken back",
         [&](Tyeni_teklif_2 &w) {
             // The helper leaves the box with Tab, so the X is fully entered before it is deleted.
             // No question may follow, which means the contents are compared with the stored ones;
             // a mere "was edited" mark would fail here.
             typeInto(w.Edit1, "=X");
             w.Edit1->setFocus();
             QTest::keyClick(w.Edit1, Qt::Key_End);
             QTest::keyClick(w.Edit1, Qt::Key_Backspace);
         },
         false},
        {"the description", [&](Tyeni_teklif_2 &w) { typeInto(w.Memo1, "=notu"); }, true},
        {"the option days", [&](Tyeni_teklif_2 &w) { typeInto(w.CurrentEditx, "=0"); }, true},
        {"the VAT rate",
         [](Tyeni_teklif_2 &w) {
             // Selected first so that 8 replaces the stored 18; appended, it would read 188.
             w.Edit11->setFocus();
             w.Edit11->selectAll();
             typeSteps({"=8", "Tab"});
         },
         true},
        {"no deadline",
         [](Tyeni_teklif_2 &w) {
             // A space ticks the box. The stored deadline is a real date, so the box starts clear
             // and the tick stands for a NULL date.
             w.chk3->setFocus();
             typeSteps({"= "});
         },
         true},
        {"the record date",
         [](Tyeni_teklif_2 &w) {
             // The stored date is 4 May 2026 and the digits typed make it 5 May, so one day's
             // difference is enough to ask.
             w.DateTimePicker1->setFocus();
             w.DateTimePicker1->selectAll();
             typeSteps({"=05052026", "Tab"});
         },
         true},
        {"the freight", [](Tyeni_teklif_2 &w) { w.Edit10->setCurrentIndex(2); }, true},
        {"the currency", [](Tyeni_teklif_2 &w) { w.PT->setCurrentIndex(2); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh editor on the same record for each case. The record stays as inserted, because
        // the changes are given up at the close.
        Tyeni_teklif_2 *w = openEditor(EDIT__, TEKLIF__, 3);
        ASSERT_NE(w, nullptr);
        c.edit(*w);
        EXPECT_EQ(!w->TeklifUnchanged(), c.asked);
        ScriptedPrompts prompts;
        // An answer is queued just where a question is due; the count after the close catches one
        // that is missing or one too many.
        if (c.asked)
            prompts.answer(prompt::Yes);
        w->close();
        EXPECT_EQ(prompts.asked().size(), c.asked ? 1u : 0u);
    }
}

// The program's exit with an offer holding a typed line: the offer asks
// while the company is still open; "Hayır" keeps the program, the company
// and the offer, whose F2 then saves; "Evet" lets the exit close the books
// and back them up.
TEST_F(EditorTyping, TheExitAsksTheOpenOfferBeforeTheBooksClose)
{
    const QString question = QStringLiteral(
        "\r\nAktif Formda değişiklikler yapılmış. Değişiklikler İPTAL EDİLECEKTİR!\r\n\r\nForm kapatılsın mı?");
    Tmain_form main;
    main.show();
    Tyeni_teklif_2 *w = openEditor();
    ASSERT_NE(w, nullptr);
    w->DBGrid1->setFocus();
    QCoreApplication::processEvents();
    // The quantity is typed and left with Tab, so the offer holds work that has not been saved
    // when the exit is tried.
    typeSteps({"=A1", "Tab", "=3", "Tab"});
    {
        // Each attempt at leaving has its own SessionEnd, so the texts compared belong to that
        // attempt.
        SessionEnd end;
        end.answer(prompt::No);
        EXPECT_FALSE(SessionEnd::exit(main));
        EXPECT_EQ(end.texts(), QStringList{question});
        EXPECT_TRUE(end.askedWhileTheBooksWereOpen());
    }
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(db::session().hasCompany());
    EXPECT_FALSE(SessionEnd::backedUp());
    ASSERT_TRUE(w->isVisible());
    // After the refusal the offer has to be the active window again, or the F2 below would not
    // reach it.
    ASSERT_EQ(QApplication::activeWindow(), w);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    // The save works because the refused exit left the company's database open.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(STOK_ID || ':' || CAST(MIKTAR AS REAL)) FROM DTeklif").toString(), "7:3.0");

    // The save cleared the earlier change, so a new one is typed to give the second exit something
    // to ask about.
    w->Memo1->setFocus();
    typeSteps({"=sonradan", "Tab"});
    {
        SessionEnd end;
        end.answer(prompt::Yes);
        EXPECT_TRUE(SessionEnd::exit(main));
        EXPECT_EQ(end.texts(), QStringList{question});
        EXPECT_TRUE(end.askedWhileTheBooksWereOpen());
    }
    EXPECT_FALSE(db::session().isOpen());
    EXPECT_TRUE(SessionEnd::backedUp());
    // The exit closed the session, so the books must be opened again before the table can be read.
    // The count of 0 then shows that the text given up was not saved on the way out.
    company.reopen();
    EXPECT_EQ(value("SELECT COUNT(*) FROM MTeklif WHERE ACIKLAMA = 'sonradan'").toInt(), 0);
}

// The code search panel (F8) the invoice editor shares: with continuous
// adding and the quantity asked, each code found takes the quantity typed;
// a code no card has offers the card form and asks no quantity.
TEST_F(EditorTyping, TheCodePanelAddsCodeAfterCodeWithTheirQuantities)
{
    IniFile ini(AppDir + "Ayarlar.ini");
    ini.writeInteger("FATURA", "urun_sorgu", 2);
    ini.writeBool("FATURA", "sureklistokekle", true);
    ini.writeBool("FATURA", "miktargirdir", true);
    registerCoreWindows();  // the quantity dialog
    Tyeni_teklif_2 *w = openEditor();
    ASSERT_NE(w, nullptr);
    w->DBGrid1->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "st_brcn");
    int asked = 0;
    // The quantity dialog opens while typeSteps is still sending its keys, so the test cannot
    // answer it in sequence. The timer fires inside the dialog's event loop and types there.
    QTimer quantity;
    QObject::connect(&quantity, &QTimer::timeout, [&] {
        // Typed once the dialog has the keyboard, not merely once it is up.
        auto *d = qobject_cast<Tpers_ek *>(QApplication::activeModalWidget());
        if (d && !d->property("answered").toBool() && d->isAncestorOf(QApplication::focusWidget())) {
            // Marked before the keys are sent: the timer may fire again while the same dialog is
            // still up, and a second answer would spoil both the quantity and the count.
            d->setProperty("answered", true);
            ++asked;
            QTest::keyClicks(QApplication::focusWidget(), "5");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    });
    quantity.start(10);
    ScriptedPrompts prompts;
    // "No" to the question for ZZ, the code without a card, so that the card form is not opened.
    prompts.answer(prompt::No);
    typeSteps({"=A1", "Enter", "=ZZ", "Enter", "=B2", "Enter", "Esc"});
    quantity.stop();
    // Three codes but two quantities: ZZ must not ask for one. The search also has to go on after
    // it, since B2 is entered next.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(prompts.texts(),
              QStringList{"\r\nGİRMİŞ OLDUĞUNUZ STOK NUMARASI BULUNAMADI.\r\n\r\nTANIMLAMAK İSTERMİSİNİZ."});
    EXPECT_FALSE(w->SearchPanel->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(STOK_ID || ':' || CAST(MIKTAR AS REAL), ' ') "
                    "FROM (SELECT * FROM DTeklif ORDER BY RID)")
                  .toString(),
              "7:5.0 8:5.0");
    w->close();
}

// A saved line's state is the table's own: the grid shows no column of it.
TEST_F(EditorTyping, TheLineStateIsOutOfSight)
{
    exec("INSERT INTO MTeklif (RID, FIRMA, FDRUMU, PTID, KAYIT_TARIHI) VALUES (3, 'X', 1, 1, '2026-05-04')");
    exec("INSERT INTO DTeklif (RID, MID, STOK_ID, MIKTAR, BIRIM_FIY, TUTAR) VALUES (1, 3, 7, 1, 10, 10)");
    Tyeni_teklif_2 *w = openEditor(EDIT__, TEKLIF__, 3);
    ASSERT_NE(w, nullptr);
    const db::Dataset &d = *w->lines().dataset();
    // The columns are found by field name, so the test holds when the query's column order
    // changes. RSTS is the line's state; a stored line has 0 there, as the unmarked lines test
    // shows.
    for (const char *field : {"RID", "MRID", "RSTS", "STOK_ID"})
        EXPECT_TRUE(w->DBGrid1->isColumnHidden(d.fieldIndex(QLatin1String(field)))) << field;
    // The counterpart: without one column that must be visible, a grid hiding everything would
    // pass.
    EXPECT_FALSE(w->DBGrid1->isColumnHidden(d.fieldIndex("STOK_KODU")));
    w->close();
}

// The empty grid starts its first line from the first key, in the code
// cell, as the invoice's does: a code typed at once after Ctrl+D is the
// first line's whole code.
TEST_F(EditorTyping, TheFirstLineStartsInTheCodeCellFromTheFirstKey)
{
    Tyeni_teklif_2 *w = openEditor();
    ASSERT_NE(w, nullptr);
    // The focus is put outside the grid first, so that it is Ctrl+D that has to bring it there.
    w->PT->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), w->DBGrid1);
    // If the first key were used up in starting the line, the code would arrive as 2 and B2 would
    // not be found.
    typeSteps({"=b2", "Enter"});
    const db::Dataset &d = *w->lines().dataset();
    EXPECT_EQ(d.count(), 1);
    EXPECT_EQ(d.value("STOK_KODU").toString(), "B2");
    EXPECT_EQ(w->DBGrid1->currentField(), "MIKTAR");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Yes);
    w->close();
}

// The key checks are shared through typeLineEntryKeys. It is given the code as typed, the code as
// the line should hold it and the name of the card, and needs a row to start from, hence the
// asserted appendRow.
TEST_F(EditorTyping, LineGridTakesTheKeysOfEveryDocumentEditor)
{
    Tyeni_teklif_2 *w = openEditor();
    ASSERT_NE(w, nullptr);
    w->DBGrid1->setFocus();
    ASSERT_TRUE(w->DBGrid1->appendRow());
    typeLineEntryKeys(*w->DBGrid1, "b2", "B2", "SOMUN");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Yes);
    w->close();
}

// Lines written whose marking then fails are shown again as stored, so a
// second save does not write them again.
TEST_F(EditorTyping, LinesLeftUnmarkedAfterASaveAreNotWrittenAgain)
{
    Tyeni_teklif_2 *w = openEditor();
    ASSERT_NE(w, nullptr);
    w->DBGrid1->setFocus();
    QCoreApplication::processEvents();
    typeSteps({"=a1", "Tab", "=3", "Enter"});
    ASSERT_TRUE(w->DBGrid1->appendRow());
    typeSteps({"=b2", "Tab", "=4", "Enter"});
    // The trigger refuses updates that set RSTS to 0 in this editor's line table. The lines can
    // thus be written to DTeklif while marking them as saved fails, which is the state under test.
    ASSERT_TRUE(exec("CREATE TEMP TRIGGER unmarked BEFORE UPDATE ON " + w->lines().table()
                     + " WHEN NEW.RSTS = 0 BEGIN SELECT RAISE(ABORT, 'unmarked'); END"));
    {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    }
    EXPECT_EQ(count("DTeklif"), 2);
    EXPECT_EQ(w->windowTitle(), "Teklif Formu [ACME LTD]");
    // The trigger is still in place and blocks such updates, so these zeros cannot come from the
    // marking. They come from the lines having been put into the table afresh from the record.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(RSTS) FROM " + w->lines().table()).toString(), "0,0");
    EXPECT_TRUE(w->TeklifUnchanged());
    ASSERT_TRUE(exec("DROP TRIGGER unmarked"));

    // With the trigger gone nothing hinders a second write, so a count still at 2 shows that the
    // lines are known to be stored.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(count("DTeklif"), 2);
    w->close();
}

// "Stok Sil" asks first; a stored line then goes from the record at once, a
// row not yet posted is only given up.
TEST_F(EditorTyping, StokSilAsksAndDeletesAStoredLineAtOnce)
{
    exec("INSERT INTO MTeklif (RID, FIRMA, FDRUMU, PTID) VALUES (3, 'FİRMA', 1, 1)");
    exec("INSERT INTO DTeklif (RID, MID, STOK_ID, MIKTAR, BIRIM_FIY, TUTAR) VALUES "
         "(1, 3, 7, 1, 10, 10), (2, 3, 8, 2, 5, 10)");
    Tyeni_teklif_2 *w = openEditor(EDIT__, TEKLIF__, 3);
    ASSERT_NE(w, nullptr);
    db::Dataset &d = *w->lines().dataset();
    // Moves to the second line, RID 2. "Stok Sil" acts on the current row, so this settles which
    // one goes.
    ASSERT_TRUE(d.last());
    ScriptedPrompts prompts;
    prompts.answer(prompt::No);
    w->StokSil->click();
    EXPECT_EQ(prompts.last().text, "\r\nAkif Ürün Listeden GERİ GELMEYECEK şekilde silinecek!\r\n\r\nDevam Edilsin Mi?");
    EXPECT_EQ(d.count(), 2);
    prompts.answer(prompt::Yes);
    w->StokSil->click();
    EXPECT_EQ(d.count(), 1);
    // Read without pressing F2: the stored line has left DTeklif at once, and closing the offer
    // will not bring it back.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(RID) FROM DTeklif").toString(), "1");
    EXPECT_EQ(w->Toplam->text(), "10,00");

    // A new row nobody posted goes without a question.
    w->DBGrid1->setFocus();
    ASSERT_TRUE(w->DBGrid1->appendRow());
    // The code is left in the open cell, so the row has not been posted when the button is
    // clicked.
    typeSteps({"=b2"});
    w->StokSil->click();
    EXPECT_EQ(d.count(), 1);
    // Still the two questions about the stored line. The offer also counts as unchanged
    // afterwards, since the deletion is already stored and the new row left no trace.
    EXPECT_EQ(prompts.asked().size(), 2u);
    EXPECT_TRUE(w->TeklifUnchanged());
    w->close();
}
