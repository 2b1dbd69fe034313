// The arithmetic of the small stock dialogs; see stock_dialogs.h.
#include "stock/stock_dialogs.h"

namespace stock {

double vatExclusive(double inclusivePrice, double ratePercent)
{
    if (ratePercent <= -100)
        return 0;
    return inclusivePrice / (ratePercent / 100 + 1);
}

} // namespace stock
