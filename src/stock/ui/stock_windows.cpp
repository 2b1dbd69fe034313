// The stock windows' registration; see stock_windows.h.
#include "stock/ui/stock_windows.h"

#include "core/window_registry.h"
#include "stock/ui/frm_barkod_tanimla.h"
#include "stock/ui/frm_devir_miktari_gir.h"
#include "stock/ui/frm_hareketten_stok_tanimlama.h"
#include "stock/ui/frm_hizli_stok_cik.h"
#include "stock/ui/frm_kdv_dahil2haric.h"
#include "stock/ui/frm_page_tp.h"
#include "stock/ui/frm_picture_prew.h"
#include "stock/ui/frm_recete_tanimlari.h"
#include "stock/ui/frm_stok_sorgulama_listesi.h"
#include "stock/ui/frm_yeni_hizli_hareket.h"
#include "stock/ui/frm_yeni_stok_hareketi.h"
#include "stock/ui/frm_yeni_stok_karti.h"
#include "stock/ui/frm_stok_karti.h"
#include "stock/ui/frm_kritik_seviye.h"
#include "stock/ui/frm_stok_cikis_grafik.h"
#include "stock/ui/frm_stok_hareket_sorgula.h"
#include "stock/ui/frm_stok_hareketleri.h"
#include "stock/ui/stock_browser_dialogs.h"
#include "stock/ui/tininex.h"

// Ties each stock window class to its typed key in the shared window registry, so other code can
// ask for a window by key without including its header. It has to run before the first such
// request: showChartOf, showMovementsOf and pickCard in the shared controls look their windows up
// this way and give up when the registry returns none.
void registerStockWindows()
{
    WindowRegistry &reg = WindowRegistry::instance();
    reg.add<Tyeni_stok_karti>(keys::Tyeni_stok_karti);
    // The key hands callers the contract type, as pickCard shows with
    // contracts::Tstok_sorgulama_listesi, while the class named here supplies the real window. A
    // new window needs its header included above and a line of its own here.
    reg.add<Tstok_sorgulama_listesi>(keys::Tstok_sorgulama_listesi);
    reg.add<Thareketten_stok_tanimlama>(keys::Thareketten_stok_tanimlama);
    reg.add<Tbarkod_tanimla>(keys::Tbarkod_tanimla);
    reg.add<Tkdv_dahil2haric>(keys::Tkdv_dahil2haric);
    reg.add<Tdevir_miktari_gir>(keys::Tdevir_miktari_gir);
    reg.add<Tpicture_prew>(keys::Tpicture_prew);
    reg.add<TreceteTanimlari>(keys::TreceteTanimlari);
    reg.add<Tstok_karti>(keys::Tstok_karti);
    reg.add<Tcoklu_secim>(keys::Tcoklu_secim);
    reg.add<Tininex>(keys::Tininex);
    reg.add<Tyeni_stok_hareketi>(keys::Tyeni_stok_hareketi);
    reg.add<Thizli_stok_cik>(keys::Thizli_stok_cik);
    reg.add<Tstok_bakiye_durumu>(keys::Tstok_bakiye_durumu);
    reg.add<Tpage_tp>(keys::Tpage_tp);
    reg.add<Tmiktar_gir>(keys::Tmiktar_gir);
    reg.add<Tyeni_hizli_hareket>(keys::Tyeni_hizli_hareket);
    reg.add<Tstok_hareketleri>(keys::Tstok_hareketleri);
    reg.add<Tstok_hareket_sorgula>(keys::Tstok_hareket_sorgula);
    reg.add<Tkritikseviyedekistoklar>(keys::Tkritikseviyedekistoklar);
    // showChartOf reaches the chart through this key and sets the card on it before showing it.
    reg.add<Tstok_cikis_grafik>(keys::Tstok_cikis_grafik);
}
