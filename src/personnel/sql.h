// The few statement helpers the personnel logic shares: bound values, the
// statement prepared once per connection, a failure reported under its step.
#pragma once

#include "core/money.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <optional>

namespace personnel::sql {

// A statement without result rows; false after the error window.
bool exec(const QString &statement, const QVariantList &bound, const QString &step);
// A reading statement, positioned before its first row; nullptr after the
// error window. Finish it after use.
QSqlQuery *select(const QString &statement, const QVariantList &bound, const QString &step);
// The first column of the first row; nothing after a failure, an invalid
// value when there is no row.
std::optional<QVariant> scalar(const QString &statement, const QVariantList &bound, const QString &step);

// An exact sum of an amount column in ten-thousandths, for a SELECT list.
QString scaledSum(const QString &column, const QString &condition = {});
// Money from such a sum.
inline Money fromScaled(const QVariant &v) { return Money::fromRaw(v.toLongLong()); }

// The three types paid against the wage, compared as exact texts.
inline const QString kMaas = QStringLiteral("MAAŞ");
inline const QString kAvans = QStringLiteral("AVANS");
inline const QString kDigerKesintiler = QStringLiteral("DİĞER KESİNTİLER");
// "ODEME_TURU IN (?, ?, ?)" with the three bound by wageTypes().
QString wageTypeCondition(bool in);
QVariantList wageTypes();

} // namespace personnel::sql
