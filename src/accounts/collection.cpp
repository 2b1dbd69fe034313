// Collecting or paying one instalment; see collection.h.
#include "accounts/collection.h"

#include "accounts/movement_postings.h"
#include "books/books.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/recid.h"
#include "core/rights.h"
#include "core/settings.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"

#include <QList>

namespace collection {

namespace {

// Labels passed with the writes: kStep goes with inserts, kUpdateStep with updates and kDeleteStep
// with deletes.
const QString kStep = QStringLiteral("InsertSQL");
const QString kUpdateStep = QStringLiteral("Update_SQL_");
const QString kDeleteStep = QStringLiteral("DELETE_RECORD_");
const QString kDikkat = QStringLiteral("Dikkat");
const QString kRest = QStringLiteral("Önceki tahsilattan kalan");

// Kept as lines because the getTaksBlg dataset takes them that way, while readInstalment() joins
// them with spaces into one statement. Both joins are inner, so an instalment whose record or
// account row is missing gives no row at all.
const QStringList kInstalmentLines = {
    QStringLiteral("SELECT cari_ustblg.RCN, cari_ustblg.CARIKODU, cari_ustblg.UNVANI, cari_ustblg.ADRES1, "
                   "cari_ustblg.ADRES2, cari_ustblg.IL, cari_ustblg.ILCE, cari_ustblg.IADI_SOYADI, "
                   "cari_hareketleri_araci.FATURA_NO, cari_hareketleri_araci.FATURA_TARIHI, "
                   "cari_hareketleri_araci.CHID, cari_hareketleri_araci.A_S, cari_hareketleri_araci.CHRKT_GRP_ID, "
                   "cari_hareketleri_araci.FTR, cari_taksitler.TAKSIT_TARIH, cari_taksitler.TAKSIT_TUTAR, "
                   "cari_taksitler.EVRAKNO, cari_taksitler.ACIKLAMA, cari_taksitler.PTID, "
                   "cari_taksitler.HAREKET_CINSI, cari_taksitler.HAREKET_TURU, cari_taksitler.TAKSREF"),
    QStringLiteral("FROM cari_taksitler JOIN cari_hareketleri_araci ON cari_hareketleri_araci.CHID = "
                   "cari_taksitler.CHID JOIN cari_ustblg ON cari_ustblg.RCN = cari_hareketleri_araci.CID"),
    QStringLiteral("WHERE cari_taksitler.TAKSREF = :ID")};
// In whole ten-thousandths: the exact sum a collection is checked against.
QString openTotalSql()
{
    // The sum covers the whole record, the instalment being collected included. The result is a
    // raw count for Money::fromRaw(): 12.50 arrives as 125000. Reading it with fromVariant(), as
    // the TAKSIT_TUTAR column is read, would mix up the two scales.
    return QStringLiteral("SELECT %1 AS TATOP FROM cari_taksitler WHERE CHID = :ID")
        .arg(db::exactSum(QStringLiteral("TAKSIT_TUTAR")));
}
// The record's other instalments, earliest due first (the key breaks ties).
const QString kOthers = QStringLiteral("SELECT TAKSREF, TAKSIT_TARIH, TAKSIT_TUTAR FROM cari_taksitler "
                                       "WHERE (CHID = :ID) AND (TAKSREF <> :TID) ORDER BY TAKSIT_TARIH ASC, TAKSREF");

// The data module's statement with its parameters as positional marks.
QString positional(QString sql)
{
    // The values must be bound in the order the marks stand in the text: in kOthers the record
    // comes before the instalment. The replacement is plain text, so a name such as :ID2 would
    // turn into ?2.
    return sql.replace(QStringLiteral(":TID"), QStringLiteral("?")).replace(QStringLiteral(":ID"), QStringLiteral("?"));
}

// The key names a single instalment, hence Expect::One. A false result ends settleInstalments()
// and leaves the transaction of collect() uncommitted.
bool deleteInstalment(qint64 ref) { return books::deleteInstalment(ref, db::Expect::One, kDeleteStep); }

bool setInstalment(const books::InstalmentRest &rest)
{
    return books::updateInstalmentRest(rest, db::Expect::One, kUpdateStep);
}

// The part of another instalment that settling needs: its key and what is still open on it.
struct Other {
    qint64 ref;
    Money amount;
};

// A paid amount a against an open e of this instalment: the instalments
// deleted or lowered.
bool settleInstalments(const Instalment &in, const Payment &p, Money a, Money e)
{
    // The rows are copied and the Select's block is closed before the first delete or update, so
    // the loops below don't read from a result whose table they are changing. The list keeps the
    // order of kOthers, earliest due first.
    QList<Other> others;
    {
        db::Select rows(positional(kOthers), {in.recordId, in.ref}, QStringLiteral("SQLtaksList"));
        if (!rows)
            return false;
        while (rows.next())
            others.append({rows.value(QStringLiteral("TAKSREF")).toLongLong(),
                           Money::fromVariant(rows.value(QStringLiteral("TAKSIT_TUTAR")))});
    }
    // The payment covers this instalment, so its row goes and the excess pays off the others in
    // due order. With 100 open, 250 paid and others of 100 and 80, the excess is 150: the first
    // other is deleted, 50 remains, and the second is lowered to 30.
    if (a >= e) {
        if (!deleteInstalment(in.ref))
            return false;
        Money excess = a - e;
        // collect() has refused an amount above the record's open total, so the others together
        // can take up the whole excess. Calling this without that check could leave part of the
        // payment unassigned.
        for (const Other &o : std::as_const(others)) {
            if (excess.isZero())
                break;
            // Equality belongs to the delete branch: an instalment paid exactly is removed instead
            // of staying behind with an amount of 0.
            if (o.amount <= excess) {
                if (!deleteInstalment(o.ref))
                    return false;
                excess -= o.amount;
            } else {
                if (!setInstalment({.ref = o.ref, .amount = o.amount - excess}))
                    return false;
                excess = Money();
            }
        }
        return true;
    }
    // A part payment whose rest moves on: this instalment is deleted and the shortfall is added to
    // the earliest other one. With 100 open, 60 paid and 100 on the other, that one becomes 140,
    // so the record's total falls by the 60 paid. The earliest other may be due before this
    // instalment, since kOthers leaves out just this one.
    if (p.carryRest && !others.isEmpty()) {
        const Other &first = others.first();
        return deleteInstalment(in.ref) && setInstalment({.ref = first.ref, .amount = first.amount + (e - a)});
    }
    // Otherwise the row stays with what is left, 40 after 60 paid on 100, and its description is
    // replaced to show where the amount comes from.
    books::InstalmentRest rest{.ref = in.ref, .amount = e - a, .description = kRest};
    // Reached with carryRest set when the record has no other instalment, because the branch above
    // returns otherwise. The rest is then due a month later; QDate moves 31 January to the last
    // day of February. A row without a due date stays without one.
    if (p.carryRest && p.carryMonth)
        rest.due = in.due.isValid() ? in.due.addMonths(1) : QDate();
    return setInstalment(rest);
}

} // namespace

// These texts are more than labels: collect() compares the chosen state with them and writes it to
// the movement, so a changed spelling also changes what is stored.
QStringList chequeStates() { return {kCollected, kReturned, kBounced, kEndorsed}; }

QString chequeStateDescription(const QString &state)
{
    if (state == kReturned)
        return QStringLiteral("Müşteri Çeki İade Edildi");
    if (state == kBounced)
        return QStringLiteral("Müşteri Çekinin Karşılığı Çıkmadı");
    if (state == kEndorsed)
        return QStringLiteral("Müşteri Çeki Ciro Edildi (Kaynak)");
    // Reached for kCollected and also for an empty or unknown state.
    return QStringLiteral("Müşteri Çeki Tahsil Edildi");
}

// Reads the instalment together with its record and account, so collect() can fill its rows
// without looking them up again. The amount is a snapshot; collect() reads it afresh before using
// it.
std::optional<Instalment> readInstalment(qint64 ref)
{
    db::Select rows(positional(kInstalmentLines.join(QLatin1Char(' '))), {ref}, QStringLiteral("getTaksBlg"));
    // A failed read and an instalment that isn't there give the caller the same result.
    if (!rows || !rows.next())
        return std::nullopt;
    Instalment i;
    const auto column = [&rows](const char *name) { return rows.value(QString::fromLatin1(name)); };
    i.accountId = column("RCN").toInt();
    i.accountCode = column("CARIKODU").toString();
    i.accountTitle = column("UNVANI").toString();
    i.address1 = column("ADRES1").toString();
    i.address2 = column("ADRES2").toString();
    i.city = column("IL").toString();
    i.district = column("ILCE").toString();
    i.contact = column("IADI_SOYADI").toString();
    i.invoiceNo = column("FATURA_NO").toString();
    i.invoiceDate = column("FATURA_TARIHI").toDate();
    i.recordId = column("CHID").toLongLong();
    i.headerSide = column("A_S").toInt();
    i.groupId = column("CHRKT_GRP_ID").toLongLong();
    i.invoice = column("FTR").toInt();
    i.due = column("TAKSIT_TARIH").toDate();
    i.amount = Money::fromVariant(column("TAKSIT_TUTAR"));
    i.documentNo = column("EVRAKNO").toString();
    i.description = column("ACIKLAMA").toString();
    i.currency = column("PTID").toInt();
    i.kind = column("HAREKET_CINSI").toInt();
    i.side = column("HAREKET_TURU").toInt();
    i.ref = column("TAKSREF").toLongLong();
    // A second row would mean that the joins matched more than one record or account, and the
    // payment could be booked to the wrong one, so nothing is returned.
    if (rows.next())
        return std::nullopt;
    return i;
}

// An empty optional means the read failed. A NULL sum converts to 0, so a total of 0 doesn't tell
// whether the instalment still exists; collect() checks that separately.
std::optional<Money> openTotal(qint64 recordId)
{
    const std::optional<QVariant> sum = db::value(positional(openTotalSql()), {recordId}, QStringLiteral("SQL_TAKS_T"));
    if (!sum)
        return std::nullopt;
    return Money::fromRaw(sum->toLongLong());
}

// The replacements run one after another over the same text, so a later mark inside an inserted
// value is filled too: a description "No %EvrakNo" with document number 17 ends as "No 17". An
// empty value simply removes its mark.
QString fillPaymentTemplate(QString text, const QString &code, const QString &title, const QString &description,
                            const QString &kindText, const QString &documentNo)
{
    return text.replace(QStringLiteral("%CariNo"), code)
        .replace(QStringLiteral("%CariUnvani"), title)
        .replace(QStringLiteral("%OdemeAciklamasi"), description)
        .replace(QStringLiteral("%OdemeSekli"), kindText)
        .replace(QStringLiteral("%EvrakNo"), documentNo);
}

// Shows its message itself, so a caller has nothing more to tell when it gets false.
bool endorseeAllowed(const Instalment &in, qint32 endorseeId)
{
    if (endorseeId != in.accountId)
        return true;
    prompt::messageBox(QStringLiteral("Dikkat   :-/"), QStringLiteral("\r\nÇek Kaydı, çek sahibine ciro edilemez !"),
                       prompt::Icon::Warning);
    return false;
}

// Runs in three stages: checks that need no database, one transaction with the re-read and the
// writes, and the over-total warning after it. The transaction takes its ids first, then writes
// the cheque state and endorsement, the payment row, the movement and its cash or bank row, and
// settles the instalments last. An early return inside the block leaves the transaction
// uncommitted.
Outcome collect(const Instalment &in, const Payment &p)
{
    using movements::kinds::CustomerCheque;
    const auto warn = [](const QString &text) { prompt::messageBox(kDikkat, text, prompt::Icon::Warning); };
    if (!Rights_cari_hareket.Insx) {
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                           prompt::Icon::Error);
        return {Refusal::Rights};
    }
    const Money a = p.amount;
    // One whole unit is the smallest amount accepted: 1.00 passes and 0.99 is refused.
    if (a < Money::fromWhole(1)) {
        warn(QStringLiteral("\r\nÖdenen tutar geçerli bir değer içermiyor ! ( > 0 )"));
        return {Refusal::Amount};
    }
    // Both conditions are needed: a state left in the payment has no effect on another kind of
    // instalment, and a customer cheque without a state is booked like an ordinary payment.
    const bool cheque = in.kind == CustomerCheque && !p.chequeState.isEmpty();
    const bool endorsed = cheque && p.chequeState == kEndorsed;
    if (endorsed && p.endorseeId <= 0) {
        warn(QStringLiteral("\r\nMüşteri çeki kime ciro edildi?"));
        return {Refusal::Endorsee};
    }
    if (endorsed && !endorseeAllowed(in, p.endorseeId))
        return {Refusal::EndorseeIsOwner};

    const Settings &s = settings();
    // Fills one setting's template. The four texts below differ just in their key and share the
    // account and payment values.
    const auto filled = [&](const char16_t *key) {
        return fillPaymentTemplate(s.text(key), in.accountCode, in.accountTitle, p.description, p.kindText,
                                   p.documentNo);
    };
    const QString cashType = filled(u"tah_kasaisl");
    const QString cashDescription = filled(u"tah_kasaack");
    const QString bankDescription = filled(u"tah_bankaack");
    const QString movementDescription = filled(u"tah_cariharack");
    // kindEnabled is off for a returned, bounced or endorsed cheque. No money moves then, so
    // neither a cash nor a bank row is written.
    const bool toCash = p.kindEnabled && p.kind == movements::kinds::Cash;
    // A blank bank name suppresses the bank row; the payment and its movement are still written,
    // with bankId -1.
    const bool toBank = p.kindEnabled && (p.kind == 11 || p.kind == 8) && !p.bank.trimmed().isEmpty();
    // Taken once, so the stored row and the returned Outcome show the same minute.
    const QString paidAt = Clock::now().time().toString(QStringLiteral("hh:mm"));

    Outcome out;
    // Carries the open total out of the block below, so the warning waits for the user after the
    // transaction has ended and not while it is open.
    std::optional<Money> overTotal;
    {
        db::Transaction unit;
        if (!unit.isActive())
            return {Refusal::Failed};
        // The general message is left out when the unit reports a missing row, the case raised by
        // failForMissingRow() below.
        const auto failed = [&unit] {
            if (!unit.rowGone())
                prompt::messageBox(QStringLiteral("Hata:"),
                                   QStringLiteral("\r\nKayıt işlemi başarısız ! Hata oluştu !"), prompt::Icon::Error);
            return Outcome{Refusal::Failed};
        };
        // What is open now, not when the window was shown.
        const std::optional<QVariant> current =
            db::value(QStringLiteral("SELECT TAKSIT_TUTAR FROM cari_taksitler WHERE TAKSREF = ?"), {in.ref},
                      QStringLiteral("getTaksBlg"));
        const std::optional<Money> total = openTotal(in.recordId);
        if (!current || !total)
            return failed();
        // An instalment another program deleted or paid meanwhile is gone,
        // not an open total of 0.
        if (!current->isValid()) {
            db::failForMissingRow(QStringLiteral("cari_taksitler"));
            return failed();
        }
        // The limit is the record's total, not this instalment. With three instalments of 100, a
        // payment of 250 is accepted and one of 301 is refused.
        if (*total < a) {
            overTotal = *total;
        } else {
            // Settling uses the amount just read; in.amount may be out of date by now.
            const Money e = Money::fromVariant(*current);
            // The ids are drawn before the first insert because the rows refer to each other: the
            // payment row holds the movement's id m, and the movement holds the payment's id o and
            // the ids n and b of its cash and bank rows.
            const qint64 o = takeRecId(QStringLiteral("ref_cari_taksit_odemeler"),
                                    QStringLiteral("Taksit Ödeme referans numarası alınamadı. kayıt İşlemine devam "
                                                   "edilemiyor."));
            // takeRecId() was given its own message text, so this returns without failed(), which
            // would show a second one.
            if (o < 0)
                return {Refusal::Failed};
            const qint64 m = takeRecId(QStringLiteral("ref_cari_hareketleri"),
                                    QStringLiteral("Cari hareket referans numarası alınamadı. kayıt İşlemine devam "
                                                   "edilemiyor."));
            if (m < 0)
                return {Refusal::Failed};
            const QString postingFailure =
                QStringLiteral("Kasa/Banka referans numarası alınamadı. kayıt İşlemine devam edilemiyor.");
            // These starting values are what the movement stores when no cash or bank row follows.
            // The conditions below stop early, so a counter is drawn just when its row will be
            // written.
            qint64 n = 0, b = -1;
            if (toCash && (n = takeRecId(QStringLiteral("ref_Kasam"), postingFailure)) < 0)
                return {Refusal::Failed};
            if (toBank && (b = takeRecId(QStringLiteral("ref_banka"), postingFailure)) < 0)
                return {Refusal::Failed};
            if (cheque) {
                // The record id serves as the movement id here: duedated::save() gives a record
                // and its main movement the same number. The endorsement text is blank unless the
                // cheque is endorsed.
                if (!books::setMovementChequeStatus(in.recordId, p.chequeState, endorsed ? p.endorseeText : QString(),
                                                    db::Expect::One, kUpdateStep))
                    return failed();
            }
            if (endorsed) {
                // The endorsee's movement gets a group of its own instead of the record's group.
                const qint64 group = takeRecId(QStringLiteral("ref_grup"),
                                            QStringLiteral("Hata oluştu. Grup referans numarası alınamadı. kayıt "
                                                           "İşlemine devam edilemiyor."));
                if (group < 0)
                    return {Refusal::Failed};
                // The cheque appears in the endorsee's account as a firm cheque on the opposite
                // side, so side 1 becomes 2 and the reverse. Its id is passed as 0 because no
                // other row written here refers to it.
                books::Movement target{.id = 0, .accountId = p.endorseeId, .date = p.date,
                                       .documentNo = p.documentNo, .kind = movements::kinds::FirmCheque,
                                       .side = in.side == 1 ? 2 : 1,
                                       .description = QStringLiteral("Müşteri Çeki Ciro Edildi (Hedef)"),
                                       .amount = a, .currency = in.currency, .linkedId = -1, .groupId = group,
                                       .cashId = -1, .bankId = -1, .dueDate = in.due};
                target.notes = QStringLiteral("Çek Kimin? ") + in.accountTitle;
                if (books::insertMovement(target, books::Audit::None, kStep) < 0)
                    return failed();
            }
            QString extra;
            // An endorsed cheque also records who took it: with endorsee code 120 the text is
            // "CİRO EDİLDİ# CariNO:120".
            if (cheque)
                extra = endorsed ? p.chequeState + QStringLiteral("# CariNO:") + p.endorseeCode : p.chequeState;
            // The row keeps the instalment's due date and description, because settleInstalments()
            // may delete the instalment itself later in this transaction.
            const books::TermPayment payment{
                .ref = o, .recordId = in.recordId, .due = in.due, .paidOn = p.date, .paidAt = paidAt, .amount = a,
                .documentNo = p.documentNo, .description = in.description, .description2 = p.description,
                .currency = p.currency, .kind = in.kind, .side = in.side, .paymentKind = p.kind,
                .downPayment = false, .movementId = m, .extra = extra};
            const bool paid = books::insertTermPayment(payment, kStep) >= 0;
            if (!paid)
                return failed();
            books::Movement movement{.id = m, .accountId = in.accountId, .date = p.date, .documentNo = p.documentNo,
                                     .kind = endorsed ? CustomerCheque : p.kind, .side = in.side,
                                     .description = movementDescription, .amount = a, .currency = in.currency,
                                     .linkedId = -1, .groupId = in.groupId, .cashId = n, .bankId = b,
                                     .dueDate = in.due};
            movement.bank = p.bank;
            movement.branch = p.branch;
            movement.accountNo = p.accountNo;
            movement.holder = p.holder;
            if (endorsed) {
                movement.chequeStatus = kEndorsed;
                movement.endorsement = p.endorseeText;
                movement.notes = QStringLiteral("Aktif carinin çeki ciro edildi");
            }
            movement.paymentId = o;
            // The record id goes into exactly one of the two links, invoiceId for an invoice and
            // dueRecordId for another record; the other link is -1.
            movement.invoiceId = in.invoice == 1 ? in.recordId : -1;
            movement.dueRecordId = in.invoice == 1 ? -1 : in.recordId;
            if (books::insertMovement(movement, books::Audit::None, kStep) < 0)
                return failed();
            if (toCash) {
                books::CashRow cash{.sn = n, .date = p.date, .type = cashType, .description = cashDescription,
                                    .documentNo = p.documentNo, .movementId = m};
                // The currency number picks the array slot, so 1 to 3 become 0 to 2. The range
                // check keeps the index inside the array; with another currency the row is written
                // without an amount set here. Side 2 counts as income, the other side as expense.
                if (in.currency >= 1 && in.currency <= 3)
                    (in.side == 2 ? cash.income : cash.expense)[size_t(in.currency - 1)] = a;
                if (books::insertCashRow(cash, kStep) < 0)
                    return failed();
            } else if (toBank) {
                // The module "FTR" with the movement's id is the key by which
                // duedated::savePayment() finds this row again when the payment is corrected.
                books::BankRow bank{.recId = b, .date = p.date, .bank = p.bank + QStringLiteral(" / ") + p.branch,
                                    .description = bankDescription, .module = QStringLiteral("FTR"),
                                    .moduleId = m};
                (in.side == 2 ? bank.in : bank.out) = books::BankSide{a, in.currency};
                if (books::insertBankRow(bank, kStep) < 0)
                    return failed();
            }
            // Settling comes before the commit and stops it when it fails, so a payment can't be
            // stored while its instalments stay open.
            if (!settleInstalments(in, p, a, e) || !unit.commit())
                return failed();
            // Filled after the commit, so the caller gets ids of stored rows and not of rows that
            // were rolled back.
            out.paymentRef = o;
            out.movementId = m;
            out.paidAt = paidAt;
        }
    }
    if (overTotal) {
        warn(QStringLiteral("\r\nÖdenen tutar, mevcut taksit toplamı olan ")
             + formatCurr(GetParaTuruFormat(qint16(p.currency), true), overTotal->raw()) + QLatin1Char(' ')
             + p.currencyText + QStringLiteral(" yi geçemez !"));
        return {Refusal::OverTotal};
    }
    return out;
}

// The datasets are built from the same texts as the direct reads above, but keep the named
// parameters that positional() replaces there. A change to a statement reaches both uses.
void addCollectionDatasets(DataModule &m)
{
    m.addDataset(QStringLiteral("getTaksBlg"))->setSqlLines(kInstalmentLines);
    m.addDataset(QStringLiteral("SQL_TAKS_T"))->setSql(openTotalSql());
    m.addDataset(QStringLiteral("SQLtaksList"))->setSql(kOthers);
}

} // namespace collection
