// The cash chart's data: the daily income and expense of one currency over
// a date range, optionally of one transaction type, read in one grouped
// statement. A day has an income point when one of its rows has a non-zero
// income in that currency (an expense point likewise), so a day with
// income only has no expense point.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>


namespace cash_chart {

// The currency list's order: 0 TL, 1 USD, 2 EUR.
enum class Currency { TL = 0, USD = 1, EUR = 2 };

struct Point {
    QDate day;
    Money amount;
};

struct Series {
    QList<Point> income;   // "Gelir"
    QList<Point> expense;  // "Gider"
};

// type empty: every type. A start after the end gives empty series.
// Nothing after a failed statement (reported).
std::optional<Series> dailySeries(Currency currency, const QDate &start, const QDate &end, const QString &type);

// The caption of the type list's first item, meaning every type.
QString allTypesCaption();

// The type list's sources: the defined income types, the defined expense
// types, every defined type, every type the book uses.
enum class TypeSource { Income, Expense, Defined, Used };
// The type names of source, allTypesCaption() first.
QStringList typeList(TypeSource source);

} // namespace cash_chart
