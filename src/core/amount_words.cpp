// Turkish words for whole numbers and amounts.
#include "core/amount_words.h"

#include <QLocale>

#include <cmath>

namespace {

// Turns amounts into Turkish words by splitting them into whole units and hundredths and spelling
// each part in groups of three digits. The two AmountToWords() versions differ in where the digits
// come from, Money from its scaled integer and double from its shortest decimal text. They meet in
// amountWords(), which carries, adds the currency words and sets the letter case.
const char16_t *const kUnits[10] = {u"", u"Bir", u"İki", u"Üç", u"Dört",
                                    u"Beş", u"Altı", u"Yedi", u"Sekiz", u"Dokuz"};
const char16_t *const kTens[10] = {u"", u"On", u"Yirmi", u"Otuz", u"Kırk",
                                   u"Elli", u"Altmış", u"Yetmiş", u"Seksen", u"Doksan"};

constexpr qint64 kLimit = 1'000'000'000'000'000LL;  // five groups of three digits

// Missing or non-digit characters count as 0, so a short group is read from the left: "5" means
// five hundred.
int digitAt(const QString &s, int i)
{
    if (i >= s.size())
        return 0;
    const int d = s.at(i).unicode() - '0';
    return d >= 0 && d <= 9 ? d : 0;
}

struct CurrencyWords {
    const char16_t *unit;
    const char16_t *subunit;
};

CurrencyWords currencyWords(quint8 kind)
{
    switch (kind) {
    case 0: return {u" TL", u" KR"};
    case 1: return {u" Euro", u" EuroCent"};
    case 2: return {u" AZN", u" QEP"};
    case 3: return {u" Dollar", u" Cent"};
    default: return {u"", u""};
    }
}

} // namespace

QString GroupToWords(const QString &Group)
{
    const int h = digitAt(Group, 0), t = digitAt(Group, 1), u = digitAt(Group, 2);
    QString words;
    // "Bir" is left out before "Yüz": "105" gives "YüzBeş", "205" gives "İkiYüzBeş".
    if (h >= 2)
        words += QString::fromUtf16(kUnits[h]);
    if (h >= 1)
        words += QStringLiteral("Yüz");
    words += QString::fromUtf16(kTens[t]);
    words += QString::fromUtf16(kUnits[u]);
    return words;
}

QString NumberToWords(qint64 Value)
{
    if (Value <= 0 || Value >= kLimit)
        return {};
    // Padding to 15 digits fixes the place of each group: for 1235 group 3 is "001" and group 4 is
    // "235".
    const QString digits = QStringLiteral("%1").arg(Value, 15, 10, QLatin1Char('0'));
    auto group = [&](int i) { return digits.mid(i * 3, 3); };
    QString result = GroupToWords(group(4));
    const QString thousands = GroupToWords(group(3));
    // One thousand is plain "Bin", while a million keeps its "Bir": 1001000 gives "BirMilyonBin".
    if (!thousands.isEmpty())
        result = (group(3) == QLatin1String("001") ? QString() : thousands) + QStringLiteral("Bin") + result;
    const char16_t *const bigNames[3] = {u"Milyon", u"Milyar", u"Trilyon"};
    for (int k = 0; k < 3; ++k) {
        const QString words = GroupToWords(group(2 - k));
        if (!words.isEmpty())
            result = words + QString::fromUtf16(bigNames[k]) + result;
    }
    return result;
}

QString NumberToWords(double Value)
{
    // Written as !(Value > 0) so that NaN is turned away too, before the cast to an integer.
    if (!(Value > 0) || Value >= double(kLimit))
        return {};
    return NumberToWords(qint64(std::nearbyint(Value)));
}

namespace {

// Rounds hundredths half to even given the digits after them: `next` the
// first one (-1 for none) and whether any later digit is not zero.
qint64 roundHundredths(qint64 hundredths, int next, bool restNonZero)
{
    if (next > 5 || (next == 5 && (restNonZero || hundredths % 2 != 0)))
        ++hundredths;
    return hundredths;
}

// The words of `whole` units and `kurus` hundredths (0 to 100; 100 of them
// carry into the whole part, so 0.999 is a whole unit, not a hundred kuruş).
QString amountWords(quint8 CaseMode, quint8 CurrencyKind, qint64 whole, qint64 kurus)
{
    if (kurus == 100) {
        ++whole;
        kurus = 0;
    }
    // Tested after the carry, so an amount that rounds up to kLimit is refused as well.
    if (whole < 0 || whole >= kLimit)
        return {};
    const CurrencyWords cw = currencyWords(CurrencyKind);
    // Stays empty when both parts are zero, as for 0.004, which is positive but rounds to no
    // kuruş.
    QString result;
    if (whole == 0 && kurus > 0)
        result = NumberToWords(kurus) + QString::fromUtf16(cw.subunit);
    else if (whole > 0 && kurus == 0)
        result = NumberToWords(whole) + QString::fromUtf16(cw.unit);
    else if (whole > 0)
        result = NumberToWords(whole) + QString::fromUtf16(cw.unit) + QLatin1Char(' ')
               + NumberToWords(kurus) + QString::fromUtf16(cw.subunit);
    if (CaseMode != 0 && !result.isEmpty())
        result = TurkishCase(result, CaseMode == 2 ? 0 : 7);
    return result;
}

} // namespace

QString AmountToWords(quint8 CaseMode, quint8 CurrencyKind, Money Value)
{
    if (Value.raw() <= 0)
        return {};
    // A rest of 1250 gives 12 hundredths and 50 below: the next digit is 5 with nothing after it,
    // and the tie stays at the even 12.
    const qint64 rest = Value.raw() % Money::Scale;
    const qint64 below = rest % 100;
    return amountWords(CaseMode, CurrencyKind, Value.raw() / Money::Scale,
                       roundHundredths(rest / 100, int(below / 10), below % 10 != 0));
}

QString AmountToWords(quint8 CaseMode, quint8 CurrencyKind, double Value)
{
    if (!(Value > 0) || Value >= double(kLimit))
        return {};
    // The kuruş are rounded once, from the shortest decimal that reads back
    // as Value: through the four-decimal money type 0.12505 would first
    // become the tie 0.1250 and then 12 kuruş instead of 13.
    const QString text = QString::number(Value, 'f', QLocale::FloatingPointShortest);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const qint64 whole = text.left(dot < 0 ? text.size() : dot).toLongLong();
    const QString decimals = dot < 0 ? QString() : text.mid(dot + 1);
    auto digit = [&](int i) { return i < decimals.size() ? decimals.at(i).unicode() - '0' : 0; };
    bool restNonZero = false;
    // Index 2 is the rounding digit, so the search for a remainder starts at 3. In 0.12505 the
    // last 5 breaks the tie and gives 13.
    for (qsizetype i = 3; i < decimals.size(); ++i)
        restNonZero = restNonZero || decimals.at(i) != QLatin1Char('0');
    return amountWords(CaseMode, CurrencyKind, whole,
                       roundHundredths(digit(0) * 10 + digit(1), digit(2), restNonZero));
}

QString TurkishCase(const QString &S, quint8 Row)
{
    static const QString lower = QStringLiteral("ğüşiıöç");
    static const QString upper = QStringLiteral("ĞÜŞİIÖÇ");
    const bool toUpper = Row == 7;
    const QString &row = toUpper ? upper : lower;
    QString out;
    out.reserve(S.size());
    for (const QChar c : S) {
        int pos = lower.indexOf(c);
        if (pos < 0)
            pos = upper.indexOf(c);
        if (pos >= 0) {
            out += row.at(pos);
        } else if (toUpper && c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            out += QChar(c.unicode() - 32);
        } else if (!toUpper && c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            out += QChar(c.unicode() + 32);
        } else {
            out += c;
        }
    }
    return out;
}
