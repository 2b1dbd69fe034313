// Lines read from a spreadsheet into an editor's line work table: row 1 of
// the first sheet's used range is a header, columns 1 to 9 are code, name,
// unit, quantity, price, discount rate, discount, VAT rate and VAT. A row
// without a name is skipped; an unknown code leaves the line without stock.
#pragma once

#include "invoices/invoice_lines.h"
#include "invoices/line_calculator.h"
#include "platform/spreadsheet/spreadsheet_reader.h"

#include <functional>
#include <optional>

namespace invoices {

// A number cell's value, or a text cell read the Turkish way ("1,5");
// anything else 0.
Money cellAmount(const spreadsheet::Cell &cell);

// Appends the rows as new lines (GIZLI_NO -1, DRM 1), each recalculated
// under options, in one unit of the work database; how many came in, or
// nothing after a failure (nothing then stays). progress(done, total).
std::optional<int> importLines(const spreadsheet::Sheet &sheet, const LineOptions &options,
                               const QString &table = kLineTable,
                               const std::function<void(int, int)> &progress = {});

// The program folder's sample sheet of the import's columns.
QString sampleSheetFile();

} // namespace invoices
