// An exact sum in whole ten-thousandths as a QVariant carries it: what a
// dataset hands on for a column of such sums (value(), the model's edit
// role), so that a report, a total of the report and an export show it to
// the last digit at every size, where a double would round it past 2^53.
// Where a number is all that is wanted it reads as one: toDouble() gives
// the amount, NaN for the smallest qint64 (no figure: a sum past 64 bits).
#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

struct WholeSum {
    qint64 tenThousandths = 0;
    friend bool operator==(WholeSum, WholeSum) = default;
};
Q_DECLARE_METATYPE(WholeSum)

namespace whole_sum {

// The sum as a variant.
QVariant variant(qint64 tenThousandths);
// The whole ten-thousandths a variant carries; nullopt for any other value.
std::optional<qint64> of(const QVariant &value);
// The exact decimal form with "." ("1234.5", "-0.0001"): the shortest, or
// with decimals places (four or more); "NaN" for no figure.
QString text(qint64 tenThousandths, int decimals = -1);

} // namespace whole_sum
