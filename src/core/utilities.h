// Small shared helpers: deleting a folder tree, rounding amounts and
// splitting an amount into its whole and kuruş parts for printing.
#pragma once

#include "core/money.h"

#include <QString>

// Deletes path with every file and sub-folder. Symbolic links are removed,
// never followed. Refuses (returns false, deletes nothing) an empty path,
// the file-system root, the data root and any folder that holds it; false
// also when path does not exist or a part of it stays. The process's current
// folder is not changed.
bool DeleteFolderTree(const QString &path);

// value rounded to 10^digit (digit -2: two decimals), a tie going to the
// even neighbour.
Money RoundCurrencyTo(int digit, Money value);

// Two decimals through three: a third decimal of 5 or more raises to the
// next hundredth, one below 5 rounds the value to two decimals (ties to
// even). 1.2349 gives 1.24, 1.2345 gives 1.23. A negative value is rounded
// as its absolute value and keeps its sign.
Money RoundCurrencyHalfUp(Money value);

// frac false: the whole part (toward zero), 0 when it does not fit 32 bits.
// frac true: the first two decimals as 0..99 (the kuruş), 0 for a negative
// value.
qint32 CurrencyIntOrFracPart(bool frac, Money value);
