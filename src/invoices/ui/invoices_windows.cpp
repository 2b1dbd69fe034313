// The invoice windows' registration; see invoices_windows.h.
#include "invoices/ui/invoices_windows.h"

#include "core/window_registry.h"
#include "invoices/ui/frm_cari_fatura_detay.h"
#include "invoices/ui/frm_cari_faturalar.h"
#include "invoices/ui/frm_cari_irsaliyeler.h"
#include "invoices/ui/frm_cari_fatura_kayit_soru.h"
#include "invoices/ui/frm_cari_fatura_taksit.h"
#include "invoices/ui/frm_cari_fatura_turu.h"
#include "invoices/ui/frm_cari_irsaliye_detay.h"
#include "invoices/ui/frm_fatura_dizayn.h"
#include "invoices/ui/frm_fatura_yazdir.h"
#include "invoices/ui/frm_irsaliye_makbuz_yazdir.h"
#include "invoices/ui/frm_fatura_raporlar1.h"
#include "invoices/ui/frm_kdv_dahil_fiyatgir.h"
#include "invoices/ui/frm_oran_belirleme_fomu.h"
#include "invoices/ui/frm_tahsilat_tediye_tasarim.h"
#include "invoices/ui/frm_urun_barkod_basimi2.h"

// Ties each window class to its key in the one shared registry, so that callers open a window by
// key and work with it through its contract. It has to run before the first of these windows is
// asked for. A new invoice window needs its own line here, with the key that matches its class.
void registerInvoicesWindows()
{
    WindowRegistry &reg = WindowRegistry::instance();
    reg.add<Tcari_fatura_detay>(keys::Tcari_fatura_detay);
    reg.add<Tcari_fatura_turu>(keys::Tcari_fatura_turu);
    reg.add<Tcari_fatura_kayit_soru>(keys::Tcari_fatura_kayit_soru);
    reg.add<Toran_belirleme_fomu>(keys::Toran_belirleme_fomu);
    reg.add<Tkdv_dahil_fiyatgir>(keys::Tkdv_dahil_fiyatgir);
    reg.add<Tcari_fatura_taksit>(keys::Tcari_fatura_taksit);
    reg.add<Tcari_irsaliye_detay>(keys::Tcari_irsaliye_detay);
    reg.add<Tfatura_dizayn>(keys::Tfatura_dizayn);
    reg.add<Tcari_fatura_yazdir>(keys::Tcari_fatura_yazdir);
    reg.add<Tcari_irsaliye_yazdir>(keys::Tcari_irsaliye_yazdir);
    reg.add<Tfatura_yazdir_mik>(keys::Tfatura_yazdir_mik);
    reg.add<Tirsaliye_makbuz_yazdir>(keys::Tirsaliye_makbuz_yazdir);
    // One class serves both receipt settings; the caller picks the section through _anahtar, so no
    // second key is needed.
    reg.add<Ttahsilat_tediye_tasarim>(keys::Ttahsilat_tediye_tasarim);
    // exportLineLabels() casts the window back to this very class to read its options. Another
    // class under this key would leave the export with default options.
    reg.add<Turun_barkod_basimi2>(keys::Turun_barkod_basimi2);
    reg.add<Tcari_faturalar>(keys::Tcari_faturalar);
    reg.add<Tcari_irsaliyeler>(keys::Tcari_irsaliyeler);
    reg.add<Tfatura_raporlar1>(keys::Tfatura_raporlar1);
}
