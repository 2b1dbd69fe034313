// The pay period: from the payment day of one month to the payment day of
// the next, both days included. The payment day comes from the settings
// (odemegunu); the day asked about is core's settable clock's today.
#pragma once

#include <QDate>

namespace personnel {

struct Period {
    QDate start;
    QDate end;
    bool operator==(const Period &) const = default;
};

// The payment day as the window keeps it (pers_gun_say): a value outside
// 1..31 becomes 1.
int payDayFrom(int setting);
// The payment day of the settings.
int payDay();

// The period that contains day for payment day P: after P it runs from
// day's month to the next, otherwise from the month before to day's month;
// each end's day is P, at most the length of its month.
Period PaymentPeriod(const QDate &day, int P);
// The period of today (Clock) for the payment day of the settings.
Period currentPeriod();

} // namespace personnel
