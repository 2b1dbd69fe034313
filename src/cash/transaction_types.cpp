// The cash book's transaction types; see transaction_types.h.
#include "cash/transaction_types.h"

#include "core/core_hooks.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QSqlQuery>

namespace cash_types {

std::optional<QString> kindOf(const QString &name)
{
    QSqlQuery q(db::connection());
    q.prepare(QStringLiteral("SELECT CINSI FROM Turler WHERE TUR_ADI = ? COLLATE TR_NOCASE LIMIT 1"));
    q.addBindValue(name);
    if (!db::runPrepared(q, QStringLiteral("Turler")) || !q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

bool ensure(const QString &name, const QString &kind)
{
    db::Transaction t;
    if (!t.isActive())
        return false;
    if (kindOf(name))
        return t.commit();
    if (!db::insertRow(QStringLiteral("Turler"), {}, {{QStringLiteral("TUR_ADI"), name},
                                                      {QStringLiteral("CINSI"), kind}},
                       QStringLiteral("Turler")))
        return false;
    db::afterUnits([] {
        if (contracts::TFRM_KASA *book = cashBookHooks())
            book->TTURLER_Yenile();
    });
    return t.commit();
}

} // namespace cash_types
