// The filter builders' criteria; see filter_criteria.h.
#include "core/filter_criteria.h"

#include "core/sqlformat.h"

#include <iterator>

namespace filter_criteria {

namespace {

struct Operator {
    bool negated;
    const char *text;
    bool percentBefore;
    bool percentAfter;
};

const Operator kOperators[] = {
    {false, "", false, false},       {false, "=", false, false},     {false, "<>", false, false},
    {false, ">", false, false},      {false, ">=", false, false},    {false, "<", false, false},
    {false, "<=", false, false},     {false, " LIKE ", false, true}, {true, " LIKE ", false, true},
    {false, " LIKE ", true, false},  {true, " LIKE ", true, false},  {false, " LIKE ", true, true},
    {true, " LIKE ", true, true},
};

} // namespace

QString criterion(int op, const QString &column, const QString &value)
{
    if (op <= 0 || op >= int(std::size(kOperators)) || column.isEmpty())
        return {};
    const Operator &o = kOperators[op];
    QString v = value;
    if (o.percentBefore)
        v.prepend(QLatin1Char('%'));
    if (o.percentAfter)
        v.append(QLatin1Char('%'));
    return (o.negated ? QStringLiteral("( NOT ") : QStringLiteral("(")) + column + QLatin1String(o.text) + SqlQuoted(v)
           + QLatin1Char(')');
}

QString combine(const QString &first, const QString &second, bool withAnd)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    // The pair is one group: joined to the list's other items by AND, an
    // OR without its own parentheses would widen the whole filter.
    return QLatin1Char('(') + first + (withAnd ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + second
           + QLatin1Char(')');
}

} // namespace filter_criteria
