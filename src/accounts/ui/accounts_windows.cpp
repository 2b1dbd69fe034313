// The current accounts windows' registration; see accounts_windows.h.
#include "accounts/ui/accounts_windows.h"

#include "accounts/ui/frm_cari_bakiye_gostergesi.h"
#include "accounts/ui/frm_cari_genel_tur_secimi.h"
#include "accounts/ui/frm_cari_krt.h"
#include "accounts/ui/frm_hizli_cari_bul.h"
#include "accounts/ui/frm_hizli_yeni_cari_karti.h"
#include "accounts/ui/frm_musteritanimi.h"
#include "accounts/ui/frm_sms_pt_sec.h"
#include "accounts/ui/frm_carihareketekle.h"
#include "accounts/ui/frm_carihareketekle2.h"
#include "accounts/ui/frm_cari_taksit_duzelt.h"
#include "accounts/ui/frm_cari_vadeli_tarih_sec.h"
#include "accounts/ui/frm_senet_dokumu.h"
#include "accounts/ui/frm_cari_hareket_detaylari.h"
#include "accounts/ui/frm_hareket_kapat.h"
#include "accounts/ui/eximport3.h"
#include "accounts/ui/frm_cari_hareket_sil_msg.h"
#include "accounts/ui/frm_veri_filtrele.h"
#include "accounts/ui/frm_cari_tahsilat_tediye.h"
#include "accounts/ui/frm_cari_vadeli_kayit_detay.h"
#include "accounts/ui/frm_tediye_tahsilat.h"
#include "accounts/ui/frm_cari_hareketleri.h"
#include "accounts/ui/frm_cari_hareketleri_arsiv.h"
#include "accounts/ui/frm_cari_raporlar.h"
#include "accounts/ui/frm_cari_rapor_sihirbazi.h"
#include "accounts/ui/frm_cari_gruplu_rapor.h"
#include "accounts/ui/frm_cari_gruplu_rapor_vadeli.h"
#include "accounts/ui/frm_cari_listesi_b_a.h"
#include "accounts/ui/frm_res_goster.h"
#include "accounts/ui/frm_kayitli_cari_hareketleri.h"
#include "accounts/ui/frm_cari_sorguf.h"
#include "core/window_registry.h"

// Fills the application's single window registry with the account windows, pairing each window
// class with the key other code asks for it by. Callers such as the functions in card_links then
// reach a window through its key and need no include of its class. This must run before the first
// such lookup. A new window needs both its header among the includes and a line here.
void registerAccountsWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    // openCard() fetches this window on demand and sets its mode and account before showing it.
    r.add<Tcari_krt>(keys::Tcari_krt);
    r.add<Thizli_cari_bul>(keys::Thizli_cari_bul);
    r.add<Thizli_yeni_cari_karti>(keys::Thizli_yeni_cari_karti);
    r.add<Tcari_bakiye_gostergesi>(keys::Tcari_bakiye_gostergesi);
    r.add<Tmusteritanimi>(keys::Tmusteritanimi);
    r.add<Tcari_genel_tur_secimi>(keys::Tcari_genel_tur_secimi);
    // sendListSms() runs this window to learn the currency, and reports it as not available when
    // the registry returns none.
    r.add<Tsms_pt_sec>(keys::Tsms_pt_sec);
    // Used by newMovement(), which sees the window only as the contract type belonging to the key.
    r.add<Tcarihareketekle>(keys::Tcarihareketekle);
    r.add<Thareket_kapat>(keys::Thareket_kapat);
    r.add<Tcari_hareket_detaylari>(keys::Tcari_hareket_detaylari);
    r.add<Tcari_hareket_sil_msg>(keys::Tcari_hareket_sil_msg);
    r.add<Tveri_filtrele>(keys::Tveri_filtrele);
    r.add<Teximport3>(keys::Teximport3);
    r.add<Tcarihareketekle2>(keys::Tcarihareketekle2);
    r.add<Tcari_taksit_duzelt>(keys::Tcari_taksit_duzelt);
    // No include bears this window's name; the class arrives through another header, so an include
    // that looks unused may still be needed here.
    r.add<Tcari_odeme_duzelt>(keys::Tcari_odeme_duzelt);
    r.add<Tcari_vadeli_tarih_sec>(keys::Tcari_vadeli_tarih_sec);
    r.add<Tsenet_dokumu>(keys::Tsenet_dokumu);
    r.add<Tcari_tahsilat_tediye>(keys::Tcari_tahsilat_tediye);
    r.add<Tcari_vadeli_kayit_detay>(keys::Tcari_vadeli_kayit_detay);
    r.add<Ttediye_tahsilat>(keys::Ttediye_tahsilat);
    r.add<Tcari_hareketleri>(keys::Tcari_hareketleri);
    r.add<Tcari_hareketleri_arsiv>(keys::Tcari_hareketleri_arsiv);
    r.add<Tcari_raporlar>(keys::Tcari_raporlar);
    // Like Tcari_hareket_raporlari below, this class has no include named after it and depends on
    // another header to declare it.
    r.add<Tcari_raporlar2>(keys::Tcari_raporlar2);
    r.add<Tcari_hareket_raporlari>(keys::Tcari_hareket_raporlari);
    r.add<Tcari_rapor_sihirbazi>(keys::Tcari_rapor_sihirbazi);
    r.add<Tcari_gruplu_rapor>(keys::Tcari_gruplu_rapor);
    r.add<Tcari_listesi_b_a>(keys::Tcari_listesi_b_a);
    r.add<Tres_goster>(keys::Tres_goster);
    // openTermRecords() shows this window first and then has it list one account's records by
    // code.
    r.add<Tcari_gruplu_rapor_vadeli>(keys::Tcari_gruplu_rapor_vadeli);
    r.add<Tkayitli_cari_hareketleri>(keys::Tkayitli_cari_hareketleri);
    r.add<Tcari_sorguf>(keys::Tcari_sorguf);
}
