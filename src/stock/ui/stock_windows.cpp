// The stock windows' registration; see stock_windows.h.
#include "stock/ui/stock_windows.h"

void registerStockWindows()
{
}
