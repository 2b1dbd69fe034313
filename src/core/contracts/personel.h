// The personnel window's totals and payments, which it reads again itself
// when the change notice tells of a payment; and the personnel windows'
// typed keys.
#pragma once

#include "core/contracts/window_key.h"

namespace contracts {

struct PersonnelTotals {
    virtual ~PersonnelTotals() = default;
    // Recomputes the current person's totals (does nothing when not ready).
    virtual void TOPLAMLARXXX() = 0;
    // The active card's payments read again, after another window (the cash
    // entry wizard) has written one; the totals follow.
    virtual void refreshPayments() {}
};

} // namespace contracts

namespace keys {
inline constexpr WindowKey<contracts::PersonnelTotals> TFRM_PERSONEL{"TFRM_PERSONEL"};
// Shown only.
inline constexpr WindowKey<QWidget> Tpersonel_durumtanimlari{"Tpersonel_durumtanimlari"};
// Made at start-up and kept; only the personnel window uses them.
inline constexpr WindowKey<QWidget> Tpers2kasa{"Tpers2kasa"};
inline constexpr WindowKey<QWidget> Tpersdevirsecenekler{"Tpersdevirsecenekler"};
inline constexpr WindowKey<QWidget> Tpers_devir_q{"Tpers_devir_q"};
inline constexpr WindowKey<QWidget> Tpersonel_t_aralik{"Tpersonel_t_aralik"};
} // namespace keys
