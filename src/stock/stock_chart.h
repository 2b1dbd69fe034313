// The stock in/out chart's statements (SHARGrafikGi and SHARGrafikCi of
// TDATA_TABLOLAR): the quantities in and out of the movements a period,
// warehouse, currency and card let through, summed by day, and the chart's
// days made of them: one point a day over the range, so that the lines run
// forward in time whatever the number of movements or cards.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

class DataModule;

namespace stock_chart {

struct Choice {
    bool dated = true;
    QDate start, end;
    int warehouse = -1;  // -1 every warehouse
    int currency = -1;   // -1 every currency
    int card = -1;       // a card's REFID when above 0
};

void addDatasets(DataModule &module);

// The condition prefix, each part ending in ") AND ".
QString conditionPrefix(const Choice &choice);

// One day of the chart: the quantities in and out of its movements.
struct Day {
    QDate day;
    double in = 0;
    double out = 0;
    bool operator==(const Day &) const = default;
};

// Every day of the range, a day without movements at 0: from start to end
// when dated, else from the first day a movement of the choice has to the
// last (none without movements). False after a failure (reported).
bool read(const Choice &choice, QList<Day> &days);

} // namespace stock_chart
