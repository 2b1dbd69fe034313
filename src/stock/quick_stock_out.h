// The counter's two small windows without their widgets: the quick
// stock-out (find a card by barcode or code, write one issue) and the quick
// stock check (name and quantity on hand of a card).
#pragma once

#include "books/books.h"
#include "core/money.h"

#include <QString>

#include <optional>

namespace stock {

// What the quick stock-out shows of the card it found.
struct QuickCard {
    QString code, name, unit;
    Money price, vatRate, discountRate;
};

enum class QuickLookup { Found, NotFound, Several, Failed };

// Finds the card of a typed barcode or code and fills card with its sale
// price in currency, its VAT rate only when that price excludes VAT, and
// its discount rate. None and several are told to the user; a failed read
// was told by the error window. card is left alone unless Found.
QuickLookup lookUpQuickCard(const QString &typed, bool barcode, int currency, QuickCard &card);

struct QuickIssue {
    QString code;  // "Stok Kodu" as shown
    QString unit;  // remembered at the look-up
    QString counterparty;
    Money price, quantity, vatRate, discountRate;
    int currency = 1;
    qint64 warehouse = 1;
};

enum class QuickIssueResult {
    Written,
    NoCard,
    TooLarge,  // a figure would leave the range: nothing written, told to the user
    Failed,
};

// Writes the issue of today (id and row in one unit), each amount rounded
// before the next. Nothing unless exactly one card has the code; a failed
// write is told to the user. *written, when asked, gets the row.
QuickIssueResult writeQuickIssue(const QuickIssue &issue, books::StockMovement *written = nullptr);

struct StockCheck {
    QString name;
    QString balance;  // the quantity on hand as a plain decimal number
};

// The quick stock check of a typed barcode or code (trimmed by the
// caller): an unknown card gives "0" and an empty name.
StockCheck checkStock(const QString &typed, bool barcode);

} // namespace stock
