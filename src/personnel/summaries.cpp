// The personnel reports' data; see summaries.h.
#include "personnel/summaries.h"

#include "core/schema.h"
#include "personnel/sql.h"
#include "personnel/totals.h"
#include "platform/datetime.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QHash>

namespace personnel {

namespace {
QString iso(const QDate &d) { return d.toString(Qt::ISODate); }
}

std::optional<QStringList> paymentTypesInUse()
{
    db::Select q(QStringLiteral("SELECT DISTINCT ODEME_TURU FROM personel_alt WHERE ODEME_TURU IS NOT NULL "
                                "ORDER BY ")
                     + db::turkishOrder(QStringLiteral("ODEME_TURU")),
                 {}, QStringLiteral("ARALIK_TOPLAMI"));
    if (!q)
        return std::nullopt;
    QStringList types;
    while (q.next())
        types << q.value(0).toString();
    return types;
}

std::optional<QString> rangeTotalsText(const QStringList &types, const Period &range, std::optional<int> cardSn)
{
    QString statement = QStringLiteral("SELECT ODEME_TURU, %1 AS PAID FROM personel_alt WHERE ODEME_TARIHI >= ? "
                                       "AND ODEME_TARIHI <= ?")
                            .arg(sql::scaledSum(QStringLiteral("ODENEN")));
    QVariantList bound{iso(range.start), iso(range.end)};
    if (cardSn) {
        statement += QStringLiteral(" AND ALT_NO = ?");
        bound << *cardSn;
    }
    db::Select q(statement + QStringLiteral(" GROUP BY ODEME_TURU"), bound, QStringLiteral("ARALIK_TOPLAMI"));
    if (!q)
        return std::nullopt;
    QHash<QString, Money> sums;
    while (q.next())
        sums.insert(q.value(QStringLiteral("ODEME_TURU")).toString(),
                    sql::fromScaled(q.value(QStringLiteral("PAID"))));
    QStringList lines;
    Money total;
    for (const QString &type : types) {
        const Money sum = sums.value(type);
        lines << type + QStringLiteral(" TOPLAMI -> ") + labelAmount(sum);
        total += sum;
    }
    lines << QStringLiteral("______________________________________________________________")
          << QStringLiteral("TOPLAM -> ") + labelAmount(total);
    return lines.join(QStringLiteral("\r\n"));
}

bool fillPaymentTable(bool allDetails)
{
    if (!db::tableExists(db::connection(), QStringLiteral("work"), QStringLiteral("pers_ozetrapor"))
        && !schema::RecreateWorkTable(QStringLiteral("pers_ozetrapor"), db::connection()))
        return false;
    const QDate today = Clock::today();
    const QDate month(today.year(), today.month(), 1);
    const QString range = allDetails ? QString()
                                     : QStringLiteral(" AND ODEME_TARIHI >= ? AND ODEME_TARIHI < ?");
    const auto sumOf = [](const QString &type) {
        return sql::scaledSum(QStringLiteral("ODENEN"), QStringLiteral("ODEME_TURU = '%1'").arg(type)) + " / 10000.0";
    };
    const QString past = allDetails ? QStringLiteral("COALESCE(B.ALACAK, 0), COALESCE(B.BORC, 0)")
                                    : QStringLiteral("0, 0");
    const QString statement =
        QStringLiteral("INSERT INTO work.pers_ozetrapor (ADI_SOYADI, MAASI, ODENEN_AVANS, ODENEN_MAAS, "
                       "DIGER_KESINTI, GALACAK, GBORC) "
                       "SELECT B.ADI_SOYADI, COALESCE(B.ODENECEK_UCRET, 0), COALESCE(S.AVANS, 0), COALESCE(S.MAAS, 0), "
                       "COALESCE(S.DIGER, 0), %1 FROM personel_bilgi B LEFT JOIN "
                       "(SELECT ALT_NO, %2 AS AVANS, %3 AS MAAS, %4 AS DIGER FROM personel_alt WHERE 1 = 1%5 "
                       "GROUP BY ALT_NO) S ON S.ALT_NO = B.SN ORDER BY B.SN")
            .arg(past, sumOf(sql::kAvans), sumOf(sql::kMaas), sumOf(sql::kDigerKesintiler), range);
    QVariantList bound;
    if (!allDetails)
        bound << iso(month) << iso(month.addMonths(1));
    db::Transaction t(QSqlDatabase(), QStringLiteral("work"));
    return t.isActive() && db::execute(QStringLiteral("DELETE FROM work.pers_ozetrapor"), {}, QStringLiteral("TPERS_OZETRAP"))
           && db::execute(statement, bound, QStringLiteral("TPERS_OZETRAP")) && t.commit();
}

QString amountDueExpression()
{
    return QStringLiteral("ROUND((MAASI + GALACAK) - (ODENEN_AVANS + ODENEN_MAAS + DIGER_KESINTI + GBORC), 4)");
}

} // namespace personnel
