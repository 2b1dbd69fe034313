// Lines read from a spreadsheet into an editor's line work table: row 1 of
// the first sheet's used range is a header, columns 1 to 9 are code, name,
// unit, quantity, price, discount rate, discount, VAT rate and VAT. A row
// without a name is skipped; an unknown code leaves the line without stock.
// Amounts are read the one way every import reads them (an empty cell 0).
#pragma once

#include "invoices/invoice_lines.h"
#include "invoices/line_calculator.h"
#include "platform/spreadsheet/spreadsheet_reader.h"

#include <functional>
#include <optional>

namespace invoices {

struct ImportedLines {
    int added = 0;
    // Sheet rows whose amount is no amount (core/sheet_amounts.h) or whose
    // line would leave the range: not added.
    QList<int> refusedLines;
};
// Appends the rows as new lines (GIZLI_NO -1, DRM 1), each recalculated
// under options, in one unit of the work database; what came in, or
// nothing after a failure (nothing then stays). progress(done, total).
std::optional<ImportedLines> importLines(const spreadsheet::Sheet &sheet, const LineOptions &options,
                                         const QString &table = kLineTable,
                                         const std::function<void(int, int)> &progress = {});

// The program folder's sample sheet of the import's columns.
QString sampleSheetFile();

} // namespace invoices
