// The invoice editor on the offscreen platform over a real company: lines
// typed into its grid and read back from the line table, the account typed
// by code, a saved invoice loaded with its change test, deleted saved lines,
// the header VAT rate, the closed switch, the cash part and payment kinds.
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/entry_grid.h"
#include "invoices/editor_keys.h"
#include "invoices/invoice_lines.h"
#include "invoices/ui/barcode_panel.h"
#include "invoices/ui/frm_cari_fatura_detay.h"
#include "invoices/ui/frm_cari_fatura_kayit_soru.h"
#include "invoices/ui/frm_cari_fatura_taksit.h"
#include "invoice_fixture.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "support/key_steps.h"
#include "support/line_entry_keys.h"
#include "support/scripted_prompts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFrame>
#include <QToolButton>

namespace {

// Drives the invoice editor by keys and clicks and checks the outcome in its widgets, in the line
// table work.fatura_alt_bilgi and in the company's stored tables. The fixture owns one editor at a
// time; openNew() and openSaved() replace it, so a reference from an earlier call is dead after
// the next. Settings are written before the editor opens. Typed lines go through the grid's
// dataset, which works out the line and then the totals, and the save carries them to the stored
// tables. Answers for message boxes and dialogs are arranged before the key or click that raises
// them.
class InvoiceEditor : public InvoiceTest {
protected:
    // The editor is destroyed before the base fixture takes down what it set up. It is hidden, not
    // closed, because close() asks about unsaved changes and many tests end with some, while no
    // answer is scripted here.
    void TearDown() override
    {
        if (editor) {
            editor->hide();
            editor.reset();
        }
        InvoiceTest::TearDown();
    }
    // A new invoice of kind shown as the main window shows one.
    Tcari_fatura_detay &openNew(qint16 kind, qint32 account = -1)
    {
        // The mode, the kind and the account are set before show(), since showing the window is
        // what fills it from them. In these tests kind 2 is a sale, 1 a purchase and -1 a sale
        // return; account -1 means none is chosen yet. The window must be active before keys are
        // typed. That wait uses EXPECT because ASSERT needs a function returning void.
        editor = std::make_unique<Tcari_fatura_detay>();
        editor->CKKDRM = NEW__;
        editor->_A_S = kind;
        editor->_cariID = account;
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        return *editor;
    }
    Tcari_fatura_detay &openSaved(qint32 chid)
    {
        // Only the mode and the id are handed over; kind, account, lines and totals come from the
        // stored rows once the window is shown. The invoice must therefore be in the database
        // before this call.
        editor = std::make_unique<Tcari_fatura_detay>();
        editor->CKKDRM = EDIT__;
        editor->_chID1 = chid;
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        return *editor;
    }
    // A saved sale (CHID 7) of two lines: KALEM 4 × 10 and SİLGİ 2 × 2.25.
    void savedSale()
    {
        // The header agrees with the two lines below: TOPLAM is 40 + 4.50 = 44.50, KDV is 7.20 +
        // 0.45 = 7.65 and GENEL_TOPLAM 44.50 + 7.65 = 52.15. It is a closed sale, so PESINODENEN
        // holds the full 52.15. KDV_ORANI is 0 because the VAT sits on the lines.
        ASSERT_TRUE(exec(QStringLiteral(
            "INSERT INTO cari_hareketleri_araci (CHID, CID, FATURA_NO, FATURA_TARIHI, KDV_DAHIL, KAPALI_FATURI, "
            "TOPLAM, ARA_TOPLAM, KDV_ORANI, KDV, GENEL_TOPLAM, A_S, PTID, ODM_TURU, PESINODENEN, FTR) VALUES "
            "(7, 3, 'S-7', '2026-03-02', 'H', 'E', 44.5, 44.5, 0, 7.65, 52.15, 2, 1, 11, 52.15, 1)")));
        // TUTAR includes the line's VAT: 4 × 10 at 18 % gives 7.20 and 47.20, and 2 × 2.25 at 10 %
        // gives 0.45 and 4.95. MODUL_ID ties both movements to CHID 7, and GIREN stays 0 because a
        // sale only takes goods out.
        ASSERT_TRUE(exec(QStringLiteral(
            "INSERT INTO stokhareketi (REFID, STOK_REFID, MODUL, MODUL_ID, GIREN, CIKAN, FIYAT, TUTAR, KDV, KDV_TUT, "
            "ISKONTO, ISK_TUT, DEPO_ID) VALUES (40, 1, 'NFAT', 7, 0, 4, 10, 47.2, 18, 7.2, 0, 0, 1), "
            "(41, 2, 'NFAT', 7, 0, 2, 2.25, 4.95, 10, 0.45, 0, 0, 1)")));
    }
    QVariant lineValue(const QString &code, const char *field)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the
        // stock code is bound. Only posted lines are found here: a line still being typed must be
        // left or settled first. The code should stand on one line only, as no order is given.
        return value(QStringLiteral("SELECT %1 FROM work.fatura_alt_bilgi WHERE STOK_KODU = ?")
                         .arg(QString::fromLatin1(field)),
                     {code});
    }

    // Assigning a new editor builds it first and then destroys the old one, so for a moment both
    // exist. A test that needs the old one gone earlier resets this itself.
    std::unique_ptr<Tcari_fatura_detay> editor;
};

TEST_F(InvoiceEditor, LinesTypedIntoTheGridAreComputedAndKept)
{
    // With this setting off a price is taken without VAT, and the VAT is added on top of it. With
    // the next one on a new invoice starts closed, which is why the cash part below follows the
    // grand total without being typed.
    settings().setValue(QStringLiteral("fat_kdv_dhl"), false);
    settings().setValue(QStringLiteral("fat_kapali"), true);
    Tcari_fatura_detay &w = openNew(2);
    ASSERT_EQ(focusedName(), "Label3");
    // The account by its code typed in lower case, then the number.
    typeSteps({"=izmir-1", "Enter"});
    EXPECT_EQ(w._cariID, 3);
    EXPECT_EQ(w.Label4->text(), "Ege Kırtasiye");
    EXPECT_EQ(w.Label40->text(), "Konak / İzmir");
    ASSERT_EQ(focusedName(), "Edit3");
    typeSteps({"=A-100"});

    // The first item through the barcode panel by stock code.
    press(Qt::Key_F8);
    ASSERT_EQ(focusedName(), "st_brcn");
    // This choice makes the panel look the typed text up as a stock code. After a hit the panel
    // closes itself and leaves the grid on the quantity of the new line, so the next keys need no
    // click or focus change.
    w.Panel5->sscnk2->setChecked(true);
    typeSteps({"=KALEM", "Enter"});
    EXPECT_FALSE(w.Panel5->isVisible());
    EXPECT_EQ(w.FAT_SATIS->currentField(), "MIKTAR");
    // Quantity 3, the card's price, a discount, and on to a new line.
    typeSteps({"=3", "Enter", "Enter", "=10", "Enter", "Enter"});
    // The second by its code typed in lower case: upper-cased the Turkish way.
    ASSERT_EQ(w.FAT_SATIS->currentField(), "STOK_KODU");
    typeSteps({"=silgi", "Enter"});
    EXPECT_EQ(w.FAT_SATIS->currentField(), "MIKTAR");
    // The same walk with nothing changed after the quantity: price, discount rate, VAT rate, next
    // line. The fourth Enter is needed, because the line is counted in the table only once it has
    // been left.
    typeSteps({"=1", "Enter", "Enter", "Enter", "Enter"});

    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM work.fatura_alt_bilgi")).toInt(), 2);
    struct Row {
        const char *code;
        double quantity, price, discount, vat, total;
    };
    // KALEM: 3 × 10 = 30, less 10 % is 27, VAT at 18 % is 4.86, total 31.86. SİLGİ: 2.25 at 10 %
    // gives 0.225, which is rounded up to 0.23, total 2.48. The VAT is taken after the discount
    // and rounded on the line, so the header can add up figures already rounded.
    for (const Row &r : {Row{"KALEM", 3, 10, 3, 4.86, 31.86}, Row{"SİLGİ", 1, 2.25, 0, 0.23, 2.48}}) {
        const QString code = QString::fromUtf8(r.code);
        SCOPED_TRACE(r.code);
        EXPECT_DOUBLE_EQ(lineValue(code, "MIKTAR").toDouble(), r.quantity);
        EXPECT_DOUBLE_EQ(lineValue(code, "FIYAT").toDouble(), r.price);
        EXPECT_DOUBLE_EQ(lineValue(code, "ISK_TUT").toDouble(), r.discount);
        EXPECT_DOUBLE_EQ(lineValue(code, "KDV_TUT").toDouble(), r.vat);
        EXPECT_DOUBLE_EQ(lineValue(code, "TUTAR").toDouble(), r.total);
        // A line not saved yet is marked LineNew and carries -1 where a saved line has the id of
        // its stock movement.
        EXPECT_EQ(lineValue(code, "DRM").toInt(), invoices::LineNew);
        EXPECT_EQ(lineValue(code, "GIZLI_NO").toInt(), -1);
    }
    // The totals follow each post: line VAT, so no header rate or discount.
    EXPECT_EQ(w.DBEdit17->amount(), *Money::parse("32.25"));
    EXPECT_EQ(w.DBEdit28->amount(), Money());
    EXPECT_EQ(w.DBEdit29->amount(), *Money::parse("5.09"));
    EXPECT_EQ(w.DBEdit30->amount(), *Money::parse("34.34"));
    EXPECT_EQ(w.iPesin->amount(), *Money::parse("34.34")) << "a closed invoice is paid in full";
    EXPECT_EQ(w.lblkal->text(), "Kalem Sayısı : 2");
    // Mind the sense of degisti_mi(): it returns true when nothing has changed and false when
    // there are changes. All tests here read it that way.
    EXPECT_FALSE(w.degisti_mi());

    // Closing asks; Yes keeps the window.
    ScriptedPrompts prompts;
    // The question asks whether to stop the closing, so Yes means stay and No means close and lose
    // the changes.
    prompts.answer(prompt::Yes);
    w.close();
    EXPECT_EQ(prompts.last().text, "\r\nFatura kaydında değişiklikler olmuş. İşlem durdurulsun mu?");
    EXPECT_TRUE(w.isVisible());
}

// A typed value whose line would leave Money's range is refused as typed,
// naming the column; the line keeps its figures (it once showed a wrapped
// total of -888.874.407.370.955,16).
TEST_F(InvoiceEditor, ATypedValueThatTakesTheLineBeyondTheRangeIsRefused)
{
    settings().setValue(QStringLiteral("fat_kdv_dhl"), false);
    Tcari_fatura_detay &w = openNew(2, 3);
    w.FAT_SATIS->setFocus();
    press(Qt::Key_F8);
    w.Panel5->sscnk2->setChecked(true);
    typeSteps({"=KALEM", "Enter"});
    ASSERT_EQ(w.FAT_SATIS->currentField(), "MIKTAR");
    // With a quantity of 1000 the price is multiplied by a thousand, so a price that is itself an
    // ordinary number can push the line total out of range.
    typeSteps({"=1000", "Enter"});
    ASSERT_EQ(w.FAT_SATIS->currentField(), "FIYAT");
    db::Dataset &line = *w.FAT_SATIS->dataset();
    // Both figures are read before the bad price is typed, so the checks below compare with what
    // the line held and not with fixed numbers.
    const Money price = Money::fromVariant(line.value(QStringLiteral("FIYAT")));
    const Money total = Money::fromVariant(line.value(QStringLiteral("TUTAR")));

    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    typeSteps({"=400000000000", "Enter"});
    EXPECT_EQ(prompts.texts(), QStringList{invoices::tooLargeMessage(QStringLiteral("B.FİYAT"))});
    EXPECT_EQ(w.FAT_SATIS->currentField(), "FIYAT") << "the refused text stays to be corrected";
    EXPECT_EQ(Money::fromVariant(line.value(QStringLiteral("FIYAT"))), price);
    EXPECT_EQ(Money::fromVariant(line.value(QStringLiteral("TUTAR"))), total);

    // A price the line takes goes on.
    typeSteps({"=399999999,99", "Enter"});
    // 1000 × 399.999.999,99 = 399.999.999.990. The VAT is taken off TUTAR before comparing, so
    // this check does not depend on the card's rate. The typed text uses a decimal comma,
    // Money::parse a point.
    EXPECT_EQ(Money::fromVariant(line.value(QStringLiteral("FIYAT"))), *Money::parse("399999999.99"));
    EXPECT_EQ(Money::fromVariant(line.value(QStringLiteral("TUTAR")))
                  - Money::fromVariant(line.value(QStringLiteral("KDV_TUT"))),
              *Money::parse("399999999990"));
    // Still the one message from the refused price: the accepted one raised none.
    EXPECT_EQ(prompts.texts().size(), 1);
}

// The first line typed into the empty grid as every later one: Ctrl+D
// lands in the grid, and the first key (or Enter) starts line 1 in its
// first shown column; the save question takes Enter as its "Kaydet".
TEST_F(InvoiceEditor, FirstLineIsTypedIntoTheEmptyGrid)
{
    settings().setValues({{QStringLiteral("fat_kdv_dhl"), false}, {QStringLiteral("fat_kapali"), true}});
    struct Case {
        const char *number;
        QStringList start;  // the keys that start the line before its code
    };
    // Both ways of starting a line must give the same invoice, so the two saved rows at the end
    // may differ in their number only. The second pass replaces an editor that has already been
    // saved.
    for (const Case &c : {Case{"S-1", {}}, Case{"S-2", {QStringLiteral("Enter")}}}) {
        SCOPED_TRACE(c.number);
        Tcari_fatura_detay &w = openNew(2);
        typeSteps({"=izmir-1", "Enter", QLatin1Char('=') + QLatin1String(c.number)});
        // Ctrl+D only moves the focus; the grid has no line yet. The line comes into being with
        // the first key typed after it.
        press(Qt::Key_D, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), w.FAT_SATIS);
        typeSteps(c.start);
        typeSteps({"=KALEM", "Enter"});
        EXPECT_EQ(w.FAT_SATIS->currentField(), "MIKTAR");
        typeSteps({"=3", "Enter", "Enter", "=10", "Enter", "Enter"});
        // This is arranged before F2 because the save question is modal: the key press does not
        // come back until the question has been answered. Position 0 leaves the saved invoice open
        // in the editor, which is why CKKDRM reads EDIT__ afterwards.
        whenUp<Tcari_fatura_kayit_soru>([](Tcari_fatura_kayit_soru &q) {
            q.fat_kayit_sonrasi->setCurrentIndex(0);
            q.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&q));
            typeSteps({"Enter"});
        });
        press(Qt::Key_F2);
        EXPECT_FALSE(w._kayitHata);
        EXPECT_EQ(w.CKKDRM, EDIT__);
    }
    // 3 × 10 less 10 % plus 18 % VAT is 31.86 for both, and each invoice has exactly one stock
    // movement. A line started twice, once by Enter and once by the first letter, would show here
    // as an extra row.
    EXPECT_EQ(rows("SELECT FATURA_NO, GENEL_TOPLAM FROM cari_hareketleri_araci ORDER BY CHID"),
              "S-1|31.86\nS-2|31.86");
    EXPECT_EQ(rows("SELECT CIKAN, FIYAT, MODUL FROM stokhareketi ORDER BY REFID"), "3|10|NFAT\n3|10|NFAT");
}

// Enter walks a line code, quantity, price, discount, VAT and on to the
// next line's first cell: it passes over the unit the card filled, the
// total worked out from the price, the warehouse while there is one, and
// the second unit's columns on a line without one. A line that uses one of
// them stops there.
TEST_F(InvoiceEditor, EnterWalksALineCodeQuantityPriceAndOn)
{
    ASSERT_TRUE(exec(QStringLiteral(
        "INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, SFIY1, KDV, ISKONTO, BIRIMI2, BIRIMI2_CARPAN, "
        "BIRIMI2_BOLEN) VALUES (3, 'DEFTER', 'Defter', 'ADET', 5, 18, 0, 'KOLİ', 12, 12)")));
    // Each case names the cells where Enter stops after the price. The discount and VAT rates come
    // in all four, and the case's own condition adds one more: the total, the second quantity or
    // the warehouse.
    struct Case {
        const char *what;
        const char *code;
        const char *price;
        bool secondWarehouse;
        QStringList stops;  // after the price, before the next line
    };
    const Case cases[] = {
        {"a card's line", "KALEM", "12", false, {"ISK_OR", "KDV_OR"}},
        {"no price: the total is typed", "KALEM", "0", false, {"ISK_OR", "KDV_OR", "TUTAR"}},
        {"a second unit on the card", "DEFTER", "12", false, {"ISK_OR", "KDV_OR", "MIKTAR2"}},
        {"two warehouses to choose from", "KALEM", "12", true, {"ISK_OR", "KDV_OR", "DEPO_ID"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The second warehouse is stored before the editor opens, so the editor starts with two to
        // choose from.
        if (c.secondWarehouse)
            ASSERT_TRUE(exec("INSERT INTO depolar (GRP_ID, GRUPADI) VALUES (2, 'DEPO2')"));
        Tcari_fatura_detay &w = openNew(2);
        typeSteps({"=izmir-1", "Enter"});
        press(Qt::Key_D, Qt::ControlModifier);
        typeSteps({QStringLiteral("=") + QString::fromUtf8(c.code), "Enter"});
        ASSERT_EQ(w.FAT_SATIS->currentField(), "MIKTAR");
        typeSteps({"=3", "Enter"});
        ASSERT_EQ(w.FAT_SATIS->currentField(), "FIYAT");
        typeSteps({QStringLiteral("=") + QString::fromLatin1(c.price), "Enter"});
        QStringList stops;
        // Stops are gathered until the cursor leaves the first line. The limit of 8 ends the loop
        // if Enter should stay in one cell, so a broken walk fails the comparison below and does
        // not hang the test.
        for (int i = 0; i < 8 && w.FAT_SATIS->currentIndex().row() == 0; ++i) {
            stops << w.FAT_SATIS->currentField();
            typeSteps({"Enter"});
        }
        EXPECT_EQ(stops, c.stops);
        EXPECT_EQ(w.FAT_SATIS->currentIndex().row(), 1);
        EXPECT_EQ(w.FAT_SATIS->currentField(), "STOK_KODU");
        // One row only: the second line has been started but not posted. The quantity and price
        // must come through the walk untouched, also where the price is 0 and the total cell was
        // passed without typing.
        EXPECT_EQ(rows("SELECT STOK_KODU, MIKTAR, FIYAT FROM work.fatura_alt_bilgi"),
                  QString::fromUtf8(c.code) + "|3|" + QString::fromLatin1(c.price));
        // The editor goes before the warehouse is deleted under it. It is hidden first because
        // close() would ask about the unsaved line. From here on w must not be used.
        editor->hide();
        editor.reset();
        // The row is taken out again so that the cases do not depend on their order.
        if (c.secondWarehouse)
            ASSERT_TRUE(exec("DELETE FROM depolar WHERE GRP_ID = 2"));
    }
}

TEST_F(InvoiceEditor, PlusInThePriceCellTakesAVatInclusivePrice)
{
    settings().setValue(QStringLiteral("fat_kdv_dhl"), false);
    Tcari_fatura_detay &w = openNew(2, 3);
    press(Qt::Key_F8);
    w.Panel5->sscnk2->setChecked(true);
    typeSteps({"=KALEM", "Enter", "=2", "Enter"});
    ASSERT_EQ(w.FAT_SATIS->currentField(), "FIYAT");
    // The plus key opens a modal dialog for the price with VAT, so its answer has to be waiting
    // before the key is typed.
    whenUp<QDialog>([](QDialog &d) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        typeSteps({"=23,6", "Enter"});
    });
    // 23,60 with VAT at 18 % is 23.60 / 1.18 = 20 without. Two of them make 40, the VAT is 7.20
    // and the total 47.20. The plus itself must not end up in the cell as text.
    typeSteps({"=+"});
    // On through the line, which is posted when a new one starts.
    typeSteps({"Enter", "Enter", "Enter"});
    EXPECT_DOUBLE_EQ(lineValue("KALEM", "FIYAT").toDouble(), 20);
    EXPECT_DOUBLE_EQ(lineValue("KALEM", "KDV_TUT").toDouble(), 7.2);
    EXPECT_DOUBLE_EQ(lineValue("KALEM", "TUTAR").toDouble(), 47.2);
    EXPECT_EQ(w.DBEdit30->amount(), *Money::parse("47.2"));
}

TEST_F(InvoiceEditor, NewLineGoesWithoutAQuestionWhenTheSettingSaysSo)
{
    settings().setValue(QStringLiteral("fat_stksil_ss"), true);
    Tcari_fatura_detay &w = openNew(2, 3);
    press(Qt::Key_F8);
    w.Panel5->sscnk2->setChecked(true);
    typeSteps({"=KALEM", "Enter"});
    // The line has to be posted first, otherwise the table would be empty before the delete and
    // the count of 0 below would prove nothing.
    ASSERT_TRUE(w.FAT_SATIS->settleRow());
    ASSERT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM work.fatura_alt_bilgi")).toInt(), 1);
    ScriptedPrompts prompts;
    w.findChild<QPushButton *>("SpeedButton14")->click();
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM work.fatura_alt_bilgi")).toInt(), 0);
    // The line was never saved, so there is no stock movement for a later save to delete, and
    // nothing is noted as pending.
    EXPECT_TRUE(w.pendingDeletes().isEmpty());
    EXPECT_EQ(w.DBEdit30->amount(), Money());
}

TEST_F(InvoiceEditor, ClosingWritesTheBarcodePanelKeysUnlessStopped)
{
    Tcari_fatura_detay &w = openNew(2, 3);
    w.Panel5->sscnk2->setChecked(true);
    w.Panel5->sureklistokekle->setChecked(true);
    // The typed number is a change, so close() asks. Without it the window would close at once and
    // the stopped close could not be tested.
    w.Edit3->setText(QStringLiteral("X"));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Yes);
    w.close();
    // The stored value is still 1 although the panel already shows the second choice: the panel's
    // state is written only by a close that goes through.
    EXPECT_EQ(invoices::readEditorKeys().urun_sorgu, 1) << "a stopped close writes nothing";
    prompts.answer(prompt::No);
    w.close();
    EXPECT_FALSE(w.isVisible());
    const invoices::EditorKeys keys = invoices::readEditorKeys();
    EXPECT_EQ(keys.urun_sorgu, 2);
    EXPECT_TRUE(keys.sureklistokekle);
    // This box was left alone, so it shows that the keys are written one by one from their own
    // boxes and not all set together.
    EXPECT_FALSE(keys.miktargirdir);
}

TEST_F(InvoiceEditor, UntouchedNewInvoiceHasNoChangesEvenAfterASavedOne)
{
    savedSale();
    Tcari_fatura_detay &w = openSaved(7);
    EXPECT_TRUE(w.degisti_mi());
    // The last argument is the kind of the new invoice. The call also takes a new starting point
    // for the change test; compared with the loaded sale, the empty invoice would count as changed
    // and the close below would ask.
    w.yeni_fatura_kaydi(-1, false, false, 1);
    EXPECT_TRUE(w.degisti_mi());
    EXPECT_EQ(w.CKKDRM, NEW__);
    ScriptedPrompts prompts;
    w.close();
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(InvoiceEditor, SavedInvoiceLoadsWithItsStoredTotalsAndReportsChanges)
{
    savedSale();
    Tcari_fatura_detay &w = openSaved(7);
    EXPECT_EQ(w.CKKDRM, EDIT__);
    EXPECT_TRUE(w.windowTitle().endsWith(" [ DÜZELT ]")) << w.windowTitle().toStdString();
    EXPECT_EQ(w.Edit3->text(), "S-7");
    EXPECT_EQ(w.DBEdit30->amount(), *Money::parse("52.15")) << "stored, not recomputed";
    EXPECT_EQ(w.drp_odeme_turu->currentData().toInt(), 11);
    // The wording of this entry follows the kind of invoice: on a sale the cheque is the
    // customer's, on a purchase it is the firm's own.
    EXPECT_EQ(w.drp_odeme_turu->itemText(3), "ÇEK (MÜŞTERİ)");
    EXPECT_FALSE(w.crSec->isVisible());
    EXPECT_EQ(w.lblkal->text(), "Kalem Sayısı : 2");
    EXPECT_DOUBLE_EQ(lineValue("KALEM", "MIKTAR").toDouble(), 4);
    EXPECT_TRUE(w.degisti_mi());

    // A typed note is a change once its edit hands it over.
    w.Edit2->setFocus();
    typeSteps({"=not"});
    EXPECT_FALSE(w.degisti_mi());
    // Clearing the note makes the invoice unchanged again, so the test compares contents with
    // those loaded. A flag set on the first key could not go back.
    w.Edit2->clear();
    EXPECT_TRUE(w.degisti_mi());

    // A line changed by the user is a change.
    db::Dataset *lines = invoices::invoiceLines().dataset();
    // The change is made through the dataset, without the grid. The mark is set by the post
    // itself, so code that edits lines this way is also seen by the change test and the save.
    lines->first();
    lines->setValue("MIKTAR", 5);
    ASSERT_TRUE(lines->post());
    EXPECT_EQ(lines->value("DRM").toInt(), invoices::LineChanged);
    EXPECT_FALSE(w.degisti_mi());

    // F1 on a saved invoice changes no account.
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    w.Edit3->setFocus();
    press(Qt::Key_F1);
    EXPECT_EQ(prompts.last().text, "\r\nKayıtlı faturanın CARİ bilgisi değiştirilemez !");

    // No dispatch note was taken into it.
    prompts.answer(prompt::Ok);
    w.Label8->click();
    EXPECT_EQ(prompts.last().text, "\r\nAktif fatura ile bağıntılı irsaliye kaydı bulunamadı !");

    // An invoice not found changes only the id.
    prompts.answer(prompt::Ok);
    // The failed load sets the id to -1 but leaves the mode and the fields of the invoice on
    // screen. Code that calls this must not take a filled editor as proof that the id was found.
    w.GooCRecord__(99);
    EXPECT_EQ(prompts.last().text, "\r\nFatura kaydı bulunamadı !");
    EXPECT_EQ(w._chID1, -1);
    EXPECT_EQ(w.CKKDRM, EDIT__);
    EXPECT_EQ(w.Edit3->text(), "S-7");
}

TEST_F(InvoiceEditor, DeletedSavedLineWaitsForTheSaveAndCountsAsAChange)
{
    savedSale();
    Tcari_fatura_detay &w = openSaved(7);
    db::Dataset *lines = invoices::invoiceLines().dataset();
    lines->first();
    ScriptedPrompts prompts;
    // The default button is No, so the answer has to be given as Yes for the line to go.
    prompts.answer(prompt::Yes);
    w.findChild<QPushButton *>("SpeedButton14")->click();
    EXPECT_EQ(prompts.last().text, "\r\nAktif satır silinecek.\r\n\r\nişleme evam edilsin mi?");
    EXPECT_EQ(prompts.last().defaultButton, prompt::No);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM work.fatura_alt_bilgi")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM stokhareketi")).toInt(), 2) << "the save deletes it";
    // The line leaves the line table at once, but its stock movement stays and only its id is kept
    // for the save. Closing without saving therefore loses nothing from stock. The pending id also
    // counts as a change, though no remaining line was touched.
    EXPECT_EQ(w.pendingDeletes().ids().size(), 1);
    EXPECT_FALSE(w.degisti_mi());
    EXPECT_EQ(w.lblkal->text(), "Kalem Sayısı : 1");

    // Without the delete right nothing goes.
    Rights_fatura.Delx = false;
    // The missing right is reported before any question, so one Ok is all that has to be scripted,
    // and the remaining line stays.
    prompts.answer(prompt::Ok);
    w.findChild<QPushButton *>("SpeedButton17")->click();
    EXPECT_EQ(prompts.last().text, "\r\nYetkiniz yetersiz !");
    EXPECT_EQ(prompts.last().caption, "Yetki Hatası");
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM work.fatura_alt_bilgi")).toInt(), 1);

    // A new invoice forgets what the old one would have deleted.
    w.yeni_fatura_kaydi(-1, false, false, 2);
    // If the id were kept, saving the new invoice would delete a stock movement that belongs to
    // the old one.
    EXPECT_TRUE(w.pendingDeletes().isEmpty());
}

TEST_F(InvoiceEditor, ChangedOpenInvoiceSaysAfterTheSaveThatItsPlanNoLongerFits)
{
    // An open sale of 52,15 with 12,15 paid at once and two notes of 20.
    savedSale();
    ASSERT_TRUE(exec(QStringLiteral("UPDATE cari_hareketleri_araci SET KAPALI_FATURI = 'H', ODM_TURU = 14, "
                                    "PESINODENEN = 12.15")));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR) VALUES "
                                    "(1, 7, '2026-04-02', 20), (2, 7, '2026-05-02', 20)")));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO cari_hareketleri (ID, MRID, EVRAK_NO, TUTAR, FATURA_ID) VALUES "
                                    "(7, 3, 'S-7', 52.15, 7)")));
    Tcari_fatura_detay &w = openSaved(7);
    ScriptedPrompts prompts;

    // A save that leaves the total as it was says nothing.
    w.Edit2->setFocus();
    // The note makes the save do real work while the total stays 52.15. A saved invoice is written
    // by F2 directly, without the save question that a new one brings up.
    typeSteps({"=not", "F2"});
    ASSERT_FALSE(w._kayitHata);
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(QLatin1Char('|')).toStdString();

    // Without SİLGİ the invoice is 47,20: 35,05 left to pay against a plan of 40.
    db::Dataset *lines = invoices::invoiceLines().dataset();
    lines->setCurrentRow(1);
    ASSERT_EQ(lines->value("STOK_KODU").toString(), "SİLGİ");
    // Answers are used in the order given: Yes to deleting the line, then Ok to the message after
    // the save. The total becomes 52.15 − 4.95 = 47.20, and 47.20 − 12.15 paid leaves 35.05
    // against notes of 2 × 20.
    prompts.answer(prompt::Yes).answer(prompt::Ok);
    w.findChild<QPushButton *>("SpeedButton14")->click();
    w.Edit2->setFocus();
    typeSteps({"F2"});
    ASSERT_FALSE(w._kayitHata);
    EXPECT_EQ(rows("SELECT GENEL_TOPLAM FROM cari_hareketleri_araci"), "47.2");
    // The save only warns; it does not recompute the notes, so both are still 20.
    EXPECT_EQ(rows("SELECT TAKSIT_TUTAR FROM cari_taksitler"), "20\n20");
    // Exactly two, the delete question and the warning, so the plan is mentioned once per save.
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.last().caption, "Dikkat");
    const QString said = prompts.last().text;
    EXPECT_TRUE(said.contains(QStringLiteral("Taksitler ve ödemeler toplamı : 40,00"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Faturanın kalan tutarı : 35,05"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("\"Taksitler & Ödemeler\""))) << said.toStdString();
}

TEST_F(InvoiceEditor, HeaderVatRateClearsTheLinesVat)
{
    savedSale();
    Tcari_fatura_detay &w = openSaved(7);
    w.DBEdit28->setFocus();
    w.DBEdit28->selectAll();
    // VAT is held either on the lines or in the header. Entering a rate here takes it off the
    // lines, or it would be charged twice. The rate applies to TOPLAM: 44.50 × 18 % = 8.01, and
    // 44.50 + 8.01 = 52.51.
    typeSteps({"=18", "Enter"});
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(KDV_TUT) FROM work.fatura_alt_bilgi")).toDouble(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT MIN(DRM) FROM work.fatura_alt_bilgi")).toInt(), invoices::LineChanged);
    // Then the header rate carries the VAT: 44.50 at 18 %.
    EXPECT_EQ(w.DBEdit28->amount(), Money::fromWhole(18));
    EXPECT_EQ(w.DBEdit29->amount(), *Money::parse("8.01"));
    EXPECT_EQ(w.DBEdit30->amount(), *Money::parse("52.51"));
}

TEST_F(InvoiceEditor, ClosedSwitchCashPartAndPaymentKinds)
{
    settings().setValue(QStringLiteral("fat_kapali"), false);
    Tcari_fatura_detay &w = openNew(1, 3);
    EXPECT_EQ(w.Label3->text(), "İZMİR-1");
    EXPECT_EQ(w.SpeedButton4->text(), "Ödeme Yap");
    EXPECT_EQ(w.drp_odeme_turu->itemText(3), "ÇEK (FİRMA)");
    EXPECT_TRUE(w.windowTitle().endsWith(" [ YENİ ]"));

    // Any key but H or h closes the invoice.
    struct Case {
        const char *typed, *state;
    };
    // From the second case on each key has to turn the state left by the one before, H to E to H
    // to E, so a key that did nothing would fail. The cash part group is shown only on an open
    // invoice, since a closed one is paid in full.
    for (const Case &c : {Case{"h", "H"}, Case{"x", "E"}, Case{"H", "H"}, Case{"e", "E"}}) {
        w.txtkapali_fatura->setFocus();
        typeSteps({QStringLiteral("=") + QString::fromLatin1(c.typed)});
        EXPECT_EQ(w.txtkapali_fatura->text(), c.state) << c.typed;
        EXPECT_EQ(w.cashPartGroup->isVisible(), QString::fromLatin1(c.state) == "H") << c.typed;
    }

    // An open invoice of 100.
    w.txtkapali_fatura->setText("H");
    // The total is set straight into its box, so the checks below need no lines.
    w.DBEdit30->setAmount(Money::fromWhole(100));
    // The cash part above the total is cleared on leaving; "*" pays it all.
    w.iPesin->setFocus();
    w.iPesin->selectAll();
    // 150 is more than the total of 100. The part is cleared and not cut down to 100, so a slip
    // does not silently become a full payment.
    typeSteps({"=150", "Enter"});
    EXPECT_EQ(w.iPesin->amount(), Money());
    EXPECT_EQ(w.iKalan->amount(), Money());
    w.iPesin->setFocus();
    typeSteps({"=*"});
    EXPECT_EQ(w.iPesin->amount(), Money::fromWhole(100));
    EXPECT_EQ(w.iKalan->amount(), Money());

    // The cash part's check.
    ScriptedPrompts prompts;
    // The fields are the cash part, the button pressed if a message comes up, the expected result,
    // the amount handed back and the message's caption. NoButton means that no message is
    // expected.
    struct Check {
        const char *cashPart;
        prompt::Button answer;
        bool ok;
        const char *amount;
        const char *caption;
    };
    // With 30 of 100 the amount handed back is the 70 left to pay. A part equal to the total
    // raises a question; Yes hands back the full 100, not 0. The captions tell the two apart: the
    // refusals have a trailing space, the question has none.
    const Check checks[] = {
        {"30", prompt::NoButton, true, "70", nullptr},
        {"-1", prompt::Ok, false, nullptr, "Dikkat "},
        {"100.5", prompt::Ok, false, nullptr, "Dikkat "},
        {"100", prompt::No, false, nullptr, "Dikkat"},
        {"100", prompt::Yes, true, "100", "Dikkat"},
    };
    for (const Check &c : checks) {
        SCOPED_TRACE(c.cashPart);
        // The invoice is opened again for each case, because a Yes in the question closes it and
        // the next case would then start from a closed one.
        w.txtkapali_fatura->setText("H");
        w.iPesin->setAmount(*Money::parse(QString::fromLatin1(c.cashPart)));
        prompts.clear();
        if (c.answer != prompt::NoButton)
            prompts.answer(c.answer);
        Money amount;
        EXPECT_EQ(w.CheckCashPaid(amount), c.ok);
        if (c.amount)
            EXPECT_EQ(amount, *Money::parse(QString::fromLatin1(c.amount)));
        if (c.caption)
            EXPECT_EQ(prompts.last().caption, QString::fromLatin1(c.caption));
    }
    EXPECT_EQ(w.txtkapali_fatura->text(), "E") << "the last answer closed the invoice";

    // A sale return pays by the customer's cheque.
    w.yeni_fatura_kaydi(-1, false, false, -1);
    // The kind changed from purchase to sale return in the same window, so the button and the
    // payment list have to be refilled by yeni_fatura_kaydi() and not only when the window opens.
    EXPECT_EQ(w.SpeedButton4->text(), "Tahsilat Yap");
    EXPECT_EQ(w.drp_odeme_turu->itemText(3), "ÇEK (MÜŞTERİ)");
}

TEST_F(InvoiceEditor, PercentageOfACostThroughItsButton)
{
    savedSale();
    Tcari_fatura_detay &w = openSaved(7);
    ScriptedPrompts prompts;
    // Lines with VAT: the extra cost's base is TOPLAM less their VAT.
    whenUp<QDialog>([](QDialog &d) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        typeSteps({"=10", "Enter"});
    });
    // The base is 44.50 − 7.65 = 36.85, and 10 % of it is 3.685, rounded up to 3.69. The dialog
    // returns the percentage, and the button then fills both the rate box and the amount box.
    w.RzButton7->click();
    EXPECT_EQ(w.DBEdit33->amount(), Money::fromWhole(10));
    EXPECT_EQ(w.DBEdit32->amount(), *Money::parse("3.69")) << "10 % of 44.50 − 7.65";

    // No percentage while TOPLAM is 0.
    w.yeni_fatura_kaydi(-1, false, false, 2);
    prompts.answer(prompt::Ok);
    // The new invoice has no lines, so its TOPLAM is 0. The refusal comes as a message in place of
    // the percentage dialog, so no whenUp() is arranged.
    w.RzButton2->click();
    EXPECT_EQ(prompts.last().text, "\r\nToplam Sıfır 'dan büyük olmalı.");
}

namespace {

// In the term options: SENET, a cash part of 10,40, count notes from
// 10.04.2026, then F2.
void typeNotePlan(Tcari_fatura_taksit &t, const char *count)
{
    // The kind is picked before the figures are typed. Each field gets the focus and has its old
    // content selected, so the typed text replaces it. The count comes in the form typeSteps()
    // expects, with the leading =, as in "=4".
    t.vadeli_islem_sekli->setFocus();
    QTest::keyClick(focused(), Qt::Key_Home);  // SENET
    t.CurrencyEdit2->setFocus();
    t.CurrencyEdit2->selectAll();
    typeSteps({"=10,40", "Enter"});
    t.SpinEdit2->setFocus();
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    typeSteps({count});
    t.DateTimePicker2->setFocus();
    t.DateTimePicker2->selectAll();
    typeSteps({"=10042026", "F2"});
}

} // namespace

TEST_F(InvoiceEditor, TypedOpenSaleSavesWithItsCashPartAndNotePlan)
{
    settings().setValues({{QStringLiteral("fat_kdv_dhl"), false}, {QStringLiteral("fat_kapali"), false}});
    // The clock is fixed so that "today" is the same on every run and agrees with the invoice date
    // typed below.
    Clock::set(QDateTime(QDate(2026, 3, 10), QTime(11, 0)));
    Tcari_fatura_detay &w = openNew(2);
    typeSteps({"=izmir-1", "Enter", "=S-1", "Enter", "=10032026"});
    press(Qt::Key_F8);
    w.Panel5->sscnk2->setChecked(true);
    typeSteps({"=KALEM", "Enter", "=3", "Enter", "Enter", "=10", "Enter", "Enter"});
    // KALEM 3 × 10 with its discount and VAT: 31,86; the term options: 10,40 at once, the rest in four notes.
    whenUp<Tcari_fatura_taksit>([](Tcari_fatura_taksit &t) {
        t.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
        typeNotePlan(t, "=4");
    });
    press(Qt::Key_F10);
    // fromRaw(104000) is 10.40: a raw Money counts ten-thousandths. The confirmed dialog has
    // handed its cash part and kind back to the editor, but nothing is stored before the save.
    EXPECT_EQ(w.iPesin->amount(), Money::fromRaw(104000));
    EXPECT_EQ(w.iKalanx->text(), "[ SENET ]");
    whenUp<Tcari_fatura_kayit_soru>([](Tcari_fatura_kayit_soru &q) {
        q.fat_kayit_sonrasi->setCurrentIndex(0);
        q.Kaydet->click();
    });
    // The term options were a window of their own, so the editor has to be active again before F2
    // can reach it.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.FAT_SATIS->setFocus();
    press(Qt::Key_F2);
    EXPECT_FALSE(w._kayitHata);
    EXPECT_EQ(w.CKKDRM, EDIT__);
    EXPECT_EQ(rows("SELECT FATURA_NO, FATURA_TARIHI, GENEL_TOPLAM, PESINODENEN, KAPALI_FATURI, CHID2 > 0 "
                   "FROM cari_hareketleri_araci"),
              "S-1|2026-03-10|31.86|10.4|H|1");
    // 31.86 − 10.40 = 21.46 in four notes is 5.365 each, rounded to 5.37. Three of them make
    // 16.11, and the last takes the rest, 5.35, so the notes add up to exactly 21.46. They fall on
    // the 10th of four months in a row.
    EXPECT_EQ(rows("SELECT TAKSIT_TARIH, TAKSIT_TUTAR, HAREKET_CINSI FROM cari_taksitler ORDER BY TAKSREF"),
              "2026-04-10|5.37|17\n2026-05-10|5.37|17\n2026-06-10|5.37|17\n2026-07-10|5.35|17");
    // Only the part paid at once reaches the cash table; the notes do not.
    EXPECT_EQ(rows("SELECT GELIR_TL FROM Kasam"), "10.4");
    EXPECT_EQ(rows("SELECT CIKAN, MODUL FROM stokhareketi"), "3|NFAT");
    // A mark of 0 is a line that agrees with its stored movement. The save sets it, so a second
    // save does not write the line again.
    EXPECT_EQ(rows("SELECT DRM FROM work.fatura_alt_bilgi"), "0");
    EXPECT_TRUE(w.lblTaksTop->text().startsWith(QStringLiteral("TAKSİTLER Toplamı : 21,46")));
    EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("DÜZELT")));
    EXPECT_TRUE(w.hasNoUnsavedChanges());
}

TEST_F(InvoiceEditor, CashPartIsPaidAsTheTermOptionsShowIt)
{
    // The editor's kind is a note; the term options can only show a cash kind for the cash part.
    settings().setValues({{QStringLiteral("fat_kdv_dhl"), false}, {QStringLiteral("fat_kapali"), false}});
    Clock::set(QDateTime(QDate(2026, 3, 10), QTime(11, 0)));
    Tcari_fatura_detay &w = openNew(2);
    typeSteps({"=izmir-1", "Enter", "=S-2", "Enter", "=10032026"});
    w.drp_odeme_turu->setFocus();
    // End picks the last entry, the note. The check after it makes sure that the editor really
    // starts from a kind the term options cannot show for the cash part.
    typeSteps({"End"});
    ASSERT_EQ(w.drp_odeme_turu->currentText(), "SENET");
    press(Qt::Key_F8);
    w.Panel5->sscnk2->setChecked(true);
    typeSteps({"=KALEM", "Enter", "=3", "Enter", "Enter", "=10", "Enter", "Enter"});
    whenUp<Tcari_fatura_taksit>([](Tcari_fatura_taksit &t) {
        t.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
        EXPECT_EQ(t.drp_odeme_turu->currentText(), "NAKİT");
        typeNotePlan(t, "=2");
    });
    press(Qt::Key_F10);
    // The kind shown in the dialog is taken back into the editor. If the editor kept the note, the
    // 10,40 would be stored as a note although the user was shown cash.
    EXPECT_EQ(w.drp_odeme_turu->currentText(), "NAKİT");
    whenUp<Tcari_fatura_kayit_soru>([](Tcari_fatura_kayit_soru &q) {
        q.fat_kayit_sonrasi->setCurrentIndex(0);
        q.Kaydet->click();
    });
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.FAT_SATIS->setFocus();
    press(Qt::Key_F2);
    ASSERT_FALSE(w._kayitHata);
    EXPECT_EQ(rows("SELECT ODM_TURU, PESINODENEN FROM cari_hareketleri_araci"), "14|10.4");
    // The cash part is stored as a payment of kind 14, the same as the header, while both notes
    // have kind 17. The two kinds must not be mixed up, as only the payment goes to the cash
    // table.
    EXPECT_EQ(rows("SELECT HAREKET_CINSI, ODEME_SEKLI, TAKSIT_TUTAR FROM cari_taksit_odemeler"), "14|14|10.4");
    EXPECT_EQ(rows("SELECT GELIR_TL FROM Kasam"), "10.4");
    EXPECT_EQ(rows("SELECT HAREKET_CINSI FROM cari_taksitler"), "17\n17");
}

TEST_F(InvoiceEditor, TermPageDeletesWithItsRightAndQuestions)
{
    ASSERT_TRUE(exec(QStringLiteral(
        "INSERT INTO cari_hareketleri_araci (CHID, CID, FATURA_NO, FATURA_TARIHI, KDV_DAHIL, KAPALI_FATURI, "
        "GENEL_TOPLAM, A_S, PTID, ODM_TURU, PESINODENEN, FTR) VALUES (8, 3, 'S-8', '2026-03-02', 'H', 'H', 300, 2, 1, "
        "14, 100, 1)")));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR) VALUES "
                                    "(1, 8, '2026-04-02', 100), (2, 8, '2026-05-02', 100)")));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO cari_taksit_odemeler (ODEMEREF, CHID, ODEME_TARIHI, TAKSIT_TUTAR, "
                                    "ODEME_SEKLI) VALUES (5, 8, '2026-03-02', 100, 14)")));
    // The rows form a chain: payment 5 is named by TAKS_OD_ID in account movement 50, which is
    // named by CRHID in the cash row. Deleting the payment must take all three, and the sum of
    // counts at the end checks that.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO cari_hareketleri (ID, MRID, TAKS_OD_ID, TUTAR) VALUES (50, 3, 5, 100)")));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, CRHID, GELIR_TL) VALUES (9, 50, 100)")));
    // All rights for term dealings are taken away here and given back after the refusal. The
    // invoice still opens with its plan page shown, so viewing does not depend on them.
    Rights_vadeli_islemler = ModuleRights{};
    Tcari_fatura_detay &w = openSaved(8);
    EXPECT_TRUE(w.pages->isTabVisible(w.pages->indexOf(w.tab_taks)));
    EXPECT_TRUE(w.lblTaksTop->text().startsWith(QStringLiteral("TAKSİTLER Toplamı : 200")));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    w.SpeedButton15->click();
    EXPECT_EQ(prompts.last().text, "\r\nYetkiniz yetersiz !");
    Rights_vadeli_islemler = ModuleRights{true, true, true, true, true};
    struct Case {
        prompt::Button sure, giveUp;
        const char *left;
    };
    // The first question asks whether to delete, the second whether to give up. Only Yes followed
    // by No deletes; after a No to the first, the second is not asked, so no answer is queued for
    // it.
    for (const Case &c : {Case{prompt::Yes, prompt::Yes, "2"}, Case{prompt::No, prompt::No, "2"},
                          Case{prompt::Yes, prompt::No, "0"}}) {
        prompts.answer(c.sure);
        if (c.sure == prompt::Yes)
            prompts.answer(c.giveUp);
        w.SpeedButton15->click();
        EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_taksitler"), c.left);
    }
    EXPECT_TRUE(w.lblTaksTop->text().startsWith(QStringLiteral("TAKSİTLER Toplamı : 0")));
    prompts.answer(prompt::Yes);
    w.SpeedButton7->click();
    // The three counts are added so that one 0 proves the payment, the cash row and the account
    // movement are all gone.
    EXPECT_EQ(rows("SELECT (SELECT COUNT(*) FROM cari_taksit_odemeler) + (SELECT COUNT(*) FROM Kasam) + "
                   "(SELECT COUNT(*) FROM cari_hareketleri)"),
              "0");
    EXPECT_TRUE(w.lnlTaksOd->text().startsWith(QStringLiteral("ÖDEMELER Toplamı : 0")));
}

TEST_F(InvoiceEditor, SaveRefusalsComeBeforeAnythingIsWritten)
{
    struct Case {
        const char *name;
        bool right;
        qint32 account;
        const char *message;
    };
    // The cases stand in the order of the checks: the invoice in each is just as empty, yet the
    // missing right is named before the missing account and the account before the missing total.
    for (const Case &c : {Case{"no right", false, 3, "\r\nYetkiniz yetersiz !"},
                          Case{"no account", true, -1, "\r\nCari seçiniz !"},
                          Case{"nothing to invoice", true, 3, "\r\nFatura tutarı geçerli bir değer içermiyor !"}}) {
        Rights_fatura.Insx = c.right;
        Tcari_fatura_detay &w = openNew(2, c.account);
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        w.b2->click();
        EXPECT_EQ(prompts.last().text, QString::fromUtf8(c.message)) << c.name;
        EXPECT_TRUE(w._kayitHata) << c.name;
        EXPECT_EQ(w.CKKDRM, NEW__) << c.name;
        // A new invoice is dated today, and the refused save leaves that date alone.
        EXPECT_EQ(w.DBEdit11->date(), Clock::today()) << c.name;
    }
    // Read after all three refusals, so that none of them has left a header or an account movement
    // behind.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_hareketleri_araci"), "0");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_hareketleri"), "0");
}

TEST_F(InvoiceEditor, TermOptionsRefuseOnThePlanPageAndKeepTheirKeys)
{
    // The dialog is used here by itself, without an editor, so it gets its kinds and starting
    // values through these calls and then from fill() before each run.
    Tcari_fatura_taksit t;
    t.setKinds(true);
    t.prepareForNewInvoice(true);
    EXPECT_EQ(t.kindText(), "BAĞINTISIZ");
    struct Case {
        const char *name;
        int kind;
        const char *count, *total, *cash;
        const char *refusal;  // empty: confirmed
    };
    const Case cases[] = {
        {"count not a number", 0, "x", "100", "0", "\r\nTaksit sayısı en az bir olmalı !"},
        {"no total", 0, "2", "0", "0", "\r\nGenel Toplam sıfırdan büyük olmalı !"},
        {"paid in full", 0, "2", "100", "100", "\r\nPeşin ödenen tutar, GENEL TOPLAM'dan büyük veya eşit olamaz !"},
        {"plan", 0, "2", "100", "10", ""},
        {"open account needs no count", 1, "0", "100", "10", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        t.fill(QStringLiteral("10.03.2026  (Fatura Tarihi)"), *Money::parse(QString::fromLatin1(c.total)),
               *Money::parse(QString::fromLatin1(c.cash)), 0, 3, QStringLiteral("S-1"), QDate(2026, 3, 10));
        ScriptedPrompts prompts;
        if (*c.refusal)
            prompts.answer(prompt::Ok);
        // The dialog on screen is t itself, since exec() below runs it. After a refusal it stays
        // open for a correction and has to be rejected here, or exec() would not return.
        whenUp<Tcari_fatura_taksit>([&c](Tcari_fatura_taksit &w) {
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            w.vadeli_islem_sekli->setCurrentIndex(c.kind);
            w.SpinEdit2->setFocus();
            w.SpinEdit2->lineEdit()->selectAll();
            typeSteps({QStringLiteral("=") + QString::fromLatin1(c.count), "F2"});
            if (w.isVisible())
                w.reject();
        });
        t.exec();
        // _drm is how the caller learns whether the plan was confirmed, so it must go back to
        // false when a run ends in a refusal.
        EXPECT_EQ(t._drm, !*c.refusal);
        EXPECT_EQ(prompts.asked().empty() ? QString() : prompts.last().text, QString::fromUtf8(c.refusal));
    }
    // The kind's position and the options stay for the next invoice.
    t.chkFatKaydet->setChecked(true);
    // The options are kept even when the dialog ends rejected. The kind index of 1 is the one left
    // by the last case.
    t.done(QDialog::Rejected);
    const invoices::TermOptions kept = invoices::readTermOptions(3);
    EXPECT_EQ(kept.kindIndex, 1);
    EXPECT_TRUE(kept.saveInvoice);
}

TEST_F(InvoiceEditor, SavedInvoiceSavesTypedChangesAndIsDeletedWithItsRows)
{
    savedSale();
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO cari_hareketleri (ID, MRID, EVRAK_NO, TUTAR, FATURA_ID) VALUES "
                                    "(7, 3, 'S-7', 52.15, 7)")));
    Tcari_fatura_detay &w = openSaved(7);
    ScriptedPrompts prompts;
    w.Edit3->setFocus();
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    typeSteps({"=S-8", "F2"});
    EXPECT_FALSE(w._kayitHata);
    EXPECT_EQ(rows("SELECT FATURA_NO, GENEL_TOPLAM FROM cari_hareketleri_araci"), "S-8|52.15");
    EXPECT_EQ(rows("SELECT EVRAK_NO FROM cari_hareketleri"), "S-8");
    // The stored movements were inserted without a document number. One distinct value of S-8
    // shows that the save writes the new number to every movement of the invoice, also to lines
    // that were not edited.
    EXPECT_EQ(rows("SELECT DISTINCT EVRAKNO FROM stokhareketi"), "S-8");
    EXPECT_TRUE(w.hasNoUnsavedChanges());

    // A refused write keeps the change unsaved.
    ASSERT_TRUE(exec(QStringLiteral("CREATE TRIGGER no_change BEFORE UPDATE ON cari_hareketleri_araci BEGIN "
                                    "SELECT RAISE(ABORT, 'no'); END")));
    w.Edit3->setFocus();
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    // The trigger makes SQLite abort the header update, so two messages come, the last one saying
    // that the save failed. The stored number stays S-8 and the typed S-9 still counts as unsaved,
    // so the user can try again.
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    typeSteps({"=S-9", "F2"});
    EXPECT_TRUE(w._kayitHata);
    EXPECT_EQ(prompts.last().text, "\r\nKayıt işlemi başarısız ! Hata oluştu !");
    EXPECT_EQ(rows("SELECT FATURA_NO FROM cari_hareketleri_araci"), "S-8");
    EXPECT_FALSE(w.hasNoUnsavedChanges());
    ASSERT_TRUE(exec(QStringLiteral("DROP TRIGGER no_change")));

    // Yes to the second question gives up.
    prompts.answer(prompt::Yes).answer(prompt::Yes);
    w.b3->click();
    EXPECT_EQ(prompts.last().text, "\r\nSon kez uyarılıyorsunuz. İşlemden vazgeçilsin mi?");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_hareketleri_araci"), "1");

    prompts.answer(prompt::Yes).answer(prompt::No).answer(prompt::Ok);
    w.b3->click();
    EXPECT_EQ(prompts.last().text, "\r\nFatura kaydı silindi !");
    EXPECT_EQ(prompts.last().caption, "Sonuç");
    EXPECT_EQ(rows("SELECT (SELECT COUNT(*) FROM cari_hareketleri_araci), (SELECT COUNT(*) FROM cari_hareketleri), "
                   "(SELECT COUNT(*) FROM stokhareketi)"),
              "0|0|0");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM work.fatura_alt_bilgi"), "0");  // the editor empties its lines
    EXPECT_FALSE(w.isVisible());
}

// Lines written whose marking then fails are shown again as stored, so a
// second save neither writes them nor their stock movements again: for a
// new invoice and for a line added to a saved one.
TEST_F(InvoiceEditor, LinesLeftUnmarkedAfterASaveAreNotWrittenAgain)
{
    settings().setValues({{QStringLiteral("fat_kdv_dhl"), false}, {QStringLiteral("fat_kapali"), true}});
    Tcari_fatura_detay &w = openNew(2);
    typeSteps({"=izmir-1", "Enter", "=S-1", "Enter"});
    // The helper leaves the trigger "unmarked" in place, so the marking fails again for the line
    // added below. It is dropped only before the last save.
    saveTwoLinesUnmarked(w, w.FAT_SATIS, QStringLiteral("fatura_alt_bilgi"));
    EXPECT_EQ(w.CKKDRM, EDIT__);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM stokhareketi"), "2");
    EXPECT_EQ(rows("SELECT DRM FROM work.fatura_alt_bilgi"), "0\n0");

    // A line added to the saved invoice, its marking failing too.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.FAT_SATIS->setFocus();
    ASSERT_TRUE(w.FAT_SATIS->appendRow());
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    typeSteps({"=KALEM", "Enter", "=1", "Enter", "Enter", "=10", "Enter", "Enter", "F2"});
    // Three and not five: the two lines of the first save were read back as stored, so only the
    // added one is written.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM stokhareketi"), "3");
    EXPECT_EQ(rows("SELECT DRM FROM work.fatura_alt_bilgi"), "0\n0\n0");
    ASSERT_TRUE(exec(QStringLiteral("DROP TRIGGER unmarked")));

    // This save has nothing new to write. If a line still counted as new, a fourth movement would
    // appear here.
    saveFromGrid(w, w.FAT_SATIS);
    EXPECT_FALSE(w._kayitHata);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM stokhareketi"), "3");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_hareketleri_araci"), "1");
    EXPECT_TRUE(w.hasNoUnsavedChanges());
}

// A caption drags the editor as its title bar would.
TEST_F(InvoiceEditor, ACaptionDragsTheWindow)
{
    Tcari_fatura_detay &w = openNew(2);
    // The position is read before dragging, so the check does not depend on where the platform
    // placed the window.
    const QPoint start = w.pos();
    dragBy(w.lblkal, QPoint(30, 10));
    EXPECT_EQ(w.pos(), start + QPoint(30, 10));
}

} // namespace

TEST_F(InvoiceEditor, LineGridTakesTheKeysOfEveryDocumentEditor)
{
    Tcari_fatura_detay &w = openNew(2);
    w.FAT_SATIS->setFocus();
    // The helper types into a line, so an empty one is added first. It gets the code in lower
    // case, the stored code and the item's name.
    ASSERT_TRUE(w.FAT_SATIS->appendRow());
    typeLineEntryKeys(*w.FAT_SATIS, "silgi", "SİLGİ", "Silgi");
}

TEST_F(InvoiceEditor, CtrlF10RunsTheTermOptionsAsF10Does)
{
    settings().setValue(QStringLiteral("fat_kapali"), false);
    openNew(2, 3);
    ScriptedPrompts prompts;
    // The invoice has no lines, so its total is 0 and the term options refuse with a message. That
    // message is the proof that the key was handled, without the dialog having to open. Exactly
    // one is expected, so a key handled twice fails too.
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        prompts.clear();
        prompts.answer(prompt::Ok);
        press(Qt::Key_F10, mods);
        ASSERT_EQ(prompts.asked().size(), 1u) << mods.toInt();
        EXPECT_EQ(prompts.last().text, "\r\nGenel toplam sıfırdan büyük olmalı !");
    }
}

TEST_F(InvoiceEditor, SavedSaleLoadedAfterAPurchaseTakesTheSalesCaptions)
{
    savedSale();
    Tcari_fatura_detay &w = openNew(1, 3);
    ASSERT_EQ(w.SpeedButton4->text(), "Ödeme Yap");
    // The invoice is loaded into a window already set up as a purchase, so the captions have to
    // follow the loaded kind and not the one the window was opened with.
    w.GooCRecord__(7);
    EXPECT_EQ(w.SpeedButton4->text(), "Tahsilat Yap");
    EXPECT_EQ(w.SpeedButton4->toolTip(), "Tahsilat Yap ( Ctrl + F2)");
}

// Enter walks the header in reading order: the closed switch typed keeps
// the focus, then "PT", "Ödeme Türü" and the note, the totals and the cash
// part under them, and on to the lines, never back to the account.
TEST_F(InvoiceEditor, EnterWalksTheHeaderInReadingOrder)
{
    settings().setValue(QStringLiteral("fat_kapali"), true);
    Tcari_fatura_detay &w = openNew(2);
    // After the invoice number, five Enters lead to the closed switch. The test then starts from
    // there, so a field added before it in the header changes this count.
    typeSteps({"=izmir-1", "Enter", "=F-7", "Enter", "Enter", "Enter", "Enter", "Enter"});
    ASSERT_EQ(focusedName(), "txtkapali_fatura");
    typeSteps({"=h"});
    EXPECT_EQ(w.txtkapali_fatura->text(), "H");
    EXPECT_EQ(focusedName(), "txtkapali_fatura");
    for (const char *next : {"drp_pt", "drp_odeme_turu", "Edit2"}) {
        typeSteps({"Enter"});
        EXPECT_EQ(focusedName(), next);
    }
    typeSteps({"=Mart teslimi"});
    EXPECT_EQ(w.Edit2->text(), "Mart teslimi");
    QStringList walked;
    // The limit of 12 ends the walk if it should go round the header without reaching the grid;
    // the last check then fails and the test does not hang.
    for (int i = 0; i < 12 && focusedName() != "FAT_SATIS"; ++i) {
        typeSteps({"Enter"});
        walked << focusedName();
    }
    EXPECT_EQ(walked.indexOf("iPesin"), walked.indexOf("DBEdit32") + 1) << walked.join(' ').toStdString();
    EXPECT_FALSE(walked.contains("Label3")) << walked.join(' ').toStdString();
    EXPECT_EQ(focusedName(), "FAT_SATIS");
}

// Lines each inside the range whose total passes it, and a line after
// them: nothing is said while they are typed, the totals that cannot be
// shown read "Tutar çok büyük" in their boxes, the VAT beside them and
// every line stay as they are, and the save is refused once, before any
// question, with nothing written, as are the term options. A line typed
// back into the range brings the exact totals back, and the invoice saves.
TEST_F(InvoiceEditor, ATotalPastTheRangeShowsInItsBoxesAndIsRefusedOnceAtTheSave)
{
    settings().setValues({{QStringLiteral("fat_kdv_dhl"), false}, {QStringLiteral("fat_kapali"), false}});
    Tcari_fatura_detay &w = openNew(2);
    typeSteps({"=izmir-1", "Enter", "=S-1", "Enter"});
    press(Qt::Key_D, Qt::ControlModifier);
    ScriptedPrompts prompts;
    for (int line = 0; line < 2; ++line)
        typeSteps({"=KALEM", "Enter", "=1000", "Enter", "=399999999,99", "Enter", "Enter", "Enter"});
    typeSteps({"=SİLGİ", "Enter", "=2", "Enter", "Enter", "Enter", "Enter"});
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(rows("SELECT STOK_KODU, TUTAR FROM work.fatura_alt_bilgi ORDER BY REFID"),
              "KALEM|471999999988.2\nKALEM|471999999988.2\nSİLGİ|4.95");
    const QString tooLarge = QStringLiteral("Tutar çok büyük");
    for (AmountBox *box : {w.DBEdit17, w.DBEdit27, w.DBEdit30})
        EXPECT_EQ(box->text(), tooLarge) << box->objectName().toStdString();
    // The VAT sum is inside the range, so it is shown although its neighbours cannot be: each box
    // is judged by its own figure.
    EXPECT_EQ(w.DBEdit29->text(), "143.999.999.996,85") << "the lines' VAT, 2 × 71.999.999.998,20 + 0,45";

    // Both keys must stop at the same message. No whenUp() is arranged for the save question or
    // the term options, as neither may open.
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_F10}) {
        prompts.clear();
        prompts.answer(prompt::Ok);
        w.FAT_SATIS->setFocus();
        press(key);
        EXPECT_EQ(prompts.texts(), QStringList{invoices::tooLargeMessage(QStringLiteral("Genel Toplam"))}) << key;
    }
    EXPECT_TRUE(w._kayitHata);
    EXPECT_EQ(w.CKKDRM, NEW__);
    const QString written = "SELECT (SELECT COUNT(*) FROM cari_hareketleri_araci) + (SELECT COUNT(*) FROM "
                            "cari_hareketleri) + (SELECT COUNT(*) FROM stokhareketi) + (SELECT COUNT(*) FROM Kasam)";
    EXPECT_EQ(rows(written), "0");

    // The first line's price typed down to 1: the totals exact again.
    prompts.clear();
    // Only the first line is corrected. Down leaves it, which posts the line and brings the totals
    // up to date.
    w.FAT_SATIS->dataset()->first();
    w.FAT_SATIS->focusField(QStringLiteral("FIYAT"));
    typeSteps({"=1", "Enter", "Down"});
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(rows("SELECT TUTAR FROM work.fatura_alt_bilgi ORDER BY REFID"), "1180\n471999999988.2\n4.95");
    const std::pair<AmountBox *, const char *> totals[] = {{w.DBEdit17, "400.000.000.994,50"},
                                                          {w.DBEdit29, "72.000.000.178,65"},
                                                          {w.DBEdit30, "472.000.001.173,15"}};
    for (const auto &[box, figure] : totals)
        EXPECT_EQ(box->text(), QString::fromUtf8(figure)) << box->objectName().toStdString();

    whenUp<Tcari_fatura_kayit_soru>([](Tcari_fatura_kayit_soru &q) {
        q.fat_kayit_sonrasi->setCurrentIndex(0);
        q.Kaydet->click();
    });
    saveFromGrid(w, w.FAT_SATIS);
    EXPECT_FALSE(w._kayitHata) << prompts.texts().join('|').toStdString();
    // The stored figures are those shown in the boxes. PESINODENEN is 0 because the invoice is
    // open and no cash part was typed.
    EXPECT_EQ(rows("SELECT TOPLAM, KDV, GENEL_TOPLAM, PESINODENEN FROM cari_hareketleri_araci"),
              "400000000994.5|72000000178.65|472000001173.15|0");
    EXPECT_EQ(rows("SELECT CIKAN, TUTAR FROM stokhareketi ORDER BY TUTAR"), "2|4.95\n1000|1180\n1000|471999999988.2");
}
