// See ids.h.
#include "platform/db/ids.h"

#include "platform/db/statement.h"

namespace db {

// Runs one Select and collects its first column; no rows give an empty list, and a NULL id reads
// as 0.
std::optional<QList<qint64>> ids(const QString &sql, const QVariantList &bound, const QString &step, QSqlDatabase db)
{
    Select rows(sql, bound, step, std::move(db));
    if (!rows)
        return std::nullopt;
    QList<qint64> out;
    while (rows.next())
        out.append(rows.value(0).toLongLong());
    return out;
}

} // namespace db
