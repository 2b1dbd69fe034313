// Works on the value's decimal digits rather than on binary arithmetic, so
// that rounding and placement are exact: a value is a digit string and an
// exponent (0.DIGITS times ten to the exponent), as the platform's own
// formatter saw it.
#include "platform/numbermask.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// Formats numbers by a display mask and reads typed amounts back. formatFloat() and formatCurr()
// settle the special values, turn the rest into a Decimal and hand it to format(), which picks the
// mask's section by sign, parses it into items and rounds. formatSection() then pads the digits on
// both sides of the decimal point and render() walks the items to place them. In a mask "." marks
// the decimals and "," asks for grouping; the output uses these two constants, the other way
// round. parseAmount() shares only the constants with that path.
const QChar kDecimal(QLatin1Char(','));
const QChar kThousands(QLatin1Char('.'));

// 1234.5 is held as "12345" with exponent 4, and 0.05 as "5" with exponent -1. A positive exponent
// is thus the number of integer digits. Code that edits the digits calls normalize() afterwards,
// because isZero() relies on zero having none.
struct Decimal {
    bool negative = false;
    QString digits;  // significant digits, no leading or trailing zeros; empty for zero
    int exponent = 0;

    bool isZero() const { return digits.isEmpty(); }
};

void normalize(Decimal &d)
{
    qsizetype lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == QLatin1Char('0'))
        ++lead;
    d.digits.remove(0, lead);
    // Each leading zero removed moves the point one place: "0012" with exponent 2 is 0.12 and
    // becomes "12" with exponent 0. Trailing zeros carry no value, so dropping them leaves the
    // exponent alone.
    d.exponent -= int(lead);
    while (!d.digits.isEmpty() && d.digits.back() == QLatin1Char('0'))
        d.digits.chop(1);
    if (d.digits.isEmpty())
        d.exponent = 0;
}

Decimal fromDouble(double value)
{
    Decimal d;
    // Negative zero is not below zero, so it gets no sign. NaN and infinity must be handled before
    // this call, since they have no digits to take apart.
    d.negative = value < 0;
    if (value == 0)
        return d;
    // "d.dddddddddddddde+XX": 15 significant digits.
    const QString e = QString::number(std::fabs(value), 'e', 14);
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    d.digits = e.left(ePos).remove(QLatin1Char('.'));
    // The text has one digit before its point while a Decimal has none, hence the added 1: 1234.5
    // prints with e+03 and gets exponent 4. Fifteen digits also drop binary noise, so 0.1 + 0.2
    // comes out as 0.3.
    d.exponent = e.mid(ePos + 1).toInt() + 1;
    normalize(d);
    return d;
}

Decimal fromScaled(qint64 scaled)
{
    Decimal d;
    d.negative = scaled < 0;
    // Negating in unsigned arithmetic is defined even for the smallest 64-bit value.
    const quint64 magnitude = d.negative ? 0 - quint64(scaled) : quint64(scaled);
    d.digits = QString::number(magnitude);
    // The integer counts ten-thousandths: 12345600 has eight digits, so the exponent is 4 and the
    // value 1234.56. For 5 it is -3, which is 0.0005.
    d.exponent = int(d.digits.size()) - 4;
    normalize(d);
    return d;
}

// Keeps `keep` leading digits, rounding half away from zero.
void roundDigits(Decimal &d, int keep)
{
    if (d.isZero() || keep >= d.digits.size())
        return;
    // The rounding place lies more than one digit above the first significant one, so the value is
    // under a tenth of a unit there and goes to zero: 0.0004 at two decimals has keep -1.
    if (keep < 0) {
        d.digits.clear();
        normalize(d);
        return;
    }
    const bool up = d.digits[keep].unicode() >= '5';
    d.digits.truncate(keep);
    if (up) {
        // Carries through the nines. 99.96 at one decimal keeps "999", which turns to "000"; the
        // added "1" raises the exponent to 3, giving 100. With keep 0 the loop is skipped and the
        // same branch turns 0.006 into 0.01 at two decimals.
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == QLatin1Char('9')) {
            d.digits[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0) {
            d.digits.prepend(QLatin1Char('1'));
            ++d.exponent;
        } else {
            d.digits[i] = QChar(d.digits[i].unicode() + 1);
        }
    }
    normalize(d);
}

QString generalForm(double value)
{
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // "1e+20" is written "1E20", "1e-05" "1E-5".
        QString exponent = text.mid(e + 1);
        const bool negative = exponent.startsWith(QLatin1Char('-'));
        exponent.remove(QLatin1Char('+')).remove(QLatin1Char('-'));
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
            exponent.remove(0, 1);
        text = text.left(e) + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    text.replace(QLatin1Char('.'), kDecimal);
    return text;
}

QString generalForm(const Decimal &d)
{
    // Only reached for fixed-point amounts; their digits are exact.
    if (d.isZero())
        return QStringLiteral("0");
    QString text;
    // Three places for the point: before the digits (0.05 gives "0,05"), after them with zeros
    // filled in ("12" with exponent 4 gives "1200"), or among them ("1234,5").
    if (d.exponent <= 0)
        text = QStringLiteral("0") + kDecimal + QString(-d.exponent, QLatin1Char('0')) + d.digits;
    else if (d.exponent >= d.digits.size())
        text = d.digits + QString(d.exponent - d.digits.size(), QLatin1Char('0'));
    else
        text = d.digits.left(d.exponent) + kDecimal + d.digits.mid(d.exponent);
    return d.negative ? QLatin1Char('-') + text : text;
}

QStringList splitSections(const QString &mask)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : mask) {
        // A semicolon inside quotes does not split. The quotes stay in the section's text, because
        // parseSection() needs them to tell literals from placeholders. The list has at least one
        // entry, even for an empty mask.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.append(current);
            current.clear();
            continue;
        }
        current.append(c);
    }
    sections.append(current);
    return sections;
}

// A section is a row of these in mask order. Point and comma make no item; they only set how the
// digits are placed.
struct Item {
    enum Kind { Literal, IntDigit, DecDigit, Exponent } kind;
    QString text;      // literal text; for the exponent its letter and sign
    int index = 0;     // placeholder's number within its part; exponent digits
};

struct Section {
    std::vector<Item> items;
    int intCount = 0;
    int decCount = 0;
    int firstIntZero = 0;  // placeholders from here on are always shown
    int lastDecZero = 0;   // decimals up to here are always shown
    bool thousands = false;
    bool scientific = false;
};

Section parseSection(const QString &text)
{
    Section s;
    bool afterPoint = false;
    int firstZero = -1;
    // Joins neighbouring literals into one item.
    auto literal = [&s](const QString &t) {
        if (!s.items.empty() && s.items.back().kind == Item::Literal)
            s.items.back().text += t;
        else
            s.items.push_back({Item::Literal, t});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = text.indexOf(c, i + 1);
            // A quote that is never closed takes the rest of the section as literal text.
            const qsizetype end = close < 0 ? text.size() : close;
            literal(text.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                // Taken before decCount goes up, so it counts this placeholder: "0.0#" forces one
                // decimal and "0.#0" forces both.
                if (c == QLatin1Char('0'))
                    s.lastDecZero = s.decCount + 1;
                s.items.push_back({Item::DecDigit, {}, s.decCount++});
            } else {
                // Only the first zero matters: "#,##0" has four integer placeholders and firstZero
                // 3, so one digit is always shown.
                if (c == QLatin1Char('0') && firstZero < 0)
                    firstZero = s.intCount;
                s.items.push_back({Item::IntDigit, {}, s.intCount++});
            }
        } else if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            // Grouping applies to the whole integer part, wherever the comma stands.
            s.thousands = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < text.size()
                   && (text[i + 1] == QLatin1Char('+') || text[i + 1] == QLatin1Char('-'))) {
            s.scientific = true;
            Item e{Item::Exponent, QString(c) + text[i + 1], 0};
            i += 1;
            while (i + 1 < text.size() && text[i + 1] == QLatin1Char('0') && e.index < 4) {
                ++e.index;
                ++i;
            }
            s.items.push_back(e);
        } else {
            literal(QString(c));
        }
    }
    // Without any "0" no integer digit is forced, so 0.5 under "#.##" shows as ",5".
    s.firstIntZero = firstZero < 0 ? s.intCount : firstZero;
    return s;
}

// Lays the rounded digits into the section's placeholders.
QString render(const Section &s, const QString &intDigits, const QString &decDigits, int exponent)
{
    QString out;
    const int nInt = int(intDigits.size());
    const int nDec = int(decDigits.size());
    bool intDone = nInt == 0;
    auto putInt = [&](int i) {
        out += intDigits[i];
        // The separator depends on the digits still to come: in 1234567 it follows the 1 (six
        // below) and the 4 (three below).
        const int below = nInt - 1 - i;
        if (s.thousands && !s.scientific && below > 0 && below % 3 == 0)
            out += kThousands;
    };
    auto putAllInt = [&] {
        for (int i = 0; i < nInt; ++i)
            putInt(i);
        intDone = true;
    };
    for (const Item &item : s.items) {
        switch (item.kind) {
        case Item::Literal:
            out += item.text;
            break;
        case Item::IntDigit: {
            // Digits are aligned to the right of the placeholders. With four placeholders and two
            // digits, the first two get negative positions and print nothing. With six digits, the
            // first placeholder prints three and the others one each.
            const int last = item.index + nInt - s.intCount;  // digit of this placeholder
            const int first = item.index == 0 ? 0 : last;      // the first takes any overflow
            for (int i = std::max(first, 0); i <= last; ++i)
                putInt(i);
            if (item.index == s.intCount - 1)
                intDone = true;
            break;
        }
        case Item::DecDigit:
            // A mask such as ".00" has no integer placeholder, so the integer digits are put out
            // here: 12.5 gives "12,50".
            if (!intDone)
                putAllInt();
            if (item.index < nDec) {
                // The decimal comma comes with the first decimal, so "0.##" shows 5 without a
                // trailing comma.
                if (item.index == 0)
                    out += kDecimal;
                out += decDigits[item.index];
            }
            break;
        case Item::Exponent: {
            if (!intDone)
                putAllInt();
            const bool negative = exponent < 0;
            out += item.text[0];
            // A minus is always shown; a plus only when the mask has "E+". The zeros after the
            // sign set the least number of exponent digits.
            if (negative)
                out += QLatin1Char('-');
            else if (item.text[1] == QLatin1Char('+'))
                out += QLatin1Char('+');
            out += QString::number(std::abs(exponent)).rightJustified(item.index, QLatin1Char('0'));
            break;
        }
        }
    }
    return out;
}

QString formatSection(const Section &s, Decimal d)
{
    if (s.scientific) {
        // The placeholders set the number of significant digits. 12345 under "0.00E+00" keeps
        // "123", splits it into "1" and "23", and shows the exponent 5 - 1, giving "1,23E+04".
        const int precision = std::clamp(s.intCount + s.decCount, 1, 18);
        roundDigits(d, precision);
        const int shownExponent = d.isZero() ? 0 : d.exponent - s.intCount;
        QString intDigits = d.digits.left(s.intCount);
        intDigits += QString(s.intCount - intDigits.size(), QLatin1Char('0'));
        QString decDigits = d.digits.mid(s.intCount);
        if (decDigits.size() < s.lastDecZero)
            decDigits += QString(s.lastDecZero - decDigits.size(), QLatin1Char('0'));
        return render(s, intDigits, decDigits, shownExponent);
    }
    QString intDigits;
    QString decDigits;
    // Zero leaves both parts empty, so only the zeros forced by the mask appear.
    if (!d.isZero()) {
        if (d.exponent > 0) {
            intDigits = d.digits.left(d.exponent);
            // Puts back the trailing zeros that normalize() removed: "12" with exponent 4 becomes
            // "1200".
            intDigits += QString(d.exponent - intDigits.size(), QLatin1Char('0'));
            decDigits = d.digits.mid(d.exponent);
        } else {
            decDigits = QString(-d.exponent, QLatin1Char('0')) + d.digits;
        }
    }
    // "000" forces three digits, so 7 is shown as "007".
    const int forcedInt = s.intCount - s.firstIntZero;
    if (intDigits.size() < forcedInt)
        intDigits.prepend(QString(forcedInt - intDigits.size(), QLatin1Char('0')));
    if (decDigits.size() < s.lastDecZero)
        decDigits += QString(s.lastDecZero - decDigits.size(), QLatin1Char('0'));
    return render(s, intDigits, decDigits, 0);
}

// The caller passes its own plain form, since a double and a fixed-point amount are written
// differently without a mask.
QString format(const QString &mask, Decimal value, const std::function<QString()> &general)
{
    const QStringList sections = splitSections(mask);
    // The section for an index, or the first when it is missing or empty.
    auto pick = [&sections](int index) {
        return index < sections.size() && !sections[index].isEmpty() ? index : 0;
    };
    // An empty mask, or one with an empty first section, means the plain form, even if later
    // sections hold text.
    if (sections[0].isEmpty())
        return general();

    // Sections stand in the order positive, negative, zero.
    const int wanted = value.isZero() ? 2 : value.negative ? 1 : 0;
    int used = pick(wanted);
    Section section = parseSection(sections[used]);
    if (!section.scientific) {
        // Values from 1e18 up have more than 18 integer digits and take the plain form instead of
        // the mask.
        if (value.exponent > 18)
            return general();
        // Integer digits plus mask decimals is the count to keep: 1234.567 at two decimals keeps
        // six and becomes 1234.57.
        roundDigits(value, value.exponent + section.decCount);
    }
    // Rounding can turn a value into zero, and then the zero section applies. Clearing the sign
    // makes -0.004 under "0.00" show as "0,00", not "-0,00".
    if (value.isZero() && wanted != 2) {
        used = pick(2);
        section = parseSection(sections[used]);
        value.negative = false;
    }
    // The sign is the mask's own business when it has a negative section.
    const bool sign = value.negative && used == 0;
    return (sign ? QStringLiteral("-") : QString()) + formatSection(section, value);
}

} // namespace

QString formatFloat(const QString &mask, double value)
{
    // NaN is how an amount that is no figure (a sum past 64 bits) reaches a
    // double: said in words, as formatCurr says it.
    if (std::isnan(value))
        return formatCurr(mask, std::numeric_limits<qint64>::min());
    // Infinity has no digits for fromDouble() to split, so it is answered here without looking at
    // the mask.
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return format(mask, fromDouble(value), [value] { return generalForm(value); });
}

QString formatCurr(const QString &mask, qint64 scaled)
{
    // The one value that is no figure (Money::outOfRange(), a sum past 64
    // bits): said in words, never as a figure.
    if (scaled == std::numeric_limits<qint64>::min())
        return QStringLiteral("Tutar çok büyük");
    const Decimal d = fromScaled(scaled);
    return format(mask, d, [d] { return generalForm(d); });
}

int maskDecimals(const QString &mask)
{
    const QString first = splitSections(mask).constFirst();
    // Optional decimals count too, so "0.0#" gives 2. An empty first section gives 4, the decimals
    // a scaled amount holds.
    return first.isEmpty() ? 4 : parseSection(first).decCount;
}

double parseAmount(const QString &text, bool *ok)
{
    // Set to false first, so that every early return reports failure. A caller who passes no flag
    // cannot tell a refused text from a real 0.
    if (ok)
        *ok = false;
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    QString integer;
    int group = 0;        // digits since the last separator
    bool grouped = false;
    for (; i < t.size() && t[i] != kDecimal; ++i) {
        if (isDigit(t[i])) {
            integer += t[i];
            ++group;
        } else if (t[i] == kThousands) {
            // Thousands separators only between whole groups of three.
            if (integer.isEmpty() || (grouped ? group != 3 : group > 3))
                return 0;
            grouped = true;
            group = 0;
        } else {
            return 0;
        }
    }
    // Checks the last group, which no separator follows. "1.5" is refused here rather than taken
    // as 15 or as one and a half.
    if (grouped && group != 3)
        return 0;
    QString fraction;
    if (i < t.size()) {
        for (++i; i < t.size(); ++i) {
            // After the comma only digits may follow, so a second comma or a thousands point is
            // refused.
            if (!isDigit(t[i]))
                return 0;
            fraction += t[i];
        }
    }
    // Refuses empty text, a lone sign and a lone comma. One side may be missing: ",5" is 0.5 and
    // "5," is 5.
    if (integer.isEmpty() && fraction.isEmpty())
        return 0;
    const QString c = (integer.isEmpty() ? QStringLiteral("0") : integer) + QLatin1Char('.')
        + (fraction.isEmpty() ? QStringLiteral("0") : fraction);
    bool converted = false;
    // The text was rebuilt with a plain point, so the C locale reads it the same under any
    // regional setting.
    const double value = QLocale::c().toDouble(c, &converted);
    if (!converted)
        return 0;
    if (ok)
        *ok = true;
    return negative ? -value : value;
}
