// The cash windows' registration; see cash_windows.h.
#include "cash/ui/cash_windows.h"

#include "cash/ui/frm_banka_modul.h"
#include "cash/ui/frm_banka_tanimlari.h"
#include "core/window_registry.h"

void registerCashWindows()
{
    // Nothing yet: each cash window is added here under its key, as
    //   WindowRegistry::instance().add<TFRM_KASA>(keys::TFRM_KASA);
    // TFRM_KASA then gives the main window its rates, currency captions
    // and first-show share through contracts::TFRM_KASA.
    WindowRegistry::instance().add<TBanka_modul>(keys::TBanka_modul);
    WindowRegistry::instance().add<Tbanka_tanimlari>(keys::Tbanka_tanimlari);
}
