// The personnel reports' data; see summaries.h.
#include "personnel/summaries.h"

#include "core/schema.h"
#include "personnel/sql.h"
#include "personnel/totals.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QHash>

namespace personnel {

namespace {
// Reads payments grouped by type for the range totals, and rebuilds the work table that the
// payment table report prints. Sums leave the SQL as whole ten-thousandths and become Money
// through sql::fromScaled; stored card amounts go through Money::fromVariant instead, and the two
// must not be mixed. An empty optional or false means that a step failed, while an empty list is a
// valid answer. The table is emptied and filled within one transaction, and the commit is reached
// only after every card's row is in.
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
    // Both ends of the range count, unlike the month in fillPaymentTable, which stops before its
    // end date.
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
    // A type without payments in the range has no entry here, and the lookup below then yields a
    // zero amount, so its line still appears.
    QHash<QString, Money> sums;
    while (q.next())
        sums.insert(q.value(QStringLiteral("ODEME_TURU")).toString(),
                    sql::fromScaled(q.value(QStringLiteral("PAID"))));
    QStringList lines;
    Money total;
    // The total covers the requested types alone: with MAAŞ 100, AVANS 50 and another type 30 in
    // the range, asking for MAAŞ and AVANS gives 150.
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
    // The month is half open: on 15 December it runs from 1 December up to, but not including, 1
    // January.
    const QDate month(today.year(), today.month(), 1);
    const QString range = allDetails ? QString()
                                     : QStringLiteral(" AND ODEME_TARIHI >= ? AND ODEME_TARIHI < ?");
    // The type names are quoted into the text because they are fixed constants without quotes;
    // bound then holds nothing but the two month dates.
    const auto sumOf = [](const QString &type) {
        return sql::scaledSum(QStringLiteral("ODENEN"), QStringLiteral("ODEME_TURU = '%1'").arg(type));
    };
    const QString past = allDetails ? QStringLiteral("COALESCE(B.ALACAK, 0) AS GALACAK, COALESCE(B.BORC, 0) AS GBORC")
                                    : QStringLiteral("0 AS GALACAK, 0 AS GBORC");
    // The date filter sits inside the subquery, so a card without payments in the month keeps its
    // row. Its sums are then null and read as 0. "WHERE 1 = 1" lets the filter be appended with
    // AND or left out.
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
        db::Select rows(statement, bound, step);
        if (!rows)
            return false;
        while (rows.next()) {
            const auto stored = [&](const char *c) { return Money::fromVariant(rows.value(QLatin1String(c))); };
            const auto summed = [&](const char *c) { return sql::fromScaled(rows.value(QLatin1String(c))); };
            // For example, wage 1000, GALACAK 200, GBORC 100 and payments of 300, 400 and 50 leave
            // 1200 - 850 = 350 due.
            const Money wage = stored("MAASI"), alacak = stored("GALACAK"), borc = stored("GBORC");
            const Money avans = summed("AVANS"), maas = summed("MAAS"), diger = summed("DIGER");
            // Worked out here from the exact sums: a sum past 64 bits leaves
            // the amount due no figure as well.
            const Money due = (wage + alacak) - (avans + maas + diger + borc);
            db::Values values{{QStringLiteral("ADI_SOYADI"), rows.value(QStringLiteral("ADI_SOYADI"))}};
            for (const auto &[column, amount] :
                 {std::pair{"MAASI", wage}, std::pair{"ODENEN_AVANS", avans}, std::pair{"ODENEN_MAAS", maas},
                  std::pair{"DIGER_KESINTI", diger}, std::pair{"GALACAK", alacak}, std::pair{"GBORC", borc},
                  std::pair{"ODENECEK", due}})
                values.append({QLatin1String(column), amount.raw()});
            if (!db::insertRow(QStringLiteral("work.pers_ozetrapor"), {}, values, step))
                return false;
        }
    }
    return t.commit();
}

void markPaymentTableSums(db::Dataset &table)
{
    // These are the columns fillPaymentTable writes as raw ten-thousandths; an amount added there
    // has to be added here too.
    for (const char *column :
         {"MAASI", "ODENEN_AVANS", "ODENEN_MAAS", "DIGER_KESINTI", "GALACAK", "GBORC", "ODENECEK"})
        table.setColumnFormat(QLatin1String(column), {db::ColumnKind::Float, QStringLiteral("#,###0.00"), true});
}

} // namespace personnel
