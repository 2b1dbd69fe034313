// The program's one money type: an amount with four decimals held as a
// 64-bit integer count of ten-thousandths. Floating-point values and typed
// numbers enter it rounded half to even; from then on every sum and
// difference is exact, so a balance never drifts by a fraction of a kuruş.
// One stored amount keeps the range (inRange()); a balance, carry-over or
// total of such amounts is a figure as long as it fits 64 bits.
#pragma once

#include "platform/amount_range.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <compare>
#include <limits>
#include <optional>
#include <utility>

class Money {
public:
    static constexpr qint64 Scale = 10000;
    // The range every stored amount keeps (platform/amount_range.h): what a
    // box or a sheet takes, and what the engine's REAL holds to the last digit.
    static constexpr qint64 MaxRaw = amount_range::MaxRaw;
    // What a refused product, or a sum past 64 bits, gives: never a figure.
    // It stays so through further sums, reads as NaN and is written nowhere.
    static constexpr qint64 OutOfRangeRaw = std::numeric_limits<qint64>::min();

    constexpr Money() = default;

    static constexpr Money fromRaw(qint64 tenThousandths) { Money m; m.m_raw = tenThousandths; return m; }
    static constexpr Money fromWhole(qint64 units)
    {
        return units > MaxRaw / Scale || units < -MaxRaw / Scale ? outOfRange() : fromRaw(units * Scale);
    }
    // A result past the range, as a refused product gives it on:
    // exact::multiply(a, b).value_or(Money::outOfRange()).
    static constexpr Money outOfRange() { return fromRaw(OutOfRangeRaw); }
    // value * 10000 rounded to the nearest integer, a tie going to the even
    // neighbour; NaN gives 0, the infinities and values beyond the range
    // (an amount an older version stored) are out of range, never 0.
    static Money fromDouble(double value);
    // The same rounding; nullopt for NaN, the infinities and values beyond
    // the range (where a value must never become 0).
    static std::optional<Money> fromDoubleInRange(double value);
    // A database value: NULL and empty text read as 0, numbers as fromDouble
    // (NaN, how a dataset gives a sum that is no figure, as outOfRange()),
    // integers exactly, decimal text ("12.5", "-0.0001") exactly.
    static Money fromVariant(const QVariant &value);
    // A plain decimal number with "." as the point and at most four decimals
    // after rounding half to even; nullopt for anything else.
    static std::optional<Money> parse(const QString &text);

    constexpr qint64 raw() const { return m_raw; }
    // Whether it may be stored as one amount.
    constexpr bool inRange() const { return m_raw >= -MaxRaw && m_raw <= MaxRaw; }
    // Whether it is a figure at all: anything but outOfRange().
    constexpr bool isFigure() const { return m_raw != OutOfRangeRaw; }
    // NaN for no figure, so that no formatter shows it as a number; a sum
    // past the range is the nearest double, which db::insertRow refuses.
    double toDouble() const;
    // The exact decimal form with "." and without trailing zeros ("1234.5",
    // "10", "-0.25", "0.0001"); the SQL formatter and the amount columns
    // take it. Outside the range "NaN", which neither parse nor the engine
    // takes as a number.
    QString toPlainString() const;
    // What a work table of report sums is given: the exact decimal text of
    // any figure, a sum past the range included (the engine's REAL takes
    // it); for no figure NaN, which the write refuses.
    QVariant sumValue() const;

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr qint64 wholePart() const { return m_raw / Scale; }  // toward zero

    // Sums and differences are exact while they fit 64 bits; one past 64
    // bits, or with an operand that is no figure, is no figure.
    constexpr Money operator-() const { return isFigure() ? fromRaw(-m_raw) : outOfRange(); }
    constexpr Money operator+(Money o) const { return checked(m_raw, o.m_raw, false); }
    constexpr Money operator-(Money o) const { return checked(m_raw, o.m_raw, true); }
    constexpr Money &operator+=(Money o) { return *this = *this + o; }
    constexpr Money &operator-=(Money o) { return *this = *this - o; }

    constexpr auto operator<=>(const Money &) const = default;
    constexpr bool operator==(const Money &) const = default;

private:
    QString decimalText() const;
    static constexpr Money checked(qint64 a, qint64 b, bool subtract)
    {
        qint64 r = 0;
        const bool wrapped = subtract ? __builtin_sub_overflow(a, b, &r) : __builtin_add_overflow(a, b, &r);
        return wrapped || a == OutOfRangeRaw || b == OutOfRangeRaw ? outOfRange() : fromRaw(r);
    }

    qint64 m_raw = 0;
};

// Rounds a raw product or quotient held in long double half to even.
qint64 roundHalfEven(long double value);

// The one exact arithmetic of amounts: products and quotients are held in
// 128 bits and rounded half to even once, to four decimals. A result
// outside Money's range, or of an operand that is no figure, is nullopt,
// never wrapped; so is a product too large for 128 bits.
namespace exact {

__extension__ typedef __int128 Wide;

// num / den rounded half to even; den must not be 0.
Wide divideHalfEven(Wide num, Wide den);
// a × b; nullopt when it overflows 128 bits.
std::optional<Wide> product(Wide a, Wide b);
// The amount of num / den ten-thousandths (den > 0), rounded half to even;
// nullopt outside the range or for a missing num.
std::optional<Money> quotient(std::optional<Wide> num, Wide den);
// raw ten-thousandths as an amount; nullopt outside the range.
std::optional<Money> inRange(Wide raw);
// raw ten-thousandths as a sum of amounts: a figure while it fits 64 bits,
// past one amount's range too, no figure (Money::outOfRange()) past that.
Money asSum(Wide raw);
// A sum (or a figure made of sums) times num / den (den not 0), rounded half
// to even once; no figure past 64 bits or for no figure.
Money scaledSum(Money sum, Wide num, Wide den);

// a × b, rate × base / 100 and a / b, each to four decimals; a / 0 gives 0.
std::optional<Money> multiply(Money a, Money b);
std::optional<Money> percentOf(Money rate, Money base);
std::optional<Money> divide(Money a, Money b);
// The sum of the terms.
std::optional<Money> sum(std::initializer_list<Money> terms);
// The side (-1, 0, 1) of a sum of terms, each its value and, for one that
// is no figure (a sum past 64 bits), the side it passed 64 bits on (a sum
// of income 1, an expense taken away -1; 0 when not known): the exact sign
// of the figures' sum, or the one side past 64 bits while the figures
// together fit 64 bits; nothing when that cannot be told.
std::optional<int> sideOf(std::initializer_list<std::pair<Money, int>> terms);
// The side of plus less minus, each a sum of amounts (income less expense,
// debit less credit).
inline std::optional<int> sideOf(Money plus, Money minus) { return sideOf({{plus, 1}, {-minus, -1}}); }

} // namespace exact
