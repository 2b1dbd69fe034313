// Stock cards from a spreadsheet: the first sheet's rows are staged in the
// work table StokTMP (dataset TSTOKTMP), corrected there, and transferred:
// a new code becomes a card with its barcodes and opening quantity (one
// without a name waits in the list for it), an existing code gets its
// currency-1 prices and VAT flags.
//
// The transfer is one unit; a new code's row (its unit and group names, the
// card, the opening movement and their ids) is a save point in it: a
// failure leaves nothing of the row and marks it "!!! EKLENEMEDİ". Barcodes
// follow the kept card, each behind a save point of its own; a failed one
// marks the row "Barkod eklenemedi !" and keeps the card.
#pragma once

#include "core/money.h"
#include "core/sheet_amounts.h"
#include "platform/spreadsheet/spreadsheet_reader.h"

#include <QList>
#include <QString>
#include <functional>

namespace stock_import {

// One sheet row in the staging table's columns.
struct Row {
    QString code, barcodes, name, unit, group;
    Money purchase;
    QString purchaseVat;  // "E": the price includes VAT
    Money sale;
    QString saleVat;
    Money vat, quantity;
    int sheetLine = 0;  // the row's line on its sheet, 0 for a row typed into the list
};

struct SheetRows {
    QList<Row> rows;
    // Sheet rows whose amount is no amount or beyond the range: not read;
    // and rows read without a code, for the user to give one.
    sheet_amounts::LeftRows left;
};
// Sheet rows 2 to the last of the used range, columns 1 to 11; a row that
// holds nothing is passed by, and one without a code is read for the user
// to give it one. Amounts are read the one way every import reads them
// (core/sheet_amounts.h), an empty cell as 0.
SheetRows sheetRows(const spreadsheet::Sheet &sheet);

using Progress = std::function<void(int done, int total)>;

// The staged rows; nothing after a failure (reported).
std::optional<int> stagedRows();
// The staged rows not written whole: all but those a transfer marked
// added or priced, which stay in the list beside them; nothing after a
// failure (reported).
std::optional<int> rowsLeft();
bool clearStaging();
// Appends the rows to the staging table in one unit.
bool stage(const QList<Row> &rows, const Progress &progress = {});

// The status texts a transfer writes.
QString statusAdded();         // "Eklendi..."
QString statusPriced();        // "Fiyat Güncellendi..."
QString statusNotFound();      // "Stok Bulunamadı !"
QString statusNoName();        // "Stok Adı Boş !": a new code's row without a name
QString statusBarcodeFailed(); // "Barkod eklenemedi !"
QString statusFailed();        // "!!! EKLENEMEDİ"

struct TransferResult {
    int added = 0;
    int priced = 0;
    int failed = 0;
    // The rows written (added or priced), and every other row by sheet
    // line and reason; unread when the staged rows could not be read
    // (reported): nothing was transferred.
    sheet_amounts::ImportEnd end;
    // False when the rows' statuses could not be written back (reported):
    // the list shows them as before, though the cards went in.
    bool statusesShown = true;
};
// Transfers every staged row in key order; each row's corrected code and
// status are written back to it.
TransferResult transfer(const Progress &progress = {});

// The sample sheet beside the program.
QString sampleFile();

} // namespace stock_import
