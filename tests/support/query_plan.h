// The engine's plan for a statement on the session's connection: its steps
// joined with "|", or nothing when the statement does not prepare. Tests
// read it to show a list or a sum goes through the index meant for it.
#pragma once

#include "platform/db/session.h"

#include <QSqlQuery>
#include <QStringList>

#include <optional>

inline std::optional<QString> queryPlan(const QString &sql)
{
    QSqlQuery plan(db::connection());
    if (!plan.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
        return std::nullopt;
    QStringList steps;
    while (plan.next())
        steps << plan.value(3).toString();
    return steps.join(u'|');
}
