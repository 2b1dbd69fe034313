// Moving the cash and bank books in from a spreadsheet: the first sheet of
// an .xls or .xlsx file (the layout the books' own export writes) is staged
// in the run's work tables exim / exim2, where the user may correct it, and
// the staged rows are then written into Kasam or banka with new ids.
//
// Every amount goes through Money with its range: a sheet row with an
// amount that is no number or lies beyond the range is not staged, and a
// staged row whose amount is no longer one is not written; both are named
// by their line, as is every other row left. The staged rows are checked
// first and then written with their links (a new transaction type, a new
// bank account) in one unit,
// each behind its own save point: a cash row that would take its day's
// kept sum past the range is not written and is named by its line, and a
// failure takes back every row, so that an import stopped halfway leaves
// nothing to double. Rows without a date (a sheet row whose date cell is
// empty or no date is staged without one), and bank rows without a bank,
// are skipped and stay staged for correction; written rows leave the
// staging table in the same unit, so writing again never doubles them.
#pragma once

#include "core/sheet_amounts.h"
#include "platform/spreadsheet/spreadsheet_reader.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace db {
class Dataset;
}

namespace spreadsheet_transfer {

enum class Book { Cash, Bank };

// The staging table (schema-qualified) and its key.
QString stagingTable(Book book);
QString stagingKey(Book book);

// Sets the data module's staging dataset (TEXIM, TEXIM2) on its table, in
// key order, editable.
void bindStaging(db::Dataset &ds, Book book);

// Told the rows done so far and their total.
using Progress = std::function<void(int done, int total)>;

// Staged rows; nothing after the error window.
std::optional<int> stagedRows(Book book);
bool clearStaging(Book book);

struct StageResult {
    bool ok = false;  // false: nothing staged (the error window has shown why)
    int staged = 0;   // rows appended, dated or not
    // Sheet rows not staged (an amount that is no amount), and rows staged
    // without a date for the user to give one, by line.
    sheet_amounts::LeftRows left;
};
// Appends the sheet's rows (the first row of its used range is the
// heading) to the staging table in one unit. A row that holds something
// but no date in its first cell (empty, or a text that is no date) is
// staged with the rest of its cells and no date, for the user to give one;
// a row that holds nothing is passed by.
StageResult stage(Book book, const spreadsheet::Sheet &sheet, const Progress &progress = {});

struct WriteResult {
    // The rows written, and every staged row left, by sheet line and
    // reason: no date (bank: or no bank), an amount that is no amount, a
    // day's kept cash sum past the range; all of them after a failed unit
    // (reported). Every row left stays staged.
    sheet_amounts::ImportEnd end;
    bool noId = false;   // the id counter failed: nothing written
};
// Writes every staged row in key order, in one unit. With defineLinks, a
// row's transaction type (cash) or bank account (bank) is added when it is
// new; a blank type or bank name is never added.
WriteResult write(Book book, bool defineLinks, const Progress &progress = {});

// A bank row's text as an account: bank and branch split at " / " (the
// form the bank book writes, also with the blanks at its ends trimmed
// away), both trimmed; no branch when there is no " / ".
std::pair<QString, QString> splitAccount(const QString &text);

} // namespace spreadsheet_transfer
