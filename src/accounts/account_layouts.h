// The account windows' printed layouts, on the report engine: what the
// three layout holders (Tcari_raporlar, Tcari_raporlar2,
// Tcari_hareket_raporlari) keep. Each is A4, prints its page header on the
// first page and its footer on the last, and prints when it has no row.
// A caller fills the captions named below, then lays the layout out over
// its list's rows.
//
// Caller-filled captions, by element name:
//   every list: "SayfaNo" (the page number, filled by the engine)
//   rpt_cari: "KART_TRH", "CARIKODU", "UNVANI", "GRUPADI", "ADRES1", "ADRES2", "SEMT", "IL",
//     "ILCE", "ULKE", "POSTA_KODU", "FAKS", "TEL1", "TEL2", "GSM", "IADI_SOYADI", "IUNVANI",
//     "EPOSTA", "WWW", "VERGI_NO", "VERGI_DAIRESI", "BANKA1", "SUBE1", "HESAP1", "BANKA2",
//     "SUBE2", "HESAP2", "NOTLAR1", "NOTLAR2", "OZELKOD1", "OZELKOD2"; the picture "RESIM"
//   the currency titles: "BaslikTL", "BaslikEUR", "BaslikUSD" (and, in rpt_cari_ba2, their
//     BORÇ, ALACAK and BAKİYE columns "BaslikTL_BORC" ... "BaslikUSD_BAKIYE")
//   the account: "CariNo", "CariUnvan", "CariGrubu"
//   the balance block: "<row>_<currency>" with rows BORC, ALACAK, BAKIYE, RISK and
//     currencies TL, EUR, USD; in rpt_cari_ha2 "Bakiye<row>" (BORC, ALACAK, BAKIYE,
//     RISK), "BakiyeIsaret" and "BakiyeBaslik"; in rpt_hareketler1 and 2 the rows
//     BORC, ALACAK and BAKIYE
//   rpt_cari_ha2's summary: "AltToplamBORC", "AltToplamALACAK", "AltToplamBAKIYE",
//     "AltToplamIsaret"; the previous balance block "OncekiBaslik", "OncekiBORC",
//     "OncekiALACAK", "OncekiBAKIYE", "OncekiPT" and the line "OncekiCizgi", hidden
//     (enabled = false) unless the caller shows them: setPreviousBalanceShown()
//   the term lists: "TarihAraligi", "IslemSekli", "Toplamlar"
//   every title: "Baslik"
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace report {
class Report;
}

namespace account_layouts {

// The layout's names, by holder, in their design order.
QStringList raporlar();          // Tcari_raporlar
QStringList raporlar2();         // Tcari_raporlar2
QStringList hareketRaporlari();  // Tcari_hareket_raporlari

// A layout by name; nullptr for a name none of them has.
std::unique_ptr<report::Report> make(const QString &name);
// The data module dataset a layout prints; empty for rpt_cari.
QString datasetOf(const QString &name);

// The detail band's row height of a list layout, in layout units (the
// settings window's "Rapor Satır Yüksekliği").
void setRowHeight(report::Report &r, int height);

void setPreviousBalanceShown(report::Report &r, bool shown);

} // namespace account_layouts
