// The critical-level list's statement; see critical_list.h.
#include "stock/critical_list.h"

#include "core/data_modules.h"
#include "core/sqlformat.h"
#include "platform/db/dataset.h"

namespace critical_list {

void addDatasets(DataModule &m)
{
    db::Dataset *list = m.addDataset(QStringLiteral("KTIKLISTE"));
    list->setSqlLines({
        QStringLiteral("SELECT    ASG.STOK_KODU, ASG.CINSI, ASG.KRITIK, SUM(stokhareketi.GIREN) "),
        QStringLiteral("                      AS GMIK, SUM(stokhareketi.CIKAN) AS CMIK, SUM(stokhareketi.GIREN) - "
                       "SUM(stokhareketi.CIKAN) AS KALAN"),
        QStringLiteral("FROM         anastokgirisi AS ASG LEFT OUTER JOIN"),
        QStringLiteral("                      stokhareketi ON ASG.REFID = stokhareketi.STOK_REFID"),
        QStringLiteral(" "),
        QStringLiteral("GROUP BY ASG.REFID, ASG.STOK_KODU, ASG.CINSI, ASG.KRITIK"),
        QStringLiteral(" "),
        QStringLiteral(" "),
    });
    static const std::pair<const char *, const char *> captions[] = {
        {"STOK_KODU", "Stok No"}, {"CINSI", "Cinsi"}, {"KRITIK", "Kritik Miktar"},
        {"GMIK", "Toplam\nGiriş Miktarı"}, {"CMIK", "Toplam\nÇıkış Miktarı"}, {"KALAN", "Mevcut Miktar"}};
    for (const auto &[field, caption] : captions)
        list->setCaption(QLatin1String(field), QString::fromUtf8(caption));
    for (const char *f : {"KRITIK", "GMIK", "CMIK", "KALAN"})
        list->setColumnFormat(QLatin1String(f), {db::ColumnKind::Float, QStringLiteral("#,###0.###")});
}

void applyChoice(db::Dataset &list, const Choice &c)
{
    list.close();
    QString conditions;
    if (c.warehouse != -1)
        conditions = QStringLiteral("(stokhareketi.DEPO_ID = ") + SqlInt(c.warehouse) + QLatin1Char(')');
    if (c.currency != -1) {
        if (!conditions.isEmpty())
            conditions += QStringLiteral(" AND ");
        conditions += QStringLiteral("(stokhareketi.PTID = ") + SqlInt(c.currency) + QLatin1Char(')');
    }
    list.setSqlLine(4, conditions.isEmpty() ? QStringLiteral(" ") : QStringLiteral("WHERE ") + conditions);
    list.setSqlLine(6, c.criticalOnly
                           ? QStringLiteral("HAVING      (SUM(stokhareketi.GIREN - stokhareketi.CIKAN) <= ASG.KRITIK )")
                           : QStringLiteral(" "));
    static const char *const columns[] = {"KALAN", "STOK_KODU", "CINSI"};
    const int order = c.order >= 0 && c.order <= 2 ? c.order : 2;
    list.setSqlLine(7, QStringLiteral("ORDER BY ") + QLatin1String(columns[order]) +
                           (c.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
}

} // namespace critical_list
