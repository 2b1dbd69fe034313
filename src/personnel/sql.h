// The statement pieces the personnel logic shares (its statements run
// through db::execute, db::value and db::Select).
#pragma once

#include "core/money.h"

#include <QString>
#include <QVariantList>

namespace personnel::sql {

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
