// The cheque windows' registration; see cheque_windows.h.
#include "cheques/ui/cheque_windows.h"

#include "cheques/ui/cek_girisi.h"
#include "cheques/ui/cek_kasa_dialog.h"
#include "cheques/ui/cek_raporozel.h"
#include "cheques/ui/cek_uyari.h"
#include "cheques/ui/cek_vadesi_dolan.h"
#include "cheques/ui/cekformu.h"
#include "cheques/ui/firma_cek_turleri.h"
#include "core/contracts/cek.h"
#include "core/window_registry.h"

// Ties each cheque window class to its typed key in the shared WindowRegistry, so that other code
// can open a window by key without including its class. The cash dialog and the two entry windows
// that cheque_ui.cpp runs modally are looked up by keys added here, so this must run before them.
void registerChequeWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.add<Tcekformu>(keys::Tcekformu);
    r.add<Tfirmacekgirisi>(keys::Tfirmacekgirisi);
    r.add<Tmustericekgirisi>(keys::Tmustericekgirisi);
    r.add<Tfirma_cek_turleri>(keys::Tfirma_cek_turleri);
    r.add<Tcekikasayaisle>(keys::Tcekikasayaisle);
    r.add<Tcek_vadesi_dolan_firma>(keys::Tcek_vadesi_dolan_firma);
    r.add<Tcek_vadesi_dolan_musteri>(keys::Tcek_vadesi_dolan_musteri);
    r.add<Tcek_uyari_sistemi_uyari>(keys::Tcek_uyari_sistemi_uyari);
    r.add<Tfirma_raporozel>(keys::Tfirma_raporozel);
    r.add<Tmusteri_raporozel>(keys::Tmusteri_raporozel);
}
