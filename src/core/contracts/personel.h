// What the data modules call on the personnel window: its totals after a
// personnel row is posted (registered through core_hooks.h while it exists).
#pragma once

namespace contracts {

struct PersonnelTotals {
    virtual ~PersonnelTotals() = default;
    // Recomputes the current person's totals (does nothing when not ready).
    virtual void TOPLAMLARXXX() = 0;
};

} // namespace contracts
