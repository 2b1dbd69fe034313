#include "offers/offer_lines.h"

#include "invoices/line_calculator.h"

namespace offers {

namespace {

// Display rounding of the two-decimal boxes: halves away from zero.
Money toCents(__int128 millionths)
{
    const bool negative = millionths < 0;
    __int128 m = negative ? -millionths : millionths;
    __int128 cents = (m + 5000) / 10000;
    return Money::fromRaw(static_cast<qint64>((negative ? -cents : cents) * 100));
}

} // namespace

LineAmounts lineAmounts(Money quantity, Money unitPrice, Money discountRate)
{
    LineAmounts a;
    a.gross = invoices::multiply(quantity, unitPrice);
    a.discount = invoices::percentOf(discountRate, a.gross);
    a.amount = a.gross - a.discount;
    // What an offer line has beyond an invoice line: its net price.
    a.netPrice = quantity.isZero() ? unitPrice - invoices::percentOf(discountRate, unitPrice)
                                   : invoices::divide(a.amount, quantity);
    return a;
}

Totals documentTotals(Money amounts, Money discounts, int vatRate, Money received)
{
    Totals t;
    t.net = amounts;
    t.discount = discounts;
    t.gross = amounts + discounts;
    // In millionths: vatRate x amount / 100 is exact there.
    const __int128 vat = static_cast<__int128>(amounts.raw()) * vatRate;
    t.vat = toCents(vat);
    t.grand = toCents(vat + static_cast<__int128>(amounts.raw()) * 100);
    t.balance = t.grand - received;
    return t;
}

} // namespace offers
