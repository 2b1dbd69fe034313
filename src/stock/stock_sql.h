// The forward-only read of a stock list for its reports.
#pragma once

#include "platform/db/statement.h"

namespace db {
class Dataset;
}

namespace stock {

// A list's rows as its statement stands, read forward only (its reports).
db::Select rowsOf(const db::Dataset &list);

} // namespace stock
