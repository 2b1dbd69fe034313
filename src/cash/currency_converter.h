// The currency converter's arithmetic and its booking. An amount of one
// currency is expressed in the other two at a pair of rates (TL per EUR,
// TL per USD); from EUR or USD the second result is taken from the TL
// result as rounded, as users check it by hand. The exchange is booked as
// one cash-book entry "DÖVİZ DEĞİŞİM": the amount out in the source
// currency, the converted amount in in the target currency.
//
// Currencies are numbered 1 TL, 2 EUR, 3 USD.
#pragma once

#include "core/money.h"

#include <QDate>
#include <optional>

namespace converter {

struct Results {
    int firstCurrency = 0;
    Money first;
    int secondCurrency = 0;
    Money second;
};

// An exchange as the window shows it: amount of source at the two rates,
// booked into target.
struct Exchange {
    int source = 0;
    Money amount;
    Money tlPerEur;
    Money tlPerUsd;
    int target = 0;
};

// TL → EUR, USD; EUR → TL, USD; USD → TL, EUR. Nothing when a rate is not
// above 0 or source is no currency.
std::optional<Results> convert(int source, Money amount, Money tlPerEur, Money tlPerUsd);
// The same, saying so when a rate is not above 0.
std::optional<Results> convertOrSay(int source, Money amount, Money tlPerEur, Money tlPerUsd);

// value as the currency's display format shows it, read back as a number
// (what the user sees is what is booked).
Money asShown(Money value, int currency);

// The entry of day: expense e.amount in e.source, income in e.target what
// that amount comes to at e's own rates as the target's display format
// shows it, never a result worked out before. A rate not above 0, a result
// of 0 and a user without the cash book's insert right are refused in
// words; one transaction.
bool book(const Exchange &e, const QDate &day);

} // namespace converter
