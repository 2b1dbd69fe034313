// The stock picker's literal quoting; see stock_sql.h.
#include "stock/stock_sql.h"

#include "platform/db/dataset.h"

namespace stock {

QString quoted(const QString &text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

db::Select rowsOf(const db::Dataset &list)
{
    return db::Select(list.statement(), {}, list.objectName());
}

} // namespace stock
