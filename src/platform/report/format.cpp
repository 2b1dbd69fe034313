// Value formatting for report elements.
#include "platform/report/format.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace report {

namespace {

// Until the platform's mask formatter lands: the subset of FormatFloat the
// layouts use (sections, # 0 , . placeholders, literal text around them).
QString fallbackFormatFloat(const QString &mask, double value)
{
    QStringList sections;
    {
        QString current;
        QChar quote;
        for (QChar c : mask) {
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
                current += c;
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
                current += c;
            } else if (c == QLatin1Char(';')) {
                sections << current;
                current.clear();
            } else {
                current += c;
            }
        }
        sections << current;
    }
    QString section = sections.value(0);
    bool negative = value < 0;
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty()) {
        section = sections.at(1);
        negative = false;
        value = -value;
    } else if (value == 0 && sections.size() > 2 && !sections.at(2).isEmpty()) {
        section = sections.at(2);
    }

    int first = -1, last = -1;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',')
            || c == QLatin1Char('.')) {
            if (first < 0) first = i;
            last = i;
        }
    }
    auto literal = [](QString s) {
        s.remove(QLatin1Char('"'));
        s.remove(QLatin1Char('\''));
        return s;
    };
    if (first < 0)
        return literal(section);
    const QString prefix = literal(section.left(first));
    const QString suffix = literal(section.mid(last + 1));
    const QString body = section.mid(first, last - first + 1);
    const int point = body.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? body : body.left(point);
    const QString fracPart = point < 0 ? QString() : body.mid(point + 1);
    const bool thousands = intPart.contains(QLatin1Char(','));
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const int minDec = int(fracPart.count(QLatin1Char('0')));
    const int maxDec = minDec + int(fracPart.count(QLatin1Char('#')));

    const double scale = std::pow(10.0, maxDec);
    double rounded = std::round(std::fabs(value) * scale) / scale;
    QString digits = QString::number(rounded, 'f', maxDec);
    QString whole = digits, frac;
    if (maxDec > 0) {
        whole = digits.section(QLatin1Char('.'), 0, 0);
        frac = digits.section(QLatin1Char('.'), 1);
        while (frac.size() > minDec && frac.endsWith(QLatin1Char('0')))
            frac.chop(1);
    }
    if (whole == QLatin1String("0") && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(QLatin1Char('0'));
    if (thousands) {
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char('.'));
    }
    QString out = whole;
    if (!frac.isEmpty())
        out += QLatin1Char(',') + frac;
    if (negative && rounded != 0)
        out.prepend(QLatin1Char('-'));
    return prefix + out + suffix;
}

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// "yyyy-mm-dd" exactly: how the database keeps dates.
bool isoDate(const QString &text, QDate &date)
{
    if (text.size() != 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return false;
    date = QDate::fromString(text, Qt::ISODate);
    return date.isValid();
}

} // namespace

QString formatNumber(const QString &mask, double value)
{
    if (mask.isEmpty()) {
        QString s = QString::number(value, 'g', 15);
        return s.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return fallbackFormatFloat(mask, value);
}

QString displayText(const QVariant &value, const QString &mask)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (isNumber(value)) {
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
