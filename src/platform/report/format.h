// How values print on a report: numbers through a Delphi-style mask with
// Turkish separators, dates as dd.mm.yyyy, everything else as text.
#pragma once

#include <QString>
#include <QVariant>

namespace report {

// A number through a mask such as "#,###0.00" ("," groups thousands with
// ".", "." is the "," decimal point). An empty mask prints the number as
// the regional settings write it ("1250,5").
QString formatNumber(const QString &mask, double value);

// A row value or expression result for printing. Null prints empty; numbers
// take the mask, a whole sum (platform/whole_sum.h) exactly; dates and ISO
// date texts print as dd.mm.yyyy.
QString displayText(const QVariant &value, const QString &mask);

// Whether a row value or expression result is a number (prints as a figure).
bool isNumber(const QVariant &value);

// Whether a text is a figure as a mask prints it ("-1.234,56", "1.234,56 TL")
// or a sum's "Tutar çok büyük": a label or text column holding an amount
// already formatted prints as a figure too.
bool isFigureText(const QString &text);

} // namespace report
