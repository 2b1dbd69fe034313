// The active exchange rate: the one Para_Kuru row every conversion of the
// cash and bank books, the converter and the reports uses. The cash book
// moves it to the row nearest its day; the rates window can pin the row the
// user chose, and then it stays for every day until unpinned.
//
// Currencies are numbered 1 TL, 2 EUR (the DM columns), 3 USD.
#pragma once

#include "core/money.h"

#include <QDate>
#include <optional>

namespace rates {

struct RateRow {
    qint64 sn = 0;
    QDate day;   // KAYIT_TARIHI
    Money DM;    // TL per EUR
    Money USD;   // TL per USD
};

// The row for day, without moving the active rate: the first row (in SN
// order) of day, else of day+1, day-1, … day+15, day-15 (the later day
// first at each distance), else the row with the highest SN. Nothing when
// Para_Kuru is empty or cannot be read.
std::optional<RateRow> rowForDay(const QDate &day);

// The active row; when none was chosen yet (or it was deleted) the row
// with the highest SN becomes active.
std::optional<RateRow> active();

// Makes the row for day the active one unless the rate is pinned, and
// returns the active row.
std::optional<RateRow> activateForDay(const QDate &day);

// The rates window's selection and its pin.
void setActive(qint64 sn);
void setPinned(bool pinned);
bool pinned();

// TL per one unit of currency (1 for TL).
Money tlPer(const RateRow &row, int currency);

// True when both rates are above 0; otherwise warns, so that no amount is
// ever divided by or multiplied with a rate of 0 or below.
bool usable(const RateRow &row);

// amount of currency from expressed in currency to, rounded half to even to
// four decimals; nothing when a rate involved is not above 0, out of range
// (Money::inRange() false) when the result would leave the range.
std::optional<Money> convert(Money amount, int from, int to, const RateRow &row);
// A sum of amounts of currency from in currency to, rounded half to even
// once: a figure while it fits 64 bits (past one amount's range too), no
// figure past them or for no figure; the sum itself in its own currency;
// nothing when a rate involved is not above 0.
std::optional<Money> convertSum(Money sum, int from, int to, const RateRow &row);

} // namespace rates
