// Filling one amount column of a cash row from an amount typed in another
// currency, at the active rate: the arithmetic of the conversion dialog of
// the amount cells. Target columns are numbered 1 GELIR_TL, 2 GELUR_DM,
// 3 GELIR_USD, 4 GIDER_TL, 5 GIDER_DM, 6 GIDER_USD; currencies 1 TL, 2 EUR,
// 3 USD.
#pragma once

#include "core/money.h"

#include <optional>
#include <utility>

namespace amount_conversion {

// The currency of a target column (1..6); 0 for any other number.
int currencyOfColumn(int column);

// The two currencies an amount may be typed in for that column's currency,
// in the order of the dialog's two choices (F8, F9).
std::pair<int, int> typedCurrencies(int column);

// Two decimals as a converted amount is stored: half to even to three
// decimals, then a third decimal of 5 upwards, towards plus infinity for
// negative amounts too (2.125 gives 2.13, -2.125 gives -2.12). For amounts
// of 0 or more this is RoundCurrencyHalfUp.
Money roundToCents(Money value);

// typed, an amount in currency from, as an amount for column at the active
// rate: converted in one step (half to even to four decimals), then
// roundToCents. Nothing, after a warning, when there is no rate row or a
// rate it needs is not above 0.
std::optional<Money> convertForColumn(Money typed, int from, int column);

} // namespace amount_conversion
