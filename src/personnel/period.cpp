// The pay period; see period.h.
#include "personnel/period.h"

#include "core/settings.h"
#include "platform/datetime.h"

#include <algorithm>

namespace personnel {

// Turns a payment day and a date into the pay period around that date.
int payDayFrom(int setting) { return setting < 1 || setting > 31 ? 1 : setting; }

int payDay() { return payDayFrom(settings().number(u"odemegunu")); }

Period PaymentPeriod(const QDate &day, int P)
{
    const QDate month(day.year(), day.month(), 1);
    // The payment day itself still closes the old period. With P = 31, 15 March 2023 gives first =
    // February and the period 28 February to 31 March.
    const QDate first = day.day() > P ? month : month.addMonths(-1);
    const auto atPayDay = [P](const QDate &m) { return QDate(m.year(), m.month(), std::min(P, m.daysInMonth())); };
    return {atPayDay(first), atPayDay(first.addMonths(1))};
}

Period currentPeriod() { return PaymentPeriod(Clock::today(), payDay()); }

} // namespace personnel
