// The arithmetic of the small stock dialogs.
#pragma once

namespace stock {

// The VAT-exclusive price of an inclusive one: price ÷ (rate ÷ 100 + 1).
// A rate of -100 or below has no such price: 0.
double vatExclusive(double inclusivePrice, double ratePercent);

} // namespace stock
