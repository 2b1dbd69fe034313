// What the main window sets on the stock windows, and their typed keys
// (see window_key.h for how a window takes on its contract).
#pragma once

#include "core/contracts/window_key.h"
#include "core/money.h"
#include "core/records.h"
#include "platform/report/document.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace contracts {

struct Tyeni_stok_karti {
    virtual ~Tyeni_stok_karti() = default;
    TRECTYPE RECSTATUS = NEW__;
    TStokValueAllOf SCRD;  // the card as last loaded or saved; SCRD.REFID the id to show in EDIT__
    // Loads the card with that id into the window.
    virtual void GooSRecord__(qint32 RecID___) { Q_UNUSED(RecID___); }
    // True when nothing is unsaved: every input equals SCRD.
    virtual bool SModif_() const { return true; }
};

// The stock picker: the caller may set (and disable) its currency, shows it
// modally, and reads stokvalues when StokSecimDrm is true.
struct Tstok_sorgulama_listesi {
    virtual ~Tstok_sorgulama_listesi() = default;
    TStokValue stokvalues;
    bool StokSecimDrm = false;
    // The currency list drp_pt: value 1 TL, 2 EUR, 3 USD.
    virtual int drp_pt() const = 0;
    virtual void setDrp_pt(int ptid) = 0;
    virtual void setDrp_ptEnabled(bool enabled) = 0;
};

// The quick stock card: paramx "G" shows ISLEM_GORECEK_STOK_KODU read-only,
// anything else makes a new card; DURUM and STOK_REC_ID_ tell of a saved one.
struct Thareketten_stok_tanimlama {
    virtual ~Thareketten_stok_tanimlama() = default;
    QString paramx = QStringLiteral("N");
    QString ISLEM_GORECEK_STOK_KODU;
    bool DURUM = false;
    qint32 STOK_REC_ID_ = 0;
    // The inputs callers preset and read, by their names: DBEdit1 (code),
    // DBEdit2 (name), DBEdit3 (unit), DBEdit5x (group), DBEdit8/8x/8y and
    // DBEdit9/9x/9y (prices), DBEdit14 (VAT), DBEdit15 (discount), Edit3x
    // (barcode) and the others of the window. Empty for an unknown name.
    virtual QString inputText(const QString &name) const = 0;
    virtual void setInputText(const QString &name, const QString &text) = 0;
};

// The recipes window; rsec true asks for the picker, drm tells of a choice.
struct TreceteTanimlari {
    virtual ~TreceteTanimlari() = default;
    bool rsec = false;
    bool drm = false;
    qint32 _receteID = -1;
    double _miktar = -1;
    qint32 _depo_id = -1;
};

// The stock card's barcodes.
struct Tbarkod_tanimla {
    virtual ~Tbarkod_tanimla() = default;
    qint32 _stok_id = 0;
    QString _stok_no;
    QString _stok_cinsi;
};

// VAT-inclusive to exclusive price; the caller sets and reads the rate.
struct Tkdv_dahil2haric {
    virtual ~Tkdv_dahil2haric() = default;
    Money _snc;  // the exclusive price after "Tamam", exact, else 0
    virtual int rate() const = 0;
    virtual void setRate(int percent) = 0;
};

// The opening quantity of a new card.
struct Tdevir_miktari_gir {
    virtual ~Tdevir_miktari_gir() = default;
    bool drm = false;  // left with "Kaydet"
    virtual QString description() const = 0;
    virtual Money quantity() const = 0;
    virtual Money price() const = 0;
    virtual qint32 warehouse() const = 0;
};

struct Tyeni_stok_hareketi {
    virtual ~Tyeni_stok_hareketi() = default;
    TRECTYPE RECSTATUS = NEW__;
    int Tag = 0;  // the menu item's tag: 1 incoming, 2 outgoing
    TStokHareketAllOf HCRD;  // the movement as last loaded or saved; HCRD.REFID the id to show in EDIT__
    // Loads the saved movement with that id into the window.
    virtual void GooHRecord__(qint32 RecID___) { Q_UNUSED(RecID___); }
    // True when nothing on the window differs from HCRD.
    virtual bool HModif_() const { return true; }
};

// Shown modally and kept; the caller also sets its caption.
struct Tyeni_hizli_hareket {
    virtual ~Tyeni_hizli_hareket() = default;
    qint16 hareket_tipi = 0;  // 0 bulk in, 1 bulk out
    QString label3Text;       // what its label Label3 shows when shown: "Satıcı" or "Alıcı"
};

// The multi-select window: callers fill its list and label, show it
// modally and read secilenler when fdrm is set.
struct Tcoklu_secim {
    virtual ~Tcoklu_secim() = default;
    bool fdrm = false;
    QString secilenler;
    virtual void setItems(const QStringList &items) = 0;  // every item unticked
    virtual void setLabel(const QString &text) = 0;
};

// Asked after a barcode; shown modally, read after "Tamam".
struct Tmiktar_gir {
    virtual ~Tmiktar_gir() = default;
    virtual Money quantity() const = 0;
};

// The page-setup dialog: getObjInf fills it from a page, and after "Kaydet"
// SetValues applies it (false, the page untouched, when a box is no number).
struct Tpage_tp {
    virtual ~Tpage_tp() = default;
    virtual void getObjInf(const report::PageSetup &page) = 0;
    virtual bool SetValues(report::PageSetup &page) = 0;
    // The paper's and the orientation's list positions, stored beside the page.
    virtual int paperPosition() const = 0;
    virtual bool landscape() const = 0;
};

// The stock movement browser: lists the movements of one stock code
// (search column "Stok No", no date filter) without showing itself.
struct Tstok_hareketleri {
    virtual ~Tstok_hareketleri() = default;
    virtual void stok_har_sor_lis(const QString &_stokn) = 0;
};

// The in/out chart: a caller that wants one card sets both before the
// show; stok_id goes back to -1 at every close.
struct Tstok_cikis_grafik {
    virtual ~Tstok_cikis_grafik() = default;
    qint32 stok_id = -1;
    QString stokCinsi;
};

} // namespace contracts

namespace keys {
inline constexpr WindowKey<contracts::Tyeni_stok_karti> Tyeni_stok_karti{"Tyeni_stok_karti"};
inline constexpr WindowKey<contracts::Tyeni_stok_hareketi> Tyeni_stok_hareketi{
    "Tyeni_stok_hareketi"};
inline constexpr WindowKey<contracts::Tyeni_hizli_hareket> Tyeni_hizli_hareket{
    "Tyeni_hizli_hareket"};
// Shown only.
inline constexpr WindowKey<QWidget> Thizli_stok_cik{"Thizli_stok_cik"};
inline constexpr WindowKey<QWidget> Tstok_karti{"Tstok_karti"};
inline constexpr WindowKey<contracts::Tstok_hareketleri> Tstok_hareketleri{"Tstok_hareketleri"};
inline constexpr WindowKey<QWidget> Tkritikseviyedekistoklar{"Tkritikseviyedekistoklar"};
inline constexpr WindowKey<contracts::Tstok_cikis_grafik> Tstok_cikis_grafik{"Tstok_cikis_grafik"};
inline constexpr WindowKey<QWidget> Tstok_hareket_sorgula{"Tstok_hareket_sorgula"};
inline constexpr WindowKey<QWidget> Tstok_bakiye_durumu{"Tstok_bakiye_durumu"};
inline constexpr WindowKey<QWidget> Tininex{"Tininex"};
inline constexpr WindowKey<contracts::TreceteTanimlari> TreceteTanimlari{"TreceteTanimlari"};
inline constexpr WindowKey<contracts::Tstok_sorgulama_listesi> Tstok_sorgulama_listesi{
    "Tstok_sorgulama_listesi"};
inline constexpr WindowKey<contracts::Thareketten_stok_tanimlama> Thareketten_stok_tanimlama{
    "Thareketten_stok_tanimlama"};
inline constexpr WindowKey<contracts::Tbarkod_tanimla> Tbarkod_tanimla{"Tbarkod_tanimla"};
inline constexpr WindowKey<contracts::Tkdv_dahil2haric> Tkdv_dahil2haric{"Tkdv_dahil2haric"};
inline constexpr WindowKey<contracts::Tdevir_miktari_gir> Tdevir_miktari_gir{"Tdevir_miktari_gir"};
inline constexpr WindowKey<QWidget> Tpicture_prew{"Tpicture_prew"};
inline constexpr WindowKey<QWidget> Tlist_{"Tlist_"};
inline constexpr WindowKey<contracts::Tcoklu_secim> Tcoklu_secim{"Tcoklu_secim"};
inline constexpr WindowKey<contracts::Tmiktar_gir> Tmiktar_gir{"Tmiktar_gir"};
inline constexpr WindowKey<contracts::Tpage_tp> Tpage_tp{"Tpage_tp"};
} // namespace keys
