// The stock lists' forward-only read; see stock_sql.h.
#include "stock/stock_sql.h"

#include "platform/db/dataset.h"

namespace stock {

db::Select rowsOf(const db::Dataset &list)
{
    return db::Select(list.statement(), {}, list.objectName());
}

} // namespace stock
