// The save of a new invoice; see invoice_save.h.
#include "invoices/invoice_save.h"
#include "invoices/term_records.h"
#include "invoices/invoice_header.h"

#include "accounts/due_dated.h"
#include "accounts/term_record.h"
#include "books/books.h"
#include "core/line_arithmetic.h"
#include "core/recid.h"
#include "core/sqlformat.h"
#include "platform/datetime.h"
#include "platform/db/ids.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

namespace invoices {

namespace {

// Saves, changes and deletes an invoice together with everything that hangs on it: account
// movements, a cash or bank row, links to deliveries and dispatch notes, stock lines and term
// records. Each operation runs in one db::Transaction, and a step that fails leaves it without
// reaching commit. The save draws its record ids before the rows that need them, because those
// rows point at one another. The header's CHID2 keeps the id of the payment movement, and both the
// change and the delete find the payment through it. The condition texts and side rules used by
// the save are small functions shared by these paths.
const QString kStep = QStringLiteral("InsertSQL");
const QString kDikkat = QStringLiteral("Dikkat");

QString iso(const QDate &d) { return d.toString(Qt::ISODate); }
// An invalid date binds as a null variant, so the column gets NULL and not an empty text.
QVariant dateOrNull(const QDate &d) { return d.isValid() ? QVariant(iso(d)) : QVariant(); }
QString clean(const QString &s) { return CleanSqlText(s); }

// The header as the invoice is saved: its number, the time now, its payment
// kind, posting group and payment movement, entered today.
TFaturaUstBlg savedHeader(TFaturaUstBlg h, qint64 chid, const QString &number, int payKind, qint64 group,
                          qint64 payment)
{
    h.CHID = qint32(chid);
    h.FATURA_NO = number;
    h.FATURA_SAATI = Clock::now().time().toString(QStringLiteral("hh:mm"));
    h.ODM_TURU = qint16(payKind);
    h.CHRKT_GRP_ID = qint32(group);
    // Stays -1 for an invoice saved without a payment. saveInvoiceChanges() and deleteInvoice()
    // read it back to reach the payment movement.
    h.CHID2 = qint32(payment);
    h.KYTR = Clock::today();
    h.FTR = 1;
    return h;
}

// The two "Gone" texts stand alone, for when no name can be given. The others are endings: a
// refusal is a line break, the name, kTaken or kDeleted, then kNotSaved.
const QString kDeliveryGone = QStringLiteral("\r\nSipariş ürün kaydı bulunamadı !");
const QString kNoteGone = QStringLiteral("\r\nİrsaliye kaydı bulunamadı !");
const QString kTaken = QStringLiteral(" başka bir faturaya aktarılmış !");
const QString kDeleted = QStringLiteral(" bulunamadı !");
const QString kNotSaved = QStringLiteral("\r\n\r\nFatura kaydedilmedi.");

// What the save says of a delivery it could not mark: invoiced since the
// hand-over, named by its day and card, or deleted, named by its card (its
// day went with it).
QString deliveryRefusal(const TSelectTeslimUrun &d)
{
    // Both queries below select STOK_KODU and CINSI, so one builder serves them. The day comes
    // separately because only the first query can supply it.
    const auto refusal = [](const db::Select &card, const QDate &day, const QString &what) {
        return QStringLiteral("\r\n")
               + deliveryName(day, card.value(QStringLiteral("STOK_KODU")).toString(),
                              card.value(QStringLiteral("CINSI")).toString())
               + what + kNotSaved;
    };
    // A row found here means the delivery still exists, so the mark failed because an invoice
    // holds it. The left joins keep that answer even when the order line or the card is gone; the
    // name is then just emptier.
    db::Select taken(QStringLiteral("SELECT t.TARIH, s.STOK_KODU, s.CINSI FROM DTeslim t "
                                    "LEFT JOIN DSparis d ON d.RID = t.DS_MRID "
                                    "LEFT JOIN anastokgirisi s ON s.REFID = d.STOK_ID WHERE t.RID = ?"),
                     {d.RID}, kStep);
    if (taken.next())
        return refusal(taken, taken.value(QStringLiteral("TARIH")).toDate(), kTaken);
    // The delivery row is gone, so the card is looked up by the STOK_ID that came with the
    // hand-over. Without a card either, the general text is used.
    db::Select card(QStringLiteral("SELECT STOK_KODU, CINSI FROM anastokgirisi WHERE REFID = ?"), {d.STOK_ID}, kStep);
    return card.next() ? refusal(card, {}, kDeleted) : kDeliveryGone;
}

QString noteRefusal(const TSelectIrsaliye &n)
{
    // Tells the two causes apart: 0 means the note was deleted, more means it exists and is held
    // by an invoice. No value means the count could not be read.
    const std::optional<qint64> there =
        db::count(QStringLiteral("SELECT COUNT(*) FROM cari_irsaliye WHERE CHID = ?"), {n.IRS_ID}, kStep);
    const QString number = QString(n.IRSALIYE_NO).trimmed();
    // With no count, or with a deleted note that had no number, there is nothing reliable to name.
    if (!there || (*there == 0 && number.isEmpty()))
        return kNoteGone;
    // For number "A12" and a count of 1 this gives "A12 numaralı irsaliye başka bir faturaya
    // aktarılmış !" and then kNotSaved; with a count of 0 the middle part is " bulunamadı !".
    return QStringLiteral("\r\n") + number + QStringLiteral(" numaralı irsaliye") + (*there == 0 ? kDeleted : kTaken)
           + kNotSaved;
}

// Links to the deliveries and dispatch notes the invoice was made from. Each
// is marked only while no other invoice holds it; the unit then says which.
bool writeLinks(const NewInvoice &in, qint64 chid)
{
    // The reason is looked up only after a mark has failed, and is handed over before returning,
    // while the unit is still open.
    for (const TSelectTeslimUrun &d : in.deliveries)
        if (!db::markRow(QStringLiteral("DTeslim"), {QStringLiteral("RID"), d.RID},
                         deliveryFree(), {{QStringLiteral("FATURAID"), chid}},
                         QStringLiteral("Update_SQL_"))) {
            db::nameMissingRow(db::RecordGone{deliveryRefusal(d)});
            return false;
        }
    for (const TSelectIrsaliye &n : in.notes) {
        // Marked before its link row, which would count as another invoice's.
        if (!db::markRow(QStringLiteral("cari_irsaliye"), {QStringLiteral("CHID"), n.IRS_ID},
                         QStringLiteral("NOT (%1)").arg(noteOnInvoice()),
                         {{QStringLiteral("IRS2FAT"), QStringLiteral("E")},
                          {QStringLiteral("IRS2FAT_TARIHI"), iso(Clock::today())}},
                         QStringLiteral("Update_SQL_"))) {
            db::nameMissingRow(db::RecordGone{noteRefusal(n)});
            return false;
        }
        // deleteInvoice() finds the notes to release through these rows, by FAT_ID, so a note
        // marked without its link row would not be released with the invoice.
        if (!db::insertRow(QStringLiteral("irs2fat"), {},
                           {{QStringLiteral("FAT_ID"), chid},
                            {QStringLiteral("IRS_ID"), n.IRS_ID},
                            {QStringLiteral("IRSALIYE_NO"), clean(n.IRSALIYE_NO)},
                            {QStringLiteral("IRSALIYE_TARIHI"), dateOrNull(n.IRSALIYE_TARIHI)}},
                           kStep))
            return false;
    }
    return true;
}

// The user's deleted saved lines, then the new and changed ones, inside the unit.
bool writeLines(const QList<QVariantMap> &lines, const PendingDeletes &deleted, const InvoiceForLines &invoice,
                QList<StoredRow> &written)
{
    if (!deleted.deleteMovements())
        return false;
    // Every state other than LineNew goes to the update, so the list must hold only new and
    // changed lines, never untouched or deleted ones.
    for (const QVariantMap &line : lines) {
        const std::optional<SavedLine> s = line.value(QStringLiteral("DRM")).toInt() == LineNew
                                               ? insertNewLine(line, invoice)
                                               : updateSavedLine(line, invoice);
        if (!s)
            return false;
        // Filled in the order of the lines. After a failure it may hold part of them, and both
        // callers then drop it and return nothing.
        written << storedRow(*s);
    }
    return true;
}

// planRows counts the rows of an instalment plan only. A single term record leaves it at 0, which
// keeps saveNewInvoice() from rewriting the plan options.
struct Terms {
    bool ok = true;
    int planRows = 0;
};

// The term records of an open invoice: a plan for a promissory note with
// a count, else one record of the open amount dated by its own page.
Terms writeTerms(const NewInvoice &in, qint64 chid, const QString &number)
{
    const TFaturaUstBlg &h = in.header;
    const TermChoices &c = in.terms;
    const TermPage page = termPageOf(c.kind);
    const int side = paymentSide(h.A_S);
    // Draws a reference and inserts one term record under it. It is false when no reference was
    // given or the insert returned a negative value; the insert is not tried without a reference.
    const auto record = [&](const QDate &date, Money value, const QString &doc, const QString &description) {
        const qint64 ref = takeRecId(QStringLiteral("ref_cari_taksitler"),
                                  "Hata oluştu. Taksit referans numarası alınamadı. kayıt İşlemine devam edilemiyor.");
        return ref > 0
               && books::insertInstalment({.ref = ref, .recordId = chid, .due = date, .amount = value,
                                           .documentNo = doc, .description = description, .currency = h.PTID,
                                           .kind = c.kind, .side = side, .accountId = h.CID},
                                          kStep)
                      >= 0;
    };
    Terms t;
    // An untracked kind writes no term record, and that counts as success.
    if (page == TermPage::Untracked)
        return t;
    // The caller comes here only for an invoice that is not closed, so the down payment is all
    // that has been paid: a total of 1000 with 200 down leaves 800 open.
    const Money open = h.GENEL_TOPLAM - h.PESINODENEN;
    const int count = instalmentCount(c.countText);
    // A plan page with a count below 1 does not stop the save. It falls through to the default
    // case below and gets one undated record of the open amount.
    if (page == TermPage::Plan && count >= 1) {
        const QList<Instalment> plan = buildInstalments(
            {.total = h.GENEL_TOPLAM, .cashPart = h.PESINODENEN, .count = count, .currency = h.PTID,
             .invoiceNumber = number, .invoiceDate = h.FATURA_TARIHI, .choices = c});
        // The first record that fails ends the plan. Rows already inserted are left to the caller,
        // which leaves the unit without committing.
        for (const Instalment &i : plan)
            if (!record(i.date, i.amount, i.documentNo, i.description))
                return {false, 0};
        t.planRows = int(plan.size());
        return t;
    }
    switch (page) {
    case TermPage::OpenAccount: t.ok = record(c.openDue, open, c.openDocumentNo, c.description); break;
    case TermPage::Cheque: t.ok = record(c.chequeDue, open, c.chequeNo, c.description); break;
    // An invalid date is passed on purpose of having no due day here, and the trimmed series
    // serves as the document number.
    default: t.ok = record(QDate(), open, c.series.trimmed(), c.description); break;
    }
    return t;
}

} // namespace

// True for a note that is flagged and linked to an invoice whose header still exists. A flag left
// behind by a vanished invoice does not hold the note. COALESCE matters because writeLinks() wraps
// this in NOT: with a live link, a NULL flag would make the whole condition NULL and match no row.
// The text names cari_irsaliye directly, so it works only in a statement that uses the table
// without an alias.
QString noteOnInvoice()
{
    return QStringLiteral("COALESCE(cari_irsaliye.IRS2FAT, 'H') = 'E' AND EXISTS (SELECT 1 FROM irs2fat "
                          "JOIN cari_hareketleri_araci h ON h.CHID = irs2fat.FAT_ID "
                          "WHERE irs2fat.IRS_ID = cari_irsaliye.CHID)");
}

// NULL, 0 and negative values all count as free. deleteInvoice() releases a delivery by writing 0,
// which this accepts again.
QString deliveryFree()
{
    return QStringLiteral("COALESCE(FATURAID, 0) <= 0");
}

// For 5 March 2024, code "A1" and name "Vida" it gives "05.03.2024 tarihli A1 Vida teslimatı", and
// without a valid day "A1 Vida teslimatı". Both texts go into one arg() call, so a percent mark
// inside the code is not taken for a placeholder.
QString deliveryName(const QDate &day, const QString &code, const QString &name)
{
    const QString delivery = QStringLiteral("%1 %2 teslimatı").arg(code.trimmed(), name.trimmed());
    return day.isValid() ? day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" tarihli ") + delivery
                         : delivery;
}

// Returns false so that a caller can report and leave in one statement.
bool saveFailed()
{
    prompt::messageBox(QStringLiteral("Hata:"), QStringLiteral("\r\nKayıt işlemi başarısız ! Hata oluştu !"),
                       prompt::Icon::Error);
    return false;
}

// Stays silent when the unit reports a missing row, so the general error is not shown for that
// case. The result is false either way.
bool saveFailed(const db::Transaction &unit)
{
    if (!unit.rowGone())
        saveFailed();
    return false;
}

// Both saves ask this before opening their transaction, so a total that is too large is refused
// with nothing written.
bool headerFits(const TBelgeUstBlg &h)
{
    if (books::documentHeaderFits(h))
        return true;
    prompt::messageDlg(lines::tooLargeMessage(QStringLiteral("Genel Toplam")), prompt::DlgType::Warning);
    return false;
}

// Kinds 2 and -1 stand on side 1, every other kind on side 2. The payment takes the opposite side,
// so the two movements offset each other: for kind 2 the invoice is on 1 and its payment on 2.
// Cash and bank rows treat payment side 2 as money coming in.
int invoiceSide(int kind) { return kind == 2 || kind == -1 ? 1 : 2; }
int paymentSide(int kind) { return invoiceSide(kind) == 1 ? 2 : 1; }

int invoiceMovementKind(int kind)
{
    switch (kind) {
    case 1: return 3;
    case 2: return 16;
    case -1: return 9;
    // A kind not listed above is posted as 7, so a new kind needs its own case to be told apart.
    default: return 7;
    }
}

// Fills the three marks one after another, matching case, so "%faturano" stays as typed.
// "%FaturaNo / %FaturaTarihi" with number 125 and 5 March 2024 becomes "125 / 05.03.2024".
QString invoiceDescription(const QString &templ, const QString &number, const QDate &date, int kind)
{
    QString s = templ;
    s.replace(QStringLiteral("%FaturaNo"), number, Qt::CaseSensitive);
    s.replace(QStringLiteral("%FaturaTarihi"), date.toString(QStringLiteral("dd.MM.yyyy")), Qt::CaseSensitive);
    s.replace(QStringLiteral("%FaturaTuru"), GetBelgeBaslik(kind, 0, false), Qt::CaseSensitive);
    return s;
}

// Checks the lines and the header first, then writes in one unit: ids, invoice movement, payment
// with its cash or bank row, header, links, lines and terms. Any early return gives nothing. Paths
// that follow takeRecId() return without failed(), since that call was already given its own error
// text.
std::optional<SavedInvoice> saveNewInvoice(const NewInvoice &in)
{
    const TFaturaUstBlg &h = in.header;
    const int kind = h.A_S;
    const int payKind = h.ODM_TURU;
    const bool closed = QString(h.KAPALI_FATURI) == QLatin1String("E");
    // A closed invoice is paid in full, so it has no separate down payment even if the header
    // carries one. An open one with 200 in PESINODENEN has a cash part of 200.
    const Money cashPart = closed ? Money() : h.PESINODENEN;
    const bool paying = closed || cashPart > Money();
    // Dates the account, cash and bank rows only. The header, the stock lines and the plan keep
    // the invoice's own date.
    const QDate posted = in.postOnToday ? Clock::today() : h.FATURA_TARIHI;
    const QString title = GetBelgeBaslik(kind, 0, false);
    // What a conversion takes over may have been deleted or taken meanwhile.
    const db::RecordGone takenGone{in.notes.isEmpty() ? kDeliveryGone : kNoteGone};

    // A line without its card would post a movement of no card.
    const auto cardless = [](const QVariantMap &l) {
        // Only new lines are checked; a changed line goes through updateSavedLine(). The check is
        // skipped when stock cards may be made automatically.
        return l.value(QStringLiteral("DRM")).toInt() == LineNew && l.value(QStringLiteral("STOKID")).toInt() < 1;
    };
    if (!in.autoStockCards && std::any_of(in.lines.begin(), in.lines.end(), cardless)) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nAktif stok kartı tanımsız !"), prompt::Icon::Warning);
        return std::nullopt;
    }
    if (!headerFits(h))
        return std::nullopt;

    // Declared outside the block so that it outlives the transaction, which ends before the plan
    // options are written.
    SavedInvoice out;
    {
        db::Transaction unit(takenGone);
        if (!unit.isActive())
            return std::nullopt;
        const auto failed = [&] {
            saveFailed(unit);
            return std::nullopt;
        };
        out.number = h.FATURA_NO;
        // A typed number wins, and only kinds 2 and -1 draw one. From here on out.number must be
        // used, not h.FATURA_NO, which may still be empty.
        if (in.autoNumber && out.number.isEmpty() && (kind == 2 || kind == -1)) {
            const int n = GetFaturaNumarasi(1, 0, false);
            if (n < 0)
                return failed();
            out.number = QString::number(n);
        }
        // This one id serves as the invoice movement's ID, its FATURA_ID side in the other rows
        // and the header's CHID; the delete relies on that when it looks for movements by chid.
        const qint64 chid = takeRecId(QStringLiteral("ref_cari_hareketleri"),
                                   "Hata oluştu. Fatura Referans numarası alınamadı. kayıt İşlemine devam edilemiyor.");
        if (chid < 0)
            return std::nullopt;
        // -1 stands for "no such row" and is stored as it is in the payment movement when no cash
        // row, bank row or down payment belongs to it.
        qint64 paymentRef = -1, cashSn = -1, bankId = -1;
        if (cashPart > Money()
            && (paymentRef = takeRecId(QStringLiteral("ref_cari_taksit_odemeler"),
                                    "Taksit Peşin Ödeme referans numarası alınamadı. kayıt İşlemine devam "
                                    "edilemiyor."))
                   < 0)
            return std::nullopt;
        const qint64 group = takeRecId(QStringLiteral("ref_grup"),
                                    "Hata oluştu. Grup referans numarası alınamadı. kayıt İşlemine devam edilemiyor.");
        if (group < 0)
            return std::nullopt;
        const bool cashRow = paying && payKind == paid::Cash;
        // A card or transfer payment without a bank name still gets its payment movement, but no
        // bank row.
        const bool bankRow = paying && (payKind == paid::Card || payKind == paid::Transfer)
                             && !QString(h.BANKA).trimmed().isEmpty();
        const QString bookFailure = QStringLiteral("Hata oluştu. Kasa/Banka Referans numarası alınamadı. kayıt İşlemine devam edilemiyor.");
        if (cashRow && (cashSn = takeRecId(QStringLiteral("ref_Kasam"), bookFailure)) < 0)
            return std::nullopt;
        if (bankRow && (bankId = takeRecId(QStringLiteral("ref_banka"), bookFailure)) < 0)
            return std::nullopt;

        const QString description = invoiceDescription(in.descriptionTemplate, out.number, h.FATURA_TARIHI, kind);
        const books::Movement invoiceMovement{
            .id = chid, .accountId = h.CID, .date = posted, .documentNo = out.number,
            .kind = invoiceMovementKind(kind), .side = invoiceSide(kind), .description = description,
            .amount = h.GENEL_TOPLAM, .currency = h.PTID, .linkedId = -1, .groupId = group, .cashId = -1,
            .bankId = -1, .invoiceId = chid};
        if (books::insertMovement(invoiceMovement, books::Audit::None, kStep) < 0)
            return failed();

        qint64 payment = -1;
        if (paying) {
            payment = takeRecId(QStringLiteral("ref_cari_hareketleri"),
                             "Hata oluştu. Cari hareket referans numarası alınamadı. Kayıt İşlemine devam edilemiyor.");
            if (payment < 0)
                return std::nullopt;
            // With a total of 1000, a closed invoice pays 1000; an open one with 200 down pays
            // 200, and its description gets " (Peşinat)".
            const Money value = closed ? h.GENEL_TOPLAM : cashPart;
            // The payment ties the rest together: linkedId leads to the invoice movement, cashId
            // and bankId to the rows inserted below under ids already drawn, and paymentId to the
            // down-payment record.
            books::Movement m{
                .id = payment, .accountId = h.CID, .date = posted, .documentNo = out.number, .kind = payKind,
                .side = paymentSide(kind),
                .description = closed ? description : description + QStringLiteral(" (Peşinat)"), .amount = value,
                .currency = h.PTID, .linkedId = chid, .groupId = group, .cashId = cashSn, .bankId = bankId,
                .dueDate = h.VADE_TARIHI,
                .chequeStatus = payKind == paid::FirmCheque       ? QStringLiteral("ÖDENMEDİ")
                                : payKind == paid::CustomerCheque ? QStringLiteral("PORTFÖYDE")
                                                                  : QString(),
                .bank = h.BANKA, .branch = h.SUBE, .accountNo = h.HESAP_NO, .holder = h.HESAP_SAHIBI,
                .notes = payKind == paid::Note ? QString(h.KEFIL_ADSOYAD) + QStringLiteral(" - ") + QString(h.KEFIL_TEL)
                                               : QString(),
                .paymentId = paymentRef, .invoiceId = chid};
            if (books::insertMovement(m, books::Audit::None, kStep) < 0)
                return failed();
            // An open invoice can be here only with a cash part above zero, so paymentRef was
            // drawn above. The down payment is also stored as a term payment, next to its
            // movement.
            if (!closed
                && books::insertTermPayment(duedated::downPayment(paymentRef, chid, posted, cashPart, h.PTID, payKind,
                                                                  paymentSide(kind), payment),
                                            kStep)
                       < 0)
                return failed();
            const bool income = paymentSide(kind) == 2;
            if (cashRow) {
                books::CashRow row{.sn = cashSn, .date = posted, .type = title, .description = in.accountTitle,
                                   .documentNo = out.number, .movementId = payment};
                // The currency picks the column, 1 giving index 0 and 3 giving index 2. The range
                // check keeps the index inside those three.
                if (h.PTID >= 1 && h.PTID <= 3)
                    (income ? row.income : row.expense)[size_t(h.PTID - 1)] = value;
                // A day the row would take past the range is the one thing said.
                QString refusal;
                // Leaves without failed(), which would add the general error to the refusal. A
                // false answer with no text does not stop here; the insert decides.
                if (!books::cashRowFits(row, kStep, &refusal) && !refusal.isEmpty()) {
                    prompt::messageDlg(refusal, prompt::DlgType::Warning);
                    return std::nullopt;
                }
                if (books::insertCashRow(row, kStep) < 0)
                    return failed();
            } else if (bankRow) {
                // Module "FTR" with the payment's id is the key by which saveInvoiceChanges()
                // finds this row again.
                books::BankRow row{.recId = bankId, .date = posted,
                                   .bank = QString(h.BANKA) + QStringLiteral(" / ") + QString(h.SUBE),
                                   .description = title + QStringLiteral(" - ") + in.accountTitle,
                                   .module = QStringLiteral("FTR"), .moduleId = payment};
                (income ? row.in : row.out) = books::BankSide{value, h.PTID};
                if (books::insertBankRow(row, kStep) < 0)
                    return failed();
            }
        }

        // Comes after the payment because the header stores its id. If the header fails, no
        // delivery or note is marked.
        if (books::insertTermHeader(savedHeader(h, chid, out.number, payKind, group, payment), kStep) < 0
            || !writeLinks(in, chid))
            return failed();

        if (!writeLines(in.lines, in.deleted,
                        {.chid = qint32(chid), .kind = kind, .currency = h.PTID, .date = h.FATURA_TARIHI,
                         .number = out.number, .accountTitle = in.accountTitle, .autoStockCards = in.autoStockCards},
                        out.lines))
            return failed();

        // A closed invoice leaves nothing open, so it gets no term records.
        if (!closed) {
            const Terms t = writeTerms(in, chid, out.number);
            if (!t.ok)
                return failed();
            out.instalments = t.planRows;
        }
        if (!unit.commit())
            return failed();
        // The ids are handed out only after the commit, so a caller never receives those of an
        // invoice that was not stored.
        out.chid = qint32(chid);
        out.paymentMovement = qint32(payment);
    }

    // Runs after the commit, so a failed save does not move the remembered document number on. The
    // stored options are read first, so nextNumber keeps its old value when the plan is not
    // numbered.
    if (out.instalments > 0) {
        duedated::PlanOptions o = duedated::readPlanOptions();
        o.numbered = in.terms.numbered;
        o.series = in.terms.series;
        if (in.terms.numbered)
            o.nextNumber = nextDocumentNumber(in.terms, out.instalments);
        o.sameNumber = in.terms.sameNumber;
        duedated::writePlanOptions(o);
    }
    return out;
}

namespace {

const QString kUpdateStep = QStringLiteral("Update_SQL_");
const QString kDeleteStep = QStringLiteral("DELETE_RECORD_");
const db::RecordGone kInvoiceGone{QStringLiteral("\r\nFatura kaydı bulunamadı !")};

// Kind -1 gives IFAT, kinds 1 and 2 give NFAT. Together with the chid it selects the document's
// stock movements, for the change and for the delete.
QString documentModule(int kind) { return kind < 0 ? QStringLiteral("IFAT") : QStringLiteral("NFAT"); }

// The one row of a one-column statement, or -1 when it gives none or several.
std::optional<qint64> singleId(const QString &sql, const QVariantList &bound, const QString &step)
{
    // Two outcomes must be kept apart: nothing returned means the statement failed, -1 means it
    // ran but did not give exactly one row.
    db::Select rows(sql, bound, step);
    if (!rows)
        return std::nullopt;
    QList<qint64> found;
    // Two rows are enough to know that the answer is not single, so reading stops there.
    while (rows.next() && found.size() < 2)
        found << rows.value(0).toLongLong();
    return found.size() == 1 ? found.first() : -1;
}

} // namespace

// Changes a stored invoice in one unit: lines, stock movements, header, invoice movement and, for
// a closed one, its payment with the cash or bank row. The result is the written lines; an empty
// list is a success, nothing is a failure.
std::optional<QList<StoredRow>> saveInvoiceChanges(const InvoiceChanges &in)
{
    const TFaturaUstBlg &h = in.header;
    const int kind = h.A_S;
    const bool closed = QString(h.KAPALI_FATURI) == QLatin1String("E");
    if (!headerFits(h))
        return std::nullopt;
    QList<StoredRow> written;
    {
        db::Transaction unit(kInvoiceGone);
        if (!unit.isActive())
            return std::nullopt;
        const auto failed = [&] {
            saveFailed(unit);
            return std::nullopt;
        };
        // Read before the header is updated, because savedHeader() puts today into KYTR.
        const std::optional<QVariant> stored = db::value(
            QStringLiteral("SELECT KYTR FROM cari_hareketleri_araci WHERE CHID = ?"), {in.chid}, kUpdateStep);
        if (!stored)
            return failed();
        // Keeps the posting on the day the invoice was entered. One dated 1 March, entered on 5
        // March and changed on 9 March stays on 5 March; without a valid stored day the invoice
        // date is used.
        const QDate posted = in.postOnToday && stored->toDate().isValid() ? stored->toDate() : h.FATURA_TARIHI;

        if (!writeLines(in.lines, in.deleted,
                        {.chid = in.chid, .kind = kind, .currency = h.PTID, .date = h.FATURA_TARIHI,
                         .number = h.FATURA_NO, .accountTitle = in.accountTitle, .autoStockCards = in.autoStockCards},
                        written))
            return failed();
        // Unchanged lines carry the date and number too.
        if (!books::setDocumentStockMovements(documentModule(kind), in.chid, h.FATURA_TARIHI, h.FATURA_NO,
                                              kUpdateStep))
            return failed();

        qint64 payment = h.CHID2;
        const std::optional<qint64> current =
            singleId(QStringLiteral("SELECT CHID2 FROM cari_hareketleri_araci WHERE CHID = ?"), {in.chid},
                     QStringLiteral("chkHarForFat"));
        if (!current)
            return failed();
        // The stored link wins over the one in the editor's header. -1, stored or from a lookup
        // without a single row, leaves the header's value in place.
        if (*current != -1)
            payment = *current;

        const QString description = invoiceDescription(in.descriptionTemplate, h.FATURA_NO, h.FATURA_TARIHI, kind);
        if (!books::updateTermHeader(savedHeader(h, in.chid, h.FATURA_NO, h.ODM_TURU, 0, payment), db::Expect::One,
                                     kUpdateStep)
            || !books::setInvoiceMovement(in.chid, posted, h.FATURA_NO, description, h.GENEL_TOPLAM, db::Expect::One,
                                          kUpdateStep))
            return failed();

        // Only a closed invoice's payment follows the new total. The down payment of an open
        // invoice is not touched here.
        if (closed && payment > 0) {
            if (!books::setInvoiceMovement(payment, posted, h.FATURA_NO, description, h.GENEL_TOPLAM, db::Expect::One,
                                           kUpdateStep))
                return failed();
            const bool income = paymentSide(kind) == 2;
            if (h.ODM_TURU == paid::Cash) {
                if (!books::setInvoiceCashRow(payment, posted, paymentSide(kind), h.PTID, h.GENEL_TOPLAM,
                                              in.accountTitle, h.FATURA_NO, kUpdateStep))
                    return failed();
            } else if ((h.ODM_TURU == paid::Card || h.ODM_TURU == paid::Transfer)
                       && !QString(h.BANKA).trimmed().isEmpty()) {
                const std::optional<qint64> bank = singleId(
                    QStringLiteral("SELECT REC_ID FROM banka WHERE MODUL = 'FTR' AND MODUL_ID = ?"), {payment},
                    QStringLiteral("Md2BankaID"));
                if (!bank)
                    return failed();
                // With no bank row, or several, none is changed and the save goes on.
                if (*bank > 0
                    && !books::setInvoiceBankRow(*bank, posted,
                                                 QString(h.BANKA) + QStringLiteral(" / ") + QString(h.SUBE), income,
                                                 h.GENEL_TOPLAM, db::Expect::One, kUpdateStep))
                    return failed();
            }
        }
        if (!unit.commit())
            return failed();
    }
    return written;
}

// Compares what the term records add up to with the open amount, and returns both when they
// differ. With a total of 1000, 200 down, 500 still planned and 200 paid on terms, the plan is 700
// against 800 open. The down payment is left out of the paid terms because the open amount has
// already lost it. Nothing comes back when the two agree, the invoice is closed or missing, it has
// no terms, or the query fails.
std::optional<PlanGap> planGap(qint32 chid)
{
    // In whole ten-thousandths: a floating sum can fall on the wrong side.
    const QString planned = db::exactSum(QStringLiteral("TAKSIT_TUTAR"));
    // The two tables' sums are added here: past 64 bits the engine would
    // turn their sum into a neighbouring floating-point figure.
    db::Select rows(
        QStringLiteral(
            "SELECT %1 - %2 AS OPEN_AMOUNT, "
            "(SELECT COUNT(*) FROM cari_taksitler WHERE CHID = :ID) "
            "+ (SELECT COUNT(*) FROM cari_taksit_odemeler WHERE CHID = :ID AND IFNULL(PESIN_ODENEN, 0) = 0) AS TERMS, "
            "(SELECT %3 FROM cari_taksitler WHERE CHID = :ID) AS PLANNED_TERMS, "
            "(SELECT %3 FROM cari_taksit_odemeler WHERE CHID = :ID AND IFNULL(PESIN_ODENEN, 0) = 0) AS PLANNED_PAID "
            "FROM cari_hareketleri_araci h WHERE h.CHID = :ID AND h.KAPALI_FATURI = 'H'")
            .arg(db::exactAmount(QStringLiteral("h.GENEL_TOPLAM")), db::exactAmount(QStringLiteral("h.PESINODENEN")),
                 planned),
        db::Select::ByName({{QStringLiteral(":ID"), chid}}), QStringLiteral("planGap"));
    if (!rows || !rows.next() || rows.value(QStringLiteral("TERMS")).toLongLong() == 0)
        return std::nullopt;
    const PlanGap gap{Money::fromRaw(rows.value(QStringLiteral("PLANNED_TERMS")).toLongLong())
                          + Money::fromRaw(rows.value(QStringLiteral("PLANNED_PAID")).toLongLong()),
                      Money::fromRaw(rows.value(QStringLiteral("OPEN_AMOUNT")).toLongLong())};
    if (gap.plan == gap.open)
        return std::nullopt;
    return gap;
}

bool deleteInvoice(qint32 chid, int kind)
{
    {
        db::Transaction unit(kInvoiceGone);
        if (!unit.isActive())
            return false;
        // Taken before the deletes below, since the header that holds it goes last.
        const std::optional<QVariant> payment = db::value(
            QStringLiteral("SELECT CHID2 FROM cari_hareketleri_araci WHERE CHID = ?"), {chid}, kDeleteStep);
        if (!payment)
            return saveFailed(unit);
        // The order matters: the notes are released through irs2fat before those rows are deleted.
        // The first step that fails skips all that follow.
        if (!books::deleteInstalments(chid, kDeleteStep)
            // A note stays invoiced while another invoice holds it.
            || !db::execute(QStringLiteral("UPDATE cari_irsaliye SET IRS2FAT = 'H', IRS2FAT_TARIHI = NULL "
                                           "WHERE CHID IN (SELECT IRS_ID FROM irs2fat WHERE FAT_ID = ?) AND NOT EXISTS "
                                           "(SELECT 1 FROM irs2fat o WHERE o.IRS_ID = cari_irsaliye.CHID AND "
                                           "o.FAT_ID <> ?)"),
                            {chid, chid}, kUpdateStep)
            || !db::execute(QStringLiteral("DELETE FROM irs2fat WHERE FAT_ID = ?"), {chid}, kDeleteStep)
            || !db::execute(QStringLiteral("UPDATE DTeslim SET FATURAID = 0 WHERE FATURAID = ?"), {chid},
                            kUpdateStep)
            || !term_record::removeAllPayments(chid, kPageLogCodes)
            || !books::deleteDocumentStockMovements(documentModule(kind), chid, kDeleteStep))
            return saveFailed(unit);
        const qint64 second = payment->isNull() ? -1 : payment->toLongLong();
        // Collects the invoice movement, its payment and whatever else carries this invoice's id.
        // Without a payment the chid is bound twice, so chid 50 with CHID2 -1 searches for 50, 50
        // and 50, and no row is matched by -1.
        const std::optional<QList<qint64>> movements =
            db::ids(QStringLiteral("SELECT ID FROM cari_hareketleri WHERE ID = ? OR ID = ? OR FATURA_ID = ?"),
                    {chid, second > 0 ? second : chid, chid}, kDeleteStep);
        // Cash and bank rows are found by their movements' ids, so they go before the movements.
        // The commit closes the chain, so its failure is reported like any other.
        if (!movements || !books::deleteCashRowsOfMovements(*movements, kDeleteStep)
            || !books::deleteInvoiceBankRowsOfMovements(*movements, kDeleteStep)
            || !books::deleteMovements(*movements, kDeleteStep)
            || !books::deleteTermHeader(chid, db::Expect::One, kDeleteStep)
            || !unit.commit())
            return saveFailed(unit);
    }
    return true;
}

} // namespace invoices
