// An offer's or order's line in the one line arithmetic
// (core/line_arithmetic.h): each step to four decimals from quantity ×
// price rounded first, and no VAT of its own: the VAT is the document's
// (lines::documentVatTotals).
#pragma once

#include "core/line_arithmetic.h"
#include "core/money.h"

#include <optional>

namespace offers {

struct LineAmounts {
    Money discount;  // ISK_TUT
    Money amount;    // TUTAR, quantity × price less discount
    Money netPrice;  // NET_FIY
};

// A quantity of 0 has no amount to divide: its net price is the unit price
// less its own discount. Nothing when a figure would leave the range.
std::optional<LineAmounts> lineAmounts(Money quantity, Money unitPrice, Money discountRate);

} // namespace offers
