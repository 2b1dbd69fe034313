// The format letters are read the platform's way: a letter run is one
// token, and "m" means minutes when the letter token before it was an hour.
#include "platform/datetime.h"

#include <QLocale>
#include <QRegularExpression>

#include <optional>

namespace {

// Turns dates and times into text, reads the short date back, and holds the clock. The
// formatDateTime overloads for a date or a time alone widen it to a full moment, and a valid one
// goes to render, which walks the format once from left to right and calls itself for the
// composite letters. Day and month names come from one fixed Turkish locale, whatever the
// machine's settings. The clock's state is this one optional moment: while it is empty, now()
// reads the system clock.
std::optional<QDateTime> g_fixed;

const QLocale &turkish()
{
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Counts the same letter in either case, so "Mmm" is a run of 3. The index must lie inside the
// text, since its character is read first.
int runLength(const QString &f, qsizetype i)
{
    const QChar c = f[i].toLower();
    qsizetype j = i;
    while (j < f.size() && f[j].toLower() == c)
        ++j;
    return int(j - i);
}

bool startsWithCi(const QString &f, qsizetype i, const char *what)
{
    return f.mid(i).startsWith(QLatin1String(what), Qt::CaseInsensitive);
}

// Looked up before the walk because the hour usually stands ahead of its marker: at 15:00 "h:nn
// am/pm" must already give 3 for the "h".
bool usesTwelveHours(const QString &f)
{
    return f.contains(QLatin1String("am/pm"), Qt::CaseInsensitive)
        || f.contains(QLatin1String("a/p"), Qt::CaseInsensitive)
        || f.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
}

QString render(const QString &f, const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    const bool twelve = usesTwelveHours(f);
    QString out;
    // Only letter runs change this. The colon in "hh:mm" leaves it at H, so "mm" there still
    // follows an hour.
    QChar lastToken;
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        const QChar token = c.toUpper();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = f.indexOf(c, i + 1);
            // An unclosed quote copies the rest of the text; i then ends past the size, which
            // stops the loop.
            const qsizetype end = close < 0 ? f.size() : close;
            out += f.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('/')) {
            out += QLatin1Char('.');
            ++i;
            continue;
        }
        if (c == QLatin1Char(':')) {
            out += QLatin1Char(':');
            ++i;
            continue;
        }
        if (token == QLatin1Char('A')) {
            const bool pm = t.hour() >= 12;
            if (startsWithCi(f, i, "am/pm")) {
                // The letters themselves, in the case they are written;
                // only "ampm" gives the regional texts.
                out += f.mid(i + (pm ? 3 : 0), 2);
                i += 5;
            } else if (startsWithCi(f, i, "a/p")) {
                out += f[i + (pm ? 2 : 0)];
                i += 3;
            } else if (startsWithCi(f, i, "ampm")) {
                out += pm ? turkish().pmText() : turkish().amText();
                i += 4;
            } else {
                out += c;
                ++i;
            }
            continue;
        }
        const int n = runLength(f, i);
        const bool letter = QStringLiteral("DMYHNSZTC").contains(token);
        if (!letter) {
            out += c;
            ++i;
            continue;
        }
        QChar kind = token;
        if (kind == QLatin1Char('M') && lastToken == QLatin1Char('H'))
            kind = QLatin1Char('N');
        switch (kind.unicode()) {
        case 'D':
            // Runs longer than six count as six. The nested formats hold no run of five or more
            // d's, so the recursion ends.
            switch (std::min(n, 6)) {
            case 1: out += QString::number(d.day()); break;
            case 2: out += two(d.day()); break;
            case 3: out += turkish().dayName(d.dayOfWeek(), QLocale::ShortFormat); break;
            case 4: out += turkish().dayName(d.dayOfWeek(), QLocale::LongFormat); break;
            case 5: out += render(QStringLiteral("dd/mm/yyyy"), dt); break;
            default: out += render(QStringLiteral("d mmmm yyyy dddd"), dt); break;
            }
            break;
        case 'M':
            switch (std::min(n, 4)) {
            case 1: out += QString::number(d.month()); break;
            case 2: out += two(d.month()); break;
            case 3: out += turkish().monthName(d.month(), QLocale::ShortFormat); break;
            default: out += turkish().monthName(d.month(), QLocale::LongFormat); break;
            }
            break;
        case 'Y':
            // For 2024 one or two letters give "24", three or more give "2024".
            out += n <= 2 ? two(d.year() % 100) : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            break;
        case 'H': {
            int hour = t.hour();
            if (twelve) {
                // Hours 0 and 12 both show as 12, and 15 shows as 3.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += n == 1 ? QString::number(hour) : two(hour);
            break;
        }
        case 'N':
            out += n == 1 ? QString::number(t.minute()) : two(t.minute());
            break;
        case 'S':
            out += n == 1 ? QString::number(t.second()) : two(t.second());
            break;
        case 'Z':
            out += n < 3 ? QString::number(t.msec()) : QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
            break;
        case 'T':
            // The nested format has no am/pm marker of its own, so these times come out on the
            // 24-hour clock.
            out += render(n == 1 ? QStringLiteral("hh:nn") : QStringLiteral("hh:nn:ss"), dt);
            break;
        case 'C':
            out += render(QStringLiteral("ddddd"), dt);
            if (t != QTime(0, 0))
                out += QLatin1Char(' ') + render(QStringLiteral("tt"), dt);
            break;
        }
        // Keeps the kind as decided, not the letter as written: in "hh:mm mm" the first "mm" is
        // stored as N, so the second is the month.
        lastToken = kind;
        i += n;
    }
    return out;
}

} // namespace

QString shortDate(const QDate &date)
{
    return date.isValid() ? formatDateTime(QStringLiteral("dd.mm.yyyy"), date) : QString();
}

QDate parseShortDate(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    // The pattern checks only the shape; QDate itself turns 31.02.2024 into an invalid date.
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QString formatDateTime(const QString &format, const QDateTime &dateTime)
{
    if (!dateTime.date().isValid())
        return {};
    return render(format.isEmpty() ? QStringLiteral("c") : format, dateTime);
}

QString formatDateTime(const QString &format, const QDate &date)
{
    // Midnight makes the "c" format leave the time out, so a date alone shows as a date.
    return formatDateTime(format, QDateTime(date, QTime(0, 0)));
}

QString formatDateTime(const QString &format, const QTime &time)
{
    // Checked here because QDateTime replaces an invalid time with midnight, which would then be
    // shown as a real one.
    return time.isValid() ? formatDateTime(format, QDateTime(QDate(1899, 12, 30), time)) : QString();
}

namespace Clock {

QDate today()
{
    // Goes through now(), so a fixed moment governs both.
    return now().date();
}

QDateTime now()
{
    return g_fixed ? *g_fixed : QDateTime::currentDateTime();
}

void set(const QDateTime &moment)
{
    g_fixed = moment;
}

void reset()
{
    g_fixed.reset();
}

} // namespace Clock
