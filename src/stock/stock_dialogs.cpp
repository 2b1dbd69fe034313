// The arithmetic of the small stock dialogs; see stock_dialogs.h.
#include "stock/stock_dialogs.h"

#include "core/line_arithmetic.h"

namespace stock {

std::optional<Money> vatExclusive(Money inclusivePrice, int ratePercent)
{
    if (ratePercent <= -100)
        return Money();
    return lines::priceWithoutVat(inclusivePrice, Money::fromWhole(ratePercent));
}

} // namespace stock
