// The dispatch-note editor on the offscreen platform over a real company:
// a note typed, saved, corrected and deleted and read back from its two
// tables; an untouched new note; a saved note whose card is gone; copies
// and returns; the VAT-inclusive totals; the receipt's starting line.
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/entry_grid.h"
#include "invoices/editor_keys.h"
#include "invoices/invoice_lines.h"
#include "invoices/ui/barcode_panel.h"
#include "invoices/ui/frm_cari_fatura_kayit_soru.h"
#include "invoices/ui/frm_cari_irsaliye_detay.h"
#include "invoices/ui/frm_irsaliye_makbuz_yazdir.h"
#include "platform/report/render.h"
#include "invoice_fixture.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "support/key_steps.h"
#include "support/line_entry_keys.h"
#include "support/scripted_prompts.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// googletest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// QString; the macros open that namespace when Qt is built inside one and are empty otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << s.toStdString(); }
QT_END_NAMESPACE

namespace {

// The day the clock is fixed to, so that a new note's default date and the saved one can be
// compared with constants.
const QDate kToday(2026, 3, 10);

// Owns at most one editor, which open() replaces and TearDown destroys. A reference returned by
// open() is therefore good only until the next open().
class DispatchEditor : public InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        Clock::set(QDateTime(kToday, QTime(11, 0)));
    }
    void TearDown() override
    {
        // The editor goes before the base class takes down what it works on. Left to the member's
        // own destructor, it would outlive InvoiceTest::TearDown.
        if (editor) {
            editor->hide();
            editor.reset();
        }
        InvoiceTest::TearDown();
    }
    // Mode, kind and record are set before show(), because the window loads what they name as it
    // opens. A chid of -1 names no record, and for a saved note the kind may be 0: the note's own
    // kind then replaces it.
    Tcari_irsaliye_detay &open(TRECTYPE mode, qint16 kind, qint32 chid = -1)
    {
        // The new editor is fully built before the assignment destroys the old one, so for a
        // moment both exist.
        editor = std::make_unique<Tcari_irsaliye_detay>();
        editor->CKKDRM = mode;
        editor->_A_S = kind;
        editor->_chID1 = chid;
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        return *editor;
    }
    // Note 8, a sale numbered S-8 of two lines, the second of a card since deleted.
    void savedNote(const char *number = "S-8")
    {
        // The header's sums are those of the two lines below: 40 + 6 = 46 before VAT, 7.2 + 0.6 =
        // 7.8 of VAT, 53.8 in all. The number is a parameter because the text of a return depends
        // on whether there is one.
        ASSERT_TRUE(exec(QStringLiteral(
            "INSERT INTO cari_irsaliye (CHID, CID, IRS2FAT, KDV_DAHIL, KAPALI_FATURI, IRSALIYE_NO, IRSALIYE_TARIHI, "
            "TOPLAM, ARA_TOPLAM, KDV_ORANI, KDV, GENEL_TOPLAM, A_S, ACIKLAMA1, PTID, ODM_TURU, PESINODENEN, FTR, "
            "KEFIL_ADSOYAD, BANKA) VALUES (8, 3, 'H', 'H', 'E', ?, '2026-03-02', 46, 46, 0, 7.8, 53.8, 2, 'ilk', 1, "
            "8, 0, 1, 'Ali', 'Banka')"),
                         {QString::fromLatin1(number)}));
        // First line: 4 × 10 = 40 and 18 % VAT of 7.2 make 47.2. Second: 3 × 2 = 6 and 10 % of 0.6
        // make 6.6. The REFIDs 30 and 31 are what the editor later keeps in GIZLI_NO to know a
        // stored line.
        ASSERT_TRUE(exec(QStringLiteral(
            "INSERT INTO cari_irsaliye_detay (REFID, IRS_ID, OZELNO, STOKID, STOK_KODU, CINSI, BIRIMI, MIKTAR, FIYAT, "
            "TUTAR, ISK_OR, ISK_TUT, KDV_OR, KDV_TUT, DEPO_ID) VALUES "
            "(30, 8, 'A1', 1, 'KALEM', 'Kurşun kalem', 'ADET', 4, 10, 47.2, 0, 0, 18, 7.2, 2), "
            "(31, 8, '', 99, 'GİTTİ', 'Silinmiş', 'KG', 3, 2, 6.6, 0, 0, 10, 0.6, 1)")));
    }

    std::unique_ptr<Tcari_irsaliye_detay> editor;
};

// The first line of a new note typed into its empty grid: Ctrl+D, then
// the line from its first shown column, saved and read back.
TEST_F(DispatchEditor, FirstLineIsTypedIntoTheEmptyGrid)
{
    // Prices are taken without VAT and the note gets its number by itself. Both are set before the
    // editor opens.
    settings().setValues({{QStringLiteral("fat_kdv_dhl"), false}, {QStringLiteral("irs_otonum"), true}});
    Tcari_irsaliye_detay &w = open(NEW__, 2);
    typeSteps({"=izmir-1", "Enter"});
    press(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), w.FAT_SATIS);
    typeSteps({"=KALEM", "Enter"});
    EXPECT_EQ(w.FAT_SATIS->currentField(), "MIKTAR");
    // The second Enter after the quantity passes a column unchanged, so the 10 lands in FIYAT, as
    // the row read back shows.
    typeSteps({"=3", "Enter", "Enter", "=10", "Enter", "Enter"});
    // The save question is modal and holds the key press until it closes, so its answer has to be
    // arranged before F2.
    whenUp<Tcari_fatura_kayit_soru>([](Tcari_fatura_kayit_soru &q) {
        q.fat_kayit_sonrasi->setCurrentIndex(0);
        q.Kaydet->click();
    });
    press(Qt::Key_F2);
    EXPECT_FALSE(w._kayitHata);
    EXPECT_EQ(rows("SELECT STOK_KODU, MIKTAR, FIYAT FROM cari_irsaliye_detay"), "KALEM|3|10");
}

TEST_F(DispatchEditor, TypedSaleNoteIsSavedCorrectedAndDeleted)
{
    settings().setValues({{QStringLiteral("fat_kdv_dhl"), false}, {QStringLiteral("irs_otonum"), true}});
    Tcari_irsaliye_detay &w = open(NEW__, 2);
    EXPECT_EQ(w.windowTitle(), "SATIŞ İRSALİYESİ [ YENİ ]");
    EXPECT_EQ(w.DBEdit11X->date(), kToday);
    ASSERT_EQ(focusedName(), "Label3");
    typeSteps({"=izmir-1", "Enter"});
    EXPECT_EQ(w._cariID, 3);
    ASSERT_EQ(focusedName(), "Edit1");
    press(Qt::Key_F8);
    w.Panel5->sscnk2->setChecked(true);
    // The same steps as in the grid, but typed after F8 with the barcode panel's box ticked.
    typeSteps({"=KALEM", "Enter", "=3", "Enter", "Enter", "=10", "Enter", "Enter"});
    // KALEM 3 × 10 with 10 % off and its 18 % VAT.
    EXPECT_EQ(w.DBEdit30->amount(), *Money::parse("31.86"));

    whenUp<Tcari_fatura_kayit_soru>([](Tcari_fatura_kayit_soru &q) {
        EXPECT_TRUE(q._iIrsaliye);
        EXPECT_EQ(q.fatura_tarihi, "10.03.2026  (İrsaliye Tarihi)");
        q.fat_kayit_sonrasi->setCurrentIndex(0);
        q.Kaydet->click();
    });
    // The focus is put in the grid of an active window first, so that F2 reaches the editor.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.FAT_SATIS->setFocus();
    press(Qt::Key_F2);
    EXPECT_FALSE(w._kayitHata);
    EXPECT_EQ(w.CKKDRM, EDIT__);
    EXPECT_EQ(w.Edit1->text(), "1");  // the sale took the next number
    // TOPLAM keeps the 30 before the discount; the total is (30 - 3) + 4.86 = 31.86. IRS2FAT
    // starts as H, a note not yet made into an invoice.
    EXPECT_EQ(rows("SELECT CHID, CID, IRSALIYE_NO, IRSALIYE_TARIHI, TOPLAM, KDV, GENEL_TOPLAM, A_S, KAPALI_FATURI, "
                   "IRS2FAT FROM cari_irsaliye"),
              "1|3|1|2026-03-10|30|4.86|31.86|2|E|H");
    EXPECT_EQ(rows("SELECT REFID, IRS_ID, STOKID, STOK_KODU, MIKTAR, FIYAT, KDV_TUT, TUTAR FROM cari_irsaliye_detay"),
              "1|1|1|KALEM|3|10|4.86|31.86");
    // A dispatch note books nothing: the stock movements and both account movement tables stay
    // empty. The counts are added so that one 0 covers the three.
    EXPECT_EQ(rows("SELECT (SELECT COUNT(*) FROM stokhareketi) + (SELECT COUNT(*) FROM cari_hareketleri) "
                   "+ (SELECT COUNT(*) FROM cari_hareketleri_araci)"),
              "0");
    EXPECT_EQ(w.windowTitle(), "SATIŞ İRSALİYESİ [ DÜZELT ]");
    EXPECT_FALSE(w.btnKopyala->isHidden());
    EXPECT_TRUE(w.hasNoUnsavedChanges());

    // The quantity typed again and the note typed: only that line and the header.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The working lines are reached through dispatchLines(), the dataset behind the grid. The row
    // is chosen first, then the column, so that the typed quantity goes to the stored line.
    invoices::dispatchLines().dataset()->setCurrentRow(0);
    w.FAT_SATIS->setFocus();
    w.FAT_SATIS->focusField(QStringLiteral("MIKTAR"));
    typeSteps({"=5", "Enter"});
    w.Edit2->setFocus();
    typeSteps({"=ikinci", "Enter"});
    EXPECT_FALSE(w.hasNoUnsavedChanges());
    // Nothing is arranged to answer a question here: Ctrl+F2 saves without the save question,
    // which would otherwise wait for good.
    press(Qt::Key_F2, Qt::ControlModifier);
    EXPECT_FALSE(w._kayitHata);
    // 5 × 10 = 50, less 10 % is 45, and 18 % VAT of 8.1 makes 53.1. One row in each table also
    // shows that the second save updated and did not insert again.
    EXPECT_EQ(rows("SELECT MIKTAR, TUTAR FROM cari_irsaliye_detay"), "5|53.1");
    EXPECT_EQ(rows("SELECT ACIKLAMA1, GENEL_TOPLAM FROM cari_irsaliye"), "ikinci|53.1");
    EXPECT_TRUE(w.hasNoUnsavedChanges());

    // The delete: both questions, then the message and the window closed.
    ScriptedPrompts prompts;
    // The No to the second question does not stop the delete: both tables come out empty and the
    // closing message takes the Ok.
    prompts.answer(prompt::Yes).answer(prompt::No).answer(prompt::Ok);
    w.b3->click();
    EXPECT_EQ(prompts.last().text, "\r\nİrsaliye kaydı silindi !");
    EXPECT_EQ(prompts.last().caption, "Sonuç");
    EXPECT_EQ(rows("SELECT (SELECT COUNT(*) FROM cari_irsaliye) + (SELECT COUNT(*) FROM cari_irsaliye_detay)"), "0");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM work.fatura_alt_bilgi2"), "0");  // the editor empties its lines
    EXPECT_FALSE(w.isVisible());
}

// Lines written whose marking then fails are shown again as stored, so a
// second save does not write them again.
TEST_F(DispatchEditor, LinesLeftUnmarkedAfterASaveAreNotWrittenAgain)
{
    settings().setValues({{QStringLiteral("fat_kdv_dhl"), false}, {QStringLiteral("irs_otonum"), true}});
    Tcari_irsaliye_detay &w = open(NEW__, 2);
    typeSteps({"=izmir-1", "Enter"});
    // The shared helper saves two lines while a trigger keeps them from being marked as stored in
    // the working table.
    saveTwoLinesUnmarked(w, w.FAT_SATIS, QStringLiteral("fatura_alt_bilgi2"));
    EXPECT_EQ(w.CKKDRM, EDIT__);
    // DRM 0 stands for a line as stored and 1 for one still to be inserted. Both read 0 here
    // although marking failed, because the lines were read back from the saved note.
    EXPECT_EQ(rows("SELECT DRM FROM work.fatura_alt_bilgi2"), "0\n0");
    // With the trigger gone marking works again, so the next save shows the normal path. Lines
    // still at 1 would be inserted a second time and the count would be 4.
    ASSERT_TRUE(exec(QStringLiteral("DROP TRIGGER unmarked")));

    saveFromGrid(w, w.FAT_SATIS);
    EXPECT_FALSE(w._kayitHata);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_irsaliye_detay"), "2");
    EXPECT_TRUE(w.hasNoUnsavedChanges());
}

TEST_F(DispatchEditor, UntouchedNewNoteHasNoChangesAndListsItsPaymentKinds)
{
    settings().setValue(QStringLiteral("irs_otonum"), false);
    savedNote();
    Tcari_irsaliye_detay &w = open(EDIT__, 2, 8);
    // The editor that has just shown a saved note is turned to a new one with no account, so
    // nothing of the old note may remain, its date included.
    w.yeni_fatura_kaydi(-1, false, false, 2);
    EXPECT_TRUE(w.DBEdit11X->isEmpty());
    // degisti_mi() answers true when there is nothing unsaved, whatever its name suggests; the
    // copies further down give false.
    EXPECT_TRUE(w.degisti_mi());
    QStringList kinds;
    for (int i = 0; i < w.drp_odeme_turu->count(); ++i)
        kinds << w.drp_odeme_turu->itemText(i);
    EXPECT_EQ(kinds.join(QLatin1Char('|')), "NAKİT|KREDİ KARTI|HAVALE|ÇEKi (MÜŞTERİ)|SENET");
    ScriptedPrompts prompts;
    w.close();
    EXPECT_TRUE(prompts.asked().empty());

    // A new note with a saved one in "new" mode: refused with their texts.
    w.show();
    // Nothing has been saved, so the editor is still in new mode when shown again, and both
    // requests end in a message without touching the stored note.
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    w.b3Click();
    w.b1->click();
    EXPECT_EQ(prompts.texts().join(QLatin1Char('|')),
              "\r\nYeni İrsaliye modundasınız. Kayıt yapmadan formu kapatınız !|\r\nYeni kayıt modundasınız !");
}

TEST_F(DispatchEditor, SavedNoteLoadsEveryLineWithItsStoredTotals)
{
    savedNote();
    // The card goes before the note is opened, so the second line has to load from the note's own
    // columns alone.
    ASSERT_TRUE(exec("DELETE FROM anastokgirisi WHERE REFID = 99"));
    // Opened with kind 0: the sale, 2, comes from the note's A_S.
    Tcari_irsaliye_detay &w = open(EDIT__, 0, 8);
    EXPECT_EQ(w._A_S, 2);
    EXPECT_EQ(w.windowTitle(), "SATIŞ İRSALİYESİ [ DÜZELT ]");
    EXPECT_EQ(w.Edit1->text(), "S-8");
    EXPECT_EQ(w.DBEdit30->amount(), *Money::parse("53.8"));
    EXPECT_EQ(w.drp_odeme_turu->currentIndex(), 2);
    EXPECT_EQ(w.lblkal->text(), "Kalem Sayısı : 2");
    // GIZLI_NO holds the stored line's REFID, and a DRM of 0 says there is nothing to write. The
    // line of card 99 is present with its code though the card is gone.
    EXPECT_EQ(rows("SELECT GIZLI_NO, STOKID, STOK_KODU, DRM, KDVSIZ_FIYAT FROM work.fatura_alt_bilgi2 ORDER BY REFID"),
              "30|1|KALEM|0|NULL\n31|99|GİTTİ|0|NULL");
    EXPECT_TRUE(w.btnKopyala->isVisible());
    EXPECT_FALSE(w.crSec->isVisible());
    EXPECT_TRUE(w.degisti_mi());

    // A note that is not there leaves the one shown.
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // A failed load clears the record id but leaves the fields on the screen, so the window still
    // shows S-8.
    w.GooCRecord__(77);
    EXPECT_EQ(prompts.last().text, "\r\nİrsaliye kaydı bulunamadı !");
    EXPECT_EQ(w._chID1, -1);
    EXPECT_EQ(w.Edit1->text(), "S-8");
}

TEST_F(DispatchEditor, CopiesAndReturnsTakeTheLinesAsNew)
{
    struct Case {
        const char *number;
        qint16 kind;
        const char *note;
        const char *fourthKind;
    };
    // A kind opposite to the note's, -2 for 2, makes a return and writes a note naming the source,
    // with its number left out when empty. The same kind makes a plain copy that keeps the
    // source's own text, "ilk".
    const Case cases[] = {
        {"S-8", -2, "S-8 Numaralı ve 02.03.2026 Tarihli  SATIŞ İrsaliyesinden İADE", "ÇEK (FİRMA)"},
        {"", -2, "02.03.2026 Tarihli SATIŞ İrsaliyesinden İADE", "ÇEK (FİRMA)"},
        {"", 2, "ilk", "ÇEK (MÜŞTERİ)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        // savedNote() inserts fixed ids, so the rows of the round before have to go first.
        ASSERT_TRUE(exec("DELETE FROM cari_irsaliye"));
        ASSERT_TRUE(exec("DELETE FROM cari_irsaliye_detay"));
        savedNote(c.number);
        Tcari_irsaliye_detay &w = open(COPY_FT, c.kind, 8);
        // The copy mode lasts only for the load: the editor ends as a new note, with the account
        // kept and the record id, number and bank cleared.
        EXPECT_EQ(w.CKKDRM, NEW__);
        EXPECT_EQ(w._A_S, c.kind);
        EXPECT_EQ(w._cariID, 3);
        EXPECT_EQ(w._chID1, -1);
        // The first case is 61 characters long, so its last letter is cut; the other texts fit
        // whole.
        EXPECT_EQ(w.Edit2->text(), QString::fromUtf8(c.note).left(60));  // the column's width
        EXPECT_TRUE(w.Edit1->text().isEmpty());
        EXPECT_TRUE(w._BANKA->text().isEmpty());
        EXPECT_EQ(w.drp_odeme_turu->itemText(3), QString::fromUtf8(c.fourthKind));
        EXPECT_EQ(w.drp_odeme_turu->currentIndex(), 0);
        EXPECT_EQ(w.DBEdit30->amount(), *Money::parse("53.8"));
        // A GIZLI_NO of -1 and a DRM of 1 make these new lines, so saving inserts them and leaves
        // the source's lines alone. Own number, card and depot are carried over.
        EXPECT_EQ(rows("SELECT GIZLI_NO, OZELNO, STOKID, DEPO_ID, DRM FROM work.fatura_alt_bilgi2 ORDER BY REFID"),
                  "-1|A1|1|2|1\n-1||99|1|1");
        EXPECT_FALSE(w.degisti_mi());  // a copy counts as changed
        // The next open() builds its editor while this one still exists, so this one is taken off
        // the screen first.
        w.hide();
    }
}

TEST_F(DispatchEditor, VatIncludedNoteWithoutLineVatTakesTheHeaderRate)
{
    settings().setValues({{QStringLiteral("fat_kdv_dhl"), true}, {QStringLiteral("fat_kdv"), 18}});
    Tcari_irsaliye_detay &w = open(NEW__, 2);
    // The line's own rate is 0, so the header's 18 % applies to a price that already holds VAT:
    // 118 / 1.18 = 100, and 18 of VAT.
    ASSERT_TRUE(exec("INSERT INTO work.fatura_alt_bilgi2 (GIZLI_NO, STOK_KODU, CINSI, MIKTAR, FIYAT, TUTAR, DRM, "
                     "KDV_OR, KDV_TUT, ISK_OR, ISK_TUT) VALUES (-1, 'KALEM', 'Kalem', 1, 118, 118, 1, 0, 0, 0, 0)"));
    // A row put in by SQL passes no editor handler, so the totals have to be asked for.
    w.RecalcTotals();
    EXPECT_EQ(w.DBEdit27->amount(), *Money::parse("100"));
    EXPECT_EQ(w.DBEdit29->amount(), *Money::parse("18"));
    EXPECT_EQ(w.DBEdit30->amount(), *Money::parse("118"));
}

TEST_F(DispatchEditor, ReceiptFromTheCurrentLineKeepsIt)
{
    Tcari_irsaliye_detay &w = open(NEW__, 2);
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO work.fatura_alt_bilgi2 (GIZLI_NO, STOK_KODU, CINSI, MIKTAR, "
                                        "FIYAT, TUTAR, DRM) VALUES (-1, 'K%1', 'Mal %1', %1, 2, %1 * 2, 1)")
                             .arg(i)));
    db::Dataset *lines = invoices::dispatchLines().dataset();
    // The rows went in behind the dataset's back; it has to read them before a row can be made
    // current.
    ASSERT_TRUE(lines->refresh());
    // Rows count from 0, so this is K3, the first code expected below.
    lines->setCurrentRow(2);
    QStringList codes;
    // codes is captured by reference and filled while the receipt window is up; Button2 then
    // closes it so that printReceipt() can return.
    whenUp<Tirsaliye_makbuz_yazdir>([&codes](Tirsaliye_makbuz_yazdir &r) {
        for (const invoices::ReceiptLine &l : r.irs_veriler())
            codes << l.code;
        r.Button2->click();
    });
    w.printReceipt(2);
    EXPECT_EQ(codes.join(QLatin1Char(',')), "K3,K4,K5");
    EXPECT_EQ(lines->currentRow(), 2);
    codes.clear();
    whenUp<Tirsaliye_makbuz_yazdir>([&codes](Tirsaliye_makbuz_yazdir &r) {
        for (const invoices::ReceiptLine &l : r.irs_veriler())
            codes << l.code;
        r.Button2->click();
    });
    // The current row is still K3, yet mode 1 takes the lines from the first one on.
    w.printReceipt(1);
    EXPECT_EQ(codes.join(QLatin1Char(',')), "K1,K2,K3,K4,K5");
}

TEST_F(DispatchEditor, PrintsTheSavedNoteAndSavesANewOneFirst)
{
    savedNote();
    Tcari_irsaliye_detay &w = open(EDIT__, 0, 8);
    // Finds a menu entry by its visible caption and gives nullptr when none matches, so the
    // captions below must equal the menu's letter for letter. The cast makes both returns QAction
    // *, which the lambda's deduced type needs.
    const auto item = [&w](const char *caption) {
        for (QAction *a : w.findChild<QMenu *>(QStringLiteral("pprap"))->actions())
            if (a->text() == QString::fromUtf8(caption))
                return a;
        return static_cast<QAction *>(nullptr);
    };
    // "Yazdırma Öncesi Adet Sor" starts as the editors' key says.
    EXPECT_EQ(item("Yazdırma Öncesi Adet Sor")->isChecked(), invoices::readEditorKeys().YazdrmancesiAdetSor1);
    // The saved note's preview, in dispatch-note form.
    bool previewed = false;
    whenUp<report::PreviewDialog>([&previewed](report::PreviewDialog &d) {
        // The pages are looked at before reject(), while the preview is still there to ask.
        previewed = !d.document().pages.empty();
        d.reject();
    });
    item("İrsaliye Önizle")->trigger();
    EXPECT_TRUE(previewed);

    // A new note goes through its save question first; giving it up prints nothing.
    w.yeni_fatura_kaydi(3, false, false, 2);
    ASSERT_TRUE(exec("INSERT INTO work.fatura_alt_bilgi2 (GIZLI_NO, STOKID, STOK_KODU, CINSI, MIKTAR, FIYAT, TUTAR, DRM) "
                     "VALUES (-1, 1, 'KALEM', 'Kalem', 1, 10, 10, 1)"));
    // The editor saves from the dataset, which must first see the row inserted by SQL.
    ASSERT_TRUE(invoices::dispatchLines().dataset()->refresh());
    bool asked = false;
    whenUp<Tcari_fatura_kayit_soru>([&asked](Tcari_fatura_kayit_soru &q) {
        asked = true;
        q.Dur->click();
    });
    // trigger() returns only when the question is closed. Given up, it leaves the error flag set
    // and the mode new, no preview opens, and the one header counted is the note saved at the
    // start.
    item("Fatura Önizle")->trigger();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(w._kayitHata);
    EXPECT_EQ(w.CKKDRM, NEW__);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_irsaliye"), "1");
}

} // namespace

TEST_F(DispatchEditor, LineGridTakesTheKeysOfEveryDocumentEditor)
{
    Tcari_irsaliye_detay &w = open(NEW__, 2);
    w.FAT_SATIS->setFocus();
    // A new note's grid is empty, so the shared key check is given a line to type into.
    ASSERT_TRUE(w.FAT_SATIS->appendRow());
    typeLineEntryKeys(*w.FAT_SATIS, "silgi", "SİLGİ", "Silgi");
}
