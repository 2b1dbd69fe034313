// The stock subsystem's plug-in point; see stock.h.
#include "stock/stock.h"

void registerStock()
{
}
