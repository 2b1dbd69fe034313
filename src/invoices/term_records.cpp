// The invoice's term records page lists; see term_records.h.
#include "invoices/term_records.h"

#include "core/data_modules.h"
#include "platform/db/dataset.h"

namespace invoices {

// Registers two datasets on a data module: the terms of an invoice and the payments made on them,
// both filtered by :ID on CHID. Each statement is given as lines ending in an order placeholder,
// with the order itself set separately and the column captions after it. Nothing is opened here,
// so :ID has to be set by whoever opens them.
void addTermDatasets(DataModule &m)
{
    db::Dataset *terms = m.addDataset(QStringLiteral("SQL_TAKS"));
    terms->setSqlLines({QStringLiteral("SELECT TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, PTID, "
                                       "HAREKET_CINSI, HAREKET_TURU"),
                        QStringLiteral("FROM cari_taksitler"), QStringLiteral("WHERE CHID = :ID"),
                        QStringLiteral("/*Order By*/")});
    // The record number as second key keeps terms of the same date in a fixed order; the payments
    // do the same with ODEMEREF.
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
    // Field names are plain ASCII, but the captions hold Turkish letters and must be decoded as
    // UTF-8.
    for (const auto &[field, caption] : captions)
        terms->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
    const std::pair<const char *, const char *> paymentCaptions[] = {
        {"TAKSIT_TARIH", "Taksit Tarihi"}, {"ODEME_TARIHI", "Ödeme Tarihi"}, {"ODEME_SAATI", "Saati"},
        {"TAKSIT_TUTAR", "Ödeme Tutarı"},  {"EVRAKNO", "Evrak No"},         {"ACIKLAMA", "Taksit Açıklama"},
        {"ACIKLAMA2", "Ödeme Açıklama"},   {"GRUPADI", "Ödeme Şekli"}};
    for (const auto &[field, caption] : paymentCaptions)
        payments->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
}

} // namespace invoices
