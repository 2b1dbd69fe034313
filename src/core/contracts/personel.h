// What the data modules call on the personnel window: its totals after a
// personnel row is posted (registered through core_hooks.h while it
// exists); and the personnel windows' typed keys.
#pragma once

#include "core/contracts/window_key.h"

namespace contracts {

struct PersonnelTotals {
    virtual ~PersonnelTotals() = default;
    // Recomputes the current person's totals (does nothing when not ready).
    virtual void TOPLAMLARXXX() = 0;
};

} // namespace contracts

namespace keys {
inline constexpr WindowKey<contracts::PersonnelTotals> TFRM_PERSONEL{"TFRM_PERSONEL"};
// Shown only.
inline constexpr WindowKey<QWidget> Tpersonel_durumtanimlari{"Tpersonel_durumtanimlari"};
} // namespace keys
