// The stock in/out chart's statements (SHARGrafikGi and SHARGrafikCi of
// TDATA_TABLOLAR): the quantities in and out of the movements a period,
// warehouse, currency and card let through, one point per movement, in
// date and then movement order so that the lines run forward in time.
#pragma once

#include <QDate>
#include <QList>
#include <QPair>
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

// The points of both series: each movement's day and quantity. False after
// a failure (reported).
using Points = QList<QPair<QDate, double>>;
bool read(const Choice &choice, Points &in, Points &out);

} // namespace stock_chart
