// The personnel windows' registration; see personnel_windows.h.
#include "personnel/ui/personnel_windows.h"

#include "core/contracts/personel.h"
#include "core/window_registry.h"
#include "personnel/ui/frm_durumtanimlari.h"
#include "personnel/ui/frm_personel.h"
#include "personnel/ui/personnel_dialogs.h"

// Ties six window classes to their typed keys in the shared registry. TPERSONEL_ODEMEGEC is not
// added: it is made for one distribution, not kept. A key must stand beside its own class.
void registerPersonnelWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.add<TFRM_PERSONEL>(keys::TFRM_PERSONEL);
    r.add<Tpersonel_durumtanimlari>(keys::Tpersonel_durumtanimlari);
    r.add<Tpers2kasa>(keys::Tpers2kasa);
    r.add<Tpersdevirsecenekler>(keys::Tpersdevirsecenekler);
    r.add<Tpers_devir_q>(keys::Tpers_devir_q);
    r.add<Tpersonel_t_aralik>(keys::Tpersonel_t_aralik);
}
