// The cash book's rules without windows: the figures of one day (its sums
// per currency and side, their conversions at the day's rate, the balance
// carried over from every earlier day, the day's result and its
// indicators), the keys of the amount cells, and the row moves and the
// delete with its archive copy, each written in one transaction after the
// rights were checked. Every sum is an exact Money read from SQL.
//
// Currencies are numbered 0 TL, 1 EUR (the DM columns), 2 USD here, as
// array indexes; the rate service numbers them 1, 2, 3.
#pragma once

#include "cash/active_rate.h"
#include "core/money.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace cash_book {

using Amounts = std::array<Money, 3>;  // TL, EUR, USD

// The day's income and expense per currency, and their row count.
struct DaySums {
    Amounts income;
    Amounts expense;
    qint64 rows = 0;
};

// The indicator pictures of the day result: res1 to res6; none, no
// picture, for a result past 64 bits whose side cannot be told.
enum class Indicator { none = 0, res1, res2, res3, res4, res5, res6 };

struct DayFigures {
    DaySums sums;
    Amounts carryOver;
    Amounts result;  // with or without the carry-over, as asked
    std::array<Indicator, 3> indicators{};
    // The day's income (expense) of a source currency in a target currency
    // at the rate used: [source][target]; 0 when no usable rate exists.
    std::array<Amounts, 3> incomeIn{};
    std::array<Amounts, 3> expenseIn{};
    std::optional<rates::RateRow> rate;
};

// One statement each; nothing after a failed statement (reported).
std::optional<DaySums> daySums(const QDate &day);
// The balance of every row of every earlier day.
std::optional<Amounts> carryOver(const QDate &day);

// Everything the day view shows for day: the rate of the day is made
// active (unless pinned) and used for the conversions. withoutCarryOver is
// the check box dhide. A sum or carry-over past one amount's range is shown
// exactly; one past what 64 bits hold is no figure (Money::outOfRange()),
// and so is every figure made from it, the others kept.
std::optional<DayFigures> dayFigures(const QDate &day, bool withoutCarryOver);

// Per currency, by the side of its result (exact::sideOf): res5 at 0, res2
// below, res1 above, none when not known; then all res6 when all three are
// above 0, all res3 when all are below, all res4 when all are 0.
std::array<Indicator, 3> indicators(const std::array<std::optional<int>, 3> &sides);

// What a key pressed in an amount cell does.
enum class AmountKey {
    Type,        // typed into the cell as usual
    WrongSide,   // the warning, the key dropped, the cursor to the other side
    Calculator,  // "H": the tape calculator
    Convert,     // "*": the conversion dialog
    NoType,      // "*" in a row without type: the warning
};
// type: the row's TUR; kind: its CINSI when the type is known. Only a
// known type gets the checks and keys of its own.
AmountKey amountKey(const QString &type, const std::optional<QString> &kind, bool incomeCell,
                    QChar key);
// The message of the wrong side for an income or an expense cell.
QString wrongSideMessage(bool incomeCell);

// Each refuses without the update (delete) right of the cash book before
// anything is written, and reports its own failures. False when nothing
// was written.
bool moveRow(qint64 sn, const QDate &target);
// Every row of day to target in one statement; the rows keep their SN and
// so their order.
bool moveDay(const QDate &day, const QDate &target);

// What becomes of the account movement linked to a deleted row.
enum class LinkedMovement { None, Delete, Unlink };
// Archives the row in kasa_silinen (amounts at four decimals, the deletion
// moment), deletes or unlinks its account movement, deletes the row, all in
// one transaction; then writes the log line (10 movement deleted,
// 11 unlinked, 12 no link). When the archive cannot be written nothing is
// deleted.
bool deleteRow(qint64 sn, LinkedMovement linked);

} // namespace cash_book
