// The program's one money type: an amount with four decimals held as a
// 64-bit integer count of ten-thousandths. Floating-point values and typed
// numbers enter it rounded half to even; from then on every sum and
// difference is exact, so a balance never drifts by a fraction of a kuruş.
#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <compare>
#include <optional>

class Money {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;

    static constexpr Money fromRaw(qint64 tenThousandths) { Money m; m.m_raw = tenThousandths; return m; }
    static constexpr Money fromWhole(qint64 units) { return fromRaw(units * Scale); }
    // value * 10000 rounded to the nearest integer, a tie going to the even
    // neighbour; NaN and values beyond the range give 0.
    static Money fromDouble(double value);
    // A database value: NULL and empty text read as 0, numbers as fromDouble,
    // integers exactly, decimal text ("12.5", "-0.0001") exactly.
    static Money fromVariant(const QVariant &value);
    // A plain decimal number with "." as the point and at most four decimals
    // after rounding half to even; nullopt for anything else.
    static std::optional<Money> parse(const QString &text);

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    // The exact decimal form with "." and without trailing zeros ("1234.5",
    // "10", "-0.25", "0.0001"); the SQL formatter writes amounts with it.
    QString toPlainString() const;

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr qint64 wholePart() const { return m_raw / Scale; }  // toward zero

    constexpr Money operator-() const { return fromRaw(-m_raw); }
    constexpr Money operator+(Money o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Money operator-(Money o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Money operator*(qint64 n) const { return fromRaw(m_raw * n); }
    constexpr Money &operator+=(Money o) { m_raw += o.m_raw; return *this; }
    constexpr Money &operator-=(Money o) { m_raw -= o.m_raw; return *this; }
    // Amount times a quantity or rate, rounded half to even to four decimals.
    Money times(double factor) const;

    constexpr auto operator<=>(const Money &) const = default;
    constexpr bool operator==(const Money &) const = default;

private:
    qint64 m_raw = 0;
};

// Rounds a raw product or quotient held in long double half to even.
qint64 roundHalfEven(long double value);
