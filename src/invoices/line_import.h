// Lines read from a spreadsheet for an editor's line work table: row 1 of
// the first sheet's used range is a header, columns 1 to 9 are code, name,
// unit, quantity, price, discount rate, discount, VAT rate and VAT. A row
// without a name is left out (and named, when it holds anything); an unknown code leaves the line without stock.
// Amounts are read the one way every import reads them (an empty cell 0).
#pragma once

#include "core/sheet_amounts.h"
#include "invoices/line_calculator.h"
#include "invoices/work_lines.h"
#include "platform/spreadsheet/spreadsheet_reader.h"

#include <functional>
#include <optional>

namespace invoices {

struct ImportedLines {
    // New lines (GIZLI_NO -1, DRM 1), each recalculated under the options,
    // for the editor's insertRows().
    QList<db::Values> rows;
    // Sheet rows whose amount is no amount (core/sheet_amounts.h), whose
    // line would leave the range, or that hold something but no name: not
    // added.
    sheet_amounts::LeftRows left;
};
// The sheet's lines, or nothing after a failure. progress(done, total).
std::optional<ImportedLines> importLines(const spreadsheet::Sheet &sheet, const LineOptions &options,
                                         const std::function<void(int, int)> &progress = {});

// The program folder's sample sheet of the import's columns.
QString sampleSheetFile();

} // namespace invoices
