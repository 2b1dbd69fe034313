// What the main window sets and calls on the current-account windows, and
// their typed keys. A window of the accounts library inherits the matching
// struct beside its QWidget base and registers under its key (see
// window_key.h), so core never includes the accounts library.
#pragma once

#include "core/contracts/window_key.h"
#include "core/money.h"
#include "core/program_state.h"
#include "core/records.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace report {
class Report;
}

namespace contracts {

// The card editor, kept and modeless. A caller sets CKKDRM and, for a
// saved card, CCRD.RCN before showing it; while it is visible a caller asks
// hasNoUnsavedChanges() and then loads another card with GooCRecord__.
struct Tcari_krt {
    virtual ~Tcari_krt() = default;
    TRECTYPE CKKDRM = NEW__;
    TCariValueAllOf CCRD;  // the card as last loaded or saved
    // True when the controls show exactly CCRD (a group chosen in the
    // drop-down counts only once a save has taken it).
    virtual bool hasNoUnsavedChanges() const = 0;
    bool CModif_() const { return hasNoUnsavedChanges(); }
    virtual void GooCRecord__(qint32 RecID___) = 0;
};

// Modal, kept. scID -1 means nothing was chosen.
struct Thizli_cari_bul {
    virtual ~Thizli_cari_bul() = default;
    qint32 scID = -1;
    QString scCK;  // code
    QString scCU;  // title
};

// The quick new card, modal, one use. The presets fill their boxes at show;
// afterwards _cr_id is the new card's RCN, -1 when none was made.
struct Thizli_yeni_cari_karti {
    virtual ~Thizli_yeni_cari_karti() = default;
    QString presetCode, presetTitle, presetAddress1, presetAddress2, presetTaxNumber, presetTaxOffice;
    qint32 _cr_id = -1;
    QString _cr_kd;   // code
    QString _cr_unv;  // title
};

// The balance popup: modeless, one per call (createNew), freed on close.
struct Tcari_bakiye_gostergesi {
    virtual ~Tcari_bakiye_gostergesi() = default;
    qint32 rcID = -1;
    // The figures computed again, after another window posted movements.
    virtual void hesapla() {}
};

// The account movements window, kept: loads account RecID___ and shows the
// page of PageIndex (0 the movements, 1 the due-dated ones).
struct Tcari_hareketleri {
    virtual ~Tcari_hareketleri() = default;
    virtual void GooCRecord__(qint32 RecID___, int PageIndex) = 0;
};

// The account summary report's value list, which the value-list picker
// fills in its default mode; the report implements it.
struct CariOzetDegerListesi {
    virtual ~CariOzetDegerListesi() = default;
    virtual bool containsValue(const QString &value) const = 0;
    virtual void addValue(const QString &value) = 0;
    virtual void clearValues() = 0;
};

// The value-list picker over the data module's SQLCariGelenListe (the
// caller sets its statement), modal, one use.
struct Tcari_genel_tur_secimi {
    virtual ~Tcari_genel_tur_secimi() = default;
    bool _ch = false;           // pick mode: Tamam returns the choice in _stx
    bool _hnt = false;          // id mode: names into _stx, ids into _idx
    bool _multiSelect = false;  // pick mode with several rows
    QString _idx;
    QString _stx;
    CariOzetDegerListesi *valueList = nullptr;  // the default mode's target
};

// The SMS currency choice, auto-created: 0 closed, 1 TL, 2 EUR, 3 USD.
struct Tsms_pt_sec {
    virtual ~Tsms_pt_sec() = default;
    qint16 _pt = 0;
};

struct Tcarihareketekle {
    virtual ~Tcarihareketekle() = default;
    qint32 cariID = -1;
    TRECTYPE cKD = NEW__;
    qint32 islSekli = 0;  // 0 other, 2 collection, 3 payment
    qint32 cariHareketID = -1;  // the movement shown in every mode but NEW__
    Money xTutar;  // EDIT_BA, EDIT_AB: the amount proposed when not 0
    bool drm = false;  // out: a save was made, the caller reloads its list
};

// Closing one movement, modal, one use.
struct Thareket_kapat {
    virtual ~Thareket_kapat() = default;
    qint32 cariHareketID = -1;
    bool drm = false;  // out: the movement was closed
};

// The change history of movement mrid, auto-created, shown modally.
struct Tcari_hareket_detaylari {
    virtual ~Tcari_hareket_detaylari() = default;
    qint32 mrid = -1;
};

struct Tcarihareketekle2 {
    virtual ~Tcarihareketekle2() = default;
    qint32 cID = -1;
    QString cNum;
    QString cTU;
    qint32 HAR_ID = -1;  // the record being saved; -1 when none
    bool drm = false;    // out: "Kaydet" saved a record, the caller reloads its list
};

// Adding (_rcID -1) or correcting one instalment of a due-dated record,
// modal, one use; the caller presets the four boxes for a correction.
struct Tcari_taksit_duzelt {
    virtual ~Tcari_taksit_duzelt() = default;
    qint32 _rcID = -1;
    qint32 _chID1 = 0;
    qint16 _PTID = 1;
    qint16 _A_S_ = 1;
    qint32 _cariId = 0;
    bool _drm = false;
    virtual void preset(const QDate &date, Money amount, const QString &documentNo, const QString &description) = 0;
};

// Correcting one payment and its posting, modal, one use; the caller sets
// the payment row's values and the "Taksit Tarihi" box.
struct Tcari_odeme_duzelt {
    virtual ~Tcari_odeme_duzelt() = default;
    qint32 _rcID = 0;
    QDate _TAKSIT_TARIH;
    QDate _ODEME_TARIHI;
    Money _TAKSIT_TUTAR;
    QString _EVRAKNO, _ACIKLAMA, _ACIKLAMA2;
    qint16 _xPTID = 1;
    qint16 _HAREKET_TURU = 1;
    qint32 _ODEME_SEKLI = 14;
    bool _drm = false;
    virtual void setDueDate(const QDate &date) = 0;
};

// A due date taken from the account's instalments, modal, one use: _TRH
// "dd.mm.yyyy", empty when none was chosen.
struct Tcari_vadeli_tarih_sec {
    virtual ~Tcari_vadeli_tarih_sec() = default;
    qint32 _CHID = 0;  // the account
    QString _TRH;
};

// The promissory notes of a record, previewed (auto-created, never shown).
struct Tsenet_dokumu {
    virtual ~Tsenet_dokumu() = default;
    // Previews the notes of record id; false when it has no instalment.
    virtual bool previewNotes(qint64 id) = 0;
};

struct Tcari_rapor_sihirbazi {
    virtual ~Tcari_rapor_sihirbazi() = default;
    qint32 rcID = -1;
};

struct Tcari_listesi_b_a {
    virtual ~Tcari_listesi_b_a() = default;
    qint16 tstag = 0;  // 1 debtors, 2 creditors, 3 open, 4 zero balance
    virtual void prepareList(qint16 stag, bool _isThis) = 0;
};

struct Tcari_gruplu_rapor_vadeli {
    virtual ~Tcari_gruplu_rapor_vadeli() = default;
    qint16 _pfstatus = 0;  // the list to build when shown, 0 the default one
    virtual void ppListx(qint16 _ltype) = 0;
    // The records due on date: direction 0 "VADELİ BORÇ", 1 "VADELİ
    // ALACAK"; kind the index of its kind list (0 every kind).
    virtual void list_cr_vadeli(const QDate &date, int direction, int kind) = 0;
    // The open items of the account whose code is cari_numarasi.
    virtual void list_cari_vadeli_hareketler(const QString &cari_numarasi) { Q_UNUSED(cari_numarasi); }
};

// The picture of an account card at its own size, modal, one use.
struct Tres_goster {
    virtual ~Tres_goster() = default;
    QString fileName;
};

// The three holders of the account report layouts (never shown): a
// layout by name (account_layouts.h names them and their captions).
struct CariRaporDuzenleri {
    virtual ~CariRaporDuzenleri() = default;
    virtual report::Report *layout(const QString &name) const
    {
        Q_UNUSED(name);
        return nullptr;
    }
};

// Tcari_raporlar and Tcari_raporlar2: the row height of their list bands.
struct RaporSatirYuksekligi : CariRaporDuzenleri {
    virtual ~RaporSatirYuksekligi() = default;
    virtual void setRowHeight(int height) = 0;
};

// The collection and payment receipt, made for one use and run modally:
// the caller sets Tag (1 collection, 2 payment), the currency _PT (1 TL,
// 2 EUR, 3 USD) and _kapan2 (close after printing), then fills the page
// Tag selects with fillPage.
struct Ttediye_tahsilat {
    virtual ~Ttediye_tahsilat() = default;
    qint16 _PT = 1;
    bool _kapan2 = false;
    int Tag = 0;
    // The rights of the caller's module, whose receipt this is: without its
    // report flag the receipt neither prints nor previews.
    ModuleRights rights;
    // The number, amount and text of page Tag (tahsilat_no1, mycur1,
    // txtmetin on 1; tahsilat_no2, mycur2, txtmetix on 2).
    virtual void fillPage(const QString &number, Money amount, const QString &text) = 0;
};

// Collecting or paying one instalment, auto-created and kept: the caller
// sets _TAKSREF, runs it modally and reloads its lists when _drm is true.
struct Tcari_tahsilat_tediye {
    virtual ~Tcari_tahsilat_tediye() = default;
    qint32 _TAKSREF = 0;
    bool _drm = false;
};

// One term record with its instalments and payments, modal, one use.
struct Tcari_vadeli_kayit_detay {
    virtual ~Tcari_vadeli_kayit_detay() = default;
    qint32 _MASTER_ID = 0;
};

// The delete of one movement with its linked records, auto-created and
// kept: the caller sets _ID, runs it modally and reloads its list when drm
// is true.
struct Tcari_hareket_sil_msg {
    virtual ~Tcari_hareket_sil_msg() = default;
    qint32 _ID = 0;
    bool drm = false;
};

// The one-column filter, modal, one use. f_name is the column as the
// caller's query resolves it (qualified where the query has the name
// twice); the currency column PTVAL gives a condition on PTID of
// currencyTable. After the dialog: drm, and s_sql when drm is true.
struct Tveri_filtrele {
    virtual ~Tveri_filtrele() = default;
    qint16 prmtr = 0;  // 0 text, 1 number, 2 date
    QString f_name;
    QString f_title;
    QString currencyTable = QStringLiteral("cari_hareketleri");
    bool addBoxShown = true;  // "Aktif Sorgu, Mevcut Sorgunun Üzerine Eklensin"
    bool addToQuery = true;   // that box, as left
    bool drm = false;
    QString s_sql;
};

// One account's archived movements, modal, one use: drm after a restore.
struct Tcari_hareketleri_arsiv {
    virtual ~Tcari_hareketleri_arsiv() = default;
    qint32 cID = -1;
    bool drm = false;
};

} // namespace contracts

namespace keys {
inline constexpr WindowKey<contracts::Tcari_krt> Tcari_krt{"Tcari_krt"};
inline constexpr WindowKey<contracts::Thizli_cari_bul> Thizli_cari_bul{"Thizli_cari_bul"};
inline constexpr WindowKey<contracts::Thizli_yeni_cari_karti> Thizli_yeni_cari_karti{
    "Thizli_yeni_cari_karti"};
inline constexpr WindowKey<contracts::Tcari_bakiye_gostergesi> Tcari_bakiye_gostergesi{
    "Tcari_bakiye_gostergesi"};
inline constexpr WindowKey<contracts::Tcari_genel_tur_secimi> Tcari_genel_tur_secimi{
    "Tcari_genel_tur_secimi"};
inline constexpr WindowKey<contracts::Tsms_pt_sec> Tsms_pt_sec{"Tsms_pt_sec"};
inline constexpr WindowKey<contracts::Tcarihareketekle> Tcarihareketekle{"Tcarihareketekle"};
inline constexpr WindowKey<contracts::Thareket_kapat> Thareket_kapat{"Thareket_kapat"};
inline constexpr WindowKey<contracts::Tcari_hareket_detaylari> Tcari_hareket_detaylari{
    "Tcari_hareket_detaylari"};
inline constexpr WindowKey<contracts::Tcarihareketekle2> Tcarihareketekle2{"Tcarihareketekle2"};
inline constexpr WindowKey<contracts::Tcari_taksit_duzelt> Tcari_taksit_duzelt{"Tcari_taksit_duzelt"};
inline constexpr WindowKey<contracts::Tcari_odeme_duzelt> Tcari_odeme_duzelt{"Tcari_odeme_duzelt"};
inline constexpr WindowKey<contracts::Tcari_vadeli_tarih_sec> Tcari_vadeli_tarih_sec{"Tcari_vadeli_tarih_sec"};
inline constexpr WindowKey<contracts::Tsenet_dokumu> Tsenet_dokumu{"Tsenet_dokumu"};
inline constexpr WindowKey<contracts::Tcari_rapor_sihirbazi> Tcari_rapor_sihirbazi{
    "Tcari_rapor_sihirbazi"};
inline constexpr WindowKey<contracts::Tcari_listesi_b_a> Tcari_listesi_b_a{"Tcari_listesi_b_a"};
inline constexpr WindowKey<contracts::Tcari_gruplu_rapor_vadeli> Tcari_gruplu_rapor_vadeli{
    "Tcari_gruplu_rapor_vadeli"};
inline constexpr WindowKey<contracts::RaporSatirYuksekligi> Tcari_raporlar{"Tcari_raporlar"};
inline constexpr WindowKey<contracts::RaporSatirYuksekligi> Tcari_raporlar2{"Tcari_raporlar2"};
inline constexpr WindowKey<contracts::CariRaporDuzenleri> Tcari_hareket_raporlari{"Tcari_hareket_raporlari"};
inline constexpr WindowKey<contracts::Ttediye_tahsilat> Ttediye_tahsilat{"Ttediye_tahsilat"};
inline constexpr WindowKey<contracts::Tcari_tahsilat_tediye> Tcari_tahsilat_tediye{"Tcari_tahsilat_tediye"};
inline constexpr WindowKey<contracts::Tcari_vadeli_kayit_detay> Tcari_vadeli_kayit_detay{
    "Tcari_vadeli_kayit_detay"};
inline constexpr WindowKey<contracts::Tcari_hareketleri> Tcari_hareketleri{"Tcari_hareketleri"};
inline constexpr WindowKey<contracts::Tcari_hareket_sil_msg> Tcari_hareket_sil_msg{"Tcari_hareket_sil_msg"};
inline constexpr WindowKey<contracts::Tveri_filtrele> Tveri_filtrele{"Tveri_filtrele"};
inline constexpr WindowKey<contracts::Tcari_hareketleri_arsiv> Tcari_hareketleri_arsiv{
    "Tcari_hareketleri_arsiv"};
inline constexpr WindowKey<contracts::Tres_goster> Tres_goster{"Tres_goster"};
// Shown only.
inline constexpr WindowKey<QWidget> Tcari_sorguf{"Tcari_sorguf"};
inline constexpr WindowKey<QWidget> Tkayitli_cari_hareketleri{"Tkayitli_cari_hareketleri"};
inline constexpr WindowKey<QWidget> Tcari_gruplu_rapor{"Tcari_gruplu_rapor"};
inline constexpr WindowKey<QWidget> Teximport3{"Teximport3"};
} // namespace keys
