// The cash book's query pages: statements the user writes (run on the
// read-only connection, one SELECT at a time, so that they can never change
// or drop data) and the custom filter built from criteria chosen in lists.
// Criteria quote their values with inner apostrophes doubled, so "Ali'nin"
// works; a date value typed dd.mm.yyyy is compared as stored, yyyy-mm-dd.
#pragma once

#include <QString>
#include <QStringList>

namespace cash_queries {

// The operators of the filter lists, by index: 0 "(Boş)" (no criterion),
// 1 "eşittir" … 12 "içermez".
QStringList operatorCaptions();

// One criterion (filter_criteria's), "(GELIR_TL>'100')", "( NOT TUR LIKE
// 'KİRA%')"; empty for operator 0 or an unknown one. Two of one line are
// joined by filter_criteria::combine.
QString criterion(const QString &column, int op, const QString &value);

// The filter's select line (ANASQL).
QString filterSelectLine();

// The filter's statement: its select line, FROM, the WHERE line of every
// criterion joined with AND, and the ordering (order 0 A-z, 1 Z-a, 2 none).
struct FilterStatement {
    QString sql;
    QString whereLine; // "WHERE …", what the report wizard keeps
    QString orderLine; // SQLKOD4
};
FilterStatement filterStatement(const QStringList &criteria, const QString &orderColumn, int order);

// The page "SQL"'s "Yeni Sorgu" text.
QString newReportQuery();
// The last line of a statement that begins with WHERE (any case, blanks
// before it ignored), as written; empty when there is none.
QString conditionLine(const QString &statement);

// Nothing when text is one SELECT (or WITH … SELECT) statement; otherwise
// the reason, for the user. The read-only connection refuses writes anyway.
QString refusal(const QString &text);

} // namespace cash_queries
