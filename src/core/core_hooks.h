// The cash book's public flag SUANHESAPLAMAYAPMA lives here, so that the
// cash book and every bulk writer see the same flag whether or not the
// cash book is built. Bulk writers set it through SuanHesaplamaYapmaScope,
// which puts it back even when the loop fails or throws. No window is kept
// here for refreshing: windows follow the change notice
// (platform/db/change_notice.h).
#pragma once

#include "core/program_state.h"

// While true the cash book leaves its description list and day totals as
// they are when the book is written.
inline bool &SUANHESAPLAMAYAPMA = program_state_detail::instance.flags.suspendCashTotals;

// Sets SUANHESAPLAMAYAPMA for a bulk write and restores the previous value
// when the scope ends, however it ends.
class SuanHesaplamaYapmaScope {
public:
    SuanHesaplamaYapmaScope() : m_previous(SUANHESAPLAMAYAPMA) { SUANHESAPLAMAYAPMA = true; }
    ~SuanHesaplamaYapmaScope() { SUANHESAPLAMAYAPMA = m_previous; }
    SuanHesaplamaYapmaScope(const SuanHesaplamaYapmaScope &) = delete;
    SuanHesaplamaYapmaScope &operator=(const SuanHesaplamaYapmaScope &) = delete;

private:
    bool m_previous;
};
