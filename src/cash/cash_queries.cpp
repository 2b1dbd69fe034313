// The cash book's query pages; see cash_queries.h.
#include "cash/cash_queries.h"

#include "core/filter_criteria.h"
#include "platform/db/session.h"

#include <QDate>
#include <QRegularExpression>

namespace cash_queries {
namespace {

// Index 0 is "(Boş)"; the operators are the shared filter builders'.
const char *const kOperatorCaptions[] = {
    "(Boş)",      "eşittir",      "eşit değildir", "büyüktür",   "büyük yada eşittir", "küçüktür", "küçük yada eşittir",
    "ile başlar", "ile başlamaz", "ile biter",     "ile bitmez", "içerir",             "içermez",
};

} // namespace

// A caption's position is the operator number that criterion() hands on, so the array's order must
// stay in step with filter_criteria. The captions are UTF-8 bytes and need fromUtf8 for their
// Turkish letters.
QStringList operatorCaptions()
{
    QStringList out;
    for (const char *caption : kOperatorCaptions)
        out << QString::fromUtf8(caption);
    return out;
}

// Only the TARIH column has its value rewritten: "05.03.2024" becomes "2024-03-05". Text that is
// not a whole date, such as "2024", passes through as typed, so it can still serve the operators
// that match part of a value.
QString criterion(const QString &column, int op, const QString &value)
{
    QString v = value;
    if (column == QLatin1String("TARIH")) {
        const QDate d = QDate::fromString(value.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (d.isValid())
            v = d.toString(Qt::ISODate);
    }
    return filter_criteria::criterion(op, column, v);
}

QString filterSelectLine()
{
    return QStringLiteral("SELECT SN,TARIH,SIRA_NO, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, "
                          "GIDER_USD, ACIKLAMA");
}

// The WHERE and ORDER BY lines are kept apart as well as joined into sql, so a caller can use
// either without parsing the statement. An empty column or an order of 2 leaves orderLine empty.
FilterStatement filterStatement(const QStringList &criteria, const QString &orderColumn, int order)
{
    FilterStatement s;
    s.whereLine = QStringLiteral("WHERE ") + criteria.join(QStringLiteral(" AND "));
    if (!orderColumn.isEmpty() && order < 2)
        // Numbers and stored days keep their order under the Turkish
        // collation; texts take the alphabet's.
        s.orderLine = QStringLiteral("ORDER BY ") + db::turkishOrder(orderColumn)
                      + (order == 0 ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    // Each clause stands on a line of its own, which is the form conditionLine() needs to find the
    // WHERE again.
    s.sql = QStringList{filterSelectLine(), QStringLiteral("FROM Kasam"), s.whereLine, s.orderLine}
                .join(QLatin1Char('\n'));
    return s;
}

// Ends after WHERE so that the user can go on typing the condition. The leading comment does no
// harm in refusal(), which strips comments before it looks at the first word.
QString newReportQuery()
{
    return QStringLiteral("/*RAPORLAMA SORGUSU*/\n\nSELECT TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, "
                          "GIDER_DM, GIDER_USD, ACIKLAMA, SN,SIRA_NO\nFROM Kasam\nWHERE ");
}

// Searches from the bottom up, so with a subquery's WHERE on an earlier line the later one is
// returned. A WHERE in the middle of a line is not found.
QString conditionLine(const QString &statement)
{
    const QStringList lines = statement.split(QRegularExpression(QStringLiteral("\r?\n")));
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        if (it->trimmed().left(5).toUpper() == QLatin1String("WHERE"))
            return *it;
    return {};
}

// The checks on form work on a stripped copy, while the engine is asked about the full text,
// because the copy has lost its literals. An empty result means the statement is accepted.
QString refusal(const QString &text)
{
    // Comments and quoted texts cannot hide a second statement's ";".
    QString bare = text;
    // Quoted texts go before comments, so the "--" in 'a -- b' is not taken for the start of a
    // comment. A doubled quote counts as part of its text, so 'Ali''nin' is removed whole.
    bare.remove(QRegularExpression(QStringLiteral("'(?:[^']|'')*'|\"(?:[^\"]|\"\")*\"")));
    // The dot has to match line breaks too, so that a block comment over several lines is removed;
    // the lazy match stops at the first closing mark.
    bare.remove(QRegularExpression(QStringLiteral("--[^\n]*|/\\*.*?\\*/"),
                                   QRegularExpression::DotMatchesEverythingOption));
    bare = bare.trimmed();
    // Semicolons at the end are harmless: "SELECT 1; ;" shrinks to "SELECT 1". One that remains
    // after this loop separates two statements.
    while (bare.endsWith(QLatin1Char(';')))
        bare = bare.chopped(1).trimmed();
    if (bare.isEmpty())
        return QStringLiteral("Sorgu boş.");
    if (bare.contains(QLatin1Char(';')))
        return QStringLiteral("Bir seferde yalnızca bir sorgu çalıştırılabilir.");
    // The first word is tested before the engine is asked, so onlyReads() is called just for texts
    // that begin with SELECT or WITH.
    const QString first = bare.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toUpper();
    // A WITH may end in a DELETE: the engine tells what the statement does.
    if ((first != QLatin1String("SELECT") && first != QLatin1String("WITH"))
        || !db::onlyReads(db::readOnlyConnection(), text))
        return QStringLiteral("Yalnızca SELECT sorguları çalıştırılabilir; kayıtlar bu ekrandan değiştirilemez.");
    return {};
}

} // namespace cash_queries
