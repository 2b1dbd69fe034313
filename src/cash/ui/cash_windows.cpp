// The cash windows' registration; see cash_windows.h.
#include "cash/ui/cash_windows.h"

#include "cash/ui/abakus_vx.h"
#include "cash/ui/frm_kasa_islem_turleri.h"
#include "cash/ui/geri_donusum.h"
#include "cash/ui/oto_kurhesapla.h"
#include "cash/ui/otomatik_turtanimlama.h"
#include "core/window_registry.h"

void registerCashWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.add<Totomatik_turtanimlama>(keys::Totomatik_turtanimlama);
    r.add<Tabakus_vx>(keys::Tabakus_vx);
    r.add<Toto_kurhesapla>(keys::Toto_kurhesapla);
    r.add<Tkasa_islem_turleri>(keys::Tkasa_islem_turleri);
    r.add<Tgeri_donusunformu>(keys::Tgeri_donusunformu);
}
