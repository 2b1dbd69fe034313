// The cash windows' registration; see cash_windows.h.
#include "cash/ui/cash_windows.h"

#include "cash/ui/frm_kasa.h"
#include "core/window_registry.h"

void registerCashWindows()
{
    WindowRegistry::instance().add<TFRM_KASA>(keys::TFRM_KASA);
}
