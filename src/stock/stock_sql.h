// The literal quoting the stock conditions use, and the forward-only read
// of a list for its reports.
#pragma once

#include "platform/db/statement.h"

#include <QString>
#include <QVariantList>

namespace db {
class Dataset;
}

namespace stock {

// A text literal with its apostrophes doubled: the one way a searched or
// ticked value enters the picker's condition line.
QString quoted(const QString &text);

// A list's rows as its statement stands, read forward only (its reports).
db::Select rowsOf(const db::Dataset &list);

} // namespace stock
