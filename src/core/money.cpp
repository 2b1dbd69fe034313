// Conversions into and out of the fixed-point money type.
#include "core/money.h"

#include "platform/whole_sum.h"

#include <QLocale>
#include <cmath>
#include <limits>

// Turns doubles, text and database values into whole ten-thousandths, and multiplies and divides
// such amounts with a single rounding. Doubles go through their shortest decimal text into parse,
// which does the rounding on digits; roundHalfEven is the fallback when parse gives nothing. The
// functions in exact work on 128-bit integers and pass through divideHalfEven, then inRange for
// one amount or asSum for a total. An operand that is no figure is caught before its raw marker
// can enter the arithmetic.
qint64 roundHalfEven(long double value)
{
    if (std::isnan(value))
        return 0;
    // Well inside qint64 so that the conversion below cannot overflow.
    constexpr long double limit = 9.2e18L;
    if (value >= limit || value <= -limit)
        return 0;
    long double whole = std::floor(value);
    const long double diff = value - whole;
    // diff is measured from the floor, so negative values need no case of their own: -2.5 has
    // floor -3, which is odd, and becomes -2, while -1.5 stays at -2.
    if (diff > 0.5L || (diff == 0.5L && std::fmod(whole, 2.0L) != 0.0L))
        whole += 1.0L;
    return qint64(whole);
}

Money Money::fromDouble(double value)
{
    // Rounded from the shortest decimal that reads back as the same double,
    // so that a typed 0.00015 (stored in binary just below the tie) is the tie
    // it was meant to be, and a sum such as 0.1 + 0.2 is 0.3.
    if (std::isnan(value))
        return {};
    // The negated comparison also catches both infinities; NaN was dealt with above.
    if (!(std::fabs(value) < amount_range::MaxValue))
        return outOfRange();
    // The 'f' format never writes an exponent, which parse would refuse.
    const auto exact = parse(QString::number(value, 'f', QLocale::FloatingPointShortest));
    return exact ? *exact : fromRaw(roundHalfEven(static_cast<long double>(value) * Scale));
}

std::optional<Money> Money::fromDoubleInRange(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return parse(QString::number(value, 'f', QLocale::FloatingPointShortest));
}

Money Money::fromVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fromWhole(value.toLongLong());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return {};
        if (auto exact = parse(text))
            return *exact;
        bool ok = false;
        // Text that parse refuses may still be a number, such as "1e3", which is read as a double
        // and gives 1000. Text that is no number gives 0.
        const double d = text.toDouble(&ok);
        return ok ? fromDouble(d) : Money();
    }
    default:
        // The value found here is already a count of ten-thousandths, so it is taken raw and not
        // scaled again.
        if (const std::optional<qint64> sum = whole_sum::of(value))
            return fromRaw(*sum);
        // A sum that is no figure reads as NaN and stays none.
        return std::isnan(value.toDouble()) ? outOfRange() : fromDouble(value.toDouble());
    }
}

std::optional<Money> Money::parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negative = t[0] == QLatin1Char('-');
        ++i;
    }
    qint64 whole = 0;
    int wholeDigits = 0;
    // isDigit accepts the digits of other scripts too; the limit of 128 keeps the subtraction of
    // '0' valid.
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        whole = whole * 10 + (t[i].unicode() - '0');
        if (whole > MaxRaw / Scale)  // past the range; more digits would overflow
            return std::nullopt;
        ++wholeDigits;
    }
    qint64 frac = 0;   // first four decimals
    int fracDigits = 0;
    int fifth = -1;    // the fifth decimal decides the rounding
    bool restNonZero = false;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i, ++fracDigits) {
            const int d = t[i].unicode() - '0';
            if (fracDigits < 4)
                frac = frac * 10 + d;
            else if (fracDigits == 4)
                fifth = d;
            else if (d != 0)
                restNonZero = true;
        }
    }
    // Anything left over, such as a comma, an exponent or a second point, refuses the text. "5."
    // and ".5" pass, but a lone "." or sign does not.
    if (i != t.size() || (wholeDigits == 0 && fracDigits == 0))
        return std::nullopt;
    // Pads to four decimals: "12.5" has frac 5, which becomes 5000, and raw is 125000.
    for (int k = fracDigits; k < 4; ++k)
        frac *= 10;
    qint64 raw = whole * Scale + frac;
    // A tie goes to the even neighbour: "0.00015" has raw 1 and becomes 2, "0.00025" stays at 2,
    // and "0.000251" becomes 3 because a digit follows the five.
    if (fifth > 5 || (fifth == 5 && (restNonZero || (raw % 2) != 0)))
        ++raw;
    // Checked after rounding, since the decimals or the carry can still lift raw past the limit.
    if (raw > MaxRaw)
        return std::nullopt;
    return fromRaw(negative ? -raw : raw);
}

double Money::toDouble() const
{
    return isFigure() ? double(m_raw) / double(Scale) : std::numeric_limits<double>::quiet_NaN();
}

QString Money::toPlainString() const
{
    return inRange() ? decimalText() : QStringLiteral("NaN");
}

QVariant Money::sumValue() const
{
    return isFigure() ? QVariant(decimalText()) : QVariant(toDouble());
}

QString Money::decimalText() const
{
    return whole_sum::text(m_raw);
}

namespace exact {

Wide divideHalfEven(Wide num, Wide den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    Wide q = num / den;
    Wide r = num % den;
    // Integer division cuts toward zero, so a negative remainder is moved to the floor: -5 / 2
    // gives q -2 and r -1, then q -3 and r 1. The tie with an odd q then rounds to -2.
    if (r < 0) {
        r += den;
        --q;
    }
    // q is the floor; r in [0, den).
    if (2 * r > den || (2 * r == den && (q & 1) != 0))
        ++q;
    return q;
}

std::optional<Wide> product(Wide a, Wide b)
{
    Wide p;
    if (__builtin_mul_overflow(a, b, &p))
        return std::nullopt;
    return p;
}

std::optional<Money> inRange(Wide raw)
{
    if (raw > Money::MaxRaw || raw < -Money::MaxRaw)
        return std::nullopt;
    return Money::fromRaw(qint64(raw));
}

Money asSum(Wide raw)
{
    // The lowest 64-bit value is excluded as well, because it is the marker for no figure.
    if (raw > std::numeric_limits<qint64>::max() || raw <= Money::OutOfRangeRaw)
        return Money::outOfRange();
    return Money::fromRaw(qint64(raw));
}

Money scaledSum(Money sum, Wide num, Wide den)
{
    if (!sum.isFigure())
        return Money::outOfRange();
    // num can be any 128-bit value, so this product needs the overflow check that multiply, with
    // two 64-bit factors, does not.
    const std::optional<Wide> p = product(sum.raw(), num);
    return p ? asSum(divideHalfEven(*p, den)) : Money::outOfRange();
}

std::optional<Money> quotient(std::optional<Wide> num, Wide den)
{
    if (!num)
        return std::nullopt;
    return inRange(divideHalfEven(*num, den));
}

std::optional<Money> multiply(Money a, Money b)
{
    if (!a.isFigure() || !b.isFigure())
        return std::nullopt;
    return quotient(Wide(a.raw()) * b.raw(), Money::Scale);
}

std::optional<Money> percentOf(Money rate, Money base)
{
    if (!rate.isFigure() || !base.isFigure())
        return std::nullopt;
    // Both factors carry Scale, and the percentage adds 100: 18 percent of 250 is 180000 × 2500000
    // / 1000000 = 450000, which is 45.
    return quotient(Wide(rate.raw()) * base.raw(), Wide(Money::Scale) * 100);
}

std::optional<Money> divide(Money a, Money b)
{
    if (!a.isFigure() || !b.isFigure())
        return std::nullopt;
    if (b.isZero())
        return Money();
    // Scaling a first keeps four decimals: 1 / 3 is 10000 × 10000 / 30000, rounded to 3333, which
    // is 0.3333.
    return quotient(Wide(a.raw()) * Money::Scale, b.raw());
}

std::optional<Money> sum(std::initializer_list<Money> terms)
{
    Wide total = 0;
    for (Money m : terms) {
        if (!m.isFigure())
            return std::nullopt;
        total += m.raw();
    }
    // Only the total is checked, so partial sums may pass the range and come back.
    return inRange(total);
}

std::optional<int> sideOf(std::initializer_list<std::pair<Money, int>> terms)
{
    Wide figures = 0;
    int pastSide = 0;
    for (const auto &[value, side] : terms) {
        // Figures are added exactly; a term that is no figure gives only its side. An unknown
        // side, or two such terms on opposite sides, leaves no answer.
        if (value.isFigure())
            figures += value.raw();
        else if (side == 0 || (pastSide != 0 && pastSide != side))
            return std::nullopt;
        else
            pastSide = side;
    }
    if (pastSide == 0)
        return figures > 0 ? 1 : figures < 0 ? -1 : 0;
    // A term past 64 bits outweighs figures that together fit them.
    if (figures > std::numeric_limits<qint64>::max() || figures < -std::numeric_limits<qint64>::max())
        return std::nullopt;
    return pastSide;
}

} // namespace exact
