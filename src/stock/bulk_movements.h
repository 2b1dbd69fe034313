// Bulk stock in and out without its window: the lines of the work table
// HizliHarket (the data module's thzhareket), the lines a recipe or a
// spreadsheet adds, the code cell's typing rule, and the save with its
// warehouse transfers, all lines in one unit.
#pragma once

#include "core/money.h"
#include "core/records.h"
#include "core/sheet_amounts.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace spreadsheet {
struct Sheet;
}
namespace report {
struct Document;
struct PageSetup;
}

namespace stock {

struct BulkLine {
    QString barcode, code, name, unit;
    Money quantity, price, discountRate, vatRate;
};

// Appends the lines to the work table, each computed (a price of 0
// computes zeros). False after a failure, told by the error window, or
// when a line would leave the range (told; nothing appended).
bool appendBulkLines(const QList<BulkLine> &lines);

// A line of a card: code, name, unit, rates, and its sale price for issues
// or its purchase price for receipts in currency.
BulkLine cardLine(const TStokValue &card, bool issues, int currency);

// The lines of a recipe, each item's quantity times multiplier, its VAT
// rate 0 where that side's price includes VAT. Nothing after a failed read
// or a quantity past the range (said, naming the quantity).
std::optional<QList<BulkLine>> recipeBulkLines(qint32 recipeId, Money multiplier, bool issues, int currency);

struct BulkSheet {
    QList<BulkLine> lines;
    // Sheet rows whose quantity or price is no amount or beyond the range
    // (core/sheet_amounts.h), and rows that hold something but no code:
    // left out.
    sheet_amounts::LeftRows left;
};
// The lines of a sheet's used range, its first row included: code, name,
// quantity, unit, price in its first five cells (an empty amount counts
// 0); rows without a code are left out.
BulkSheet sheetBulkLines(const spreadsheet::Sheet &sheet);

// What the code cell keeps of a typed character: Turkish letters as their
// plain capitals, other letters upper-cased, digits and a few signs; a
// null character for one it drops.
QChar codeCellChar(QChar c);
QString codeCellText(const QString &typed);

// The values under the grid and the window's kind.
struct BulkSave {
    bool issues = false;
    QString description, counterparty, documentNo, specialCode;
    QDate date;
    int currency = 1;
    qint64 warehouse = 0;
    bool criticalCheck = false;  // issues only
};

enum class BulkOutcome {
    Saved,    // every line written, the window may close
    Stopped,  // a check, a missing card or the user stopped it; the lines stay
    Failed,   // a write failed and nothing was written; told, naming the line
};

// The transfer's target warehouse named by a counterparty ending with "#":
// 0 for no transfer, nothing when refused (told to the user).
std::optional<qint64> transferTarget(const QString &counterparty, qint64 source);

// "Hareketleri Kaydet": the transfer check, the common values copied into
// the lines, the missing values, the cards, the critical marks and the
// question, then every row in one unit.
BulkOutcome saveBulk(const BulkSave &save);

// The voucher of the work table's lines on page, laid out also when there
// is none: the company, the date and time, each line's name, quantity, unit
// and total, the VAT-inclusive sum and the sum in words (TL).
report::Document bulkVoucher(const report::PageSetup &page);

} // namespace stock
