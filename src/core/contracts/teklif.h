// What callers set on the offer and order editor (see cari.h for how a
// window takes on its contract). ShowYeniTeklif2 sets the four fields
// before the first show; the editor loads or prepares its record when
// shown.
#pragma once

#include "core/contracts/window_key.h"
#include "core/records.h"

#include <QtGlobal>

namespace contracts {

struct Tyeni_teklif_2 {
    virtual ~Tyeni_teklif_2() = default;
    TRECTYPE RTYPE_ = NEW__;         // NEW__, EDIT__ or LOOK__
    TForm_Type FormType_ = TEKLIF__; // offers or orders
    qint32 RID_ = -1;                // the record to open; unused for a new one
    bool CopyRec = false;            // a new record copied from RID_
    TFirmaValueAllOf firmaValue;     // customer data typed without a card
};

// The deliveries window of one order, created on first use and kept: the
// caller sets MRID, then calls LoadRecord__ when the window is visible and
// shows it otherwise (showing loads).
struct Tteslimatlar {
    virtual ~Tteslimatlar() = default;
    qint32 MRID = -1;
    virtual void LoadRecord__() = 0;
};

} // namespace contracts

namespace keys {
inline constexpr WindowKey<contracts::Tyeni_teklif_2> Tyeni_teklif_2{"Tyeni_teklif_2"};
inline constexpr WindowKey<contracts::Tteslimatlar> Tteslimatlar{"Tteslimatlar"};
// Shown only.
inline constexpr WindowKey<QWidget> Tyeni_teklif_1{"Tyeni_teklif_1"};
inline constexpr WindowKey<QWidget> Tteklif_formlari{"Tteklif_formlari"};
inline constexpr WindowKey<QWidget> Tsparis_formlari{"Tsparis_formlari"};
inline constexpr WindowKey<QWidget> Tteslim_edilecekler{"Tteslim_edilecekler"};
// Dialogs run for one use.
inline constexpr WindowKey<QWidget> Tslc_title{"Tslc_title"};
inline constexpr WindowKey<QWidget> Tlist_x{"Tlist_x"};
} // namespace keys
