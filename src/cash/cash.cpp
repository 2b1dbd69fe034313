// The cash subsystem's plug-in point; see cash.h.
#include "cash/cash.h"

void registerCash()
{
    // Nothing yet: the cash book's data-module extensions are added here.
}
