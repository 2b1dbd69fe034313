// Searching the bank book; see bank_search.h.
#include "cash/bank_search.h"

#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

namespace bank_search {
namespace {

// Datasets bind by name: the condition's "?" become :v0, :v1 ...
QString named(QString sql)
{
    // After each replacement at moves past the inserted name, so "A = ? AND B = ?" becomes "A =
    // :v0 AND B = :v1". Every question mark is replaced, even one inside a quoted literal, so
    // conditions must bind their texts instead of writing them in.
    for (int i = 0, at = 0; (at = sql.indexOf(QLatin1Char('?'), at)) >= 0; ++i) {
        const QString name = QStringLiteral(":v%1").arg(i);
        sql.replace(at, 1, name);
        at += name.size();
    }
    return sql;
}

} // namespace

QString column(Field field)
{
    switch (field) {
    case Field::FisNo: return QStringLiteral("FIS_NO");
    case Field::IslNo: return QStringLiteral("ISL_NO");
    case Field::Banka: return QStringLiteral("BANKA");
    case Field::Aciklama: return QStringLiteral("ACIKLAMA");
    }
    return {};
}

Condition condition(const Request &r)
{
    Condition c;
    QStringList parts;
    const QString text = r.text.trimmed();
    // Each part is added together with its values, which keeps the values in the order of the "?"
    // places. With no part at all the joined text is empty, which means every row.
    if (!text.isEmpty()) {
        parts << QLatin1Char('(') + db::likeCondition(column(r.field)) + QLatin1Char(')');
        c.values << db::likePattern(text, db::Match::Prefix);
    }
    if (r.from && r.to) {
        parts << QStringLiteral("((TARIH >= ?) AND (TARIH <= ?))");
        c.values << r.from->toString(Qt::ISODate) << r.to->toString(Qt::ISODate);
    }
    c.sql = parts.join(QStringLiteral(" AND "));
    return c;
}

bool open(db::Dataset &ds, const Condition &c, const QString &orderBy)
{
    ds.close();
    ds.setSqlLines({QStringLiteral("select * from banka"), QStringLiteral("/*Where*/"),
                    QStringLiteral("/*Order By*/")});
    // An empty condition still sets the clause, so a filter from an earlier search on the same
    // dataset does not linger.
    ds.setWhere(c.sql.isEmpty() ? QString() : QStringLiteral("WHERE ") + named(c.sql));
    ds.setOrderBy(QStringLiteral("ORDER BY ") + orderBy);
    // The numbering must match the one in named(): value i goes to the i-th "?", counted from 0.
    for (int i = 0; i < c.values.size(); ++i)
        ds.setParam(QStringLiteral("v%1").arg(i), c.values.at(i));
    return ds.open();
}

db::Select reportRows(const Condition &condition, const QString &orderBy)
{
    // The reports print fixed currency names, whatever the captions say.
    const QString name = QStringLiteral("CASE %1 WHEN 1 THEN 'TL' WHEN 2 THEN 'EUR' WHEN 3 THEN 'USD' END");
    // Here the "?" places stay as they are, unlike in open(), because db::Select takes the values
    // as a list. A code that is NULL or outside 1..3 gives a NULL name, as the CASE has no ELSE.
    QString sql = QStringLiteral("SELECT banka.*, ") + name.arg(QStringLiteral("GTIP"))
                  + QStringLiteral(" AS xx1, ") + name.arg(QStringLiteral("CTIP"))
                  + QStringLiteral(" AS xx2 FROM banka");
    if (!condition.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition.sql;
    sql += QStringLiteral(" ORDER BY ") + orderBy;
    return db::Select(sql, condition.values, QStringLiteral("BankaRapor"));
}

std::optional<bank_book::Totals> totals(const Condition &condition)
{
    return bank_book::totals(condition.sql, condition.values, QStringLiteral("BankaBul"));
}

QStringList distinctValues(Field field)
{
    const QString c = column(field);
    // The single arg call fills all three %1 places. The name comes from column(), not from typed
    // text, so it can stand in the statement unbound.
    db::Select q(QStringLiteral("Select DISTINCT(%1) AS %1 FROM banka Order by %1").arg(c), {},
                 QStringLiteral("BankaBul"));
    QStringList values;
    while (q.next())
        if (!q.value(0).isNull())
            values << q.value(0).toString();
    return values;
}

} // namespace bank_search
