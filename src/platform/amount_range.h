// The range of every amount, in ten-thousandths: |value| < 500.000.000.000.
// Below 2^39 a double keeps every four-decimal value apart, so an amount
// column (the engine's REAL) holds each amount exactly as typed; past it,
// neighbouring ten-thousandths fall on one double. A sum of two amounts
// stays far inside 64 bits.
#pragma once

#include <QtGlobal>

namespace amount_range {

inline constexpr qint64 MaxRaw = 5'000'000'000'000'000LL - 1;
// The same bound for a value held as a double.
inline constexpr double MaxValue = 500'000'000'000.0;

} // namespace amount_range
