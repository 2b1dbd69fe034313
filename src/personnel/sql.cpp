// The personnel logic's statement pieces; see sql.h.
#include "personnel/sql.h"

#include "platform/db/session.h"

namespace personnel::sql {

// Assembles SQL text for exact sums that give 0 when no row counts, and for the wage-type filter,
// whose placeholders the caller binds.
QString scaledSum(const QString &column, const QString &condition)
{
    const QString value = db::exactAmount(column);
    return QStringLiteral("COALESCE(%1, 0)")
        .arg(db::wholeSum(condition.isEmpty() ? value
                                              : QStringLiteral("CASE WHEN %1 THEN %2 END").arg(condition, value)));
}

QString wageTypeCondition(bool in)
{
    return in ? QStringLiteral("ODEME_TURU IN (?, ?, ?)") : QStringLiteral("ODEME_TURU NOT IN (?, ?, ?)");
}

// A statement must bind this list once for each wage-type condition in it.
QVariantList wageTypes() { return {kDigerKesintiler, kMaas, kAvans}; }

} // namespace personnel::sql
