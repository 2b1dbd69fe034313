// What the main window sets and calls on the cash and bank windows, and
// their typed keys (see window_key.h).
#pragma once

#include "core/contracts/window_key.h"
#include "core/money.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace contracts {

// The cash book. It follows every write of its tables through the change
// notice, so no caller reads it again.
struct TFRM_KASA {
    virtual ~TFRM_KASA() = default;
    virtual void GUNLUK_ALT_TOPLAM_AL() = 0; // the totals of the day shown

    // The cash subsystem's share of the main window's first show; a cash
    // book with nothing to add leaves them as they are.
    // The day's exchange rates: called on Monday to Friday when
    // kur_oto_guncelle is set and Para_Kuru has no row for today.
    virtual void kurBilgileriniGetir() {}
    // The book's currency captions (the fields of its query, its labels,
    // search field list and help hints), before the company is opened.
    virtual void kasaParaBirimleri() {}
    // Once the company is open and the rates are in: the report wizard's
    // date pickers set to today, the saved statements Rapor.sql and
    // Analiz.sql loaded into the book.
    virtual void kasaHazirla() {}
};

// The bank book. It follows every write of its tables through the change
// notice, as the cash book does.
struct TBanka_modul {
    virtual ~TBanka_modul() = default;
    virtual bool FOPEN() const = 0;  // the window's "open" flag, set by its show
    virtual QDate NOWX() const = 0;  // the date of its date picker NOWX
    virtual void GunlukAltToplam(int prmx) = 0;
};

// The firm's bank accounts, editor or picker, run modally. A picker sets
// srecx to "s" before the show and reads back srecx (the chosen account's
// bank, empty when nothing was chosen), srecx_sube (its branch) and
// srecx_no (its account number).
struct Tbanka_tanimlari {
    virtual ~Tbanka_tanimlari() = default;
    QString srecx;
    QString srecx_sube;
    QString srecx_no;
};

// The bank search, run modally over every bank row and kept: when the user
// went to a row, BankaBulDrm is set and BankaBulRecID and BankaBulTarih
// name it.
struct Tfrm_banka_bul {
    virtual ~Tfrm_banka_bul() = default;
    bool BankaBulDrm = false;
    int BankaBulRecID = 0;
    QDate BankaBulTarih;
};

// The transfer range dialog: auto-created, run modally and kept, so that
// CheckBox1 stays as the user left it. It clears onaylandi when shown and
// its OK button sets it.
struct Ttarih_secim {
    virtual ~Ttarih_secim() = default;
    bool onaylandi = false;
    QDate ilkTarih;
    QDate sonTarih;
    bool tumKayitlar = false;  // CheckBox1 "Tüm Kayıtları Aktar (Filtreleme yok)"
};

// The day totals: the range its date pickers ba and bi show, set before
// the show.
struct Tgenel_topmalar {
    virtual ~Tgenel_topmalar() = default;
    QDate ba;
    QDate bi;
};

// The description editor, run modally: which list it edits (the menu
// item's tag: 1 descriptions, 2 transaction names).
struct Tkasa_aciklamalarini_duzelt {
    virtual ~Tkasa_aciklamalarini_duzelt() = default;
    int Tag = 0;
};

// The prompt for a type the cash book does not know, run modally: the
// caller presets the type and its policy; afterwards it reads the policy
// back (the user may change it there) and, when TurTanimlaDrm is set, adds
// the type on the side SEC chose (0 "GELİR", 1 "GİDER", 2 both).
struct Totomatik_turtanimlama {
    virtual ~Totomatik_turtanimlama() = default;
    QString tur;             // Label2
    int islem_tur_secim = 0; // 0 ask, 1 define automatically, 2 never ask
    bool TurTanimlaDrm = false;
    int SEC = 0;
};

// The tape calculator of the amount cells, run modally: its result, 0 when
// nothing was handed back.
struct Tabakus_vx {
    virtual ~Tabakus_vx() = default;
    Money _rakam;
};

// The amount-conversion dialog of the amount cells, run modally: the target
// column (1-3 income TL, EUR, USD; 4-6 expense) set before the show; the
// amount converted at the active rate when KurHesaplaDrm is set.
struct Toto_kurhesapla {
    virtual ~Toto_kurhesapla() = default;
    int KurHesaplaAlan = 0;
    bool KurHesaplaDrm = false;
    Money KurHesaplaTutar;
};

// The field value picker, run modally over the data module's SQL_SUZGECX,
// which the caller has opened on a statement whose column is GORUNENLER.
// After the show: BilgiListeDrm set when a value was chosen, value the
// chosen GORUNENLER (empty otherwise). The stock movement filter uses it too.
struct Tfrm_bilgiliste {
    virtual ~Tfrm_bilgiliste() = default;
    bool BilgiListeDrm = false;
    QString value;
};

// The report designer, made for one use and run modally: its caption, the
// statement whose columns it offers (SQL_ALANLAR), the fixed condition
// line SABIT_SQL, the source PARAMETRE ("1" the filter, "2" the SQL page,
// untouched for the day), the ordering and the carry-over condition.
struct Traporhazirla {
    virtual ~Traporhazirla() = default;
    QString caption;
    QString statement;
    QString SABIT_SQL;
    QString PARAMETRE;
    QString _SQLKOD4;
    QString _sql_order;
    QString _DEVIR_SQL;
};

// The cash report wizard, kept for the program's life: the whole WHERE
// clause of the last selection it prepared (or the cash book's custom
// filter wrote), kept while the program runs.
struct Tfrm_detayli_raporlama {
    virtual ~Tfrm_detayli_raporlama() = default;
    QString SABITLENECEK_SQL_SART;
};

// The date-range column report, kept after its first use and run modally:
// the caller hands the wizard's selection (a WHERE clause), its "Grup
// İçinde Siralama Yap" box and the page, "TARIH" or "TUR".
struct Ttariharaligitanimlirapor {
    virtual ~Ttariharaligitanimlirapor() = default;
    QString SABITLENECEK_SQL_SART;
    bool gisy = false;
    QString page;
};

// The transaction-type picker, one use, modal: liste holds the names
// chosen before; after the show, when TurSecimDrm is set, liste is the new
// choice and condition the "(TUR = '…') OR …" text (empty for none).
struct Tfrmkasaturler {
    virtual ~Tfrmkasaturler() = default;
    QStringList liste;
    QString condition;
    bool TurSecimDrm = false;
};

// The saved-query loader, one use, modal: the chosen query's names text
// and condition, both empty when the user left without loading.
struct Tsql_yuklebabacigim {
    virtual ~Tsql_yuklebabacigim() = default;
    QString TURLERVAL;
    QString SQLVAL;
};

// The read-only statement viewer "SORGU KOD GÖZLEMLE", one use, modal.
struct Tsql_gozlemle {
    virtual ~Tsql_gozlemle() = default;
    QString text;
};

// The rate picker, run modally: the rates of the row the user chose, set
// with chosen when he leaves with "Tamam".
struct TKUR_SECC {
    virtual ~TKUR_SECC() = default;
    bool chosen = false;
    Money DM;   // TL per EUR
    Money USD;  // TL per USD
};

// Customers' bank data, modal, one use: srecx "s" before the show makes
// it a picker; afterwards srecx holds the chosen holder (empty: nothing
// chosen) and the others that row's bank, branch and account number.
struct Tmusteritanimi {
    virtual ~Tmusteritanimi() = default;
    QString srecx;
    QString srecx_banka;
    QString srecx_sube;
    QString srecx_no;
};

} // namespace contracts

namespace keys {
inline constexpr WindowKey<contracts::TFRM_KASA> TFRM_KASA{"TFRM_KASA"};
inline constexpr WindowKey<contracts::TBanka_modul> TBanka_modul{"TBanka_modul"};
inline constexpr WindowKey<contracts::Tbanka_tanimlari> Tbanka_tanimlari{"Tbanka_tanimlari"};
inline constexpr WindowKey<contracts::Tfrm_banka_bul> Tfrm_banka_bul{"Tfrm_banka_bul"};
inline constexpr WindowKey<contracts::Ttarih_secim> Ttarih_secim{"Ttarih_secim"};
inline constexpr WindowKey<contracts::Tgenel_topmalar> Tgenel_topmalar{"Tgenel_topmalar"};
inline constexpr WindowKey<contracts::Tkasa_aciklamalarini_duzelt> Tkasa_aciklamalarini_duzelt{
    "Tkasa_aciklamalarini_duzelt"};
inline constexpr WindowKey<contracts::Totomatik_turtanimlama> Totomatik_turtanimlama{
    "Totomatik_turtanimlama"};
inline constexpr WindowKey<contracts::Tabakus_vx> Tabakus_vx{"Tabakus_vx"};
inline constexpr WindowKey<contracts::Toto_kurhesapla> Toto_kurhesapla{"Toto_kurhesapla"};
inline constexpr WindowKey<contracts::Tfrm_bilgiliste> Tfrm_bilgiliste{"Tfrm_bilgiliste"};
inline constexpr WindowKey<contracts::TKUR_SECC> TKUR_SECC{"TKUR_SECC"};
inline constexpr WindowKey<contracts::Traporhazirla> Traporhazirla{"Traporhazirla"};
inline constexpr WindowKey<contracts::Tmusteritanimi> Tmusteritanimi{"Tmusteritanimi"};
inline constexpr WindowKey<contracts::Tfrm_detayli_raporlama> Tfrm_detayli_raporlama{
    "Tfrm_detayli_raporlama"};
inline constexpr WindowKey<contracts::Ttariharaligitanimlirapor> Ttariharaligitanimlirapor{
    "Ttariharaligitanimlirapor"};
inline constexpr WindowKey<contracts::Tfrmkasaturler> Tfrmkasaturler{"Tfrmkasaturler"};
inline constexpr WindowKey<contracts::Tsql_yuklebabacigim> Tsql_yuklebabacigim{
    "Tsql_yuklebabacigim"};
inline constexpr WindowKey<contracts::Tsql_gozlemle> Tsql_gozlemle{"Tsql_gozlemle"};
// Shown only.
inline constexpr WindowKey<QWidget> Tkasa_kayit_sihirbazi{"Tkasa_kayit_sihirbazi"};
inline constexpr WindowKey<QWidget> Tkasa_kar_zarar{"Tkasa_kar_zarar"};
inline constexpr WindowKey<QWidget> Tgeri_donusunformu{"Tgeri_donusunformu"};
inline constexpr WindowKey<QWidget> Tbanka_kasa_ozet{"Tbanka_kasa_ozet"};
inline constexpr WindowKey<QWidget> Tbanka_hizli_ozet{"Tbanka_hizli_ozet"};
inline constexpr WindowKey<QWidget> Tkasa_grafil{"Tkasa_grafil"};
inline constexpr WindowKey<QWidget> Tdoviz_kur{"Tdoviz_kur"};
inline constexpr WindowKey<QWidget> Tfrm_parahesaplama{"Tfrm_parahesaplama"};
inline constexpr WindowKey<QWidget> Tkasa_islem_turleri{"Tkasa_islem_turleri"};
inline constexpr WindowKey<QWidget> Teximport{"Teximport"};
inline constexpr WindowKey<QWidget> Teximport2{"Teximport2"};
inline constexpr WindowKey<QWidget> Tpara_birimi_ayarlari{"Tpara_birimi_ayarlari"};
inline constexpr WindowKey<QWidget> Ttarihx{"Ttarihx"};
} // namespace keys
