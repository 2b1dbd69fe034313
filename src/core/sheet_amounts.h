// Amounts read from an imported sheet, the one way every import reads them:
// a number cell, or a text cell in the program's number format
// ("1.234,56"), through Money's range. NaN, the infinities, a text that is
// no number and a value beyond the range are no amount: the import refuses
// the row by its line, never turns it into 0.
#pragma once

#include "core/money.h"
#include "platform/spreadsheet/spreadsheet_reader.h"

#include <QList>
#include <QString>
#include <optional>

namespace sheet_amounts {

// A typed text read in the program's own number format.
std::optional<double> typedNumber(const QString &text);
std::optional<Money> typedAmount(const QString &text);
// A number cell's number or a text cell's typed number.
std::optional<double> number(const spreadsheet::Cell &cell);

// An amount cell: empty (nullopt inside), an amount, or no amount at all
// (nullopt outside).
std::optional<std::optional<Money>> amountCell(const spreadsheet::Cell &cell);
// The same with an empty cell read as 0.
std::optional<Money> amountOrZero(const spreadsheet::Cell &cell);

// Line numbers for a message: "3, 7, 12", the first twenty and how many
// more.
QString linesText(const QList<int> &lines);
// The end of an import's message naming the refused rows ("" for none).
QString refusedLinesText(const QList<int> &lines);
// An import's closing message when rows could not be written: how many,
// and the mark they carry in its list.
QString unwrittenRowsText(int count, const QString &mark);
// An import's closing message when its staged rows could not be read (the
// engine's error already shown): nothing was transferred.
QString unreadRowsText();

} // namespace sheet_amounts
