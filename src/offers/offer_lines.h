// The arithmetic of an offer or order line and of the document's totals,
// exact to four decimals (ties to even) as the editor shows them. The
// products and quotients are the invoice lines' (invoices/line_calculator.h);
// the net price and the totals are the offer's own.
#pragma once

#include "core/money.h"

namespace offers {

struct LineAmounts {
    Money gross;     // quantity x unit price
    Money discount;  // ISK_TUT
    Money amount;    // TUTAR, gross less discount
    Money netPrice;  // NET_FIY
};

// A quantity of 0 has no amount to divide: its net price is the unit price
// less its own discount.
LineAmounts lineAmounts(Money quantity, Money unitPrice, Money discountRate);

struct Totals {
    Money gross;      // "Toplam": amounts plus discounts
    Money discount;   // "İskonto"
    Money net;        // "Net Toplam"
    Money vat;        // beside "KDV %", at two decimals
    Money grand;      // "Genel Toplam", at two decimals
    Money balance;    // "Bakiye": grand total less what was received
};

// amounts and discounts are the sums of the lines' TUTAR and ISK_TUT. The
// VAT is kept unrounded into the grand total; both show two decimals.
Totals documentTotals(Money amounts, Money discounts, int vatRate, Money received);

} // namespace offers
