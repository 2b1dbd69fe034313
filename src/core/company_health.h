// Checks of a company database that the program runs by itself: SQLite's
// quick check of the file (at company open once a day, and before every
// exit backup), and the cash book's kept sums (cash_day_totals and
// cash_descriptions, kept by triggers on Kasam) against the book itself,
// rebuilt from the book when they differ.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace company_health {

struct QuickCheckResult {
    bool ran = false;      // false: the check could not run (not a sign of damage)
    bool damaged = false;
    QString detail;        // the engine's findings when damaged
};
// PRAGMA quick_check on db's main database.
QuickCheckResult QuickCheck(const QSqlDatabase &db);

// Whether the company's last quick check, kept in [QuickCheck] <code> of
// the settings file, is older than a day or missing.
bool QuickCheckDue(const QString &iniPath, const QString &companyCode);
void RecordQuickCheck(const QString &iniPath, const QString &companyCode);

// The Turkish sentence that names a damaged database and what to do, the
// engine's findings below it.
QString DamageMessage(const QString &databasePath, const QString &detail);

// Do the kept sums agree with the book (the net sums of every currency and
// the number of described rows)? A failing read is told and counts as no.
bool CashTotalsMatch(const QSqlDatabase &db);
// Builds them anew from Kasam in one unit; failures reach the error window.
bool RebuildCashTotals(const QSqlDatabase &db);

// The day's check at company open, read beside the window (seconds on a
// large book): the quick check when due and with it the kept sums. The
// sums are a pass over the whole book, so they wait for the daily check
// unless an upgrade step has just run.
struct DayCheck {
    QuickCheckResult quick;  // not run when not due
    bool sumsOff = false;    // the kept sums differ from the book
};
// Taken on the window thread, run on any thread's db::connection()
// (db::BackgroundRead). A damaged file's sums are not read.
std::function<DayCheck()> DayCheckRead(const QString &iniPath, const QString &companyCode, bool upgraded = false);
// Back on the window thread with what the read found: damage is told (and
// checked again at the next open), a sound check recorded, sums found off
// rebuilt in one unit.
void SettleDayCheck(const QString &iniPath, const QString &companyCode, const DayCheck &found);

} // namespace company_health
