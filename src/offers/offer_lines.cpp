/*
 * Works out an offer line's discount, amount and net price, and gives nothing as soon as one step
 * leaves the range.
 */
#include "offers/offer_lines.h"

namespace offers {

std::optional<LineAmounts> lineAmounts(Money quantity, Money unitPrice, Money discountRate)
{
    const auto figures = lines::lineFigures(quantity, unitPrice, discountRate, Money(),
                                            {.rounding = lines::Rounding::FromRoundedGross, .documentVat = true});
    if (!figures)
        return std::nullopt;
    // What an offer line has beyond an invoice line: its net price.
    std::optional<Money> netPrice;
    if (quantity.isZero()) {
        const auto ownDiscount = exact::percentOf(discountRate, unitPrice);
        // With unit price 100 and rate 10 the net price is 90; an empty ownDiscount is passed on
        // as an empty net price.
        netPrice = ownDiscount ? exact::sum({unitPrice, -*ownDiscount}) : ownDiscount;
    } else {
        // 3 × 10 less 10 % totals 27, so 9 each.
        netPrice = exact::divide(figures->total, quantity);
    }
    if (!netPrice)
        return std::nullopt;
    return LineAmounts{.discount = figures->discount, .amount = figures->total, .netPrice = *netPrice};
}

} // namespace offers
