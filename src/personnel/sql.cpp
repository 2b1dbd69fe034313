// The personnel logic's statement helpers; see sql.h.
#include "personnel/sql.h"

#include "platform/db/session.h"
#include "platform/db/statement.h"

namespace personnel::sql {

namespace {

QSqlQuery *prepare(const QString &statement, const QVariantList &bound, const QString &step)
{
    QSqlError error;
    QSqlQuery *q = db::preparedStatement(statement, db::connection(), &error);
    if (!q) {
        db::reportError(step, error, statement);
        return nullptr;
    }
    for (qsizetype i = 0; i < bound.size(); ++i)
        q->bindValue(int(i), bound[i]);
    if (!q->exec()) {
        db::reportError(step, q->lastError(), statement);
        q->finish();
        return nullptr;
    }
    return q;
}

} // namespace

bool exec(const QString &statement, const QVariantList &bound, const QString &step)
{
    QSqlQuery *q = prepare(statement, bound, step);
    if (q)
        q->finish();
    return q != nullptr;
}

QSqlQuery *select(const QString &statement, const QVariantList &bound, const QString &step)
{
    return prepare(statement, bound, step);
}

std::optional<QVariant> scalar(const QString &statement, const QVariantList &bound, const QString &step)
{
    QSqlQuery *q = prepare(statement, bound, step);
    if (!q)
        return std::nullopt;
    const QVariant v = q->next() ? q->value(0) : QVariant();
    q->finish();
    return v;
}

QString scaledSum(const QString &column, const QString &condition)
{
    const QString value = QStringLiteral("CAST(ROUND(%1 * 10000) AS INTEGER)").arg(column);
    return condition.isEmpty()
               ? QStringLiteral("COALESCE(SUM(%1), 0)").arg(value)
               : QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN %2 END), 0)").arg(condition, value);
}

QString wageTypeCondition(bool in)
{
    return in ? QStringLiteral("ODEME_TURU IN (?, ?, ?)") : QStringLiteral("ODEME_TURU NOT IN (?, ?, ?)");
}

QVariantList wageTypes() { return {kDigerKesintiler, kMaas, kAvans}; }

} // namespace personnel::sql
