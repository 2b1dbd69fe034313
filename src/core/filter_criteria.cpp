// The filter builders' criteria; see filter_criteria.h.
#include "core/filter_criteria.h"

#include "core/sqlformat.h"
#include "platform/db/statement.h"

#include <iterator>

namespace filter_criteria {

namespace {

struct Operator {
    bool negated;
    const char *comparison;  // none for a LIKE, whose pattern the match gives
    db::Match match;
};

const Operator kOperators[] = {
    {false, nullptr, db::Match::Prefix}, {false, "=", db::Match::Prefix},     {false, "<>", db::Match::Prefix},
    {false, ">", db::Match::Prefix},     {false, ">=", db::Match::Prefix},    {false, "<", db::Match::Prefix},
    {false, "<=", db::Match::Prefix},    {false, nullptr, db::Match::Prefix}, {true, nullptr, db::Match::Prefix},
    {false, nullptr, db::Match::Suffix}, {true, nullptr, db::Match::Suffix},  {false, nullptr, db::Match::Contains},
    {true, nullptr, db::Match::Contains},
};

} // namespace

QString criterion(int op, const QString &column, const QString &value)
{
    if (op <= 0 || op >= int(std::size(kOperators)) || column.isEmpty())
        return {};
    const Operator &o = kOperators[op];
    const QString condition = o.comparison ? column + QLatin1String(o.comparison) + SqlQuoted(value)
                                           : db::likeCondition(column, SqlQuoted(db::likePattern(value, o.match)));
    return (o.negated ? QStringLiteral("( NOT ") : QStringLiteral("(")) + condition + QLatin1Char(')');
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
