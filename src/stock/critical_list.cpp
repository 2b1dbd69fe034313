// The critical-level list's statement; see critical_list.h.
#include "stock/critical_list.h"

#include "core/data_modules.h"
#include "core/sqlformat.h"
#include "platform/db/dataset.h"

namespace critical_list {

void addDatasets(DataModule &m)
{
    db::Dataset *list = m.addDataset(QStringLiteral("KTIKLISTE"));
    // Each card's sums come from one grouped pass over the movements (in
    // card order through the balance index), joined to every card.
    list->setSqlLines({
        QStringLiteral("SELECT    ASG.STOK_KODU, ASG.CINSI, ASG.KRITIK, S.GMIK, S.CMIK, S.GMIK - S.CMIK AS KALAN"),
        QStringLiteral("FROM         anastokgirisi AS ASG LEFT OUTER JOIN"),
        QStringLiteral("   (SELECT STOK_REFID, SUM(GIREN) AS GMIK, SUM(CIKAN) AS CMIK FROM stokhareketi"),
        QStringLiteral(" "),
        QStringLiteral("    GROUP BY STOK_REFID) AS S ON ASG.REFID = S.STOK_REFID"),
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
        conditions = QStringLiteral("(DEPO_ID = ") + SqlInt(c.warehouse) + QLatin1Char(')');
    if (c.currency != -1) {
        if (!conditions.isEmpty())
            conditions += QStringLiteral(" AND ");
        conditions += QStringLiteral("(PTID = ") + SqlInt(c.currency) + QLatin1Char(')');
    }
    list.setSqlLine(3, conditions.isEmpty() ? QStringLiteral(" ") : QStringLiteral("    WHERE ") + conditions);
    // A card with no movement passing the conditions has no sums: it shows
    // only when every card is listed and nothing limits the movements.
    if (c.criticalOnly)
        list.setSqlLine(5, QStringLiteral("WHERE (S.GMIK - S.CMIK <= ASG.KRITIK)"));
    else if (!conditions.isEmpty())
        list.setSqlLine(5, QStringLiteral("WHERE (S.STOK_REFID IS NOT NULL)"));
    else
        list.setSqlLine(5, QStringLiteral(" "));
    static const char *const columns[] = {"KALAN", "STOK_KODU", "CINSI"};
    const int order = c.order >= 0 && c.order <= 2 ? c.order : 2;
    list.setSqlLine(6, QStringLiteral("ORDER BY ") + QLatin1String(columns[order]) +
                           (c.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
}

} // namespace critical_list
