// The invoice windows' registration; see invoices_windows.h.
#include "invoices/ui/invoices_windows.h"

#include "core/window_registry.h"
#include "invoices/ui/frm_cari_fatura_detay.h"
#include "invoices/ui/frm_cari_faturalar.h"
#include "invoices/ui/frm_cari_irsaliyeler.h"
#include "invoices/ui/frm_cari_fatura_kayit_soru.h"
#include "invoices/ui/frm_cari_fatura_taksit.h"
#include "invoices/ui/frm_cari_fatura_turu.h"
#include "invoices/ui/frm_fatura_raporlar1.h"
#include "invoices/ui/frm_kdv_dahil_fiyatgir.h"
#include "invoices/ui/frm_oran_belirleme_fomu.h"

void registerInvoicesWindows()
{
    WindowRegistry &reg = WindowRegistry::instance();
    reg.add<Tcari_fatura_detay>(keys::Tcari_fatura_detay);
    reg.add<Tcari_fatura_turu>(keys::Tcari_fatura_turu);
    reg.add<Tcari_fatura_kayit_soru>(keys::Tcari_fatura_kayit_soru);
    reg.add<Toran_belirleme_fomu>(keys::Toran_belirleme_fomu);
    reg.add<Tkdv_dahil_fiyatgir>(keys::Tkdv_dahil_fiyatgir);
    reg.add<Tcari_fatura_taksit>(keys::Tcari_fatura_taksit);
    reg.add<Tcari_faturalar>(keys::Tcari_faturalar);
    reg.add<Tcari_irsaliyeler>(keys::Tcari_irsaliyeler);
    reg.add<Tfatura_raporlar1>(keys::Tfatura_raporlar1);
}
