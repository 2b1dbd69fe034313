// The cash windows' registration; see cash_windows.h.
#include "cash/ui/cash_windows.h"

void registerCashWindows()
{
    // Nothing yet: each cash window is added here under its key, as
    //   WindowRegistry::instance().add<TFRM_KASA>(keys::TFRM_KASA);
    // TFRM_KASA then gives the main window its rates, currency captions
    // and first-show share through contracts::TFRM_KASA.
}
