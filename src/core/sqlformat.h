// The value formatters through which every value goes into SQL text, and the
// small text helpers shared by the windows (Turkish upper case, list-item
// splitting, document titles). Stateless free functions.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

class Money;

// Integer literal: digits, "-" when negative.
QString SqlInt(qint64 value);
// Amount literal: rounded to four decimals (ties to even), at most 15
// significant digits, "." decimal point, no trailing zeros, never the locale.
QString SqlCurr(double value);
QString SqlCurr(const Money &value);
// Quoted time of day 'hh:mm:ss'.
QString SqlTime(const QTime &value);
QString SqlTime(const QDateTime &value);
// Quoted ISO date 'yyyy-mm-dd'; the time part is ignored. A date that is not
// set (null or invalid) is written as the empty-date day 1899-12-30, which
// IsDateSet reads back as not set.
QString SqlDate(const QDate &value);
QString SqlDate(const QDateTime &value);
// Removes ' " ; * ^ ! (and NUL, which would cut the statement); quoted with
// apostrophes when quote is set. No apostrophe can survive, so the literal
// can never be ended early.
QString SqlStr(const QString &s, bool quote = true);
// The text as typed, in apostrophes with inner apostrophes doubled: for
// values that must keep every character (a search or filter value). Only a
// NUL is dropped: the engine would end the statement there.
QString SqlQuoted(const QString &s);
// The one rule for a text a user types before it is stored: trimmed, a NUL
// dropped, every other character kept ("Ahmet'in Bakkalı" stays so; the
// value is bound, never spliced into a statement). Clean once and use the
// result for both the check and the write, so that a duplicate check never
// compares other text than what is stored.
QString CleanSqlText(const QString &s);
// Boolean literal as SQLite stores it.
QString SqlBool(bool b);

// Turkish upper case by the fixed character table (never QString::toUpper).
QChar TrUpCase(QChar c);
QString TrUpperCase(const QString &s);

// Text before the first tab for part 1, after it for any other part; empty
// when s holds no tab.
QString GetTabPart(const QString &s, int part);
// Appends the pieces between separators (empty ones too) and returns their
// number; an empty s adds nothing and returns 0.
int SplitToList(QChar sep, QString s, QStringList &list);
// Appends the non-empty pieces; a trailing separator yields a last empty
// piece; an s without separator is added whole.
void SplitToStrings(QString s, const QString &sep, QStringList &list);

// A date field holds a real date (from 31.12.1899 on).
bool IsDateSet(const QDate &d);
bool IsDateSet(const QDateTime &d);

// Title of an invoice or dispatch-note window: document name by kind and
// the mode suffix (1 new, 2 edit).
QString GetBelgeBaslik(int tur, int mode, bool irsaliye);

