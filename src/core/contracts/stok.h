// What the main window sets on the stock windows, and their typed keys
// (see window_key.h for how a window takes on its contract).
#pragma once

#include "core/contracts/window_key.h"
#include "core/records.h"

#include <QString>
#include <QtGlobal>

namespace contracts {

struct Tyeni_stok_karti {
    virtual ~Tyeni_stok_karti() = default;
    TRECTYPE RECSTATUS = NEW__;
};

struct Tyeni_stok_hareketi {
    virtual ~Tyeni_stok_hareketi() = default;
    TRECTYPE RECSTATUS = NEW__;
    int Tag = 0;  // the menu item's tag: 1 incoming, 2 outgoing
};

// Shown modally and kept; the caller also sets its caption.
struct Tyeni_hizli_hareket {
    virtual ~Tyeni_hizli_hareket() = default;
    qint16 hareket_tipi = 0;  // 0 bulk in, 1 bulk out
    QString label3Text;       // what its label Label3 shows when shown: "Satıcı" or "Alıcı"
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
inline constexpr WindowKey<QWidget> Tstok_hareketleri{"Tstok_hareketleri"};
inline constexpr WindowKey<QWidget> Tkritikseviyedekistoklar{"Tkritikseviyedekistoklar"};
inline constexpr WindowKey<QWidget> Tstok_cikis_grafik{"Tstok_cikis_grafik"};
inline constexpr WindowKey<QWidget> Tstok_bakiye_durumu{"Tstok_bakiye_durumu"};
inline constexpr WindowKey<QWidget> Tininex{"Tininex"};
inline constexpr WindowKey<QWidget> TreceteTanimlari{"TreceteTanimlari"};
inline constexpr WindowKey<QWidget> Tlist_{"Tlist_"};
} // namespace keys
