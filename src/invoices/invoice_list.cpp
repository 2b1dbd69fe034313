// The invoice list's statement; see invoice_list.h.
#include "invoices/invoice_list.h"

#include "core/sqlformat.h"
#include "invoices/invoice_save.h"
#include "platform/db/statement.h"

namespace invoices {

namespace {

const QString kJoins = QStringLiteral(
    "FROM Cari_ustblg\n"
    "INNER JOIN cari_hareketleri_araci\nON  (cari_hareketleri_araci.CID = Cari_ustblg.RCN)\n"
    "INNER JOIN Pt\nON  (cari_hareketleri_araci.PTID = Pt.PTID)\n"
    "INNER JOIN Islem_gruplari\nON  (cari_hareketleri_araci.ODM_TURU = Islem_gruplari.GRP_ID)\n");

QString dateColumn(ListDate d)
{
    switch (d) {
    case ListDate::DispatchNote: return QStringLiteral("cari_hareketleri_araci.IRSALIYE_TARIHI");
    case ListDate::Recorded: return QStringLiteral("cari_hareketleri_araci.KYTR");
    default: return QStringLiteral("cari_hareketleri_araci.FATURA_TARIHI");
    }
}

} // namespace

ListWhere listWhere(const ListFilter &f)
{
    ListWhere w;
    QString s;
    if (f.cardState <= 1)
        s += QStringLiteral("(cari_ustblg.KART_DRM = %1) AND ").arg(f.cardState);
    if (f.group >= 1)
        s += QStringLiteral("(cari_ustblg.MGRP_ID = %1) AND ").arg(f.group);
    if (!f.searchText.isEmpty() && f.match != SearchMatch::None) {
        if (f.match == SearchMatch::Equals) {
            s += QStringLiteral("( ") + f.searchColumn + QStringLiteral(" = ?) AND ");
            w.bound << f.searchText;
        } else {
            s += QStringLiteral("( ") + db::likeCondition(f.searchColumn) + QStringLiteral(") AND ");
            w.bound << db::likePattern(f.searchText,
                                       f.match == SearchMatch::Prefix ? db::Match::Prefix : db::Match::Contains);
        }
    }
    if (f.kind != 0)
        s += QStringLiteral("( cari_hareketleri_araci.A_S = '%1') AND ").arg(f.kind);
    if (f.state != 0)
        s += QStringLiteral("( cari_hareketleri_araci.KAPALI_FATURI = %1 ) AND ")
                 .arg(f.state == 1 ? QStringLiteral("'H'") : QStringLiteral("'E'"));
    // A sale paid by a customer's cheque is a cheque too.
    if (f.paymentKind == paid::FirmCheque)
        s += QStringLiteral("( cari_hareketleri_araci.ODM_TURU IN (4, 20) ) AND ");
    else if (f.paymentKind != -1)
        s += QStringLiteral("( cari_hareketleri_araci.ODM_TURU = %1 ) AND ").arg(f.paymentKind);
    if (f.dated)
        s += QStringLiteral("( ") + dateColumn(f.dateColumn) + QStringLiteral(" BETWEEN ") + SqlDate(f.from)
             + QStringLiteral(" AND ") + SqlDate(f.to) + QStringLiteral(") AND ");
    s = s.trimmed();
    w.text = s.isEmpty() ? QStringLiteral("WHERE (cari_hareketleri_araci.FTR = 1)")
                         : QStringLiteral("WHERE (cari_hareketleri_araci.FTR = 1) AND ") + s.left(s.size() - 4);
    return w;
}

ListWhere inCurrency(const ListWhere &w, int currency)
{
    return {w.text + QStringLiteral(" AND ( cari_hareketleri_araci.PTID = %1)").arg(currency), w.bound};
}

QString listStatement(const ListWhere &w, const QString &orderField)
{
    QString order = QStringLiteral("ORDER BY ") + orderField + QStringLiteral(" ASC");
    if (orderField != QLatin1String("cari_hareketleri_araci.CHID"))
        order += QStringLiteral(", cari_hareketleri_araci.CHID ASC");
    return QStringLiteral(
               "SELECT Cari_ustblg.RCN, Cari_ustblg.CARIKODU, Cari_ustblg.UNVANI, Cari_ustblg.KART_DRM, "
               "Cari_ustblg.MGRP_ID, Cari_ustblg.IADI_SOYADI, cari_hareketleri_araci.CHID, "
               "cari_hareketleri_araci.FATURA_NO, cari_hareketleri_araci.FATURA_TARIHI, "
               "cari_hareketleri_araci.FATURA_SAATI, cari_hareketleri_araci.KDV_DAHIL, "
               "cari_hareketleri_araci.KAPALI_FATURI, cari_hareketleri_araci.IRSALIYE_NO, "
               "cari_hareketleri_araci.IRSALIYE_TARIHI, cari_hareketleri_araci.GENEL_TOPLAM, Pt.PTVAL, "
               "cari_hareketleri_araci.A_S, cari_hareketleri_araci.ACIKLAMA1, cari_hareketleri_araci.PTID, "
               "Islem_gruplari.GRUPADI, cari_hareketleri_araci.ODM_TURU, cari_hareketleri_araci.KYTR, "
               "Fatura_turleri.FTVAL\n")
           + kJoins + QStringLiteral("INNER JOIN Fatura_turleri\nON  (cari_hareketleri_araci.A_S = Fatura_turleri.FTID)\n")
           + w.text + QStringLiteral("\n") + order;
}

std::optional<Money> listTotal(const ListWhere &w, int currency)
{
    // Summed in ten-thousandths, so that the total is exact.
    const ListWhere c = inCurrency(w, currency);
    const std::optional<QVariant> v = db::value(
        QStringLiteral("SELECT COALESCE(SUM(CAST(ROUND(cari_hareketleri_araci.GENEL_TOPLAM * 10000) AS INTEGER)), 0)\n")
            + kJoins + c.text,
        c.bound, QStringLiteral("SQL_FATS_Tpl"));
    if (!v)
        return std::nullopt;
    return Money::fromRaw(v->toLongLong());
}

std::optional<qint64> listCount(const ListWhere &w)
{
    return db::count(QStringLiteral("SELECT COUNT(*)\n") + kJoins
                         + QStringLiteral("INNER JOIN Fatura_turleri\nON  (cari_hareketleri_araci.A_S = "
                                          "Fatura_turleri.FTID)\n")
                         + w.text,
                     w.bound, QStringLiteral("SQL_FATS"));
}

} // namespace invoices
