// The cash book's summary figures, each from one grouped statement: the
// profit and loss of a range converted into all three currencies at the
// rate of today, the bank and cash summary per currency, and the income
// and expense totals of a date range. Every sum is exact to four decimals
// (each row rounded half to even as it is added); nothing loops over rows.
//
// Currencies are array indexes here: 0 TL, 1 EUR (the DM columns), 2 USD.
#pragma once

#include "cash/active_rate.h"
#include "core/money.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace cash_summaries {

using Amounts = std::array<Money, 3>;  // TL, EUR, USD

struct DateRange {
    QDate start;
    QDate end;
};

// --- profit and loss ------------------------------------------------------

struct ProfitLossRequest {
    std::optional<DateRange> range;  // nothing: every date
    QString condition;               // the type condition, "(TUR = '…') OR …"; empty: every type
};

struct ProfitLoss {
    // [source][target]: the source column's income (expense) in the target
    // currency at the rate used; a sum past 64 bits, and each conversion
    // of it, is no figure.
    std::array<Amounts, 3> income{};
    std::array<Amounts, 3> expense{};
    rates::RateRow rate;
    Money difference(int source, int target) const { return income[source][target] - expense[source][target]; }
    // Whether the difference is a loss: below 0, or past 64 bits by its
    // expense alone (past 64 bits by its income it is a profit; by both,
    // neither can be told).
    bool loss(int source, int target) const
    {
        return exact::sideOf(income[source][target], expense[source][target]) == -1;
    }
};

// The result column of a source, side and target: "TL_GE_TL", "DM_GI_USD".
QString profitLossField(int source, bool income, int target);

// The statement as it runs (dates bound as :BASL_T, :BITS_T), which the
// statement viewer shows: the six sums in whole ten-thousandths, named
// profitLossField(s, side, s), converted at the rate after it ran.
QString profitLossStatement(const ProfitLossRequest &request);

// "Hesapla": refuses an end before the start and a rate table without rows
// or without usable rates (each with its message), then makes the row for
// today's date the active rate (unless pinned) and runs the statement on
// the read-only connection, since a loaded condition is stored text.
// Nothing after a message or a failed statement (reported).
std::optional<ProfitLoss> profitLoss(const ProfitLossRequest &request);

// --- bank and cash summary -----------------------------------------------

struct BookSums {
    Amounts income;
    Amounts expense;
    qint64 rows = 0;
    Amounts balance() const;
};

// The bank book: GIRIS by its GTIP, CIKIS by its CTIP (1 TL, 2 EUR, 3 USD;
// other codes count nowhere).
std::optional<BookSums> bankSums(const std::optional<DateRange> &range);
// The cash book without its carry-over rows (type "DEVİR").
std::optional<BookSums> cashSums(const std::optional<DateRange> &range);

// --- general totals ------------------------------------------------------

// Income and expense per currency; a currency without any amount in the
// range has no sum (shown empty).
struct RangeTotals {
    std::array<std::optional<Money>, 3> income;
    std::array<std::optional<Money>, 3> expense;
    Money remainder(int currency) const
    {
        return income[currency].value_or(Money()) - expense[currency].value_or(Money());
    }
};
std::optional<RangeTotals> rangeTotals(const DateRange &range);

// The first and last day of the book; nothing when it has no dated row.
std::optional<DateRange> bookSpan();

} // namespace cash_summaries
