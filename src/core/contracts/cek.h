// What the main window sets on the cheque windows (see cari.h for how a
// window takes on its contract).
#pragma once

#include "core/contracts/window_key.h"
#include "core/records.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace contracts {

// Tfirmacekgirisi and Tmustericekgirisi.
struct CekGirisi {
    virtual ~CekGirisi() = default;
    qint32 mrid = -1;  // -1 new
    TRECTYPE cKD = NEW__;
};

struct Tfirma_cek_turleri {
    virtual ~Tfirma_cek_turleri() = default;
    bool fct = true;  // true firm cheque types, false customer cheque types
    // "s" before the show makes it a picker; afterwards the chosen name,
    // empty when nothing was chosen.
    QString srecx;
};

// The cash dialog of a cheque posting, one use: the caller presets the
// fields; DURUM is set only by "&Kaydet", and then KASATAR and aciklama
// hold what the user confirmed.
struct Tcekikasayaisle {
    virtual ~Tcekikasayaisle() = default;
    QDate KASATAR;
    QString islemtur;
    QString TUTAR;
    QString TUR;
    QString aciklama;
    bool DURUM = false;
};

// The start-up alert page (auto-created), which the main window builds at
// its first show and again from its tool button.
struct Tcek_uyari_sistemi_uyari {
    virtual ~Tcek_uyari_sistemi_uyari() = default;
    // True when the page was built, which enables its tool button. asked:
    // the user asked for it, who is told when nothing is due.
    virtual bool uyariSayfasiniKur(bool asked) = 0;
};

// The cheque-tracking window (auto-created): turned to a page with its
// toggle down, then shown by the caller.
struct Tcekformu {
    virtual ~Tcekformu() = default;
    virtual void turnToPage(bool customer) = 0;
};

// Tcek_vadesi_dolan_firma and Tcek_vadesi_dolan_musteri (auto-created): the
// cheques still open on one due day. A list reads _dt when it is shown and
// on "Yenile", so a _dt set on a visible list shows only after "Yenile".
struct CekVadesiDolan {
    virtual ~CekVadesiDolan() = default;
    QDate _dt;
};

// Tfirma_raporozel (kept once made) and Tmusteri_raporozel (auto-created):
// the custom report's dialog, run modally; "Tamam" prints or exports what
// it chose.
struct CekOzelRapor {
    virtual ~CekOzelRapor() = default;
    virtual void runCustomReport() = 0;
};

} // namespace contracts

namespace keys {
inline constexpr WindowKey<contracts::Tcek_uyari_sistemi_uyari> Tcek_uyari_sistemi_uyari{
    "Tcek_uyari_sistemi_uyari"};
inline constexpr WindowKey<contracts::CekGirisi> Tfirmacekgirisi{"Tfirmacekgirisi"};
inline constexpr WindowKey<contracts::CekGirisi> Tmustericekgirisi{"Tmustericekgirisi"};
inline constexpr WindowKey<contracts::Tfirma_cek_turleri> Tfirma_cek_turleri{"Tfirma_cek_turleri"};
inline constexpr WindowKey<contracts::Tcekikasayaisle> Tcekikasayaisle{"Tcekikasayaisle"};
inline constexpr WindowKey<contracts::Tcekformu> Tcekformu{"Tcekformu"};
inline constexpr WindowKey<contracts::CekVadesiDolan> Tcek_vadesi_dolan_firma{"Tcek_vadesi_dolan_firma"};
inline constexpr WindowKey<contracts::CekVadesiDolan> Tcek_vadesi_dolan_musteri{"Tcek_vadesi_dolan_musteri"};
inline constexpr WindowKey<contracts::CekOzelRapor> Tfirma_raporozel{"Tfirma_raporozel"};
inline constexpr WindowKey<contracts::CekOzelRapor> Tmusteri_raporozel{"Tmusteri_raporozel"};
} // namespace keys
