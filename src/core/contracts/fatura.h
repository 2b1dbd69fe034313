// What the main window sets and calls on the invoice and dispatch-note
// windows (see cari.h for how a window takes on its contract).
#pragma once

#include "core/contracts/window_key.h"
#include "core/money.h"
#include "core/records.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace report {
class Report;
}

namespace contracts {

// Tcari_fatura_detay and Tcari_irsaliye_detay. When hidden, the editor
// starts the new document from the three fields when it is shown.
struct BelgeDuzenleyici {
    virtual ~BelgeDuzenleyici() = default;
    TRECTYPE CKKDRM = NEW__;
    qint16 _A_S = 2;      // 1 purchase, 2 sale, -1 purchase return, -2 sale return
    qint32 _cariID = -1;  // preset account or -1
    // True when the open document has no unsaved change.
    virtual bool degisti_mi() = 0;
    virtual void yeni_fatura_kaydi(qint32 _TmpCariID, bool _Kontrolyap, bool _as_sor,
                                   qint16 _tmp_a_s) = 0;
    qint32 _chID1 = -1;  // the open document's id; -1 while none is saved
    // Loads the saved document RecID___; not found leaves all but _chID1.
    virtual void GooCRecord__(qint32 RecID___) { Q_UNUSED(RecID___); }
    // A new, unsaved document copied from the saved one copyFatID, for the
    // account _fatCrID (< 1: the source's) as kind _faturu (0: the source's).
    virtual void fatura_kopyala(qint32 copyFatID, qint32 _fatCrID, qint16 _faturu)
    {
        Q_UNUSED(copyFatID); Q_UNUSED(_fatCrID); Q_UNUSED(_faturu);
    }
    // A new, unsaved invoice from delivered order lines or dispatch notes;
    // only the invoice editor takes them.
    virtual void sip2Fat(const QList<::TSelectTeslimUrun> &lines) { Q_UNUSED(lines); }
    virtual void irs2Fat(const QList<::TSelectIrsaliye> &notes) { Q_UNUSED(notes); }
};

// The kind chooser "Yeni Fatura" (and "Yeni İrsaliye"), kept and modal: the
// caller sets _ftx 0 (and _KNM, _iIrsaliye), runs it, and stops when _ftx
// is still 0; fat_yeni_crsec() tells whether to choose another account.
struct Tcari_fatura_turu {
    virtual ~Tcari_fatura_turu() = default;
    qint16 _ftx = 0;         // 1, 2, -1, -2; 0 nothing chosen
    qint16 _KNM = -1;        // 1 focuses the sale, 2 the purchase, and ticks the box
    bool _iIrsaliye = false; // dispatch-note captions
    virtual bool fat_yeni_crsec() const = 0;
    // A caller that knows the account disables the box while it is shown.
    virtual void setNewAccountChoiceEnabled(bool enabled) = 0;
};

// The invoice list, auto-created and shown modeless: the caller shows it,
// then asks for the invoices of one account code.
struct Tcari_faturalar {
    virtual ~Tcari_faturalar() = default;
    virtual void list_cari_raturalar(const QString &accountCode) = 0;
};

// Tfatura_raporlar1: the printed lists of saved invoices and dispatch
// notes (invoices/list_layouts.h), made at start-up and kept; a caller
// fills a layout's captions and lays it out over its list.
struct FaturaRaporlari {
    virtual ~FaturaRaporlari() = default;
    virtual report::Report *layout(const QString &name) const = 0;
};

// The save question of a new invoice or dispatch note, kept and modal.
struct Tcari_fatura_kayit_soru {
    virtual ~Tcari_fatura_kayit_soru() = default;
    bool _Kaydet = false;       // true only after an accepted "Kaydet"
    int drp_odeme_turu = 0;     // the cash part's payment kind, as a list index
    QString fatura_tarihi;      // the date text the term window shows
    QString _KapaliFatura;      // "E" closed, "H" open, set by "Kaydet"
    bool _iIrsaliye = false;
    virtual qint16 currency() const = 0;       // drp_pt: 1, 2, 3
    virtual void setCurrency(qint16 ptid) = 0;
    virtual bool closedInvoice() const = 0;    // fat_durumu "Kapalı Fatura"
    virtual void setClosedInvoice(bool closed) = 0;
    virtual Money cashPart() const = 0;        // iPesin
    virtual void setCashPart(Money amount) = 0;
    virtual void setGrandTotal(Money amount) = 0;  // DBEdit30, and iKalan with it
    virtual int afterSave() const = 0;         // fat_kayit_sonrasi: 0, 1, 2
    virtual int copies() const = 0;            // yazdir_adet
    virtual QString printer() const = 0;       // prnList; empty without printers
};

// The percentage of a cost or discount, kept and modal; OranBelirlendi is
// true only after an accepted percentage.
struct Toran_belirleme_fomu {
    virtual ~Toran_belirleme_fomu() = default;
    bool OranBelirlendi = false;
    virtual Money percent() const = 0;  // SpinEdit1
    virtual void setPercent(Money percent) = 0;
};

// The VAT-inclusive price of a line, kept and modal: the caller sets the
// rate and the price, runs it and takes priceWithoutVat() when it is
// accepted (result 1).
struct Tkdv_dahil_fiyatgir {
    virtual ~Tkdv_dahil_fiyatgir() = default;
    virtual void setRate(Money rate) = 0;              // kdv_or
    virtual void setPriceWithVat(Money price) = 0;     // tutar1; tutar2 back to 0
    virtual Money priceWithoutVat() const = 0;         // tutar2
};

struct Ttahsilat_tediye_tasarim {
    virtual ~Ttahsilat_tediye_tasarim() = default;
    QString _anahtar;  // "ayarlar" or "irsaliye_makbuz"
};

// Tcari_fatura_yazdir and Tcari_irsaliye_yazdir, kept and never shown: a
// saved document printed on the company's form (fatura.ini), read from
// the database by its CHID, so the editor saves before it prints.
struct BelgeYazdir {
    virtual ~BelgeYazdir() = default;
    // "Fatura Yazdır" / "İrsaliye Yazdır" (preview false) and "Fatura
    // Önizle" / "İrsaliye Önizle" (preview true); isIrsaliye prints in
    // dispatch-note form. A print asks for copies and printer first when
    // askCopies ("Yazdırma Öncesi Adet Sor"). False when nothing was printed.
    virtual bool yazdir(qint32 chid, bool isIrsaliye, bool preview, bool askCopies) = 0;
    // The print after saving, with the save question's copies and printer
    // (empty: the current one).
    virtual bool yazdirKayitSonrasi(qint32 chid, bool isIrsaliye, int copies, const QString &printer) = 0;
    // "Fiş Yazdır" / "Fiş Önizle": the plain voucher of a saved invoice.
    virtual bool fis(qint32 chid, bool preview) { Q_UNUSED(chid); Q_UNUSED(preview); return false; }
};

// The copies dialog "Miktar", kept and modal: accepted (result 1) it gives
// the copies (1 to 10, kept between uses) and the printer's name (empty
// when there is none).
struct Tfatura_yazdir_mik {
    virtual ~Tfatura_yazdir_mik() = default;
    virtual int yz_adet() const = 0;
    virtual QString printer() const = 0;
};

// The dispatch-note receipt "İrsaliye Makbuz", made for each use: the
// caller appends the lines (irs_veriler) before it is shown.
struct Tirsaliye_makbuz_yazdir {
    virtual ~Tirsaliye_makbuz_yazdir() = default;
    virtual void addLine(const QString &code, const QString &name, Money quantity, const QString &unit, Money price,
                         Money amount) = 0;
};

// "Fatura'dan Barkod Basım Seçenekleri", made for each label export; DURUM
// is true only when "Tamam" closed it. Its options are kept on every close.
struct Turun_barkod_basimi2 {
    virtual ~Turun_barkod_basimi2() = default;
    bool DURUM = false;
};

} // namespace contracts

namespace keys {
inline constexpr WindowKey<contracts::BelgeDuzenleyici> Tcari_fatura_detay{"Tcari_fatura_detay"};
inline constexpr WindowKey<contracts::BelgeDuzenleyici> Tcari_irsaliye_detay{
    "Tcari_irsaliye_detay"};
inline constexpr WindowKey<contracts::Ttahsilat_tediye_tasarim> Ttahsilat_tediye_tasarim{
    "Ttahsilat_tediye_tasarim"};
inline constexpr WindowKey<contracts::Tcari_fatura_turu> Tcari_fatura_turu{"Tcari_fatura_turu"};
inline constexpr WindowKey<contracts::Tcari_fatura_kayit_soru> Tcari_fatura_kayit_soru{
    "Tcari_fatura_kayit_soru"};
inline constexpr WindowKey<contracts::Toran_belirleme_fomu> Toran_belirleme_fomu{"Toran_belirleme_fomu"};
inline constexpr WindowKey<contracts::Tkdv_dahil_fiyatgir> Tkdv_dahil_fiyatgir{"Tkdv_dahil_fiyatgir"};
inline constexpr WindowKey<QWidget> Tcari_fatura_taksit{"Tcari_fatura_taksit"};
// Shown only.
inline constexpr WindowKey<contracts::Tcari_faturalar> Tcari_faturalar{"Tcari_faturalar"};
inline constexpr WindowKey<QWidget> Tcari_irsaliyeler{"Tcari_irsaliyeler"};
inline constexpr WindowKey<QWidget> Tfatura_dizayn{"Tfatura_dizayn"};
inline constexpr WindowKey<contracts::BelgeYazdir> Tcari_fatura_yazdir{"Tcari_fatura_yazdir"};
inline constexpr WindowKey<contracts::BelgeYazdir> Tcari_irsaliye_yazdir{"Tcari_irsaliye_yazdir"};
inline constexpr WindowKey<contracts::Tfatura_yazdir_mik> Tfatura_yazdir_mik{"Tfatura_yazdir_mik"};
inline constexpr WindowKey<contracts::Tirsaliye_makbuz_yazdir> Tirsaliye_makbuz_yazdir{"Tirsaliye_makbuz_yazdir"};
inline constexpr WindowKey<contracts::Turun_barkod_basimi2> Turun_barkod_basimi2{"Turun_barkod_basimi2"};
inline constexpr WindowKey<contracts::FaturaRaporlari> Tfatura_raporlar1{"Tfatura_raporlar1"};
} // namespace keys
