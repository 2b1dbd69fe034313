// The stock in/out chart's statements; see stock_chart.h.
#include "stock/stock_chart.h"

#include "core/data_modules.h"
#include "core/globals.h"
#include "core/sqlformat.h"
#include "platform/db/dataset.h"

#include <QMap>

#include <algorithm>

namespace stock_chart {

namespace {

const QString kOrder = QStringLiteral("ORDER BY TARIHI");

// The series' days with their summed quantity, in date order.
bool readSeries(const QString &name, const QString &where, const QString &field, QMap<QDate, double> &sums)
{
    // A null DATA_TABLOLAR and a dataset name that addDatasets never registered end alike: false,
    // with sums untouched.
    db::Dataset *series = DATA_TABLOLAR ? DATA_TABLOLAR->ds(name) : nullptr;
    if (!series)
        return false;
    series->close();
    // Index 2, counted from 0, is the WHERE line among those addDatasets sets; a line inserted
    // before it there would have to move this index too.
    series->setSqlLine(2, where);
    if (!series->open())
        return false;
    // The query groups by day, so each readable date brings one row. A TARIHI that is no ISO date
    // becomes the null QDate as key, which read keeps out of the range.
    for (int row = 0; row < series->count(); ++row)
        sums.insert(QDate::fromString(series->value(row, QStringLiteral("TARIHI")).toString(), Qt::ISODate),
                    series->value(row, field).toDouble());
    series->close();
    return true;
}

} // namespace

void addDatasets(DataModule &m)
{
    for (const char *field : {"GIREN", "CIKAN"}) {
        const QString f = QLatin1String(field);
        db::Dataset *series = m.addDataset(f == QLatin1String("GIREN") ? QStringLiteral("SHARGrafikGi")
                                                                        : QStringLiteral("SHARGrafikCi"));
        // A quantity is no amount: summed by the engine. A day is the
        // date part of TARIHI, whatever time a writer put after it.
        series->setSqlLines({QStringLiteral("SELECT     substr(TARIHI, 1, 10) AS TARIHI, TOTAL(") + f +
                                 QStringLiteral(") AS ") + f,
                             QStringLiteral("FROM         stokhareketi"), QStringLiteral("WHERE (") + f + QStringLiteral(" <> 0)"),
                             QStringLiteral("GROUP BY substr(TARIHI, 1, 10)"), QStringLiteral("/*Order By*/")});
        series->setOrderBy(kOrder);
    }
}

// Warehouse 3 and card 12 without dates give "( DEPO_ID = 3) AND ( STOK_REFID = 12) AND ". The
// trailing AND means that a condition must follow, even when the choice is empty; read appends the
// quantity test.
QString conditionPrefix(const Choice &c)
{
    QString prefix;
    if (c.dated)
        prefix += QStringLiteral("( TARIHI BETWEEN ") + SqlDate(c.start) + QStringLiteral(" AND ") + SqlDate(c.end) +
                  QStringLiteral(") AND ");
    // Warehouse and currency are left out at -1 alone, so 0 filters on 0, while a card of 0 sets
    // no condition.
    if (c.warehouse != -1)
        prefix += QStringLiteral("( DEPO_ID = ") + SqlInt(c.warehouse) + QStringLiteral(") AND ");
    if (c.currency != -1)
        prefix += QStringLiteral("( PTID = ") + SqlInt(c.currency) + QStringLiteral(") AND ");
    if (c.card > 0)
        prefix += QStringLiteral("( STOK_REFID = ") + SqlInt(c.card) + QStringLiteral(") AND ");
    return prefix;
}

bool read(const Choice &c, QList<Day> &days)
{
    days.clear();
    const QString prefix = conditionPrefix(c);
    QMap<QDate, double> in, out;
    if (!readSeries(QStringLiteral("SHARGrafikGi"), QStringLiteral("WHERE ") + prefix + QStringLiteral(" (GIREN <> 0)"),
                    QStringLiteral("GIREN"), in)
        || !readSeries(QStringLiteral("SHARGrafikCi"), QStringLiteral("WHERE ") + prefix + QStringLiteral(" (CIKAN <> 0)"),
                       QStringLiteral("CIKAN"), out))
        return false;
    QDate first = c.start, last = c.end;
    // Without dates the range spans both series: in on the 3rd and 7th and out on the 5th give
    // five points, the 4th and 6th at 0. A day found in both lists does no harm to the minimum and
    // maximum.
    if (!c.dated) {
        QList<QDate> moved = in.keys() + out.keys();
        moved.removeAll(QDate());
        // minmax_element returns end iterators for an empty list, and those must not be
        // dereferenced below.
        if (moved.isEmpty())
            return true;
        const auto [low, high] = std::minmax_element(moved.cbegin(), moved.cend());
        first = *low;
        last = *high;
    }
    // A null start or a start after the end gives no points and still counts as success.
    for (QDate day = first; day.isValid() && day <= last; day = day.addDays(1))
        days.append({day, in.value(day), out.value(day)});
    return true;
}

} // namespace stock_chart
