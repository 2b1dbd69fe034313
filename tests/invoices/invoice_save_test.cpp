// The save of a new invoice on a real company: every table it writes read
// back for each payment kind, the links, the lines, the term records and
// their plan, and a failed save that leaves nothing behind.
#include "accounts/movement_delete.h"
#include "core/data_modules.h"
#include "core/line_arithmetic.h"
#include "core/globals.h"
#include "core/settings.h"
#include "invoices/invoice_lines.h"
#include "invoices/invoice_save.h"
#include "invoices/with_lines.h"
#include "invoices/invoices.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/inifile.h"
#include "support/another_program.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace invoices;

namespace {

// The two days differ on purpose, so a column read back shows which one it took. A movement's
// KTARIHI of 2026-01-31 comes from the invoice, a KYTR of 2026-02-03 comes from the clock.
const QDate kInvoiceDay(2026, 1, 31);
const QDate kToday(2026, 2, 3);

// Takes only literals that parse, because the result is dereferenced without a check.
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

// Gives each test a logged-in company with all rights, a fixed clock, one account, two stock cards
// and two unsaved invoice lines. The tests save through the real functions and then compare whole
// result sets as text, with columns joined by a bar and rows by a line break.
class InvoiceSave : public CompanyTest {
protected:
    InvoiceSave() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The hour matters as well as the day: 14:25 is read back as ODEME_SAATI of the cash part
        // and as FATURA_SAATI of the header. Moving the clock breaks those expectations.
        Clock::set(QDateTime(kToday, QTime(14, 25)));
        registerInvoices();
        module = std::make_unique<TDATA_TABLOLAR>();
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI) VALUES (5, 'C005', 'ALFA LTD')"));
        ASSERT_TRUE(exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI) VALUES (1, 'KALEM', 'Kalem'), "
                         "(2, 'DEFTER', 'Defter')"));
        // With each counter at 10 the first id taken from it is 11. The expected rows spell these
        // ids out, so an 11 in a link column can be followed to the first row of its table, and a
        // 12 among the account movements is the payment.
        for (const char *counter : {"ref_Kasam", "ref_banka", "ref_cari_hareketleri", "ref_grup",
                                    "ref_cari_taksit_odemeler", "ref_cari_taksitler", "ref_stokhareketi"})
            ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET REC_ID = 10").arg(QString::fromLatin1(counter))));
        // The work table has to exist before addLine can insert. The tests later address the two
        // lines as REFID 1 and 2, so the order of the two calls below matters.
        ASSERT_TRUE(invoiceLines().recreate());
        addLine(1, "KALEM", 3, "10");
        addLine(2, "DEFTER", 2, "15");
    }
    void TearDown() override { module.reset(); }

    // Adds a line as the editor holds it before a save: GIZLI_NO -1 means no stock movement yet,
    // and DRM 1 marks it as new. A failed insert fails the test, but the assertion returns from
    // this helper only, so the caller carries on.
    void addLine(int card, const char *code, int quantity, const char *price)
    {
        // The code is bound twice, as STOK_KODU and as CINSI, and TUTAR is quantity times price: 3
        // x 10 = 30 for the first line and 2 x 15 = 30 for the second, together the 60 of the
        // header's TOPLAM.
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO work.fatura_alt_bilgi (GIZLI_NO, STOKID, STOK_KODU, CINSI, "
                                        "BIRIMI, MIKTAR, FIYAT, TUTAR, DRM, DEPO_ID) VALUES (-1, ?, ?, ?, 'ADET', ?, "
                                        "?, ?, 1, 1)"),
                         {card, QString::fromLatin1(code), QString::fromLatin1(code), quantity,
                          QString::fromLatin1(price), quantity * QString::fromLatin1(price).toDouble()}));
    }

    // A sale of 500 in TL, open, without a cash part, no term record.
    static NewInvoice invoice()
    {
        // GENEL_TOPLAM is 500 while the lines come to 60, so an amount of 500 in a written row can
        // only have come from the header. Tests change single fields of this invoice and rely on
        // the rest staying as set here.
        NewInvoice in;
        TFaturaUstBlg &h = in.header;
        h.CID = 5;
        h.A_S = 2;
        h.FATURA_NO = QStringLiteral("F1");
        h.FATURA_TARIHI = kInvoiceDay;
        h.KDV_DAHIL = QStringLiteral("H");
        h.KAPALI_FATURI = QStringLiteral("H");
        h.TOPLAM = m("60");
        h.GENEL_TOPLAM = m("500");
        h.PTID = 1;
        h.ODM_TURU = paid::Cash;
        in.accountTitle = QStringLiteral("ALFA LTD");
        return in;
    }
    // Flag E closes the invoice: its whole total is posted as a second movement, of the kind
    // payKind selects. A negative kind is a return, which also changes the MODUL of its stock
    // movements.
    static NewInvoice closedWith(int kind, int payKind)
    {
        NewInvoice in = invoice();
        in.header.A_S = qint16(kind);
        in.header.ODM_TURU = qint16(payKind);
        in.header.KAPALI_FATURI = QStringLiteral("E");
        return in;
    }

    // Joins the row counters into one text, so a refused save can be checked for ids it took and
    // did not give back. The invoice number counter fatura_numara is not among them, and tests
    // that use it read it on their own.
    QString counters()
    {
        return rows("SELECT (SELECT REC_ID FROM ref_cari_hareketleri), (SELECT REC_ID FROM ref_Kasam), "
                    "(SELECT REC_ID FROM ref_banka), (SELECT REC_ID FROM ref_grup), "
                    "(SELECT REC_ID FROM ref_cari_taksit_odemeler), (SELECT REC_ID FROM ref_cari_taksitler), "
                    "(SELECT REC_ID FROM ref_stokhareketi)");
    }
    // Row counts in a fixed order: account movements, cash, bank, invoice headers, payments, term
    // records, stock movements, note links. An open sale with a cash part and three notes reads
    // 2|1|0|1|1|3|2|0. The marks on cari_irsaliye and DTeslim are changed in place, so no count
    // shows them.
    QString written()
    {
        return rows("SELECT (SELECT COUNT(*) FROM cari_hareketleri), (SELECT COUNT(*) FROM Kasam), "
                    "(SELECT COUNT(*) FROM banka), (SELECT COUNT(*) FROM cari_hareketleri_araci), "
                    "(SELECT COUNT(*) FROM cari_taksit_odemeler), (SELECT COUNT(*) FROM cari_taksitler), "
                    "(SELECT COUNT(*) FROM stokhareketi), (SELECT COUNT(*) FROM irs2fat)");
    }

    // Records each message shown and replies from a queue. A test that expects a refusal queues
    // one answer for each message before the call, and a loop clears the record first so that it
    // compares the messages of its own round only.
    ScriptedPrompts prompts;
    std::unique_ptr<TDATA_TABLOLAR> module;
};

TEST_F(InvoiceSave, SaleWithCashPartAndFourNotesWritesEveryTable)
{
    // The cash part leaves 500 - 100 = 400 for the plan, which four notes share as 100 each. They
    // fall due monthly from 28 February and are numbered from A 7, so the last one is A 10.
    NewInvoice in = invoice();
    in.header.PESINODENEN = m("100");
    in.terms = {.kind = term::Note, .countText = QStringLiteral("4"), .description = kDescribeByNumber,
                .firstDate = QDate(2026, 2, 28), .numbered = true, .series = QStringLiteral("A"), .startNumber = 7};
    const auto saved = marked(saveNewInvoice(withLines(in)));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    // Ids come from the same counter in the order of posting: the invoice's own movement is 11 and
    // the cash part's is 12. The first is also the id by which the header and every linked row
    // know the invoice.
    EXPECT_EQ(saved->chid, 11);
    EXPECT_EQ(saved->paymentMovement, 12);
    // The invoice movement, then the cash part's.
    EXPECT_EQ(rows("SELECT ID, MRID, KTARIHI, EVRAK_NO, HAREKET_CINSI, HAREKET_TURU, ACIKLAMA, TUTAR, CAHAID, "
                   "HAREKET_GRUP, KASA_ID, FATURA_ID, TAKS_OD_ID, VDL_ID, BANKA_ID FROM cari_hareketleri ORDER BY ID"),
              "11|5|2026-01-31|F1|16|1|31.01.2026 Tarihli SATIŞ FATURASI|500|-1|11|-1|11|-1|-1|-1\n"
              "12|5|2026-01-31|F1|14|2|31.01.2026 Tarihli SATIŞ FATURASI (Peşinat)|100|11|11|11|11|11|-1|-1");
    // The invoice posts its movements without audit rows.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_hareketleri_hareket"), "0");
    // The cash row hangs on the payment movement, CRHID 12, and not on the invoice's own 11. Its
    // money is in the income column because this is a sale; a sale return fills GIDER_TL instead.
    EXPECT_EQ(rows("SELECT SN, TARIH, TUR, GELIR_TL, GIDER_TL, ACIKLAMA, SIRA_NO, CRHID FROM Kasam"),
              "11|2026-01-31|SATIŞ FATURASI|100|0|ALFA LTD|F1|12");
    // The cash part is kept among the payments with PESIN_ODENEN 1. That flag sets it apart from a
    // collected note, which matters when the plan is compared with the open amount.
    EXPECT_EQ(rows("SELECT ODEMEREF, CHID, TAKSIT_TUTAR, ACIKLAMA, HAREKET_CINSI, HAREKET_TURU, ODEME_SEKLI, "
                   "PESIN_ODENEN, CHAR_ID, ODEME_SAATI FROM cari_taksit_odemeler"),
              "11|11|100|PEŞİN ÖDENEN|14|2|14|1|12|14:25");
    // CHID2 leads from the header to the payment movement, and later changes find the payment
    // through it. The two dates that were not given are stored as NULL.
    EXPECT_EQ(rows("SELECT CHID, CID, FATURA_NO, GENEL_TOPLAM, PESINODENEN, KAPALI_FATURI, CHID2, CHRKT_GRP_ID, "
                   "ODM_TURU, KYTR, FTR, IRSALIYE_TARIHI, VADE_TARIHI FROM cari_hareketleri_araci"),
              "11|5|F1|500|100|H|12|11|14|2026-02-03|1|NULL|NULL");
    EXPECT_EQ(rows("SELECT TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, HAREKET_CINSI, "
                   "HAREKET_TURU, CRID FROM cari_taksitler ORDER BY TAKSREF"),
              "11|11|2026-02-28|100|A 7|1. Taksit|17|2|5\n"
              "12|11|2026-03-28|100|A 8|2. Taksit|17|2|5\n"
              "13|11|2026-04-28|100|A 9|3. Taksit|17|2|5\n"
              "14|11|2026-05-28|100|A 10|4. Taksit|17|2|5");
    // A sale puts its quantities in CIKAN and leaves GIREN at 0. MODUL and MODUL_ID together tie
    // the movement to its invoice, and the delete of an invoice depends on that pair.
    EXPECT_EQ(rows("SELECT REFID, STOK_REFID, GIREN, CIKAN, MODUL, MODUL_ID, EVRAKNO, ISLEMYAPILAN, TARIHI "
                   "FROM stokhareketi ORDER BY REFID"),
              "11|1|0|3|NFAT|11|F1|ALFA LTD|2026-01-31\n12|2|0|2|NFAT|11|F1|ALFA LTD|2026-01-31");
    // The saved lines now carry the ids of their stock movements and DRM 0, so the next save finds
    // nothing to write for them until the editor marks them again.
    EXPECT_EQ(rows("SELECT GIZLI_NO, DRM FROM work.fatura_alt_bilgi ORDER BY REFID"), "11|0\n12|0");
    // The next free note number is kept for the following invoice: four notes from 7 use up 7 to
    // 10, so 11 is stored beside the series.
    const IniFile ini(AppDir + QLatin1String(Settings::kSettingsFile));
    EXPECT_EQ(ini.readInteger(QStringLiteral("taksitsecenek"), QStringLiteral("spevrakno"), 0), 11);
    EXPECT_EQ(ini.readString(QStringLiteral("taksitsecenek"), QStringLiteral("txtseri")), "A");
}

TEST_F(InvoiceSave, ClosedInvoicesPostTheirPaymentByKind)
{
    // One row for each way of paying a closed invoice. An empty kasam or banka text means that the
    // table must stay empty, since a query without rows gives an empty text.
    struct Case {
        const char *name;
        int kind, payKind;
        const char *bank;
        const char *payment;  // the payment movement: kind, side, status, notes, cash, bank id
        const char *kasam, *banka;
    };
    // The card purchase shows every link at once: the movement has bank id 11, and that bank row
    // names bank and branch, pays out 500 and points back to movement 12. The transfer names no
    // bank, so it gets no bank row and keeps -1. The sale return pays out of the cash, so its 500
    // is an expense.
    const Case cases[] = {
        {"card purchase", 1, paid::Card, "ZİRAAT", "11|1||ZİRAAT|-1|11", "", "11|ZİRAAT / MERKEZ|NULL|NULL|500|1|FTR|12"},
        {"transfer without bank", 2, paid::Transfer, "", "8|2|||-1|-1", "", ""},
        {"sale return in cash", -2, paid::Cash, "", "14|1|||11|-1", "11|0|500|12", ""},
        {"customer cheque", 2, paid::CustomerCheque, "", "20|2|PORTFÖYDE||-1|-1", "", ""},
        {"firm cheque", 1, paid::FirmCheque, "", "4|1|ÖDENMEDİ||-1|-1", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"cari_hareketleri", "Kasam", "banka", "cari_hareketleri_araci", "stokhareketi"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t))));
        // Only the counters whose ids the expectations name go back to 10. As they are set back in
        // each round, the check of ref_banka after the loop speaks for the last case, the firm
        // cheque.
        ASSERT_TRUE(exec("UPDATE ref_cari_hareketleri SET REC_ID = 10"));
        ASSERT_TRUE(exec("UPDATE ref_Kasam SET REC_ID = 10"));
        ASSERT_TRUE(exec("UPDATE ref_banka SET REC_ID = 10"));
        // The previous round left the lines at DRM 0, and lines in that state would write no stock
        // movements. DRM 1 makes them new again, although GIZLI_NO still holds an id from the
        // round before.
        ASSERT_TRUE(exec("UPDATE work.fatura_alt_bilgi SET DRM = 1"));
        NewInvoice in = closedWith(c.kind, c.payKind);
        in.header.BANKA = QString::fromUtf8(c.bank);
        in.header.SUBE = QStringLiteral("MERKEZ");
        const auto saved = marked(saveNewInvoice(withLines(in)));
        ASSERT_TRUE(saved);
        EXPECT_EQ(rows("SELECT HAREKET_CINSI, HAREKET_TURU, CEK_DURUMU, BANKA, KASA_ID, BANKA_ID FROM "
                       "cari_hareketleri WHERE ID = 12"),
                  QString::fromUtf8(c.payment));
        EXPECT_EQ(value("SELECT TUTAR FROM cari_hareketleri WHERE ID = 12").toDouble(), 500);
        EXPECT_EQ(rows("SELECT SN, GELIR_TL, GIDER_TL, CRHID FROM Kasam"), QString::fromUtf8(c.kasam));
        EXPECT_EQ(rows("SELECT REC_ID, BANKA, GIRIS, GTIP, CIKIS, CTIP, MODUL, MODUL_ID FROM banka"),
                  QString::fromUtf8(c.banka));
        EXPECT_EQ(rows("SELECT CHID2, KAPALI_FATURI FROM cari_hareketleri_araci"), "12|E");
        EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_taksitler"), "0");
        // Both lines must agree on one MODUL. The sign of the kind decides it, so the sale return
        // gets IFAT while purchases and sales both get NFAT.
        EXPECT_EQ(rows("SELECT DISTINCT MODUL FROM stokhareketi"), c.kind < 0 ? "IFAT" : "NFAT");
    }
    // No bank row written, no bank id taken.
    EXPECT_EQ(value("SELECT REC_ID FROM ref_banka").toInt(), 10);
}

TEST_F(InvoiceSave, PromissoryNoteKeepsItsGuarantorInTheNotes)
{
    // The movement has no columns of its own for the guarantor, so name and telephone are joined
    // into NOTLAR as "Ali Kaya - 555". The header keeps the name by itself, and both rows carry
    // the due date.
    NewInvoice in = closedWith(2, paid::Note);
    in.header.KEFIL_ADSOYAD = QStringLiteral("Ali Kaya");
    in.header.KEFIL_TEL = QStringLiteral("555");
    in.header.VADE_TARIHI = QDate(2026, 6, 1);
    ASSERT_TRUE(marked(saveNewInvoice(withLines(in))));
    EXPECT_EQ(rows("SELECT NOTLAR, VADE_TARIHI, CEK_DURUMU FROM cari_hareketleri WHERE ID = 12"),
              "Ali Kaya - 555|2026-06-01|");
    EXPECT_EQ(rows("SELECT KEFIL_ADSOYAD, VADE_TARIHI FROM cari_hareketleri_araci"), "Ali Kaya|2026-06-01");
}

TEST_F(InvoiceSave, OpenInvoicesWriteTheirTermRecordsByKind)
{
    struct Case {
        const char *name;
        TermChoices terms;
        const char *records;  // date, amount, document number, description, kind
    };
    // Without a cash part the whole 500 goes into one record or none. A note count of 0 still
    // writes one record, without a date although a first date was chosen, and with the series
    // trimmed to S1. The open account and the cheque use their own number and due date and ignore
    // the count. An untracked invoice writes nothing.
    const Case cases[] = {
        {"untracked", {.kind = term::Untracked, .countText = QStringLiteral("3")}, ""},
        {"note without count",
         {.kind = term::Note, .countText = QStringLiteral("0"), .description = QStringLiteral("Senet"),
          .firstDate = kToday, .series = QStringLiteral(" S1 ")},
         "NULL|500|S1|Senet|17"},
        // A count left on the plan page makes no plan of an open-account item.
        {"open account",
         {.kind = term::OpenAccount, .countText = QStringLiteral("3"), .description = kDescribeByInvoice,
          .firstDate = kToday, .openDocumentNo = QStringLiteral("AH-1"), .openDue = QDate(2026, 3, 1)},
         "2026-03-01|500|AH-1|#Fatura Numara ve Tarih Bilgisini Yaz|2"},
        {"customer cheque",
         {.kind = term::CustomerCheque, .countText = QStringLiteral("2"), .chequeNo = QStringLiteral("C-9"),
          .chequeDue = QDate(2026, 4, 2)},
         "2026-04-02|500|C-9||20"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"cari_hareketleri", "cari_hareketleri_araci", "cari_taksitler", "stokhareketi"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t))));
        // Lines saved in the round before have to be marked new again. The counters may run on, as
        // no expectation here names an id.
        ASSERT_TRUE(exec("UPDATE work.fatura_alt_bilgi SET DRM = 1"));
        NewInvoice in = invoice();
        in.terms = c.terms;
        const auto saved = marked(saveNewInvoice(withLines(in)));
        ASSERT_TRUE(saved);
        // An open invoice without a cash part has no payment movement. The result and the stored
        // CHID2 both say so with -1, and the invoice's own movement is the only one posted.
        EXPECT_EQ(saved->paymentMovement, -1);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_hareketleri"), "1");
        EXPECT_EQ(rows("SELECT CHID2 FROM cari_hareketleri_araci"), "-1");
        EXPECT_EQ(rows("SELECT TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, HAREKET_CINSI FROM cari_taksitler"),
                  QString::fromUtf8(c.records));
    }
}

TEST_F(InvoiceSave, LinksNumberPostingDayAndDeletedLines)
{
    // Note 72 and delivery 81 are never chosen by the invoice. They are here to show that the save
    // marks the chosen sources only.
    ASSERT_TRUE(exec("INSERT INTO cari_irsaliye (CHID, CID, IRS2FAT) VALUES (70, 5, 'H'), (71, 5, 'H'), (72, 5, 'H')"));
    ASSERT_TRUE(exec("INSERT INTO DTeslim (RID, FATURAID) VALUES (80, -1), (81, -1), (82, -1)"));
    // This movement belongs to invoice 3, while the new invoice gets another id. It is removed all
    // the same, so the deleted set works by REFID alone and the caller has to fill it with the
    // right ids.
    ASSERT_TRUE(exec("INSERT INTO stokhareketi (REFID, STOK_REFID, MODUL, MODUL_ID) VALUES (5, 1, 'NFAT', 3)"));
    ASSERT_TRUE(exec("UPDATE fatura_numara SET REC_ID = 41"));
    NewInvoice in = invoice();
    in.header.FATURA_NO = QString();
    in.autoNumber = true;
    // Posting on today moves the account movement to 3 February. The header and the stock
    // movements keep the invoice's day, 31 January, which the queries below check table by table.
    in.postOnToday = true;
    // Placeholders are matched with their exact case: %FaturaNo becomes 42, %faturano stays as
    // typed, and %FaturaTuru becomes the name of the invoice kind. The number has to be drawn
    // before the text is built, or the description would lack it.
    in.descriptionTemplate = QStringLiteral("%FaturaNo/%faturano/%FaturaTuru");
    in.notes = {{.IRS_ID = 70, .IRSALIYE_NO = QStringLiteral("I-70"), .IRSALIYE_TARIHI = QDate(2026, 1, 5)},
                {.IRS_ID = 71, .IRSALIYE_NO = QStringLiteral("I-71")}};
    in.deliveries = {{.RID = 80}, {.RID = 82}};
    in.deleted.add(5);
    ASSERT_TRUE(marked(saveNewInvoice(withLines(in))));
    EXPECT_EQ(rows("SELECT FATURA_NO, FATURA_TARIHI FROM cari_hareketleri_araci"), "42|2026-01-31");
    EXPECT_EQ(rows("SELECT KTARIHI, EVRAK_NO, ACIKLAMA FROM cari_hareketleri"),
              "2026-02-03|42|42/%faturano/SATIŞ FATURASI");
    EXPECT_EQ(rows("SELECT DISTINCT TARIHI FROM stokhareketi"), "2026-01-31");
    EXPECT_EQ(rows("SELECT FAT_ID, IRS_ID, IRSALIYE_NO, IRSALIYE_TARIHI FROM irs2fat ORDER BY IRS_ID"),
              "11|70|I-70|2026-01-05\n11|71|I-71|NULL");
    // The mark on a note is dated by the clock and not by the invoice, so both chosen notes show 3
    // February.
    EXPECT_EQ(rows("SELECT CHID, IRS2FAT, IRS2FAT_TARIHI FROM cari_irsaliye ORDER BY CHID"),
              "70|E|2026-02-03\n71|E|2026-02-03\n72|H|NULL");
    EXPECT_EQ(rows("SELECT RID, FATURAID FROM DTeslim ORDER BY RID"), "80|11\n81|-1\n82|11");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM stokhareketi WHERE REFID = 5"), "0");

    // A purchase keeps its empty number.
    NewInvoice purchase = invoice();
    // Automatic numbering is asked for here too, but the purchase stores an empty number and the
    // counter stays at the 42 that the sale drew.
    purchase.header.A_S = 1;
    purchase.header.FATURA_NO = QString();
    purchase.autoNumber = true;
    ASSERT_TRUE(exec("UPDATE work.fatura_alt_bilgi SET DRM = 1"));
    ASSERT_TRUE(marked(saveNewInvoice(withLines(purchase))));
    EXPECT_EQ(value("SELECT FATURA_NO FROM cari_hareketleri_araci WHERE A_S = 1").toString(), "");
    EXPECT_EQ(value("SELECT REC_ID FROM fatura_numara").toInt(), 42);
}

// Two editors hold the same deliveries or notes and both save: the first
// invoice takes them, the second is refused whole and told which source,
// with nothing of it written; a source deleted meanwhile is named as gone.
TEST_F(InvoiceSave, ASourceTakenOrGoneMeanwhileRefusesTheWholeSave)
{
    // In the second list the free source comes before the one that is taken or gone. A save that
    // marked 81 and then stopped at 80 without undoing its work would show up as 81|1 in the last
    // column.
    const struct {
        const char *name;
        bool notes;
        QList<qint32> first;  // the other editor's sources, saved first; none: meanwhile is run instead
        const char *meanwhile;
        QList<qint32> second;
        const char *told;
        const char *sources;  // after both: each delivery invoiced, each note's mark
    } cases[] = {
        {"a delivery invoiced meanwhile", false, {80}, nullptr, {81, 80},
         "\r\n20.01.2026 tarihli KALEM Kalem teslimatı başka bir faturaya aktarılmış !\r\n\r\nFatura kaydedilmedi.",
         "80|1\n81|0\n70|H\n71|H"},
        {"a note invoiced meanwhile", true, {70}, nullptr, {71, 70},
         "\r\nI-70 numaralı irsaliye başka bir faturaya aktarılmış !\r\n\r\nFatura kaydedilmedi.",
         "80|0\n81|0\n70|E\n71|H"},
        {"a delivery deleted meanwhile", false, {}, "DELETE FROM DTeslim WHERE RID = 80", {81, 80},
         "\r\nKALEM Kalem teslimatı bulunamadı !\r\n\r\nFatura kaydedilmedi.", "81|0\n70|H\n71|H"},
        {"a note deleted meanwhile", true, {}, "DELETE FROM cari_irsaliye WHERE CHID = 70", {71, 70},
         "\r\nI-70 numaralı irsaliye bulunamadı !\r\n\r\nFatura kaydedilmedi.", "80|0\n81|0\n71|H"},
    };
    // Builds what one editor holds: an invoice with only notes or only deliveries, together with
    // the lines as they are at the time of the call. STOK_ID travels with a chosen delivery, and
    // the message for a deleted delivery still names the item, though without a date.
    const auto from = [](bool notes, const QList<qint32> &ids) {
        NewInvoice in = invoice();
        for (qint32 id : ids)
            if (notes)
                in.notes << TSelectIrsaliye{.IRS_ID = id, .IRSALIYE_NO = QStringLiteral("I-%1").arg(id)};
            else
                in.deliveries << TSelectTeslimUrun{.RID = id, .STOK_ID = 1};
        return withLines(in);
    };
    ASSERT_TRUE(exec("INSERT INTO DSparis (RID, MID, STOK_ID) VALUES (1, 1, 1)"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"cari_hareketleri", "cari_hareketleri_araci", "stokhareketi", "irs2fat", "DTeslim",
                              "cari_irsaliye"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t))));
        ASSERT_TRUE(exec("INSERT INTO DTeslim (RID, S_MRID, DS_MRID, TARIH, FATURAID) VALUES "
                         "(80, 1, 1, '2026-01-20', 0), (81, 1, 1, '2026-01-21', 0)"));
        ASSERT_TRUE(exec("INSERT INTO cari_irsaliye (CHID, CID, IRS2FAT, IRSALIYE_NO) VALUES "
                         "(70, 5, 'H', 'I-70'), (71, 5, 'H', 'I-71')"));
        ASSERT_TRUE(exec("UPDATE work.fatura_alt_bilgi SET DRM = 1"));
        // Both editors hold their invoice before either saves.
        const NewInvoice first = from(c.notes, c.first);
        const NewInvoice second = from(c.notes, c.second);
        // A case either deletes the source from outside or lets the first editor's invoice take
        // it. When the source is deleted the first invoice has no sources and is not saved, which
        // is why those cases expect all counts at zero.
        if (c.meanwhile)
            ASSERT_TRUE(asAnotherProgram(QString::fromLatin1(c.meanwhile)));
        else
            ASSERT_TRUE(marked(saveNewInvoice(first)));
        // Taken after the first save and before the second, so the comparison shows the effect of
        // the refused save alone.
        const QString before = written();
        const QString ids = counters();
        prompts.clear();
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(saveNewInvoice(second));
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.told)});
        EXPECT_EQ(prompts.last().caption, "Dikkat");
        // One invoice at most, one set of stock movements, no counter moved.
        EXPECT_EQ(written(), before);
        // Guards against a comparison of two wrong states. The saved first invoice leaves one
        // movement, one header and two stock movements, with one link more if it took a note.
        EXPECT_EQ(before, c.meanwhile ? "0|0|0|0|0|0|0|0" : c.notes ? "1|0|0|1|0|0|2|1" : "1|0|0|1|0|0|2|0");
        EXPECT_EQ(counters(), ids);
        // K puts the deliveries before the notes. FATURAID is reduced to 0 or 1 because the
        // counters run on from case to case, so the id of the invoice that took a delivery
        // differs.
        EXPECT_EQ(rows("SELECT ID, V FROM (SELECT 1 AS K, RID AS ID, FATURAID > 0 AS V FROM DTeslim UNION ALL "
                       "SELECT 2, CHID, IRS2FAT FROM cari_irsaliye) ORDER BY K, ID"),
                  c.sources);
    }
}

TEST_F(InvoiceSave, LinesWithoutACardNeedAutomaticCards)
{
    // Turns the second line into free text: no card id, no code, only a name. The first line keeps
    // its card, so one such line is enough to refuse the whole invoice.
    ASSERT_TRUE(exec("UPDATE work.fatura_alt_bilgi SET STOKID = -1, STOK_KODU = '', CINSI = 'Yeni mal' WHERE REFID = 2"));
    const QString before = counters();
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(saveNewInvoice(withLines(invoice())));
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nAktif stok kartı tanımsız !"});
    EXPECT_EQ(counters(), before);
    EXPECT_EQ(written(), "0|0|0|0|0|0|0|0");

    NewInvoice in = invoice();
    // With this set, the same line gets a new card instead of a refusal. The counter at 30 gives
    // card 31, and its code 31-03.02 joins that id with the clock's day and month. The line in the
    // work table takes over both the id and the code.
    in.autoStockCards = true;
    ASSERT_TRUE(exec("UPDATE ref_anastokgirisi SET REC_ID = 30"));
    ASSERT_TRUE(marked(saveNewInvoice(withLines(in))));
    EXPECT_EQ(rows("SELECT STOK_KODU, CINSI FROM anastokgirisi WHERE REFID = 31"), "31-03.02|Yeni mal");
    EXPECT_EQ(rows("SELECT STOKID, STOK_KODU, DRM FROM work.fatura_alt_bilgi WHERE REFID = 2"), "31|31-03.02|0");
}

TEST_F(InvoiceSave, AFailedTermRecordLeavesNothingAndKeepsTheLines)
{
    // Only inserts into the term records fail. The cash part, the note and the automatic number
    // below give the save other things to write, so the checks can tell a full undo from a partial
    // one.
    ASSERT_TRUE(exec("CREATE TRIGGER no_terms BEFORE INSERT ON cari_taksitler BEGIN SELECT RAISE(ABORT, 'no'); END"));
    ASSERT_TRUE(exec("INSERT INTO cari_irsaliye (CHID, CID, IRS2FAT) VALUES (70, 5, 'H')"));
    ASSERT_TRUE(exec("UPDATE fatura_numara SET REC_ID = 41"));
    const QString before = counters();
    NewInvoice in = invoice();
    in.header.FATURA_NO = QString();
    in.autoNumber = true;
    in.header.PESINODENEN = m("100");
    in.notes = {{.IRS_ID = 70, .IRSALIYE_NO = QStringLiteral("I-70")}};
    in.terms = {.kind = term::Note, .countText = QStringLiteral("3"), .firstDate = kToday};
    prompts.answer(prompt::Ok).answer(prompt::Ok);  // the engine's error, then the failure
    EXPECT_FALSE(saveNewInvoice(withLines(in)));
    EXPECT_EQ(prompts.last().text, "\r\nKayıt işlemi başarısız ! Hata oluştu !");
    EXPECT_EQ(prompts.last().caption, "Hata:");
    EXPECT_EQ(written(), "0|0|0|0|0|0|0|0");
    EXPECT_EQ(counters(), before);
    // The drawn number goes back as well, so the failed save leaves no gap and the next invoice
    // gets 42.
    EXPECT_EQ(value("SELECT REC_ID FROM fatura_numara").toInt(), 41);
    EXPECT_EQ(rows("SELECT IRS2FAT FROM cari_irsaliye"), "H");
    // Both lines still read as addLine wrote them, without a movement id and marked new, so the
    // same lines can be saved again.
    EXPECT_EQ(rows("SELECT GIZLI_NO, DRM FROM work.fatura_alt_bilgi ORDER BY REFID"), "-1|1\n-1|1");
}

// A header amount past the range is refused before anything is written,
// once and in the editor's words, whether the invoice is new or changed.
TEST_F(InvoiceSave, ATotalPastTheRangeIsRefusedOnceAndLeavesNothing)
{
    const QString before = counters();
    NewInvoice in = invoice();
    // One unit above the largest amount. The lines are not loaded here, as the refusal has to come
    // from the header alone.
    in.header.GENEL_TOPLAM = Money::fromRaw(Money::MaxRaw) + m("1");
    // Wrapping both calls as functions to bool lets one loop check them alike. No invoice 7
    // exists, yet the message is about the amount and not about a missing record, so the range is
    // checked before the invoice is looked up.
    const std::function<bool()> saves[] = {
        [&] { return saveNewInvoice(in).has_value(); },
        [&] { return saveInvoiceChanges({.chid = 7, .header = in.header}).has_value(); },
    };
    for (const auto &save : saves) {
        prompts.clear();
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(save());
        EXPECT_EQ(prompts.texts(), QStringList{lines::tooLargeMessage(QStringLiteral("Genel Toplam"))});
        EXPECT_EQ(written(), "0|0|0|0|0|0|0|0");
        EXPECT_EQ(counters(), before);
    }
}

// A cash sale whose cash row would take its day's kept sum past the range:
// the day, the currency and the amount are named, in the one message said,
// and nothing is written.
TEST_F(InvoiceSave, ACashSaleTakingItsDayPastTheRangeIsRefusedByName)
{
    // The day already holds 499,999,999,800, so the sale's 500 would bring it to 500,000,000,300,
    // past the limit of 500,000,000,000 named in the message. Neither amount is too large by
    // itself; only their sum is.
    ASSERT_TRUE(exec("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL) VALUES (1, '2026-01-31', 'SATIŞ', 499999999800)"));
    // The kept day total joins the compared text, because a refused cash row must not leave its
    // amount in that sum.
    const QString before = counters() + rows("SELECT DAY, NET_TL FROM cash_day_totals");
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(saveNewInvoice(withLines(closedWith(2, paid::Cash))));
    EXPECT_EQ(prompts.texts(),
              (QStringList{"\r\nTutar çok büyük: 31.01.2026 günü 500,00 TL\r\n\r\nKasanın o günkü TL toplamı "
                           "499.999.999.800,00; bu tutarla günün toplamı 500.000.000.000 sınırını aşıyor. İşlem "
                           "yapılmadı."}));
    // The single cash row is the one inserted at the start of the test, not one from the sale.
    EXPECT_EQ(written(), "0|1|0|0|0|0|0|0");
    EXPECT_EQ(counters() + rows("SELECT DAY, NET_TL FROM cash_day_totals"), before);
}

// The changes of a saved invoice: the header as the editor sends it.
InvoiceChanges changesOf(const NewInvoice &in, const SavedInvoice &saved)
{
    // The invoice as built knows neither the number nor the payment movement that the save gave
    // it, so both are taken from the result. The payment kind's rows are reached through CHID2.
    InvoiceChanges c;
    c.chid = saved.chid;
    c.header = in.header;
    c.header.FATURA_NO = saved.number;
    c.header.CHID2 = saved.paymentMovement;
    c.accountTitle = in.accountTitle;
    return c;
}

TEST_F(InvoiceSave, ChangedClosedCashSaleReachesEveryRowInOneDayAndNumber)
{
    NewInvoice in = closedWith(2, paid::Cash);
    in.header.GENEL_TOPLAM = m("118");
    const auto saved = marked(saveNewInvoice(withLines(in)));
    ASSERT_TRUE(saved);
    // Line 1 changed, line 2 deleted by the user.
    ASSERT_TRUE(exec("UPDATE work.fatura_alt_bilgi SET MIKTAR = 4, TUTAR = 40, DRM = 2 WHERE REFID = 1"));
    InvoiceChanges c = changesOf(in, *saved);
    // Removing the line from the work table does not by itself tell the save which movement to
    // delete. The stored id from the first save, at index 1 for the second line, has to go into
    // the deleted set.
    c.deleted.add(saved->lines.at(1).storedId);
    ASSERT_TRUE(exec("DELETE FROM work.fatura_alt_bilgi WHERE REFID = 2"));
    c.header.GENEL_TOPLAM = m("236");
    c.header.FATURA_NO = QStringLiteral("F2");
    c.header.FATURA_TARIHI = QDate(2026, 2, 1);
    c.header.ACIKLAMA1 = QStringLiteral("Yeni");
    ASSERT_TRUE(marked(saveInvoiceChanges(withLines(c))));
    EXPECT_EQ(rows("SELECT FATURA_NO, FATURA_TARIHI, GENEL_TOPLAM, ACIKLAMA1, CHID2, KYTR, FATURA_SAATI FROM "
                   "cari_hareketleri_araci"),
              "F2|2026-02-01|236|Yeni|12|2026-02-03|14:25");
    // The description is built again from the new date, and day, number and amount change on both
    // movements. The payment follows the total because the invoice is closed.
    EXPECT_EQ(rows("SELECT ID, KTARIHI, EVRAK_NO, TUTAR, ACIKLAMA FROM cari_hareketleri ORDER BY ID"),
              "11|2026-02-01|F2|236|01.02.2026 Tarihli SATIŞ FATURASI\n"
              "12|2026-02-01|F2|236|01.02.2026 Tarihli SATIŞ FATURASI");
    EXPECT_EQ(rows("SELECT TARIH, GELIR_TL, SIRA_NO, ACIKLAMA, CRHID FROM Kasam"), "2026-02-01|236|F2|ALFA LTD|12");
    EXPECT_EQ(rows("SELECT STOK_REFID, TARIHI, EVRAKNO, CIKAN FROM stokhareketi"), "1|2026-02-01|F2|4");
    EXPECT_EQ(rows("SELECT DRM FROM work.fatura_alt_bilgi"), "0");

    // An unchanged save writes no stock movement and still rewrites the header.
    const QString stock = rows("SELECT * FROM stokhareketi");
    c.deleted.clear();
    c.header.GENEL_TOPLAM = m("240");
    ASSERT_TRUE(marked(saveInvoiceChanges(withLines(c))));
    EXPECT_EQ(rows("SELECT * FROM stokhareketi"), stock);
    EXPECT_EQ(rows("SELECT GENEL_TOPLAM FROM cari_hareketleri_araci"), "240");
    EXPECT_EQ(rows("SELECT GELIR_TL FROM Kasam"), "240");
}

TEST_F(InvoiceSave, ChangedInvoicesTouchOnlyTheirPaymentKindsRows)
{
    struct Case {
        const char *name;
        int payKind;
        const char *closedFlag;
        const char *setup;
        const char *payment;  // TUTAR of the payment movement after the change
        const char *books;    // Kasam and banka amounts
    };
    // The closed cases post the new total of 236 to the payment. If the bank row is gone, the
    // movement still changes and no bank row is made anew. The open invoice keeps its payment and
    // cash row at the 100 paid at once, while its own movement goes to 236.
    const Case cases[] = {
        {"customer cheque", paid::CustomerCheque, "E", "", "236", "0|0"},
        {"transfer without its bank row", paid::Transfer, "E", "DELETE FROM banka", "236", "0|0"},
        {"transfer", paid::Transfer, "E", "", "236", "0|236"},
        {"open with a cash part", paid::Cash, "H", "", "100", "100|0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"cari_hareketleri", "Kasam", "banka", "cari_hareketleri_araci", "stokhareketi",
                              "cari_taksit_odemeler"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t))));
        ASSERT_TRUE(exec("UPDATE work.fatura_alt_bilgi SET DRM = 1"));
        NewInvoice in = closedWith(2, c.payKind);
        in.header.KAPALI_FATURI = QString::fromLatin1(c.closedFlag);
        // Set for the closed cases too, where it must not count: their payment is the whole total
        // and not this 100.
        in.header.PESINODENEN = m("100");
        in.header.BANKA = QStringLiteral("ZİRAAT");
        const auto saved = marked(saveNewInvoice(withLines(in)));
        ASSERT_TRUE(saved);
        if (*c.setup)
            ASSERT_TRUE(exec(QString::fromLatin1(c.setup)));
        InvoiceChanges ch = changesOf(in, *saved);
        ch.header.GENEL_TOPLAM = m("236");
        ASSERT_TRUE(marked(saveInvoiceChanges(withLines(ch))));
        EXPECT_EQ(value(QStringLiteral("SELECT TUTAR FROM cari_hareketleri WHERE ID = %1").arg(saved->chid)).toString(),
                  "236");
        EXPECT_EQ(value(QStringLiteral("SELECT TUTAR FROM cari_hareketleri WHERE ID = %1")
                            .arg(saved->paymentMovement))
                      .toString(),
                  QString::fromLatin1(c.payment));
        // COALESCE turns the sum of an empty table into 0, so a missing row and an amount of 0
        // read alike here.
        EXPECT_EQ(rows("SELECT (SELECT COALESCE(SUM(GELIR_TL), 0) FROM Kasam), "
                       "(SELECT COALESCE(SUM(GIRIS), 0) FROM banka)"),
                  QString::fromLatin1(c.books));
    }
}

TEST_F(InvoiceSave, AChangedTotalLeavesThePlanAndTellsItsGap)
{
    // 500 with 100 paid at once and four notes of 100; the changed total comes through the save.
    struct Case {
        const char *name;
        const char *total;
        QStringList setup;
        const char *gap;  // "plan|open", empty: none
    };
    // The open amount is the total less the 100 paid at once, so 460 leaves 360 and 520.25 leaves
    // 420.25, against a plan of 400. A note moved to the payments with PESIN_ODENEN 0 still
    // counts: 300 + 100 = 400. The large plan adds up to 484528550724.1115, exactly its total less
    // 100. In ten-thousandths, 1000 rows near 500 billion make about 5 x 10^18 for each table, and
    // both together pass the 64-bit limit of about 9.2 x 10^18.
    const Case cases[] = {
        {"same total", "500", {}, ""},
        {"lower total", "460", {}, "400|360"},
        {"higher total", "520.25", {}, "400|420.25"},
        {"a collected note still counts",
         "500",
         {"INSERT INTO cari_taksit_odemeler (ODEMEREF, CHID, TAKSIT_TUTAR, PESIN_ODENEN) "
          "SELECT 99, CHID, TAKSIT_TUTAR, 0 FROM cari_taksitler WHERE TAKSREF = 14",
          "DELETE FROM cari_taksitler WHERE TAKSREF = 14"},
         ""},
        {"a removed payment is missing from the plan", "500", {"DELETE FROM cari_taksitler WHERE TAKSREF = 14"},
         "300|400"},
        {"no plan left", "460", {"DELETE FROM cari_taksitler"}, ""},
        // Summed as floating-point numbers this plan once missed its open amount by a ten-thousandth.
        {"a large plan left alone",
         "484528550824.1115",
         {"UPDATE cari_taksitler SET TAKSIT_TUTAR = 121457865140.3843 WHERE TAKSREF = 11",
          "UPDATE cari_taksitler SET TAKSIT_TUTAR = 120005302600.0904 WHERE TAKSREF = 12",
          "UPDATE cari_taksitler SET TAKSIT_TUTAR = 121900324806.6306 WHERE TAKSREF = 13",
          "UPDATE cari_taksitler SET TAKSIT_TUTAR = 121165058177.0062 WHERE TAKSREF = 14"},
         ""},
        // Each table's sum fits 64 bits, the two together do not: no figure, never a neighbouring one.
        {"a plan past 64 bits",
         "460",
         {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) INSERT INTO cari_taksitler "
          "(TAKSREF, CHID, TAKSIT_TUTAR) SELECT 100 + i, (SELECT CHID FROM cari_hareketleri_araci), 499999999999.99 "
          "FROM n",
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) INSERT INTO "
          "cari_taksit_odemeler (ODEMEREF, CHID, TAKSIT_TUTAR, PESIN_ODENEN) SELECT 100 + i, (SELECT CHID FROM "
          "cari_hareketleri_araci), 499999999999.99, 0 FROM n"},
         "NaN|360"},
        {"closed invoice", "460", {"UPDATE cari_hareketleri_araci SET KAPALI_FATURI = 'E'"}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"cari_hareketleri", "Kasam", "cari_hareketleri_araci", "stokhareketi",
                              "cari_taksit_odemeler", "cari_taksitler"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t))));
        // The setup statements name the notes as TAKSREF 11 to 14, so the four notes must get
        // these ids in every round.
        for (const char *counter : {"ref_cari_taksit_odemeler", "ref_cari_taksitler"})
            ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET REC_ID = 10").arg(QString::fromLatin1(counter))));
        ASSERT_TRUE(exec("UPDATE work.fatura_alt_bilgi SET DRM = 1"));
        NewInvoice in = invoice();
        in.header.PESINODENEN = m("100");
        in.terms = {.kind = term::Note, .countText = QStringLiteral("4"), .firstDate = QDate(2026, 2, 28)};
        const auto saved = marked(saveNewInvoice(withLines(in)));
        ASSERT_TRUE(saved);
        for (const QString &sql : c.setup)
            ASSERT_TRUE(exec(sql));
        InvoiceChanges ch = changesOf(in, *saved);
        ch.header.GENEL_TOPLAM = m(c.total);
        // The flag is read back because one setup closes the invoice directly in the table.
        // Sending the H of the built invoice would open it again and hide that case.
        ch.header.KAPALI_FATURI =
            value(QStringLiteral("SELECT KAPALI_FATURI FROM cari_hareketleri_araci")).toString();
        ASSERT_TRUE(marked(saveInvoiceChanges(withLines(ch))));
        const std::optional<PlanGap> gap = planGap(saved->chid);
        // No gap gives an empty text, which equals the empty expectation. A plan that cannot be
        // summed reads as NaN while the open amount is still told.
        EXPECT_EQ(gap ? gap->plan.toPlainString() + QLatin1Char('|') + gap->open.toPlainString() : QString(),
                  QString::fromLatin1(c.gap));
    }
}

TEST_F(InvoiceSave, ARefusedMovementUpdateLeavesTheInvoiceAsItWas)
{
    NewInvoice in = closedWith(2, paid::Cash);
    const auto saved = marked(saveNewInvoice(withLines(in)));
    ASSERT_TRUE(saved);
    // Created after the first save and only for updates, so the invoice exists in full before its
    // movements refuse to change.
    ASSERT_TRUE(exec("CREATE TRIGGER no_change BEFORE UPDATE ON cari_hareketleri BEGIN SELECT RAISE(ABORT, 'no'); END"));
    ASSERT_TRUE(exec("UPDATE work.fatura_alt_bilgi SET MIKTAR = 9, DRM = 2 WHERE REFID = 1"));
    // Header, stock and cash are compared with all their columns, since the change below touches
    // the total, the number and a line's quantity.
    const QString before = rows("SELECT * FROM cari_hareketleri_araci") + rows("SELECT * FROM stokhareketi")
                           + rows("SELECT * FROM Kasam");
    InvoiceChanges c = changesOf(in, *saved);
    c.header.GENEL_TOPLAM = m("236");
    c.header.FATURA_NO = QStringLiteral("F9");
    prompts.answer(prompt::Ok).answer(prompt::Ok);  // the engine's error, then the failure
    EXPECT_FALSE(saveInvoiceChanges(withLines(c)));
    EXPECT_EQ(prompts.last().text, "\r\nKayıt işlemi başarısız ! Hata oluştu !");
    EXPECT_EQ(prompts.last().caption, "Hata:");
    EXPECT_EQ(rows("SELECT * FROM cari_hareketleri_araci") + rows("SELECT * FROM stokhareketi")
                  + rows("SELECT * FROM Kasam"),
              before);
    EXPECT_EQ(rows("SELECT DRM FROM work.fatura_alt_bilgi ORDER BY REFID"), "2\n0");
}

TEST_F(InvoiceSave, DeletingAnInvoiceTakesEveryRowItOwnsAndFreesItsSources)
{
    ASSERT_TRUE(exec("INSERT INTO cari_irsaliye (CHID, CID, IRS2FAT) VALUES (70, 5, 'H'), (71, 5, 'H')"));
    // Delivery 81 belongs to invoice 99 and has to keep that owner after the delete.
    ASSERT_TRUE(exec("INSERT INTO DTeslim (RID, FATURAID) VALUES (80, -1), (81, 99)"));
    NewInvoice in = closedWith(2, paid::Cash);
    in.notes = {{.IRS_ID = 70}, {.IRS_ID = 71}};
    in.deliveries = {{.RID = 80}};
    const auto saved = marked(saveNewInvoice(withLines(in)));
    ASSERT_TRUE(saved);
    // Note 71 is in another invoice as well; a movement of a deleted card is still the invoice's.
    ASSERT_TRUE(exec("INSERT INTO irs2fat (FAT_ID, IRS_ID) VALUES (99, 71)"));
    // MODUL_ID 11 is the id of the invoice just saved, while card 77 does not exist. A delete that
    // went through the stock cards would leave this row behind.
    ASSERT_TRUE(exec("INSERT INTO stokhareketi (REFID, STOK_REFID, MODUL, MODUL_ID) VALUES (90, 77, 'NFAT', 11)"));
    ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, TUTAR) VALUES (95, 5, 1)"));

    // A refused statement keeps everything.
    ASSERT_TRUE(exec("CREATE TRIGGER no_delete BEFORE DELETE ON cari_hareketleri_araci BEGIN "
                     "SELECT RAISE(ABORT, 'no'); END"));
    // The counts alone would miss a note or delivery freed too early, so their marks are added to
    // the compared text.
    const QString before = written() + rows("SELECT IRS2FAT FROM cari_irsaliye ORDER BY CHID")
                           + rows("SELECT FATURAID FROM DTeslim ORDER BY RID");
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(deleteInvoice(saved->chid, 2));
    EXPECT_EQ(prompts.last().text, "\r\nKayıt işlemi başarısız ! Hata oluştu !");
    EXPECT_EQ(written() + rows("SELECT IRS2FAT FROM cari_irsaliye ORDER BY CHID")
                  + rows("SELECT FATURAID FROM DTeslim ORDER BY RID"),
              before);

    ASSERT_TRUE(exec("DROP TRIGGER no_delete"));
    ASSERT_TRUE(deleteInvoice(saved->chid, 2));
    EXPECT_EQ(written(), "1|0|0|0|0|0|0|1");  // the unrelated movement and the other invoice's link
    // Note 70 loses both its mark and its date. Note 71 keeps them, as invoice 99 still uses it.
    EXPECT_EQ(rows("SELECT CHID, IRS2FAT, IRS2FAT_TARIHI FROM cari_irsaliye ORDER BY CHID"),
              "70|H|NULL\n71|E|2026-02-03");
    // A freed delivery gets 0, not the -1 it was inserted with.
    EXPECT_EQ(rows("SELECT RID, FATURAID FROM DTeslim ORDER BY RID"), "80|0\n81|99");
}

// The account movements' delete takes an invoice's movements alone: the
// invoice stays and holds its note and delivery until it is deleted
// itself, which frees both for a new invoice.
TEST_F(InvoiceSave, AnInvoiceHoldsItsSourcesUntilItIsDeletedItself)
{
    ASSERT_TRUE(exec("INSERT INTO cari_irsaliye (CHID, CID, IRS2FAT) VALUES (70, 5, 'H')"));
    ASSERT_TRUE(exec("INSERT INTO DTeslim (RID, FATURAID) VALUES (80, 0)"));
    // Builds the invoice afresh on each call, because withLines has to read the lines as they
    // stand before each of the two saves.
    const auto from = [] {
        NewInvoice in = invoice();
        in.header.PESINODENEN = m("100");
        in.terms = {.kind = term::Note, .countText = QStringLiteral("3"), .firstDate = kToday};
        in.notes = {{.IRS_ID = 70}};
        in.deliveries = {{.RID = 80}};
        return withLines(in);
    };
    // Three views of one fact, with spaces between them: the note's mark, the invoice in the link
    // table and the invoice on the delivery. While invoice 11 holds both sources this reads "E 11
    // 11".
    const auto sources = [this] {
        return rows("SELECT IRS2FAT FROM cari_irsaliye") + ' ' + rows("SELECT FAT_ID FROM irs2fat") + ' '
               + rows("SELECT FATURAID FROM DTeslim");
    };
    const auto saved = marked(saveNewInvoice(from()));
    ASSERT_TRUE(saved);
    const QString chid = QString::number(saved->chid);

    // The ids are all read before the loop starts, while the links of each movement are read just
    // before its own delete, so they reflect what the earlier rounds removed.
    for (const QString &id : rows("SELECT ID FROM cari_hareketleri ORDER BY ID").split('\n')) {
        const auto links = movement_delete::readLinks(id.toLongLong());
        ASSERT_TRUE(links);
        ASSERT_TRUE(movement_delete::deleteWithLinks(*links));
    }
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_hareketleri"), "0");
    // The header outlives its movements, and the sources stay tied to it. Were they freed here, a
    // second invoice could take them while the first still lists them.
    EXPECT_EQ(rows("SELECT CHID FROM cari_hareketleri_araci"), chid);
    EXPECT_EQ(sources(), "E " + chid + ' ' + chid);

    ASSERT_TRUE(deleteInvoice(saved->chid, 2));
    EXPECT_EQ(written(), "0|0|0|0|0|0|0|0");
    // The two spaces are right: the link table is empty, so its part between the separators is an
    // empty text.
    EXPECT_EQ(sources(), "H  0");

    // The lines of the first save are at DRM 0 by now, so the second invoice gets a new line of
    // its own to post.
    addLine(1, "KALEM", 3, "10");
    const auto again = marked(saveNewInvoice(from()));
    ASSERT_TRUE(again);
    const QString next = QString::number(again->chid);
    EXPECT_EQ(sources(), "E " + next + ' ' + next);
}

TEST_F(InvoiceSave, DeletingAnOpenInvoiceTakesItsPlanAndPayments)
{
    NewInvoice in = invoice();
    in.header.PESINODENEN = m("100");
    in.terms = {.kind = term::Note, .countText = QStringLiteral("3"), .firstDate = kToday};
    const auto saved = marked(saveNewInvoice(withLines(in)));
    ASSERT_TRUE(saved);
    // Makes sure there is something to delete: two movements, a cash row, the header, the cash
    // part's payment, three notes and two stock movements. Without it the zeros below could pass
    // on an invoice that was never fully written.
    ASSERT_EQ(written(), "2|1|0|1|1|3|2|0");
    EXPECT_TRUE(deleteInvoice(saved->chid, 2));
    EXPECT_EQ(written(), "0|0|0|0|0|0|0|0");
}

TEST_F(InvoiceSave, AnInvoiceAnotherProgramDeletedIsNeitherSavedNorDeletedAgain)
{
    // Both ways of touching a vanished invoice must end in the same message and write nothing, so
    // one body runs twice and only the call differs.
    for (bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "delete" : "save");
        for (const char *t : {"cari_hareketleri", "Kasam", "cari_hareketleri_araci", "stokhareketi"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t))));
        ASSERT_TRUE(exec("UPDATE work.fatura_alt_bilgi SET DRM = 1"));
        const NewInvoice in = closedWith(2, paid::Cash);
        const auto saved = marked(saveNewInvoice(withLines(in)));
        ASSERT_TRUE(saved);
        // Another program deletes the invoice the editor holds, then the user types a line.
        for (const char *sql : {"DELETE FROM cari_hareketleri_araci", "DELETE FROM cari_hareketleri",
                                "DELETE FROM Kasam", "DELETE FROM stokhareketi"})
            ASSERT_TRUE(asAnotherProgram(QString::fromLatin1(sql)));
        // A new line gives the save a stock movement to insert. An insert needs no existing row,
        // so it would succeed even with the invoice gone, and the check of the header has to
        // prevent it.
        addLine(2, "DEFTER", 7, "15");
        prompts.clear();
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(deleting ? deleteInvoice(saved->chid, 2) : saveInvoiceChanges(withLines(changesOf(in, *saved))).has_value());
        EXPECT_EQ(prompts.texts(), QStringList{"\r\nFatura kaydı bulunamadı !"});
        EXPECT_EQ(prompts.last().caption, "Dikkat");
        // No stock movement under no invoice, nothing else written.
        EXPECT_EQ(written(), "0|0|0|0|0|0|0|0");
        // The typed line stays marked as new, so the refused save does not cost the user the
        // entry. The older lines were saved before and stand at DRM 0.
        if (!deleting)
            EXPECT_EQ(rows("SELECT COUNT(*) FROM work.fatura_alt_bilgi WHERE DRM = 1"), "1");
    }
}

} // namespace
