// The cash chart's data; see cash_chart.h.
#include "cash/cash_chart.h"

#include "core/sqlhelpers.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"


namespace cash_chart {

// The database does the summing: the statement returns one row per day with both sums and both row
// counts, and the loop splits each row into an income point, an expense point or both. ORDER BY
// TARIH leaves the two lists in day order.
std::optional<Series> dailySeries(Currency currency, const QDate &start, const QDate &end, const QString &type)
{
    // Indexed by the Currency value, so both arrays must keep the enum's order, and a new currency
    // needs an entry in each. GELUR_DM is the column's real spelling in Kasam.
    static const QString income[] = {QStringLiteral("GELIR_TL"), QStringLiteral("GELIR_USD"), QStringLiteral("GELUR_DM")};
    static const QString expense[] = {QStringLiteral("GIDER_TL"), QStringLiteral("GIDER_USD"), QStringLiteral("GIDER_DM")};
    const QString &in = income[int(currency)];
    const QString &out = expense[int(currency)];
    // Column names cannot be bound, so they are written into the text from the fixed arrays above;
    // the dates and the type go in as bound values.
    const QString sql =
        QStringLiteral("SELECT TARIH, %4 AS INCOME, COUNT(CASE WHEN %1 <> 0 THEN 1 END) AS INCOME_ROWS,\n"
                       " %5 AS EXPENSE, COUNT(CASE WHEN %2 <> 0 THEN 1 END) AS EXPENSE_ROWS\n"
                       "FROM Kasam\n"
                       "WHERE (TARIH >= ?) AND (TARIH <= ?) AND ((%1 <> 0) OR (%2 <> 0))%3\n"
                       "GROUP BY TARIH ORDER BY TARIH")
            .arg(in, out, type.isEmpty() ? QString() : QStringLiteral(" AND (TUR = ?)"), db::exactSum(in),
                 db::exactSum(out));
    const QString step = QStringLiteral("TGEL");
    // The values follow the order of the question marks: start, end, then the type when %3 has
    // added its condition.
    QVariantList bound{start.toString(Qt::ISODate), end.toString(Qt::ISODate)};
    if (!type.isEmpty())
        bound << type;
    db::Select q(sql, bound, step);
    if (!q)
        return std::nullopt;
    Series series;
    while (q.next()) {
        const QDate day = q.value(QStringLiteral("TARIH")).toDate();
        // The count decides, not the sum: rows of 100 and -100 on one day give INCOME_ROWS 2 and a
        // point of zero, while a day with expenses alone gets no income point.
        if (q.value(QStringLiteral("INCOME_ROWS")).toLongLong() > 0)
            series.income.append({day, Money::fromRaw(q.value(QStringLiteral("INCOME")).toLongLong())});
        if (q.value(QStringLiteral("EXPENSE_ROWS")).toLongLong() > 0)
            series.expense.append({day, Money::fromRaw(q.value(QStringLiteral("EXPENSE")).toLongLong())});
    }
    return series;
}

QString allTypesCaption() { return QStringLiteral("( Tüm İşlem Türleri )"); }

// The caption takes index 0, so the n-th name read from the table stands at n + 1.
QStringList typeList(TypeSource source)
{
    const QString types = QStringLiteral("Turler"), name = QStringLiteral("TUR_ADI");
    ListEntries entries;
    switch (source) {
    case TypeSource::Income:
        entries = ReadwwComboFromTable(types, name, false, {}, QStringLiteral("Where CINSI = 'GELİR'"));
        break;
    case TypeSource::Expense:
        entries = ReadwwComboFromTable(types, name, false, {}, QStringLiteral("Where CINSI = 'GİDER'"));
        break;
    case TypeSource::Defined:
        entries = ReadwwComboFromTable(types, name, false);
        break;
    // Read from the book's own rows, so a type that is missing from Turler still appears here.
    case TypeSource::Used:
        entries = ReadwwComboFromTable(QStringLiteral("Kasam"), QStringLiteral("TUR"), true);
        break;
    }
    QStringList out{allTypesCaption()};
    for (const ListEntry &e : entries)
        out << e.text;
    return out;
}

} // namespace cash_chart
