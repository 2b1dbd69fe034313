// The save of a new invoice without a window: the invoice's account
// movement, its payment (a movement with its cash or bank row, and for an
// open invoice's cash part the payment row), the header, the links to the
// order deliveries and dispatch notes it was made from, the stock movements
// of its lines and its term records, in one unit. A failure leaves nothing
// written and no counter advanced. A save says which work rows it wrote;
// the editor marks them stored (WorkLines::markStored()) after the commit,
// the work table being another file.
//
// The editor, the tests and the benchmark save through saveNewInvoice();
// the checks that ask the user (rights, account, totals, the save question)
// are the editor's and come first.
#pragma once

#include "core/records.h"
#include "invoices/invoice_lines.h"
#include "invoices/invoice_plan.h"
#include "platform/db/transaction.h"

#include <QList>
#include <QString>

#include <optional>

namespace invoices {

// The payment kinds of an invoice (drp_odeme_turu's values).
namespace paid {
inline constexpr int Cash = 14;
inline constexpr int Card = 11;
inline constexpr int Transfer = 8;
inline constexpr int FirmCheque = 4;
inline constexpr int CustomerCheque = 20;
inline constexpr int Note = 17;
}

// What every document save and delete says when it fails:
// "\r\nKayıt işlemi başarısız ! Hata oluştu !" under "Hata:"; false.
bool saveFailed();
// The same, unless a record the unit wrote by its key was gone (another
// program deleted it), which the unit tells with its record's text.
bool saveFailed(const db::Transaction &unit);
// A header amount past the range refuses the save before anything is
// written, said once as the editor says it ("Tutar çok büyük: Genel
// Toplam"); false after saying it.
bool headerFits(const TBelgeUstBlg &h);

struct NewInvoice {
    // The header as the editor shows it: CID the account, A_S the kind,
    // FATURA_NO (empty: numbered automatically when autoNumber allows),
    // dates, totals, PESINODENEN, PTID, ODM_TURU, KAPALI_FATURI and the
    // guarantor and bank fields.
    TFaturaUstBlg header;
    QString accountTitle;  // Label4
    bool autoNumber = false;  // fat_otonum
    bool postOnToday = false;  // fat_sistar
    QString descriptionTemplate = QStringLiteral("%FaturaTarihi Tarihli %FaturaTuru");  // fa2carAciklama
    bool autoStockCards = false;  // AY4
    TermChoices terms;
    QList<TSelectTeslimUrun> deliveries;  // sSip
    QList<TSelectIrsaliye> notes;         // sIrs
    PendingDeletes deleted;               // the editor's deleted saved lines
    QList<QVariantMap> lines;             // the new and changed lines (WorkLines::changedLines())
};

struct SavedInvoice {
    qint32 chid = -1;
    qint32 paymentMovement = -1;  // CHID2
    QString number;               // FATURA_NO as written
    int instalments = 0;          // rows of a plan written
    QList<StoredRow> lines;       // the lines written, for WorkLines::markStored()
};

// The side of the invoice's own movement (1 debit, 2 credit) and of its
// payment and term records.
int invoiceSide(int kind);
int paymentSide(int kind);
// The account movement kind of the invoice: 3, 16, 9 or 7.
int invoiceMovementKind(int kind);
// fa2carAciklama with %FaturaNo, %FaturaTarihi and %FaturaTuru replaced, in that order.
QString invoiceDescription(const QString &templ, const QString &number, const QDate &date, int kind);

// A dispatch note is on an invoice while it is marked "E" and an invoice
// still links it (one whose invoice was deleted elsewhere is free again):
// the condition over cari_irsaliye that the list's hand-over and the save
// both ask.
QString noteOnInvoice();
// A delivery is free while no invoice holds it: the condition over DTeslim
// that the save's mark and the delivery's delete both ask.
QString deliveryFree();
// A delivery as the user knows it: "<day> tarihli <code> <name> teslimatı",
// without the day when none is known.
QString deliveryName(const QDate &day, const QString &code, const QString &name);

// Refused before the unit when a line lacks its card and AY4 is off
// ("\r\nAktif stok kartı tanımsız !"). A delivery or note another invoice
// took since the hand-over refuses the whole save, naming it; one gone
// says its "not found" text. Any other failure rolls back and says
// "\r\nKayıt işlemi başarısız ! Hata oluştu !" after the unit (an id that
// cannot be taken says its own text). On success the plan's numbering is
// kept in taksitsecenek.
std::optional<SavedInvoice> saveNewInvoice(const NewInvoice &invoice);

// A saved invoice changed: the header as the editor shows it, with CHID2
// as loaded; the account, currency, payment kind, closed switch and cash
// part are locked after the first save.
struct InvoiceChanges {
    qint32 chid = -1;
    TFaturaUstBlg header;
    QString accountTitle;  // Label4
    bool postOnToday = false;  // fat_sistar: the stored KYTR is the posting day
    QString descriptionTemplate = QStringLiteral("%FaturaTarihi Tarihli %FaturaTuru");  // fa2carAciklama
    bool autoStockCards = false;  // AY4
    PendingDeletes deleted;
    QList<QVariantMap> lines;  // the new and changed lines (WorkLines::changedLines())
};

// In one unit: the changed lines and the pending deletions, the header,
// the invoice movement and, for a closed invoice, its payment movement with
// its cash row or its one bank row. The posting day and the number reach
// every row that carries them, the stock movements of unchanged lines too.
// An open invoice's cash part, payments and term records stay. A failure
// rolls everything back and says "\r\nKayıt işlemi başarısız ! Hata oluştu !"
// and gives nothing; else the lines written, for WorkLines::markStored().
std::optional<QList<StoredRow>> saveInvoiceChanges(const InvoiceChanges &changes);

// A saved open invoice's plan against what is left to pay on it: the term
// records with the payments made on them (the cash part's own payment
// aside), and GENEL_TOPLAM − PESINODENEN. Nothing when the invoice is
// closed, has no plan, the two agree, or the read failed (reported).
struct PlanGap {
    Money plan;
    Money open;
};
std::optional<PlanGap> planGap(qint32 chid);

// In one unit, every row the invoice owns: its term records, its payments
// with their movements and cash or bank rows, its dispatch-note links (a
// note linked to no other invoice is open again), its order deliveries
// freed, every stock movement of the document, every movement of the
// invoice with its cash or bank row, and the header. A failure rolls back
// and says "\r\nKayıt işlemi başarısız ! Hata oluştu !". True once that
// commit is done; the editor's lines are the editor's to empty.
bool deleteInvoice(qint32 chid, int kind);

} // namespace invoices
