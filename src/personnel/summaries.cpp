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
    static const QString step = QStringLiteral("TPERS_OZETRAP");
    if (!db::tableExists(db::connection(), QStringLiteral("work"), QStringLiteral("pers_ozetrapor"))
        && !schema::RecreateWorkTable(QStringLiteral("pers_ozetrapor"), db::connection()))
        return false;
    const QDate today = Clock::today();
    const QDate month(today.year(), today.month(), 1);
    const QString range = allDetails ? QString()
                                     : QStringLiteral(" AND ODEME_TARIHI >= ? AND ODEME_TARIHI < ?");
    const auto sumOf = [](const QString &type) {
        return sql::scaledSum(QStringLiteral("ODENEN"), QStringLiteral("ODEME_TURU = '%1'").arg(type));
    };
    const QString past = allDetails ? QStringLiteral("COALESCE(B.ALACAK, 0) AS GALACAK, COALESCE(B.BORC, 0) AS GBORC")
                                    : QStringLiteral("0 AS GALACAK, 0 AS GBORC");
    const QString statement =
        QStringLiteral("SELECT B.ADI_SOYADI, COALESCE(B.ODENECEK_UCRET, 0) AS MAASI, S.AVANS, S.MAAS, S.DIGER, %1 "
                       "FROM personel_bilgi B LEFT JOIN "
                       "(SELECT ALT_NO, %2 AS AVANS, %3 AS MAAS, %4 AS DIGER FROM personel_alt WHERE 1 = 1%5 "
                       "GROUP BY ALT_NO) S ON S.ALT_NO = B.SN ORDER BY B.SN")
            .arg(past, sumOf(sql::kAvans), sumOf(sql::kMaas), sumOf(sql::kDigerKesintiler), range);
    QVariantList bound;
    if (!allDetails)
        bound << iso(month) << iso(month.addMonths(1));
    db::Transaction t(QSqlDatabase(), QStringLiteral("work"));
    if (!t.isActive() || !db::execute(QStringLiteral("DELETE FROM work.pers_ozetrapor"), {}, step))
        return false;
    {
        // The sums are scaled here, from the exact whole ten-thousandths.
        db::Select rows(statement, bound, step);
        if (!rows)
            return false;
        while (rows.next()) {
            db::Values values;
            for (const char *column : {"ADI_SOYADI", "MAASI", "GALACAK", "GBORC"})
                values.append({QLatin1String(column), rows.value(QLatin1String(column))});
            for (const auto &[column, sum] : {std::pair{"ODENEN_AVANS", "AVANS"}, std::pair{"ODENEN_MAAS", "MAAS"},
                                              std::pair{"DIGER_KESINTI", "DIGER"}})
                values.append({QLatin1String(column), sql::fromScaled(rows.value(QLatin1String(sum))).sumValue()});
            if (!db::insertRow(QStringLiteral("work.pers_ozetrapor"), {}, values, step))
                return false;
        }
    }
    return t.commit();
}

QString amountDueExpression()
{
    return QStringLiteral("ROUND((MAASI + GALACAK) - (ODENEN_AVANS + ODENEN_MAAS + DIGER_KESINTI + GBORC), 4)");
}

} // namespace personnel
