// One term record's header, totals and commands; see term_record.h.
#include "accounts/term_record.h"

#include "books/books.h"
#include "core/applog.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/recid.h"
#include "platform/db/dataset.h"
#include "platform/db/ids.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"

#include <QList>
#include <utility>
#include <QStringList>

namespace term_record {

namespace {

// Reads one term record from the database as plain structs and runs the commands that remove its
// payments and instalments or turn a payment back into an instalment. The SQL texts at the top
// serve both the direct readers and the datasets set up at the end, so a column or order changed
// there changes both. Each command opens a transaction, returns false at the first step that fails
// and commits last. The payment commands all go through remove(), which needs a transaction
// already open.
const QString kStep = QStringLiteral("Tcari_vadeli_kayit_detay");
// The inner join means a movement whose CID matches no account gives no row at all, and
// readHeader() then reports nothing. FATURA_NO, FATURA_TARIHI and CHRKT_GRP_ID are not copied into
// Header; they are there for the dataset that shares this text.
const QString kHeader = QStringLiteral(
    "SELECT cari_ustblg.RCN, cari_ustblg.CARIKODU, cari_ustblg.UNVANI, cari_ustblg.ADRES1, cari_ustblg.ADRES2, "
    "cari_ustblg.IL, cari_ustblg.ILCE, cari_ustblg.IADI_SOYADI, cari_hareketleri_araci.FATURA_NO, "
    "cari_hareketleri_araci.FATURA_TARIHI, cari_hareketleri_araci.CHID, cari_hareketleri_araci.A_S, "
    "cari_hareketleri_araci.CHRKT_GRP_ID, cari_hareketleri_araci.PTID, cari_hareketleri_araci.FTR "
    "FROM cari_hareketleri_araci JOIN cari_ustblg ON cari_hareketleri_araci.CID = cari_ustblg.RCN "
    "WHERE cari_hareketleri_araci.CHID = :ID");
// The sums in whole ten-thousandths, exact.
QString paidSql()
{
    // The result is a whole number, so it must go through Money::fromRaw: payments of 12.50 and
    // 7.50 come back as 200000, which stands for 20.00.
    return QStringLiteral("SELECT %1 AS ODTOP FROM cari_taksit_odemeler WHERE CHID = :ID")
        .arg(db::exactSum(QStringLiteral("TAKSIT_TUTAR")));
}
QString totalsSql()
{
    // paidSql() is nested whole as a subquery, so the finished text holds :ID twice. Both sums are
    // taken by one statement and arrive in one row, even for a record with no instalments or
    // payments.
    return QStringLiteral("SELECT (SELECT %1 FROM cari_taksitler WHERE CHID = :ID) AS TATOP, (%2) AS ODTOP")
        .arg(db::exactSum(QStringLiteral("TAKSIT_TUTAR")), paidSql());
}
// Columns carry their table name because the payment list joins a second table. readPayment()
// picks them out by bare name, so one dropped here would also be lost to it.
const QString kPaymentColumns = QStringLiteral(
    "cari_taksit_odemeler.ODEMEREF, cari_taksit_odemeler.TAKSIT_TARIH, cari_taksit_odemeler.ODEME_TARIHI, "
    "cari_taksit_odemeler.ODEME_SAATI, cari_taksit_odemeler.TAKSIT_TUTAR, cari_taksit_odemeler.EVRAKNO, "
    "cari_taksit_odemeler.ACIKLAMA, cari_taksit_odemeler.ACIKLAMA2, cari_taksit_odemeler.PTID, "
    "cari_taksit_odemeler.HAREKET_CINSI, cari_taksit_odemeler.HAREKET_TURU, cari_taksit_odemeler.ODEME_SEKLI");
// ODEMEREF settles the order of payments made on the same date. removeAllPayments() uses the same
// order, so it works through the payments as the list sorts them.
const QString kPaymentOrder =
    QStringLiteral("ORDER BY cari_taksit_odemeler.ODEME_TARIHI, cari_taksit_odemeler.ODEMEREF");

// Datasets take the named :ID, while db::Select is given values by position. Each occurrence
// becomes its own "?", so the caller must bind one value per occurrence: one for kHeader, two for
// totalsSql(). A longer name starting with :ID would be cut as well, ":IDX" becoming "?X".
QString positional(QString sql) { return sql.replace(QStringLiteral(":ID"), QStringLiteral("?")); }

// One payment with its movements and their postings, inside the open
// unit; its log line is written once the work is committed (the unit may
// be a caller's).
bool remove(qint64 ref, int code)
{
    // Read before anything is deleted, since the kind is gone with the payment row and the log
    // decision below depends on it.
    const std::optional<QVariant> kind =
        db::value(QStringLiteral("SELECT ODEME_SEKLI FROM cari_taksit_odemeler WHERE ODEMEREF = ?"), {ref}, kStep);
    if (!kind)
        return false;
    // The movement ids have to be collected up front: the cash and bank rows are found through
    // them after the movements themselves have been deleted.
    const std::optional<QList<qint64>> movements =
        db::ids(QStringLiteral("SELECT ID FROM cari_hareketleri WHERE TAKS_OD_ID = ? ORDER BY ID"), {ref}, kStep);
    if (!movements)
        return false;
    // Only this payment kind with at least one movement gets a log line, and only the first
    // movement is named in it. With code 3 and movements 812 and 813 the line reads "3:Delete from
    // Kasam where CRHID = 812". A NULL kind converts to 0 and logs nothing.
    if (!movements->isEmpty() && kind->toInt() == 14) {
        const QString line = QStringLiteral("%1:Delete from Kasam where CRHID = %2").arg(code).arg(movements->first());
        // The line is captured by value because the callback runs after this function has
        // returned.
        db::afterCommit([line] { WriteAppLog(line); });
    }
    // The chain stops at the first false, leaving the later deletes undone; the callers then
    // return without committing. Expect::One ties success to exactly one payment row going.
    return books::deleteMovements(*movements, kStep)
           && books::deleteTermPayment(ref, db::Expect::One, kStep)
           && books::deleteCashRowsOfMovements(*movements, kStep)
           && books::deleteInvoiceBankRowsOfMovements(*movements, kStep);
}

} // namespace

std::optional<Header> readHeader(qint64 recordId)
{
    db::Select rows(positional(kHeader), {recordId}, QStringLiteral("getTaksBlg2"));
    // A failed query and an unknown record both end here, so the caller cannot tell them apart
    // from the result.
    if (!rows || !rows.next())
        return std::nullopt;
    Header h;
    const auto column = [&rows](const char *name) { return rows.value(QString::fromLatin1(name)); };
    h.accountId = column("RCN").toInt();
    h.accountCode = column("CARIKODU").toString();
    h.accountTitle = column("UNVANI").toString();
    h.address1 = column("ADRES1").toString();
    h.address2 = column("ADRES2").toString();
    h.city = column("IL").toString();
    h.district = column("ILCE").toString();
    h.contact = column("IADI_SOYADI").toString();
    h.recordId = column("CHID").toLongLong();
    h.headerSide = column("A_S").toInt();
    h.currency = column("PTID").toInt();
    h.invoice = column("FTR").toInt();
    // A second row makes the header ambiguous, so the values already copied are thrown away. The
    // check has to follow the copying, because next() moves off the first row.
    if (rows.next())
        return std::nullopt;
    return h;
}

std::optional<Totals> totals(qint64 recordId)
{
    // The record id is bound twice, once for the instalments' sum and once for the payments' sum.
    db::Select rows(positional(totalsSql()), {recordId, recordId}, QStringLiteral("SQL_TAKS_T"));
    if (!rows || !rows.next())
        return std::nullopt;
    // The sums are already in ten-thousandths, hence fromRaw; reading them as ordinary amounts
    // would make them 10,000 times too large.
    return Totals{Money::fromRaw(rows.value(QStringLiteral("TATOP")).toLongLong()),
                  Money::fromRaw(rows.value(QStringLiteral("ODTOP")).toLongLong())};
}

QString totalText(const QString &caption, Money amount, int currency)
{
    // Nothing is put between caption and amount, so the caption must bring its own trailing blank.
    return caption + formatCurr(GetParaTuruFormat(qint16(currency), true), amount.raw()) + QLatin1Char(' ')
           + GetParaTuruAdi(qint16(currency));
}

std::optional<Payment> readPayment(qint64 ref)
{
    db::Select rows(QStringLiteral("SELECT %1 FROM cari_taksit_odemeler WHERE ODEMEREF = ?").arg(kPaymentColumns),
                    {ref}, QStringLiteral("SQL_ODM2"));
    if (!rows || !rows.next())
        return std::nullopt;
    Payment p;
    const auto column = [&rows](const char *name) { return rows.value(QString::fromLatin1(name)); };
    p.ref = column("ODEMEREF").toLongLong();
    p.due = column("TAKSIT_TARIH").toDate();
    p.paidOn = column("ODEME_TARIHI").toDate();
    p.paidAt = column("ODEME_SAATI").toString();
    // This is the stored column value, not an exactSum() result, so it is converted with
    // fromVariant rather than fromRaw.
    p.amount = Money::fromVariant(column("TAKSIT_TUTAR"));
    p.documentNo = column("EVRAKNO").toString();
    p.description = column("ACIKLAMA").toString();
    p.description2 = column("ACIKLAMA2").toString();
    p.currency = column("PTID").toInt();
    p.kind = column("HAREKET_CINSI").toInt();
    p.side = column("HAREKET_TURU").toInt();
    p.paymentKind = column("ODEME_SEKLI").toInt();
    return p;
}

bool removePayment(qint64 ref, const LogCodes &codes)
{
    db::Transaction unit;
    // The steps run left to right: with no active transaction nothing is deleted, and after a
    // failed remove() commit() is not reached.
    return unit.isActive() && remove(ref, codes.remove) && unit.commit();
}

bool removeAllPayments(qint64 recordId, const LogCodes &codes)
{
    db::Transaction unit;
    if (!unit.isActive())
        return false;
    // The full list is in memory before the first delete, so the loop does not read from a table
    // it is changing.
    const std::optional<QList<qint64>> payments = db::ids(
        QStringLiteral("SELECT ODEMEREF FROM cari_taksit_odemeler WHERE CHID = ? ") + kPaymentOrder, {recordId}, kStep);
    if (!payments)
        return false;
    // One transaction spans the whole loop. If the third of five payments fails, the two already
    // removed come back too. A record without payments skips the loop, commits and returns true.
    for (qint64 ref : *payments)
        if (!remove(ref, codes.removeAll))
            return false;
    return unit.commit();
}

bool restorePayment(const Header &h, qint64 ref, const LogCodes &codes)
{
    {
        db::Transaction unit;
        if (!unit.isActive())
            return false;
        // Read before the payment is removed, as it is the only source for the new instalment. The
        // payment's own date, time, second description and payment kind are not carried over. The
        // record and account come from h, so h must be the header of the record this payment
        // belongs to.
        const std::optional<Payment> p = readPayment(ref);
        if (!p)
            return false;
        // A negative number means no reference could be obtained; nothing has been written at that
        // point.
        const int instalment = GetRecID(QStringLiteral("ref_cari_taksitler"));
        if (instalment < 0) {
            prompt::messageBox(QStringLiteral("Dikkat"),
                               QStringLiteral("Hata oluştu. Taksit referans numarası alınamadı. kayıt İşlemine "
                                              "devam edilemiyor."),
                               prompt::Icon::Error);
            return false;
        }
        // The payment's texts go back as they were stored.
        const bool inserted =
            books::insertInstalment({.ref = instalment, .recordId = h.recordId, .due = p->due, .amount = p->amount,
                                     .documentNo = p->documentNo, .description = p->description,
                                     .currency = p->currency, .kind = p->kind, .side = p->side,
                                     .accountId = h.accountId},
                                    QStringLiteral("InsertSQL"), books::Texts::AsStored)
            >= 0;
        if (!inserted) {
            prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nTaksit kaydı geri alınamadı !"),
                               prompt::Icon::Warning);
            return false;
        }
        // The instalment goes in first and the payment out second, both in one transaction, so a
        // failed removal takes the new instalment back and the amount never stands on both sides.
        if (!remove(ref, codes.restore) || !unit.commit())
            return false;
    }
    return true;
}

bool deleteInstalment(qint64 ref)
{
    db::Transaction unit;
    // Expect::One makes a reference that matches no instalment a failure, whereas
    // deleteAllInstalments() sets no expected count.
    return unit.isActive() && books::deleteInstalment(ref, db::Expect::One, kStep) && unit.commit();
}

bool deleteAllInstalments(qint64 recordId)
{
    db::Transaction unit;
    return unit.isActive()
           && books::deleteInstalments(recordId, kStep)
           && unit.commit();
}

void addTermRecordDatasets(DataModule &m)
{
    m.addDataset(QStringLiteral("getTaksBlg2"))->setSql(kHeader);
    db::Dataset *items = m.addDataset(QStringLiteral("SQL_TAKS2"));
    items->setSqlLines({QStringLiteral("SELECT TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, PTID, "
                                       "HAREKET_CINSI, HAREKET_TURU FROM cari_taksitler"),
                        QStringLiteral("WHERE CHID = :ID"), QStringLiteral("/*Order By*/")});
    items->setOrderBy(QStringLiteral("ORDER BY TAKSIT_TARIH, TAKSREF"));
    // These columns stay in the query and can still be read by name; they are only kept out of the
    // display.
    for (const char *hidden : {"TAKSREF", "CHID", "PTID", "HAREKET_CINSI", "HAREKET_TURU"})
        items->setFieldVisible(QLatin1String(hidden), false);
    items->setCaption(QStringLiteral("TAKSIT_TARIH"), QStringLiteral("Taksit Tarihi"));
    items->setCaption(QStringLiteral("TAKSIT_TUTAR"), QStringLiteral("Taksit Tutarı"));
    items->setCaption(QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"));
    items->setCaption(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
    // A payment of a kind without its group is listed too (it is counted).
    db::Dataset *payments = m.addDataset(QStringLiteral("SQL_ODM2"));
    payments->setSqlLines({QStringLiteral("SELECT ") + kPaymentColumns + QStringLiteral(", islem_gruplari.GRUPADI"),
                           QStringLiteral("FROM cari_taksit_odemeler LEFT JOIN islem_gruplari ON "
                                          "cari_taksit_odemeler.ODEME_SEKLI = islem_gruplari.GRP_ID"),
                           QStringLiteral("WHERE cari_taksit_odemeler.CHID = :ID"), QStringLiteral("/*Order By*/")});
    payments->setOrderBy(kPaymentOrder);
    for (const char *hidden : {"ODEMEREF", "PTID", "HAREKET_CINSI", "HAREKET_TURU", "ODEME_SEKLI"})
        payments->setFieldVisible(QLatin1String(hidden), false);
    // The captions hold Turkish letters and so are decoded as UTF-8; the field names are plain
    // ASCII, for which Latin-1 is enough.
    for (const auto &[field, caption] :
         {std::pair{"TAKSIT_TARIH", "Taksit Tarihi"}, std::pair{"ODEME_TARIHI", "Ödeme Tarihi"},
          std::pair{"ODEME_SAATI", "Saati"}, std::pair{"TAKSIT_TUTAR", "Ödeme Tutarı"},
          std::pair{"EVRAKNO", "Evrak No"}, std::pair{"ACIKLAMA", "Taksit Açıklama"},
          std::pair{"ACIKLAMA2", "Ödeme Açıklama"}, std::pair{"GRUPADI", "Ödeme Şekli"}})
        payments->setCaption(QLatin1String(field), QString::fromUtf8(caption));
    // The same sum that totals() returns as ODTOP, here as a dataset of its own with a single :ID.
    m.addDataset(QStringLiteral("SQL_ODM_T"))
        ->setSql(paidSql());
}

} // namespace term_record
