// Dates and times as the program shows them: the program-wide short date
// "dd.mm.yyyy", format strings written with the platform's letters ("nn" is
// minutes, "mm" right after an hour is minutes too, otherwise months), and
// the one clock the program reads "today" and "now" from, which tests set.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// "dd.mm.yyyy"; an invalid date gives an empty text.
QString shortDate(const QDate &date);
// Reads "dd.mm.yyyy", also with one-digit day or month ("1.2.2024"); blanks
// around it are ignored. Anything else, or a day that does not exist, gives
// an invalid date.
QDate parseShortDate(const QString &text);

// Format letters, in either case: d dd (day), ddd dddd (day names),
// ddddd dddddd (short and long date), m mm (month, or minutes right after
// an hour), mmm mmmm (month names), yy yyyy, h hh, n nn, s ss, z zzz,
// t tt (short and long time), am/pm a/p ampm (12-hour clock), c (date and,
// when not midnight, time), "/" the date separator ".", ":" the time
// separator; text in quotes and other characters are copied. Names are
// Turkish.
// An invalid date gives an empty text; a time alone is formatted on the
// platform's zero day, 30.12.1899.
QString formatDateTime(const QString &format, const QDateTime &dateTime);
QString formatDateTime(const QString &format, const QDate &date);
QString formatDateTime(const QString &format, const QTime &time);

namespace Clock {
QDate today();
QDateTime now();
// Stops the clock at the given moment until reset() (tests only).
void set(const QDateTime &moment);
void reset();
} // namespace Clock
