// Searching the cash book; see cash_search.h.
#include "cash/cash_search.h"

#include "platform/db/session.h"
#include "platform/db/statement.h"

#include <QStringList>

namespace cash_search {
namespace {

// The columns a caller may sort by. The name is written into the statement as text, so orderBy()
// accepts nothing outside this list.
const QStringList kColumns = {QStringLiteral("SN"),       QStringLiteral("TARIH"),     QStringLiteral("TUR"),
                              QStringLiteral("GELIR_TL"), QStringLiteral("GELUR_DM"),  QStringLiteral("GELIR_USD"),
                              QStringLiteral("GIDER_TL"), QStringLiteral("GIDER_DM"),  QStringLiteral("GIDER_USD"),
                              QStringLiteral("ACIKLAMA"), QStringLiteral("SIRA_NO"),   QStringLiteral("CRHID")};

QString column(Field field)
{
    switch (field) {
    case Field::Type: return QStringLiteral("TUR");
    case Field::Description: return QStringLiteral("ACIKLAMA");
    case Field::Date: return QStringLiteral("TARIH");
    case Field::DocumentNo: return QStringLiteral("SIRA_NO");
    }
    return {};
}

// A name that is not in the list falls back to TARIH. SN comes last, so rows with equal values
// keep the same order from one search to the next.
QString orderBy(const QString &orderColumn)
{
    const QString c = kColumns.contains(orderColumn.toUpper()) ? orderColumn.toUpper() : QStringLiteral("TARIH");
    // Texts in the order users expect: "kalem" between "Dükkân" and "Mart".
    const bool text = c == QLatin1String("TUR") || c == QLatin1String("ACIKLAMA") || c == QLatin1String("SIRA_NO");
    return QStringLiteral(" ORDER BY ") + c + (text ? QStringLiteral(" COLLATE TR_NOCASE") : QString())
           + QStringLiteral(", SN");
}

// dd.mm.yyyy (or d.m.yyyy) as stored; invalid text gives an impossible day.
QString storedDate(const QString &typed)
{
    // The padded form is tried first, then the short one: "5.3.2024" is stored as "2024-03-05".
    for (const char *format : {"dd.MM.yyyy", "d.M.yyyy"}) {
        const QDate d = QDate::fromString(typed.trimmed(), QLatin1String(format));
        if (d.isValid())
            return d.toString(Qt::ISODate);
    }
    // No stored day equals this text, so a mistyped date finds nothing, where dropping the
    // condition would list the whole book.
    return QStringLiteral("-");
}

} // namespace

// Each condition is added together with its values, in the same order, because the places are
// later numbered from left to right. With neither a range nor a text the whole book is returned,
// sorted.
Statement build(const Request &r, const QString &orderColumn)
{
    Statement s{QStringLiteral("SELECT * FROM Kasam"), {}};
    QStringList where;
    // The range counts when both ends are set; a single end is ignored.
    if (r.from && r.to) {
        where << QStringLiteral("(TARIH >= ? AND TARIH <= ?)");
        s.values << r.from->toString(Qt::ISODate) << r.to->toString(Qt::ISODate);
    }
    if (!r.text.isEmpty()) {
        const QString c = column(r.field);
        // Date and document number are settled first, so statementMode and wildcard have an effect
        // on the type and the description alone. Between those two, statementMode wins.
        if (r.field == Field::Date) {
            where << QStringLiteral("(TARIH = ?)");
            s.values << storedDate(r.text);
        } else if (r.field == Field::DocumentNo) {
            where << QStringLiteral("(SIRA_NO = ?)");
            s.values << r.text;
        } else if (r.statementMode) {
            where << QStringLiteral("(instr(%1, ?) > 0)").arg(c);
            // instr looks for the text anywhere in the column and knows no wildcards, so a "%" in
            // it stands for itself.
            s.values << r.text;
        } else if (r.wildcard) {
            where << QLatin1Char('(') + db::likeCondition(c) + QLatin1Char(')');
            s.values << db::likePattern(r.text, db::Match::Prefix);
        } else {
            where << QStringLiteral("(%1 = ? COLLATE TR_NOCASE)").arg(c);
            s.values << r.text;
        }
    }
    if (!where.isEmpty()) {
        // Named places, as datasets bind them: :v0, :v1 …
        QString condition = where.join(QStringLiteral(" AND "));
        // A range with a type gives :v0 and :v1 for the days and :v2 for the type. The search
        // moves past each name it has written. The user's text is in values and not in the
        // condition, so a "?" typed by the user is never renumbered.
        for (int i = 0, at = 0; (at = condition.indexOf(QLatin1Char('?'), at)) >= 0; ++i) {
            const QString name = QStringLiteral(":v%1").arg(i);
            condition.replace(at, 1, name);
            at += name.size();
        }
        s.sql += QStringLiteral(" WHERE ") + condition;
    }
    s.sql += orderBy(orderColumn);
    return s;
}

// Both ends are included, so this covers eight days: on the 15th, the 8th to the 15th.
Statement lastWeek(const QDate &today, const QString &orderColumn)
{
    Request r;
    r.from = today.addDays(-7);
    r.to = today;
    return build(r, orderColumn);
}

db::Select run(const Statement &statement)
{
    // The named places :v0, :v1 … are the statement's places in order.
    return db::Select(statement.sql, statement.values, QStringLiteral("Kasa Kayıt Bul"));
}

// The column name comes from the fixed list in column(), so it can be written into the text. The
// sort uses the alias LISTELE, the one column that SELECT DISTINCT returns.
QString valueListStatement(Field field)
{
    return QStringLiteral("SELECT DISTINCT %1 AS LISTELE FROM Kasam ORDER BY ").arg(column(field))
           + db::turkishOrder(QStringLiteral("LISTELE"));
}

} // namespace cash_search
