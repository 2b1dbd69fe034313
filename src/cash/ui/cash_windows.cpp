// The cash windows' registration; see cash_windows.h.
#include "cash/ui/cash_windows.h"

#include "cash/ui/abakus_vx.h"
#include "cash/ui/banka_hizli_ozet.h"
#include "cash/ui/banka_kasa_ozet.h"
#include "cash/ui/eximport.h"
#include "cash/ui/frm_banka_bul.h"
#include "cash/ui/frm_banka_modul.h"
#include "cash/ui/frm_banka_tanimlari.h"
#include "cash/ui/frm_bilgiliste.h"
#include "cash/ui/frm_detayli_raporlama.h"
#include "cash/ui/frm_doviz_kur.h"
#include "cash/ui/frm_kasa.h"
#include "cash/ui/frm_kasa_aciklamalarini_duzelt.h"
#include "cash/ui/frm_kasa_islem_turleri.h"
#include "cash/ui/frm_para_birimi_ayarlari.h"
#include "cash/ui/frm_parahesaplama.h"
#include "cash/ui/frmkasaturler.h"
#include "cash/ui/genel_topmalar.h"
#include "cash/ui/geri_donusum.h"
#include "cash/ui/kasa_grafil.h"
#include "cash/ui/kasa_kar_zarar.h"
#include "cash/ui/kasa_kayit_sihirbazi.h"
#include "cash/ui/kur_secc.h"
#include "cash/ui/oto_kurhesapla.h"
#include "cash/ui/otomatik_turtanimlama.h"
#include "cash/ui/raporhazirla.h"
#include "cash/ui/sql_gozlemle.h"
#include "cash/ui/sql_yuklebabacigim.h"
#include "cash/ui/tarih_secim.h"
#include "cash/ui/tariharaligitanimlirapor.h"
#include "cash/ui/tarihx.h"
#include "core/window_registry.h"

// Ties each window class of the cash subsystem to its key in the one shared WindowRegistry, so
// that code elsewhere can ask for a window by key without including its header. No window is
// constructed in this function; it only makes entries. In each line the class and the key carry
// the same name, and a new window needs both its line here and its header among the includes,
// because the class is named as a template argument.
void registerCashWindows()
{
    // Held by reference: the entries have to land in the instance that the rest of the program
    // looks in, not in a local copy.
    WindowRegistry &r = WindowRegistry::instance();
    r.add<Tkasa_aciklamalarini_duzelt>(keys::Tkasa_aciklamalarini_duzelt);
    r.add<Tfrm_parahesaplama>(keys::Tfrm_parahesaplama);
    r.add<Tfrm_bilgiliste>(keys::Tfrm_bilgiliste);
    r.add<TBanka_modul>(keys::TBanka_modul);
    r.add<Tbanka_tanimlari>(keys::Tbanka_tanimlari);
    r.add<Tdoviz_kur>(keys::Tdoviz_kur);
    r.add<TKUR_SECC>(keys::TKUR_SECC);
    r.add<Tpara_birimi_ayarlari>(keys::Tpara_birimi_ayarlari);
    r.add<Totomatik_turtanimlama>(keys::Totomatik_turtanimlama);
    r.add<Tabakus_vx>(keys::Tabakus_vx);
    r.add<Toto_kurhesapla>(keys::Toto_kurhesapla);
    r.add<Tkasa_islem_turleri>(keys::Tkasa_islem_turleri);
    r.add<Tgeri_donusunformu>(keys::Tgeri_donusunformu);
    r.add<TFRM_KASA>(keys::TFRM_KASA);
    r.add<Tkasa_kar_zarar>(keys::Tkasa_kar_zarar);
    r.add<Tbanka_kasa_ozet>(keys::Tbanka_kasa_ozet);
    r.add<Tgenel_topmalar>(keys::Tgenel_topmalar);
    r.add<Tkasa_grafil>(keys::Tkasa_grafil);
    r.add<Tfrmkasaturler>(keys::Tfrmkasaturler);
    r.add<Tsql_yuklebabacigim>(keys::Tsql_yuklebabacigim);
    r.add<Tsql_gozlemle>(keys::Tsql_gozlemle);
    r.add<Tfrm_detayli_raporlama>(keys::Tfrm_detayli_raporlama);
    r.add<Tkasa_kayit_sihirbazi>(keys::Tkasa_kayit_sihirbazi);
    r.add<Tfrm_banka_bul>(keys::Tfrm_banka_bul);
    r.add<Tbanka_hizli_ozet>(keys::Tbanka_hizli_ozet);
    r.add<Ttarihx>(keys::Ttarihx);
    r.add<Ttarih_secim>(keys::Ttarih_secim);
    // The two import windows share eximport.h and one base class. Each has its own entry because
    // its constructor fixes which book it serves, cash or bank; the base, whose constructor is
    // protected and asks for a Book, has none.
    r.add<Teximport>(keys::Teximport);
    r.add<Teximport2>(keys::Teximport2);
    r.add<Traporhazirla>(keys::Traporhazirla);
    r.add<Ttariharaligitanimlirapor>(keys::Ttariharaligitanimlirapor);
}
