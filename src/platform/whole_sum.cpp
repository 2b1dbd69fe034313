// The variant of an exact sum; see whole_sum.h.
#include "platform/whole_sum.h"

#include <limits>

namespace whole_sum {

namespace {

// Carries an exact count of ten-thousandths inside a QVariant and turns it into a double or
// decimal text on request. variant() registers both converters before it wraps a value, of() takes
// the count back out, and text() serves direct callers and the string conversion alike.
constexpr qint64 kNoFigure = std::numeric_limits<qint64>::min();

double amount(WholeSum s)
{
    return s.tenThousandths == kNoFigure ? std::numeric_limits<double>::quiet_NaN()
                                         : double(s.tenThousandths) / 10000.0;
}

} // namespace

QVariant variant(qint64 tenThousandths)
{
    // Registered once, before the first variant is made.
    static const bool converts =
        QMetaType::registerConverter<WholeSum, double>(amount)
        && QMetaType::registerConverter<WholeSum, QString>([](WholeSum s) { return text(s.tenThousandths); });
    Q_UNUSED(converts);
    return QVariant::fromValue(WholeSum{tenThousandths});
}

std::optional<qint64> of(const QVariant &value)
{
    // Without this test value() would give another type's variant as a default sum of 0.
    if (value.metaType() != QMetaType::fromType<WholeSum>())
        return std::nullopt;
    return value.value<WholeSum>().tenThousandths;
}

QString text(qint64 tenThousandths, int decimals)
{
    if (tenThousandths == kNoFigure)
        return QStringLiteral("NaN");
    const bool negative = tenThousandths < 0;
    // The magnitude as unsigned, so that no value overflows.
    const quint64 mag = negative ? quint64(0) - quint64(tenThousandths) : quint64(tenThousandths);
    QString s = QString::number(mag / 10000U);
    // The remainder is padded to four places: 10005 gives "1" and "0005".
    QString digits = QStringLiteral("%1").arg(mag % 10000U, 4, 10, QLatin1Char('0'));
    // A negative decimals drops trailing zeros: 12000 becomes "1.2", and 10000 becomes "1" without
    // a point.
    if (decimals < 0) {
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
    } else {
        digits = digits.leftJustified(qMax(decimals, 4), QLatin1Char('0'));
    }
    if (!digits.isEmpty())
        s += QLatin1Char('.') + digits;
    return negative ? QLatin1Char('-') + s : s;
}

} // namespace whole_sum
