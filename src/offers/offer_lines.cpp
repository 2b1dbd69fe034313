#include "offers/offer_lines.h"

namespace offers {

namespace {

// a * b / d rounded half to even, without the rounding of a double.
qint64 mulDiv(qint64 a, qint64 b, qint64 d)
{
    __int128 n = static_cast<__int128>(a) * b;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0)
        r = -r;
    const __int128 twice = r * 2;
    if (twice > d || (twice == d && (q % 2) != 0))
        q += n < 0 ? -1 : 1;
    return static_cast<qint64>(q);
}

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
    a.gross = Money::fromRaw(mulDiv(quantity.raw(), unitPrice.raw(), Money::Scale));
    a.discount = Money::fromRaw(mulDiv(discountRate.raw(), a.gross.raw(), Money::Scale * 100));
    a.amount = a.gross - a.discount;
    if (quantity.isZero())
        a.netPrice = unitPrice - Money::fromRaw(mulDiv(discountRate.raw(), unitPrice.raw(), Money::Scale * 100));
    else
        a.netPrice = Money::fromRaw(mulDiv(a.amount.raw(), Money::Scale, quantity.raw()));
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
