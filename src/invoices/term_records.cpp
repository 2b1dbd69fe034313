// Term records and payments of a saved invoice; see term_records.h.
#include "invoices/term_records.h"

#include "accounts/due_dated.h"
#include "books/books.h"
#include "core/applog.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/recid.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"

namespace invoices {

namespace {

const QString kStep = QStringLiteral("DELETE_RECORD_");

// The payments chosen by condition (bound to value) removed with their
// movements and postings; the cash payments' log lines are added to logs.
bool removePayments(const QString &condition, const QVariant &value, PaymentLog log, QStringList &logs)
{
    QList<qint64> movements;
    {
        db::Select rows(QStringLiteral("SELECT o.ODEME_SEKLI, h.ID FROM cari_taksit_odemeler o "
                                       "JOIN cari_hareketleri h ON h.TAKS_OD_ID = o.ODEMEREF WHERE ")
                            + condition,
                        {value}, QStringLiteral("TaksOd2HarID"));
        if (!rows)
            return false;
        while (rows.next()) {
            const qint64 id = rows.value(1).toLongLong();
            movements << id;
            if (rows.value(0).toInt() == duedated::payment::Cash && id >= 1)
                logs << QString::number(int(log)) + QStringLiteral(":Delete from Kasam where CRHID = ")
                            + QString::number(id);
        }
    }
    return books::deleteCashRowsOfMovements(movements, kStep)
           && books::deleteInvoiceBankRowsOfMovements(movements, kStep)
           && books::deleteMovements(movements, kStep)
           && db::execute(QStringLiteral("DELETE FROM cari_taksit_odemeler AS o WHERE ") + condition, {value}, kStep);
}

bool removeIn(const QString &condition, const QVariant &value, PaymentLog log)
{
    QStringList logs;
    db::Transaction unit;
    if (!unit.isActive() || !removePayments(condition, value, log, logs) || !unit.commit())
        return false;
    for (const QString &line : logs)
        WriteAppLog(line);
    return true;
}

} // namespace

void addTermDatasets(DataModule &m)
{
    db::Dataset *terms = m.addDataset(QStringLiteral("SQL_TAKS"));
    terms->setSqlLines({QStringLiteral("SELECT TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, PTID, "
                                       "HAREKET_CINSI, HAREKET_TURU"),
                        QStringLiteral("FROM cari_taksitler"), QStringLiteral("WHERE CHID = :ID"),
                        QStringLiteral("/*Order By*/")});
    terms->setOrderBy(QStringLiteral("ORDER BY TAKSIT_TARIH, TAKSREF"));
    db::Dataset *payments = m.addDataset(QStringLiteral("SQL_ODM"));
    payments->setSqlLines(
        {QStringLiteral("SELECT o.ODEMEREF, o.TAKSIT_TARIH, o.ODEME_TARIHI, o.ODEME_SAATI, o.TAKSIT_TUTAR, "
                        "o.EVRAKNO, o.ACIKLAMA, o.ACIKLAMA2, o.PTID, o.HAREKET_CINSI, o.HAREKET_TURU, "
                        "o.ODEME_SEKLI, Islem_gruplari.GRUPADI"),
         // A payment of a kind no longer listed still shows.
         QStringLiteral("FROM cari_taksit_odemeler o LEFT JOIN Islem_gruplari ON o.ODEME_SEKLI = Islem_gruplari.GRP_ID"),
         QStringLiteral("WHERE o.CHID = :ID"), QStringLiteral("/*Order By*/")});
    payments->setOrderBy(QStringLiteral("ORDER BY o.ODEME_TARIHI, o.ODEMEREF"));
    const std::pair<const char *, const char *> captions[] = {
        {"TAKSIT_TARIH", "Taksit Tarihi"}, {"TAKSIT_TUTAR", "Taksit Tutarı"}, {"EVRAKNO", "Evrak No"},
        {"ACIKLAMA", "Açıklama"}};
    for (const auto &[field, caption] : captions)
        terms->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
    const std::pair<const char *, const char *> paymentCaptions[] = {
        {"TAKSIT_TARIH", "Taksit Tarihi"}, {"ODEME_TARIHI", "Ödeme Tarihi"}, {"ODEME_SAATI", "Saati"},
        {"TAKSIT_TUTAR", "Ödeme Tutarı"},  {"EVRAKNO", "Evrak No"},         {"ACIKLAMA", "Taksit Açıklama"},
        {"ACIKLAMA2", "Ödeme Açıklama"},   {"GRUPADI", "Ödeme Şekli"}};
    for (const auto &[field, caption] : paymentCaptions)
        payments->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
}

std::optional<TermTotals> termTotals(qint32 chid)
{
    const auto sum = [chid](const char *table) -> std::optional<Money> {
        const std::optional<QVariant> v = db::value(
            QStringLiteral("SELECT SUM(TAKSIT_TUTAR) FROM %1 WHERE CHID = ?").arg(QString::fromLatin1(table)), {chid},
            QStringLiteral("SQL_TAKS_T"));
        if (!v)
            return std::nullopt;
        return Money::fromVariant(*v);
    };
    const std::optional<Money> terms = sum("cari_taksitler");
    const std::optional<Money> paid = sum("cari_taksit_odemeler");
    if (!terms || !paid)
        return std::nullopt;
    return TermTotals{*terms, *paid};
}

std::optional<std::pair<QString, QString>> termTotalsTexts(const TermTotals &t, int currency)
{
    if (currency < 1 || currency > 3)
        return std::nullopt;
    const QString mask = GetParaTuruFormat(qint16(currency), true);
    const QString symbol = GetParaTuruAdi(qint16(currency));
    return std::pair{QStringLiteral("TAKSİTLER Toplamı : ") + formatCurr(mask, t.instalments.raw())
                         + QLatin1Char(' ') + symbol,
                     QStringLiteral("ÖDEMELER Toplamı : ") + formatCurr(mask, t.payments.raw()) + QLatin1Char(' ')
                         + symbol};
}

bool deleteTermRecord(qint64 taksref)
{
    db::Transaction unit;
    return unit.isActive()
           && db::deleteRow(QStringLiteral("cari_taksitler"), {QStringLiteral("TAKSREF"), taksref}, kStep)
           && unit.commit();
}

bool deleteTermRecords(qint32 chid)
{
    db::Transaction unit;
    return unit.isActive()
           && db::execute(QStringLiteral("DELETE FROM cari_taksitler WHERE CHID = ?"), {chid}, kStep)
           && unit.commit();
}

bool removePayment(qint64 odemeref, PaymentLog log)
{
    return removeIn(QStringLiteral("o.ODEMEREF = ?"), odemeref, log);
}

bool deleteAllPayments(qint32 chid)
{
    return removeIn(QStringLiteral("o.CHID = ?"), chid, PaymentLog::DeleteAll);
}

bool returnPayment(qint64 odemeref, qint32 chid, qint32 accountId)
{
    QStringList logs;
    const auto failed = [] {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nTaksit kaydı geri alınamadı !"),
                           prompt::Icon::Warning);
        return false;
    };
    {
        db::Transaction unit;
        if (!unit.isActive())
            return false;
        db::Select row(QStringLiteral("SELECT TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, PTID, HAREKET_CINSI, "
                                      "HAREKET_TURU FROM cari_taksit_odemeler WHERE ODEMEREF = ?"),
                       {odemeref}, QStringLiteral("SQL_ODM"));
        if (!row || !row.next())
            return failed();
        const QDate date = row.value(0).isNull() ? QDate() : QDate::fromString(row.value(0).toString(), Qt::ISODate);
        const Money amount = Money::fromVariant(row.value(1));
        const QString documentNo = row.value(2).toString(), description = row.value(3).toString();
        const int currency = row.value(4).toInt(), kind = row.value(5).toInt(), side = row.value(6).toInt();
        row.close();
        const int ref = GetRecID(QStringLiteral("ref_cari_taksitler"));
        if (ref < 0)
            return false;
        if (!duedated::insertTermRecord(ref, chid, date, amount, documentNo, description, currency, kind, side,
                                        accountId))
            return failed();
        if (!removePayments(QStringLiteral("o.ODEMEREF = ?"), odemeref, PaymentLog::Return, logs) || !unit.commit())
            return false;
    }
    for (const QString &line : logs)
        WriteAppLog(line);
    return true;
}

} // namespace invoices
