// The literal quoting the stock picker's conditions use.
#pragma once

#include <QString>
#include <QVariantList>

namespace stock {

// A text literal with its apostrophes doubled: the one way a searched or
// ticked value enters the picker's condition line.
QString quoted(const QString &text);

} // namespace stock
