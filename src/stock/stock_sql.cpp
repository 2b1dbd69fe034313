// Shared statement helpers of the stock rules; see stock_sql.h.
#include "stock/stock_sql.h"

#include "platform/db/session.h"
#include "platform/db/statement.h"

#include <QSqlQuery>

namespace stock {

int countBound(const QString &sql, const QVariantList &values, const QString &step)
{
    QSqlQuery q(db::connection());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!db::runPrepared(q, step) || !q.next())
        return -1;
    return q.value(0).toInt();
}

QString quoted(const QString &text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

} // namespace stock
