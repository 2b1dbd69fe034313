// What the main window sets and calls on the invoice and dispatch-note
// windows (see cari.h for how a window takes on its contract).
#pragma once

#include "core/contracts/window_key.h"
#include "core/records.h"

#include <QString>
#include <QtGlobal>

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
};

struct Ttahsilat_tediye_tasarim {
    virtual ~Ttahsilat_tediye_tasarim() = default;
    QString _anahtar;  // "ayarlar" or "irsaliye_makbuz"
};

} // namespace contracts

namespace keys {
inline constexpr WindowKey<contracts::BelgeDuzenleyici> Tcari_fatura_detay{"Tcari_fatura_detay"};
inline constexpr WindowKey<contracts::BelgeDuzenleyici> Tcari_irsaliye_detay{
    "Tcari_irsaliye_detay"};
inline constexpr WindowKey<contracts::Ttahsilat_tediye_tasarim> Ttahsilat_tediye_tasarim{
    "Ttahsilat_tediye_tasarim"};
// Shown only.
inline constexpr WindowKey<QWidget> Tcari_faturalar{"Tcari_faturalar"};
inline constexpr WindowKey<QWidget> Tcari_irsaliyeler{"Tcari_irsaliyeler"};
inline constexpr WindowKey<QWidget> Tfatura_dizayn{"Tfatura_dizayn"};
} // namespace keys
