// The account movements', list's and export's datasets and the customers'
// bank data rule; see account_datasets.h.
#include "accounts/account_datasets.h"

#include "accounts/statement.h"
#include "core/balances.h"
#include "core/data_modules.h"
#include "core/dataset_rules.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"

namespace {

// HAREKET_TURU 1 is a debit, anything else a credit.
void splitBorcAlacak(db::Dataset &d, int row)
{
    const QVariant tutar = d.value(row, QStringLiteral("TUTAR"));
    const bool borc = d.value(row, QStringLiteral("HAREKET_TURU")).toInt() == 1;
    d.setCalculated(row, QStringLiteral("BORC"), borc ? tutar : QVariant(0.0));
    d.setCalculated(row, QStringLiteral("ALACAK"), borc ? QVariant(0.0) : tutar);
}

// The balance columns CBAKIYE1..3 of the account list (GetCariBakiye in
// TL, EUR and USD) and its FROM clause: the movements and the customer and
// firm cheque items of the row's account, one exact sum in whole
// ten-thousandths (the dataset scales it) through the balance indexes.
// Being correlated, they are summed only for the rows a page reads and
// never for a count; grouping every movement of the company made each
// open, count and total grow with all movements.
QString accountListBalances()
{
    const auto scaled = [](const QString &column) {
        return QStringLiteral("CASE HAREKET_TURU WHEN 1 THEN 1 ELSE -1 END * ") + db::exactAmount(column);
    };
    QStringList columns;
    for (int c = 1; c <= 3; ++c)
        columns << QStringLiteral("COALESCE((SELECT %2 FROM (SELECT %3 AS V FROM cari_hareketleri WHERE MRID = RCN "
                                  "AND PTID = %1 AND HAREKET_TURU IN (1, 2) UNION ALL SELECT %4 FROM Cari_taksitler "
                                  "WHERE CRID = RCN AND PTID = %1 AND HAREKET_TURU IN (1, 2) AND HAREKET_CINSI IN "
                                  "(%5, %6))), 0) AS CBAKIYE%1")
                       .arg(QString::number(c), db::wholeSum(QStringLiteral("V")), scaled(QStringLiteral("TUTAR")),
                            scaled(QStringLiteral("TAKSIT_TUTAR")), QString::number(kIslemGrubuCekMusteri),
                            QString::number(kIslemGrubuCekFirma));
    return columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM cari_ustblg");
}

void addBorcAlacak(db::Dataset *d)
{
    d->addCalculatedField(QStringLiteral("BORC"), db::ColumnKind::Float);
    d->addCalculatedField(QStringLiteral("ALACAK"), db::ColumnKind::Float);
    d->setOnCalcFields(splitBorcAlacak);
}

} // namespace

void addMovementDatasets(DataModule &m)
{
    // SQL_CaHa's debit, credit and running balance are part of its statement.
    statement::addStatementDataset(m);
    for (const char *name : {"SQL_CCH", "RCAHA"})
        addBorcAlacak(m.ds(QLatin1String(name)));

    // The list's lines: 0 fixed, 1 the WHERE line and 2 the ORDER BY line
    // of the account browser (account_browser.h). The balances are summed
    // for the rows a page reads.
    db::Dataset *liste = m.ds(QStringLiteral("CKSOR"));
    liste->setSqlLines({QStringLiteral("SELECT RCN, CARIKODU, UNVANI, IADI_SOYADI, IL, ILCE, ADRES1, ADRES2, "
                                       "FAKS, TEL1, TEL2, GSM, OZELKOD1, OZELKOD2, KART_DRM, MGRP_ID, "
                                       "KART_TRH, FVR, ")
                            + accountListBalances(),
                        QStringLiteral("/*Where*/"), QStringLiteral("/*Order By*/")});
    liste->setOrderBy(QStringLiteral("Order By CARIKODU ASC"));
    for (const char *f : {"CBAKIYE1", "CBAKIYE2", "CBAKIYE3"})
        liste->setColumnFormat(QLatin1String(f), {db::ColumnKind::Float, QStringLiteral("#,###0.00"), true});
    db::Dataset *ihrac = m.ds(QStringLiteral("CKEXPORT"));
    ihrac->addCalculatedField(QStringLiteral("TL_BORC"), db::ColumnKind::Float);
    ihrac->addCalculatedField(QStringLiteral("TL_ALACAK"), db::ColumnKind::Float);
    ihrac->setOnCalcFields([](db::Dataset &d, int row) {
        const std::optional<Money> b = GetCariBakiye(d.value(row, QStringLiteral("RCN")).toInt(), 1);
        if (!b)
            return;
        d.setCalculated(row, QStringLiteral("TL_BORC"), *b > Money() ? b->toDouble() : 0.0);
        d.setCalculated(row, QStringLiteral("TL_ALACAK"), *b <= Money() ? (-*b).toDouble() : 0.0);
    });

    db::Dataset *musBlg = m.ds(QStringLiteral("TMUS_BLG"));
    db::Dataset *check = m.ds(QStringLiteral("chkBanka1"));
    musBlg->setPostCheck(
        [](db::Dataset &d) { return dataset_rules::branchIsGiven(d, QStringLiteral("SUBESI")); });
    musBlg->setBeforePost([check](db::Dataset &d) {
        return dataset_rules::branchIsUnique(d, *check, QStringLiteral("musteri_bilgileri"),
                              QStringLiteral("SUBESI"), QStringLiteral("RECID"));
    });
}
