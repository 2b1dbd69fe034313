// The offers windows' registration; see offers_windows.h.
#include "offers/ui/offers_windows.h"

#include "core/contracts/stok.h"
#include "core/contracts/teklif.h"
#include "core/window_registry.h"
#include "offers/ui/form_list_windows.h"
#include "offers/ui/list_windows.h"
#include "offers/ui/print_offer.h"
#include "offers/ui/teslimatlar.h"
#include "offers/ui/yeni_teklif_1.h"
#include "offers/ui/yeni_teklif_2.h"

// Ties each window class to the key by which the registry finds it, as printOffer() does with
// keys::Tslc_title. It has to run before the first such lookup, and a new window of this library
// needs its own line here.
void registerOffersWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.add<Tyeni_teklif_2>(keys::Tyeni_teklif_2);
    r.add<Tyeni_teklif_1>(keys::Tyeni_teklif_1);
    r.add<Tlist_>(keys::Tlist_);
    r.add<Tlist_x>(keys::Tlist_x);
    r.add<Tslc_title>(keys::Tslc_title);
    r.add<Tteslimatlar>(keys::Tteslimatlar);
    r.add<Tteklif_formlari>(keys::Tteklif_formlari);
    r.add<Tsparis_formlari>(keys::Tsparis_formlari);
    r.add<Tteslim_edilecekler>(keys::Tteslim_edilecekler);
}
