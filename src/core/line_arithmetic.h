// The one arithmetic of a document's line, shared by the invoices and
// dispatch notes, the offers and orders and the stock movements: discount,
// VAT and total from quantity, price and rates, exact (core/money.h) and
// rounded where each document rounds. A result outside Money's range
// refuses the line: nothing of it changes, and the caller says so.
//
// "To display" is roundToDisplay: to the decimals of currency 1's edit mask
// (TLEditMask), halves away from zero, whatever the document's currency.
// Each rounding sits exactly where the documents' figures need it; moving
// one changes the last kuruş.
#pragma once

#include "core/money.h"

#include <QList>
#include <QString>
#include <optional>

namespace db { class Dataset; }

namespace lines {

// Value to decimals (0 to 4), halves away from zero, as a number mask shows
// it (maskDecimals, platform/numbermask.h). A sum past the range stays a
// figure while it fits 64 bits.
Money roundAwayFromZero(Money value, int decimals);
// The decimals of TLEditMask ("###0.00" while none is loaded).
int displayDecimals();
Money roundToDisplay(Money value);

// Where a line's steps are rounded; every step is exact before it.
enum class Rounding {
    // Invoices, dispatch notes: the discount and the VAT to display, the
    // net to four decimals, the total their sum. Prices with VAT: the total
    // price × quantity less the discount, to display once, the net and the
    // VAT its split.
    Shown,
    // Stock movements: each to four decimals, the net from the unrounded
    // discount and the total from the unrounded VAT.
    Final,
    // The quick stock-out: the discount and the VAT to four decimals before
    // the net and the total.
    EachStep,
    // Offers and orders: as EachStep, quantity × price to four decimals first.
    FromRoundedGross,
};

struct LineOptions {
    bool vatIncluded = false;       // the prices include VAT (with the Shown rounding)
    bool useSecondQuantity = false; // mik2aktif: a second quantity, when set, drives the line
    bool reverseUnits = false;      // carpanbolenters
    Rounding rounding = Rounding::Shown;
    // The line carries no VAT (VAT 0, total the net): the VAT is the
    // document's, from documentVatTotals (offers and orders).
    bool documentVat = false;
};

// One line, as its grid shows it.
struct LineAmounts {
    Money quantity;     // MIKTAR
    Money quantity2;    // MIKTAR2
    Money price;        // FIYAT
    Money discountRate; // ISK_OR
    Money discount;     // ISK_TUT
    Money vatRate;      // KDV_OR
    Money vat;          // KDV_TUT
    Money total;        // TUTAR
    Money netPrice;     // KDVSIZ_FIYAT
    Money unitFactor;   // BIRIMI2_CARPAN
    Money unitDivisor;  // BIRIMI2_BOLEN
    Money net;          // the total without VAT
};

// The quantity the arithmetic uses.
Money lineQuantity(const LineAmounts &line, const LineOptions &options);
// Discount, VAT, net, total and the price without VAT from price, quantity
// and rates. False, the line unchanged, when one leaves the range.
[[nodiscard]] bool recalcLine(LineAmounts &line, const LineOptions &options);
// The same for a line of quantity, price and rates alone.
std::optional<LineAmounts> lineFigures(Money quantity, Money price, Money discountRate, Money vatRate,
                                       const LineOptions &options);
// Leaving the quantity: the second quantity follows through the multiplier.
[[nodiscard]] bool secondQuantityFromQuantity(LineAmounts &line, const LineOptions &options);
// Leaving the second quantity: the quantity follows through the divisor.
[[nodiscard]] bool quantityFromSecondQuantity(LineAmounts &line, const LineOptions &options);
// Leaving a typed total on a line without a price: the price without VAT,
// to editMask's decimals (the document currency's edit mask). A quantity
// of 0 derives nothing. The caller then runs recalcLine.
[[nodiscard]] bool priceFromTypedTotal(LineAmounts &line, const LineOptions &options, const QString &editMask);
// The VAT-inclusive price dialog: the price without VAT, unrounded but for
// Money's four decimals.
std::optional<Money> priceWithoutVat(Money priceWithVat, Money vatRate);

// The refusal of a value whose line or document would leave the range,
// naming the field by its caption ("Miktar", "Fiyat", "Genel Toplam").
QString tooLargeMessage(const QString &caption);

// Each quantity of a recipe's items (field of items) times multiplier, the
// count of the recipe typed; nullopt, said naming the quantity, when one
// leaves the range: then the caller adds no line.
std::optional<QList<Money>> recipeQuantities(const db::Dataset &items, const QString &field, Money multiplier);

// A document whose VAT is its own, at one rate over the lines' amounts.
struct DocumentVatTotals {
    Money gross;      // amounts plus discounts
    Money discount;
    Money net;
    Money vat;        // at two decimals
    Money grand;      // at two decimals
    Money balance;    // grand total less what was received
    // Whether every figure is one; a document whose totals are not is not saved.
    bool fits() const;
};
// amounts and discounts are the sums of the lines' totals and discounts.
// The VAT is kept unrounded into the grand total; both show two decimals.
// A figure outside the range is no figure (Money::outOfRange()), its box's
// "Tutar çok büyük"; the others stay exact.
DocumentVatTotals documentVatTotals(Money amounts, Money discounts, int vatRate, Money received);

} // namespace lines
