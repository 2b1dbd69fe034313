// The invoice editor's copy and conversions as their callers hand them
// over: the invoice list's copy on a hidden editor, "Fatura Kopyala" typed
// on a saved one, delivered order lines and dispatch notes given to a
// visible editor, and the save that links the new invoice to its sources;
// the print commands, which print the saved invoice and save a new one first.
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/contracts/core_windows.h"
#include "core/ui/frm_kasa_yardim_f.h"
#include "core/window_registry.h"
#include "invoices/editor_keys.h"
#include "invoices/invoice_lines.h"
#include "invoices/invoice_save.h"
#include "invoices/ui/frm_cari_fatura_detay.h"
#include "invoices/ui/frm_cari_fatura_kayit_soru.h"
#include "invoices/ui/frm_cari_fatura_turu.h"
#include "invoice_fixture.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/report/render.h"
#include "support/key_steps.h"
#include "support/scripted_prompts.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Takes plain Latin-1 literals with a decimal point. The parse result is dereferenced directly, so
// the text must be a valid amount.
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

// Holds the one editor under test together with helpers that drive it as a user would, by keys and
// button clicks. The tests compare the editor's boxes, its working lines in work.fatura_alt_bilgi
// and the company's tables, starting from the same saved sale.
class InvoiceConversion : public InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        // The save stamps dispatch notes with this day, which is why 2026-03-10 is expected as
        // IRS2FAT_TARIHI further down.
        Clock::set(QDateTime(QDate(2026, 3, 10), QTime(11, 0)));
        settings().setValues({{QStringLiteral("fat_kdv_dhl"), false}, {QStringLiteral("fat_kapali"), true}});
        // A saved sale (CHID 7, cash card payment) of KALEM 4 × 10, with a second unit, and SİLGİ 2 × 2.25.
        ASSERT_TRUE(exec("INSERT INTO cari_hareketleri_araci (CHID, CID, FATURA_NO, FATURA_TARIHI, KDV_DAHIL, "
                         "KAPALI_FATURI, IRSALIYE_NO, IRSALIYE_TARIHI, TOPLAM, ARA_TOPLAM, KDV_ORANI, KDV, "
                         "GENEL_TOPLAM, A_S, PTID, ODM_TURU, PESINODENEN, ACIKLAMA1, BANKA, FTR) VALUES "
                         "(7, 3, 'S-7', '2026-03-02', 'H', 'E', 'I-1', '2026-03-01', 44.5, 44.5, 0, 7.65, 52.15, 2, "
                         "1, 11, 52.15, 'ilk', 'Ziraat', 1)"));
        // TUTAR includes VAT here: 4 × 10 = 40 plus 18 % is 47.2, and 2 × 2.25 = 4.5 plus 10 % is
        // 4.95. The net 44.5 and the VAT 7.65 add up to the header's 52.15, so lines and header
        // have to be changed together.
        ASSERT_TRUE(exec("INSERT INTO stokhareketi (REFID, STOK_REFID, MODUL, MODUL_ID, GIREN, CIKAN, FIYAT, TUTAR, "
                         "KDV, KDV_TUT, ISKONTO, ISK_TUT, DEPO_ID, BIRIMI2, CIKAN2) VALUES "
                         "(40, 1, 'NFAT', 7, 0, 4, 10, 47.2, 18, 7.2, 0, 0, 1, 'KOLİ', 1), "
                         "(41, 2, 'NFAT', 7, 0, 2, 2.25, 4.95, 10, 0.45, 0, 0, 1, '', 0)"));
    }
    // Delivery 1 of order 1: KALEM 4 × 8,50 for account 3, in TL.
    TSelectTeslimUrun delivered()
    {
        // The stored row and the returned struct describe the same delivery: the editor is handed
        // the struct, and the save marks the row. FATURAID 0 means not yet invoiced. EXPECT is
        // used because a fatal ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(exec("INSERT INTO DTeslim (RID, S_MRID, DS_MRID, TARIH, MIKTAR, NET_FIYAT, TUTAR, FATURAID) "
                         "VALUES (1, 1, 1, '2026-03-05', 4, 8.5, 34, 0)"));
        TSelectTeslimUrun d;
        d.RID = 1;
        d.STOK_ID = 1;
        d.MIKTAR = m("4");
        d.NET_FIYAT = m("8.5");
        d.CID = 3;
        d.PTUR = 1;
        d.DEPO_ID = 1;
        return d;
    }
    void TearDown() override
    {
        // The editor goes before the base class tears down the company it works on.
        if (editor) {
            editor->hide();
            editor.reset();
        }
        InvoiceTest::TearDown();
    }
    Tcari_fatura_detay &show(TRECTYPE mode, qint32 chid, qint32 account, qint16 kind)
    {
        // The assignment destroys the editor of an earlier call, so a reference returned before
        // must not be used after the next show().
        editor = std::make_unique<Tcari_fatura_detay>();
        // Mode, record, account and kind have to be set before show(), which acts on them: a
        // COPY_FT editor has already become NEW__ by the time this returns.
        editor->CKKDRM = mode;
        editor->_chID1 = chid;
        editor->_cariID = account;
        editor->_A_S = kind;
        editor->show();
        editor->activateWindow();
        // Typed keys and focus checks need the active window, so the helper waits for it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        return *editor;
    }
    // The column list is pasted into the SQL as it stands, so a caller can ask for several columns
    // or an expression. Rows come in REFID order.
    QString lines(const char *columns)
    {
        return rows(QStringLiteral("SELECT %1 FROM work.fatura_alt_bilgi ORDER BY REFID").arg(QString::fromLatin1(columns)));
    }
    // F2 typed on the editor, the save question seen and answered with "Kaydet".
    void typeF2(Tcari_fatura_detay &w, const std::function<void(Tcari_fatura_kayit_soru &)> &seen = {})
    {
        // The handler is registered before the keys are typed, because F2 brings up the question
        // and the handler has to be waiting for it. A caller's check runs first, while the boxes
        // still show what the user would see, and only then is Kaydet clicked.
        whenUp<Tcari_fatura_kayit_soru>([seen](Tcari_fatura_kayit_soru &q) {
            if (seen)
                seen(q);
            // The choice is set for every save, so the outcome does not depend on what the box
            // came up with.
            q.fat_kayit_sonrasi->setCurrentIndex(0);
            q.Kaydet->click();
        });
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.Edit3->setFocus();
        // Puts F-1 into the invoice number, which then appears as FATURA_NO, and starts the save
        // with F2.
        typeSteps({"=F-1", "F2"});
    }
    // For saves that must succeed: the error flag is clear and the editor has moved from NEW__ to
    // EDIT__. A save expected to be refused goes through typeF2 instead.
    void typeSave(Tcari_fatura_detay &w, const std::function<void(Tcari_fatura_kayit_soru &)> &seen = {})
    {
        typeF2(w, seen);
        EXPECT_FALSE(w._kayitHata);
        EXPECT_EQ(w.CKKDRM, EDIT__);
    }

    std::unique_ptr<Tcari_fatura_detay> editor;
};

TEST_F(InvoiceConversion, ListsCopyOnAHiddenEditorKeepsTheTotalsAndNamesTheReturnsSource)
{
    // Kind 2 copies the sale as a sale and keeps its note. Kind -2 makes a return of it, whose
    // note is built from the source's number and date, and which offers the firm's cheque in place
    // of the customer's as fourth payment kind.
    const struct {
        qint16 kind;
        const char *note;
        const char *fourthKind;
    } cases[] = {
        {2, "ilk", "ÇEK (MÜŞTERİ)"},
        {-2, "S-7 Numaralı ve 02.03.2026 Tarihli  SATIŞ Faturasından İADE", "ÇEK (FİRMA)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        Tcari_fatura_detay &w = show(COPY_FT, 7, 3, c.kind);
        EXPECT_EQ(w.CKKDRM, NEW__);
        EXPECT_EQ(w._A_S, c.kind);
        // The record id is cleared, so saving the copy creates an invoice instead of overwriting
        // number 7.
        EXPECT_EQ(w._chID1, -1);
        EXPECT_EQ(w._cariID, 3);
        EXPECT_EQ(w.Label4->text(), "Ege Kırtasiye");
        // The expected note is cut to 60 characters. The return's text has 59 with the number S-7,
        // so it stays whole here, but a number two characters longer would lose its end.
        EXPECT_EQ(w.Edit2->text(), QString::fromUtf8(c.note).left(60));
        // What belongs to the source document alone is not copied, not even the bank, although the
        // source has 'Ziraat'. The two dates below are empty for the same reason.
        for (QLineEdit *e : {w.Edit3, w.Edit1, w._BANKA})
            EXPECT_TRUE(e->text().isEmpty());
        EXPECT_TRUE(w.DBEdit11->isEmpty());
        EXPECT_TRUE(w.DBEdit11X->isEmpty());
        // The source was paid with ODM_TURU 11, yet the copy starts at the first payment kind.
        EXPECT_EQ(w.drp_odeme_turu->currentIndex(), 0);
        EXPECT_EQ(w.drp_odeme_turu->itemText(3), QString::fromUtf8(c.fourthKind));
        EXPECT_EQ(w.DBEdit30->amount(), m("52.15"));
        EXPECT_EQ(w.iPesin->amount(), m("52.15"));
        EXPECT_EQ(w.txtkapali_fatura->text(), "E");
        // The first line's second unit, KOLİ with quantity 1, is dropped. GIZLI_NO -1 and DRM 1
        // are the values a hand-made new line has in the print test below.
        EXPECT_EQ(lines("GIZLI_NO, DRM, STOK_KODU, MIKTAR, FIYAT, BIRIMI2, MIKTAR2"),
                  "-1|1|KALEM|4|10|NULL|NULL\n-1|1|SİLGİ|2|2.25|NULL|NULL");
        EXPECT_FALSE(w.btnKopyala->isVisibleTo(&w));
        EXPECT_FALSE(w.degisti_mi());  // a copy counts as changed
        w.hide();
    }
    // A copy of an invoice that is gone: its message, nothing else changes.
    Tcari_fatura_detay &w = show(NEW__, -1, 3, 2);
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // No invoice 99 exists. The copy has to find that out before it touches the editor, so the
    // mode stays NEW__ and no line appears.
    w.fatura_kopyala(99, -1, 0);
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nFatura kaydı bulunamadı !"});
    EXPECT_EQ(w.CKKDRM, NEW__);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM work.fatura_alt_bilgi"), "0");
}

// A copied open invoice keeps the source's cash part, and what is left to
// pay follows its total: in the editor's boxes, in the save question and
// as saved.
TEST_F(InvoiceConversion, ACopiedOpenInvoicesCashPartAndRemainderAgreeWithItsTotal)
{
    // Turns the saved sale into an open one with 20 paid in cash, which leaves 52.15 - 20 = 32.15
    // to pay.
    ASSERT_TRUE(exec("UPDATE cari_hareketleri_araci SET KAPALI_FATURI = 'H', PESINODENEN = 20 WHERE CHID = 7"));
    Tcari_fatura_detay &w = show(COPY_FT, 7, 3, 2);
    EXPECT_EQ(w.txtkapali_fatura->text(), "H");
    EXPECT_EQ(w.DBEdit30->amount(), m("52.15"));
    EXPECT_EQ(w.iPesin->amount(), m("20"));
    EXPECT_EQ(w.iKalan->amount(), m("32.15"));
    // Optionals, so that a question that never appeared fails the comparisons below instead of
    // passing with some leftover amount.
    std::optional<Money> askedCash, askedRest;
    typeSave(w, [&](Tcari_fatura_kayit_soru &q) {
        askedCash = q.iPesin->amount();
        askedRest = q.iKalan->amount();
    });
    EXPECT_EQ(askedCash, m("20"));
    EXPECT_EQ(askedRest, m("32.15"));
    EXPECT_EQ(w.iKalan->amount(), m("32.15"));
    // The remainder is worked out from the stored total and cash part, so it checks the saved
    // figures and not the editor's box. CHID <> 7 picks the copy without knowing its new id.
    EXPECT_EQ(rows("SELECT KAPALI_FATURI, TOPLAM, GENEL_TOPLAM, PESINODENEN, GENEL_TOPLAM - PESINODENEN "
                   "FROM cari_hareketleri_araci WHERE CHID <> 7"),
              "H|44.5|52.15|20|32.15");
}

TEST_F(InvoiceConversion, CopyChosenOnASavedInvoiceMakesASaleReturnThatSaves)
{
    // Account and kind are passed as -1 and 0 because an existing invoice brings its own; account
    // 3 is found on the copy afterwards.
    Tcari_fatura_detay &w = show(EDIT__, 7, -1, 0);
    ASSERT_TRUE(w.btnKopyala->isVisibleTo(&w));
    // The click opens the kind window, so its answer is prepared first. With fatYeniCrsec
    // unchecked no other account is asked for and the copy stays on account 3.
    whenUp<Tcari_fatura_turu>([](Tcari_fatura_turu &t) {
        t.fatYeniCrsec->setChecked(false);
        t.SatisIade->click();
    });
    w.btnKopyala->click();
    EXPECT_EQ(w._A_S, -2);
    EXPECT_EQ(w.CKKDRM, NEW__);
    EXPECT_EQ(w._cariID, 3);
    // Saving writes the return's quantities to GIREN under IFAT, where the sale has them in CIKAN
    // under NFAT. The sort by MODUL descending puts the sale's two rows first.
    typeSave(w);
    // The return's lines come back into the stock; the source keeps its own.
    EXPECT_EQ(rows("SELECT MODUL, MODUL_ID = 7, GIREN, CIKAN FROM stokhareketi ORDER BY MODUL DESC, STOK_REFID"),
              "NFAT|1|0|4\nNFAT|1|0|2\nIFAT|0|4|0\nIFAT|0|2|0");
    EXPECT_EQ(rows("SELECT FATURA_NO, A_S, GENEL_TOPLAM, ACIKLAMA1 FROM cari_hareketleri_araci WHERE CHID <> 7"),
              "F-1|-2|52.15|S-7 Numaralı ve 02.03.2026 Tarihli  SATIŞ Faturasından İADE");
}

TEST_F(InvoiceConversion, DeliveredLinesGivenToAVisibleEditorAreInvoicedAndLinked)
{
    // Two deliveries of the same order line at the same price: 4 × 8.5 = 34 and 6 × 8.5 = 51.
    // Equal product and price let them merge when grouping is on.
    ASSERT_TRUE(exec("INSERT INTO DTeslim (RID, S_MRID, DS_MRID, TARIH, MIKTAR, NET_FIYAT, TUTAR, FATURAID) VALUES "
                     "(1, 1, 1, '2026-03-05', 4, 8.5, 34, 0), (2, 1, 1, '2026-03-06', 6, 8.5, 51, 0)"));
    QList<TSelectTeslimUrun> deliveries;
    for (const auto &[rid, quantity] : {std::pair{1, "4"}, std::pair{2, "6"}}) {
        TSelectTeslimUrun d;
        d.RID = rid;
        d.STOK_ID = 1;
        d.MIKTAR = m(quantity);
        d.NET_FIYAT = m("8.5");
        d.CID = 3;
        d.KDVOR = 18;
        d.PTUR = 1;
        d.BIRIM = QStringLiteral("ADET");
        d.DEPO_ID = 1;
        d.SIPNO = QStringLiteral("1-1 / --");
        deliveries << d;
    }
    // Without grouping each delivery stays a line of its own; with it they become 10 × 8.5 = 85.
    // The totals must be the same either way. The first round's editor is dropped unsaved, so the
    // save after the loop is the grouped one.
    for (const bool group : {false, true}) {
        SCOPED_TRACE(group);
        settings().setValues({{QStringLiteral("sip_fatgrp"), group}});
        // Opened with kind 1 and no account: the conversion itself has to set kind 2 and take
        // account 3 from the deliveries.
        Tcari_fatura_detay &w = show(NEW__, -1, -1, 1);
        w.Edit1->setText(QStringLiteral("I-9"));
        w.sip2Fat(deliveries);
        EXPECT_EQ(w.Edit1->text(), "I-9");  // this conversion leaves the dispatch number
        EXPECT_EQ(w._A_S, 2);
        EXPECT_EQ(w._cariID, 3);
        EXPECT_EQ(w.Edit2->text(), "1-1 / -- Numaralı sipariş");
        EXPECT_EQ(lines("MIKTAR, FIYAT, TUTAR"), group ? "10|8.5|85" : "4|8.5|34\n6|8.5|51");
        // The header rate gives the VAT: 85 + 18 %.
        EXPECT_EQ(w.DBEdit17->amount(), m("85"));
        // 85 × 1.18 = 100.3.
        EXPECT_EQ(w.DBEdit30->amount(), m("100.3"));
        // False means there is something to save, as for a copy, although the method's name reads
        // the other way round.
        EXPECT_FALSE(w.degisti_mi());
    }
    typeSave(*editor);
    const qint32 chid = editor->_chID1;
    // Both deliveries carry the invoice's id even though they were merged into one line, so the
    // link cannot be derived from the lines alone.
    EXPECT_EQ(rows("SELECT FATURAID FROM DTeslim ORDER BY RID"), QStringLiteral("%1\n%1").arg(chid));
    EXPECT_EQ(rows(QStringLiteral("SELECT GENEL_TOPLAM, A_S FROM cari_hareketleri_araci WHERE CHID = %1").arg(chid)),
              "100.3|2");
    // Deleting the invoice sets the deliveries back to 0, the value of one not yet invoiced.
    ASSERT_TRUE(invoices::deleteInvoice(chid, 2));
    EXPECT_EQ(rows("SELECT FATURAID FROM DTeslim ORDER BY RID"), "0\n0");
}

TEST_F(InvoiceConversion, DispatchNotesReplaceDeliveriesAndTheSaveLinksOnlyTheNotes)
{
    // The notes carry different transport, 5 and 9, so that the total shows which one was taken:
    // 40 + 5 + 7.2 = 52.2 and 20 + 9 + 3.6 = 32.6.
    ASSERT_TRUE(exec("INSERT INTO cari_irsaliye (CHID, CID, IRS2FAT, IRSALIYE_NO, IRSALIYE_TARIHI, TOPLAM, NAKLIYE, "
                     "ARA_TOPLAM, KDV_ORANI, KDV, GENEL_TOPLAM, A_S, PTID) VALUES "
                     "(20, 3, 'H', 'I-20', '2026-03-01', 40, 5, 45, 0, 7.2, 52.2, 2, 1), "
                     "(21, 3, 'H', 'I-21', '2026-03-04', 20, 9, 29, 0, 3.6, 32.6, 2, 1)"));
    ASSERT_TRUE(exec("INSERT INTO cari_irsaliye_detay (REFID, IRS_ID, STOKID, STOK_KODU, CINSI, BIRIMI, MIKTAR, FIYAT, "
                     "TUTAR, ISK_OR, ISK_TUT, KDV_OR, KDV_TUT, DEPO_ID) VALUES "
                     "(30, 20, 1, 'KALEM', 'Kurşun kalem', 'ADET', 4, 10, 47.2, 0, 0, 18, 7.2, 1), "
                     "(31, 21, 1, 'KALEM', 'Kurşun kalem', 'ADET', 2, 10, 23.6, 0, 0, 18, 3.6, 1)"));
    settings().setValues({{QStringLiteral("fat_irs_fatgrp"), true}});
    TSelectTeslimUrun delivery = delivered();
    // A different product from the notes' KALEM, so a delivery line left behind by the second
    // conversion would stand out among the lines.
    delivery.STOK_ID = 2;
    QList<TSelectIrsaliye> notes;
    for (const qint32 id : {20, 21}) {
        TSelectIrsaliye n;
        n.IRS_ID = id;
        n.IRSALIYE_NO = QStringLiteral("I-%1").arg(id);
        n.IRSALIYE_TARIHI = QDate(2026, 3, id == 20 ? 1 : 4);
        n.CID = 3;
        n.A_S = 2;
        notes << n;
    }
    // The dispatch-note list's hand-over to a hidden editor: shown new, then the call.
    Tcari_fatura_detay &w = show(NEW__, -1, -1, 2);
    // The order matters: the deliveries go in first and the notes then replace them, lines and
    // list alike. If sSip kept its entry, the save would also claim a delivery that is not on the
    // invoice.
    w.sip2Fat({delivery});
    w.irs2Fat(notes);
    EXPECT_TRUE(w.sSip.isEmpty());
    // Two notes have no common number or date, so the number box shows a placeholder and the date
    // stays empty.
    EXPECT_EQ(w.Edit1->text(), "<çoklu irsaliye>");
    EXPECT_TRUE(w.DBEdit11X->isEmpty());
    // Grouped across notes: 4 + 2 = 6 pieces and 47.2 + 23.6 = 70.8 with VAT.
    EXPECT_EQ(lines("STOK_KODU, MIKTAR, TUTAR"), "KALEM|6|70.8");
    // The first note's transport only, on the lines' 60 and their VAT.
    EXPECT_EQ(w.DBEdit21->amount(), m("5"));
    // 60 + 10.8 VAT + 5 = 75.8; adding the second note's 9 would give 84.8.
    EXPECT_EQ(w.DBEdit30->amount(), m("75.8"));
    // "İrsaliye No *" lists the notes taken over.
    WindowRegistry::instance().add<Tkasa_yardim_f>(keys::Tkasa_yardim_f);
    // Creates the windows registered so far, so the registration has to come before it; the lookup
    // by name follows.
    WindowRegistry::instance().createAutoCreated();
    auto *info = WindowRegistry::instance().autoCreatedAs<Tkasa_yardim_f>(keys::Tkasa_yardim_f.name());
    ASSERT_TRUE(info);
    w.Label8->click();
    // The first two lines of the box are skipped; each one after them is a note's date and number.
    EXPECT_EQ(info->Memo1->toPlainText().split(QLatin1Char('\n')).mid(2),
              (QStringList{"01.03.2026    I-20", "04.03.2026    I-21"}));
    // Hidden before saving, because the F2 helper waits for the editor to be the active window.
    info->hide();
    typeSave(w);
    // One link row for each note, with its own number and date, although the editor shows a
    // placeholder and a single merged line.
    EXPECT_EQ(rows(QStringLiteral("SELECT FAT_ID = %1, IRS_ID, IRSALIYE_NO, IRSALIYE_TARIHI FROM irs2fat "
                                  "ORDER BY IRS_ID").arg(w._chID1)),
              "1|20|I-20|2026-03-01\n1|21|I-21|2026-03-04");
    EXPECT_EQ(rows("SELECT IRS2FAT, IRS2FAT_TARIHI FROM cari_irsaliye"), "E|2026-03-10\nE|2026-03-10");
    // The replaced delivery stays free for another invoice.
    EXPECT_EQ(rows("SELECT FATURAID FROM DTeslim"), "0");
    // Deleting removes the link rows and also clears each note's mark and date, which returns both
    // notes to 'H'.
    ASSERT_TRUE(invoices::deleteInvoice(w._chID1, 2));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM irs2fat"), "0");
    EXPECT_EQ(rows("SELECT IRS2FAT, IRS2FAT_TARIHI FROM cari_irsaliye"), "H|NULL\nH|NULL");
}

// Two users' editors are handed the same delivery or note and both save:
// one invoice and one set of stock movements; the second editor is told
// which source another invoice took and keeps its unsaved invoice.
TEST_F(InvoiceConversion, ASourceHeldByTwoEditorsGoesOnOneInvoice)
{
    // The order line behind the delivery's DS_MRID 1. It carries the product, which the inserted
    // delivery row does not, and the expected message names that product.
    ASSERT_TRUE(exec("INSERT INTO DSparis (RID, MID, STOK_ID) VALUES (1, 1, 1)"));
    const TSelectTeslimUrun delivery = delivered();
    ASSERT_TRUE(exec("INSERT INTO cari_irsaliye (CHID, CID, IRS2FAT, IRSALIYE_NO, IRSALIYE_TARIHI, TOPLAM, ARA_TOPLAM, "
                     "KDV_ORANI, KDV, GENEL_TOPLAM, A_S, PTID) VALUES "
                     "(20, 3, 'H', 'I-20', '2026-03-01', 40, 40, 0, 7.2, 47.2, 2, 1)"));
    ASSERT_TRUE(exec("INSERT INTO cari_irsaliye_detay (REFID, IRS_ID, STOKID, STOK_KODU, CINSI, BIRIMI, MIKTAR, FIYAT, "
                     "TUTAR, ISK_OR, ISK_TUT, KDV_OR, KDV_TUT, DEPO_ID) VALUES "
                     "(30, 20, 1, 'KALEM', 'Kurşun kalem', 'ADET', 4, 10, 47.2, 0, 0, 18, 7.2, 1)"));
    TSelectIrsaliye note;
    note.IRS_ID = 20;
    note.IRSALIYE_NO = QStringLiteral("I-20");
    note.CID = 3;
    note.A_S = 2;
    // Both kinds of source go through the same steps. Each case brings its own hand-over, the
    // expected message, and a query showing that the source ended up on one invoice only.
    const struct {
        const char *name;
        std::function<void(Tcari_fatura_detay &)> handOver;
        const char *told;
        const char *source;  // the source's mark after both saves
        const char *marked;
    } cases[] = {
        {"a delivery", [&](Tcari_fatura_detay &w) { w.sip2Fat({delivery}); },
         "\r\n05.03.2026 tarihli KALEM Kurşun kalem teslimatı başka bir faturaya aktarılmış !\r\n\r\n"
         "Fatura kaydedilmedi.",
         "SELECT FATURAID = (SELECT CHID FROM cari_hareketleri_araci WHERE CHID <> 7) FROM DTeslim", "1"},
        {"a dispatch note", [&](Tcari_fatura_detay &w) { w.irs2Fat({note}); },
         "\r\nI-20 numaralı irsaliye başka bir faturaya aktarılmış !\r\n\r\nFatura kaydedilmedi.",
         "SELECT IRS2FAT || '|' || (SELECT COUNT(*) FROM irs2fat) FROM cari_irsaliye", "E|1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the data back between the cases: only the fixture's sale with its two stock rows
        // remains, and both sources are free again. Otherwise the second case would count the
        // first one's invoice and movements.
        for (const char *sql : {"DELETE FROM cari_hareketleri_araci WHERE CHID <> 7", "DELETE FROM cari_hareketleri",
                                "DELETE FROM Kasam", "DELETE FROM stokhareketi WHERE MODUL_ID <> 7",
                                "DELETE FROM irs2fat", "UPDATE DTeslim SET FATURAID = 0",
                                "UPDATE cari_irsaliye SET IRS2FAT = 'H'"})
            ASSERT_TRUE(exec(QString::fromLatin1(sql)));
        // The first user's editor saves.
        c.handOver(show(NEW__, -1, -1, 2));
        typeSave(*editor);
        // The list of invoices after the first save; it must be unchanged after the second
        // attempt.
        const QString invoices = rows("SELECT CHID FROM cari_hareketleri_araci ORDER BY CHID");
        EXPECT_EQ(rows("SELECT COUNT(*) FROM stokhareketi"), "3") << "the saved sale's two and this one's";
        // The second user's editor, handed the same source before that save, saves too.
        Tcari_fatura_detay &second = show(NEW__, -1, -1, 2);
        // The struct still describes the source as it was before the first save, so the hand-over
        // goes through without complaint. The conflict comes up only when the save looks at the
        // stored mark.
        c.handOver(second);
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        // Not typeSave, which would expect success.
        typeF2(second);
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.told)});
        // The refused editor keeps its new state, its empty id and its line, so the user loses
        // nothing that was entered.
        EXPECT_EQ(second.CKKDRM, NEW__);
        EXPECT_EQ(second._chID1, -1);
        EXPECT_EQ(lines("DRM"), "1");
        EXPECT_EQ(rows("SELECT CHID FROM cari_hareketleri_araci ORDER BY CHID"), invoices);
        // Still the sale's two movements and the first invoice's one: a refused save must leave no
        // stock rows behind.
        EXPECT_EQ(rows("SELECT COUNT(*) FROM stokhareketi"), "3");
        EXPECT_EQ(rows(QString::fromLatin1(c.source)), c.marked);
    }
}

TEST_F(InvoiceConversion, PrintsTheSavedInvoiceAndSavesANewOneFirst)
{
    Tcari_fatura_detay &w = show(EDIT__, 7, -1, 0);
    // Finds a print command by its exact caption in the menu, and gives nullptr when none matches.
    // The cast is needed because all returns of the lambda must have the same type.
    const auto item = [&w](const char *caption) {
        for (QAction *a : w.findChild<QMenu *>(QStringLiteral("pprap"))->actions())
            if (a->text() == QString::fromUtf8(caption))
                return a;
        return static_cast<QAction *>(nullptr);
    };
    EXPECT_EQ(item("Yazdırma Öncesi Adet Sor")->isChecked(), invoices::readEditorKeys().YazdrmancesiAdetSor1);
    for (const char *preview : {"Fatura Önizle", "İrsaliye Önizle", "Fiş Önizle"}) {
        SCOPED_TRACE(preview);
        // Starts false for each command, so a preview that never opens fails the check just as one
        // without pages does. The handler closes the preview, which lets trigger() return.
        bool previewed = false;
        whenUp<report::PreviewDialog>([&previewed](report::PreviewDialog &d) {
            previewed = !d.document().pages.empty();
            d.reject();
        });
        item(preview)->trigger();
        EXPECT_TRUE(previewed);
    }

    // A new invoice goes through its save question first; giving it up prints nothing.
    w.yeni_fatura_kaydi(3, false, false, 2);
    ASSERT_TRUE(exec("INSERT INTO work.fatura_alt_bilgi (GIZLI_NO, STOKID, STOK_KODU, CINSI, MIKTAR, FIYAT, TUTAR, DRM) "
                     "VALUES (-1, 1, 'KALEM', 'Kalem', 1, 10, 10, 1)"));
    // The line was inserted behind the dataset's back; without the refresh the editor would not
    // see it.
    ASSERT_TRUE(invoices::invoiceLines().dataset()->refresh());
    bool asked = false;
    whenUp<Tcari_fatura_kayit_soru>([&asked](Tcari_fatura_kayit_soru &q) {
        asked = true;
        // Dur gives up the save. The print command has to stop there, with the error flag set, the
        // editor still new and only the fixture's sale in the table.
        q.Dur->click();
    });
    item("Fiş Önizle")->trigger();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(w._kayitHata);
    EXPECT_EQ(w.CKKDRM, NEW__);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_hareketleri_araci"), "1");
}

} // namespace

// A copied invoice and one made from delivered order lines start as a new
// one does, in "Fatura No": the typed number goes there, not into the account.
TEST_F(InvoiceConversion, CopiesAndConversionsStartInTheInvoiceNumber)
{
    const TSelectTeslimUrun delivery = delivered();
    struct Case {
        const char *name;
        std::function<void()> make;
    };
    // Each case leaves its window in the fixture's editor member, where the loop picks it up.
    const Case cases[] = {
        {"copy",
         [this] {
             Tcari_fatura_detay &w = show(EDIT__, 7, -1, 0);
             whenUp<Tcari_fatura_turu>([](Tcari_fatura_turu &t) {
                 t.fatYeniCrsec->setChecked(false);
                 t.SatisIade->click();
             });
             w.btnKopyala->click();
         }},
        {"deliveries", [&] { show(NEW__, -1, -1, 1).sip2Fat({delivery}); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        Tcari_fatura_detay &w = *editor;
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // No focus is set by the test, so this shows where the copy or conversion itself left the
        // cursor.
        ASSERT_EQ(QApplication::focusWidget(), w.Edit3);
        // Had the keys gone to the account, the code İZMİR-1 and account 3 checked below would be
        // at risk; Enter is included because it commits the typed field.
        typeSteps({"=F-77", "Enter"});
        EXPECT_EQ(w.Edit3->text(), "F-77");
        EXPECT_EQ(w.Label3->text(), "İZMİR-1");
        EXPECT_EQ(w._cariID, 3);
    }
}
