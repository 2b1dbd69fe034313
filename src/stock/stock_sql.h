// Small statement helpers the stock rules share: a count with bound values
// that tells a failure from zero, and the literal quoting the picker's
// conditions use.
#pragma once

#include <QString>
#include <QVariantList>

namespace stock {

// COUNT over a statement with values bound in order; -1 after a failure,
// which the error window has reported. A caller never writes on -1.
int countBound(const QString &sql, const QVariantList &values, const QString &step);

// A text literal with its apostrophes doubled: the one way a searched or
// ticked value enters the picker's condition line.
QString quoted(const QString &text);

} // namespace stock
