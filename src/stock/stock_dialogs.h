// The arithmetic of the small stock dialogs.
#pragma once

#include "core/money.h"

#include <optional>

namespace stock {

// The VAT-exclusive price of an inclusive one, exact (lines::priceWithoutVat);
// a rate of -100 or below has no such price: 0. nullopt past the range.
std::optional<Money> vatExclusive(Money inclusivePrice, int ratePercent);

} // namespace stock
