// Value formatters and text helpers; see sqlformat.h.
#include "core/sqlformat.h"

#include "core/money.h"
#include "platform/db/turkish.h"


#include <cmath>

QString SqlInt(qint64 value)
{
    return QString::number(value);
}

namespace {

// Ten-thousandths as a decimal number: at most 15 significant digits (the
// last rounded half away from zero), no trailing zeros, "." as the point.
QString formatTenThousandths(qint64 scaled)
{
    const bool negative = scaled < 0;
    quint64 a = negative ? quint64(0) - quint64(scaled) : quint64(scaled);
    int digits = 0;
    for (quint64 t = a; t != 0; t /= 10)
        ++digits;
    if (digits > 15) {
        quint64 p = 1;
        for (int i = 0; i < digits - 15; ++i)
            p *= 10;
        a = (a + p / 2) / p * p;
    }
    if (a == 0)
        return QStringLiteral("0");

    QString out = negative ? QStringLiteral("-") : QString();
    out += QString::number(a / 10000);
    QString frac = QStringLiteral("%1").arg(a % 10000, 4, 10, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    if (!frac.isEmpty())
        out += QLatin1Char('.') + frac;
    return out;
}

} // namespace

QString SqlCurr(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (std::fabs(value) >= amount_range::MaxValue)  // beyond the fixed-point range
        return QString::number(value, 'g', 15);
    // The money type's rounding, so that a literal and a record agree to the
    // last ten-thousandth (0.00015 is the tie it was typed as, not the double
    // just below it).
    return formatTenThousandths(Money::fromDouble(value).raw());
}

QString SqlCurr(const Money &value)
{
    // Outside the range a bare NaN, which the engine refuses as no column.
    return value.inRange() ? formatTenThousandths(value.raw()) : value.toPlainString();
}

QString SqlTime(const QTime &value)
{
    const QTime t = value.isValid() ? value : QTime(0, 0);
    return QLatin1Char('\'') + t.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('\'');
}

QString SqlTime(const QDateTime &value)
{
    return SqlTime(value.time());
}

QString SqlDate(const QDate &value)
{
    const QDate d = value.isValid() ? value : QDate(1899, 12, 30);
    return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

QString SqlDate(const QDateTime &value)
{
    return SqlDate(value.date());
}

QString SqlQuoted(const QString &s)
{
    QString inner = s;
    inner.remove(QChar(0));
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

QString SqlStr(const QString &s, bool quote)
{
    QString out;
    out.reserve(s.size() + 2);
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\'': case '"': case ';': case '*': case '^': case '!': case 0:
            continue;
        default:
            out += c;
        }
    }
    if (quote)
        return QLatin1Char('\'') + out + QLatin1Char('\'');
    return out;
}

QString CleanSqlText(const QString &s)
{
    QString out = s;
    out.remove(QChar(0));
    out = out.trimmed();
    // Nothing typed is stored as '', never as NULL.
    return out.isNull() ? QString(QLatin1String("")) : out;
}

QString SqlBool(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// The engine's Turkish upper case, so that codes typed here and the SQL
// functions that compare them never disagree.
QChar TrUpCase(QChar c)
{
    return QChar(static_cast<char16_t>(db::trUpperChar(c.unicode())));
}

QString TrUpperCase(const QString &s)
{
    return db::trUpper(s);
}

QString GetTabPart(const QString &s, int part)
{
    const qsizetype tab = s.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return {};
    return part == 1 ? s.left(tab) : s.mid(tab + 1);
}

int SplitToList(QChar sep, QString s, QStringList &list)
{
    if (s.isEmpty())
        return 0;
    if (s.back() != sep)
        s += sep;
    int count = 0;
    qsizetype pos;
    while ((pos = s.indexOf(sep)) >= 0) {
        list << s.left(pos);
        s.remove(0, pos + 1);
        ++count;
    }
    return count;
}

void SplitToStrings(QString s, const QString &sep, QStringList &list)
{
    if (s.isEmpty())
        return;
    if (sep.isEmpty() || !s.contains(sep)) {
        list << s;
        return;
    }
    const qsizetype rounds = s.size();
    for (qsizetype i = 0; i < rounds; ++i) {
        const qsizetype pos = s.indexOf(sep);
        const QString piece = s.left(pos);
        if (!piece.isEmpty())
            list << piece;
        // The piece and one character go: separators are single characters.
        s.remove(0, pos + 1);
        if (!s.contains(sep)) {
            list << s;
            break;
        }
    }
}

bool IsDateSet(const QDate &d)
{
    return d.isValid() && d >= QDate(1899, 12, 31);
}

bool IsDateSet(const QDateTime &d)
{
    return d.isValid() && IsDateSet(d.date());
}

QString GetBelgeBaslik(int tur, int mode, bool irsaliye)
{
    QString name;
    switch (tur) {
    case 1: name = irsaliye ? QStringLiteral("ALIŞ İRSALİYESİ") : QStringLiteral("ALIŞ FATURASI"); break;
    case 2: name = irsaliye ? QStringLiteral("SATIŞ İRSALİYESİ") : QStringLiteral("SATIŞ FATURASI"); break;
    case -1: name = irsaliye ? QStringLiteral("ALIŞ İADE İRSALİYESİ") : QStringLiteral("ALIŞ İADE FATURASI"); break;
    case -2: name = irsaliye ? QStringLiteral("SATIŞ İADE İRSALİYESİ") : QStringLiteral("SATIŞ İADE FATURASI"); break;
    default: name = QStringLiteral("#TANIMSIZ"); break;
    }
    if (mode == 1)
        name += QStringLiteral(" [ YENİ ]");
    else if (mode == 2)
        name += QStringLiteral(" [ DÜZELT ]");
    return name;
}
