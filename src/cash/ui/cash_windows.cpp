// The cash windows' registration; see cash_windows.h.
#include "cash/ui/cash_windows.h"

#include "cash/ui/frm_doviz_kur.h"
#include "cash/ui/frm_para_birimi_ayarlari.h"
#include "cash/ui/kur_secc.h"
#include "core/contracts/kasa.h"
#include "core/window_registry.h"

void registerCashWindows()
{
    WindowRegistry &registry = WindowRegistry::instance();
    registry.add<Tdoviz_kur>(keys::Tdoviz_kur);
    registry.add<TKUR_SECC>(keys::TKUR_SECC);
    registry.add<Tpara_birimi_ayarlari>(keys::Tpara_birimi_ayarlari);
}
