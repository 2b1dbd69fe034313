// The cheque windows' registration; see cheque_windows.h.
#include "cheques/ui/cheque_windows.h"

#include "cheques/ui/cek_girisi.h"
#include "cheques/ui/cek_kasa_dialog.h"
#include "cheques/ui/cekformu.h"
#include "cheques/ui/firma_cek_turleri.h"
#include "core/contracts/cek.h"
#include "core/window_registry.h"

void registerChequeWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.add<Tcekformu>(keys::Tcekformu);
    r.add<Tfirmacekgirisi>(keys::Tfirmacekgirisi);
    r.add<Tmustericekgirisi>(keys::Tmustericekgirisi);
    r.add<Tfirma_cek_turleri>(keys::Tfirma_cek_turleri);
    r.add<Tcekikasayaisle>(keys::Tcekikasayaisle);
}
