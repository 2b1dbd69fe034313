// The stock in/out chart's statements; see stock_chart.h.
#include "stock/stock_chart.h"

#include "core/data_modules.h"
#include "core/globals.h"
#include "core/sqlformat.h"
#include "platform/db/dataset.h"

namespace stock_chart {

namespace {

const QString kOrder = QStringLiteral("ORDER BY TARIHI, REFID");

bool readSeries(const QString &name, const QString &where, const QString &field, Points &points)
{
    points.clear();
    db::Dataset *series = DATA_TABLOLAR ? DATA_TABLOLAR->ds(name) : nullptr;
    if (!series)
        return false;
    series->close();
    series->setSqlLine(2, where);
    if (!series->open())
        return false;
    for (int row = 0; row < series->count(); ++row)
        points.append({QDate::fromString(series->value(row, QStringLiteral("TARIHI")).toString().left(10), Qt::ISODate),
                       series->value(row, field).toDouble()});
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
        series->setSqlLines({QStringLiteral("SELECT     TARIHI, ") + f, QStringLiteral("FROM         stokhareketi"),
                             QStringLiteral("WHERE (") + f + QStringLiteral(" <> 0)"), QStringLiteral("/*Order By*/")});
        series->setOrderBy(kOrder);
    }
}

QString conditionPrefix(const Choice &c)
{
    QString prefix;
    if (c.dated)
        prefix += QStringLiteral("( TARIHI BETWEEN ") + SqlDate(c.start) + QStringLiteral(" AND ") + SqlDate(c.end) +
                  QStringLiteral(") AND ");
    if (c.warehouse != -1)
        prefix += QStringLiteral("( DEPO_ID = ") + SqlInt(c.warehouse) + QStringLiteral(") AND ");
    if (c.currency != -1)
        prefix += QStringLiteral("( PTID = ") + SqlInt(c.currency) + QStringLiteral(") AND ");
    if (c.card > 0)
        prefix += QStringLiteral("( STOK_REFID = ") + SqlInt(c.card) + QStringLiteral(") AND ");
    return prefix;
}

bool read(const Choice &c, Points &in, Points &out)
{
    const QString prefix = conditionPrefix(c);
    return readSeries(QStringLiteral("SHARGrafikGi"), QStringLiteral("WHERE ") + prefix + QStringLiteral(" (GIREN <> 0)"),
                      QStringLiteral("GIREN"), in)
           && readSeries(QStringLiteral("SHARGrafikCi"),
                         QStringLiteral("WHERE ") + prefix + QStringLiteral(" (CIKAN <> 0)"), QStringLiteral("CIKAN"), out);
}

} // namespace stock_chart
