// Value formatting for report elements.
#include "platform/report/format.h"

#include "platform/numbermask.h"
#include "platform/whole_sum.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <limits>


namespace report {

// Turns a report value into the text shown for it, and tells figures from other texts.
// displayText() works from the most specific case down: whole sums, then numbers through the mask,
// then dates, times and booleans, and last texts, where a date in the database's form is rewritten
// day first. Bool is no number here, so it shows as True or False and ignores the mask.
bool isNumber(const QVariant &value)
{
    if (whole_sum::of(value))
        return true;
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isFigureText(const QString &text)
{
    // Matches digits with separators and an optional short unit: "-1.234,50 TL" is a figure, "TL
    // 5" is not.
    static const QRegularExpression figure(QStringLiteral("^-?\\d[\\d.,]*( \\S{1,4})?$"));
    static const QString noFigure = formatCurr(QString(), std::numeric_limits<qint64>::min());
    return text == noFigure || figure.match(text.trimmed()).hasMatch();
}

namespace {

// "yyyy-mm-dd" exactly: how the database keeps dates.
bool isoDate(const QString &text, QDate &date)
{
    if (text.size() != 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return false;
    // The shape alone is not enough: 2024-02-30 passes the test above but is no valid date, and
    // stays plain text.
    date = QDate::fromString(text, Qt::ISODate);
    return date.isValid();
}

} // namespace

QString formatNumber(const QString &mask, double value)
{
    return formatFloat(mask, value);
}

QString displayText(const QVariant &value, const QString &mask)
{
    if (!value.isValid() || value.isNull())
        return {};
    // Must precede isNumber(), which accepts whole sums too and would send them through a double.
    if (const std::optional<qint64> sum = whole_sum::of(value))
        return formatCurr(mask, *sum);
    if (isNumber(value)) {
        // Whole numbers without a mask keep their own digits; doubles go to the formatter even
        // then.
        if (mask.isEmpty() && value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float)
            return value.toString();
        return formatNumber(mask, value.toDouble());
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        break;
    }
    const QString text = value.toString();
    QDate date;
    if (isoDate(text, date))
        return date.toString(QStringLiteral("dd.MM.yyyy"));
    return text;
}

} // namespace report
