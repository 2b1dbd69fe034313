// The criteria of the filter builders the user fills from two operator
// lists (the cash book's filter, the stock movement filter): one criterion
// as SQL text, and two of one line joined. The value goes in quoted with
// its apostrophes doubled, so that what the user types never ends the
// literal, and a "%" or "_" in it is a character under every LIKE; each
// builder turns dates and numbers into stored form first.
#pragma once

#include <QString>

namespace filter_criteria {

// One criterion by operator index: 0 (blank) or an unknown index gives
// nothing; 1 =, 2 <>, 3 >, 4 >=, 5 <, 6 <=, 7 starts with, 8 does not
// start with, 9 ends with, 10 does not end with, 11 contains, 12 does not
// contain. "(A='1')", "( NOT A LIKE '%x%' ESCAPE '\')".
QString criterion(int op, const QString &column, const QString &value);

// Two criteria of one line in their own parentheses, "(a AND b)",
// "(a OR b)", or the one set.
QString combine(const QString &first, const QString &second, bool withAnd);

} // namespace filter_criteria
