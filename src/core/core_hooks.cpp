// The windows registered for the data modules' calls; see core_hooks.h.
#include "core/core_hooks.h"

namespace {

// Keeps one pointer per kind of window in the program state's shared hooks: registering overwrites
// the slot, and the getters hand back whatever it holds, null after a matching unregister.
ProgramState::Hooks &hooks() { return programState().hooks; }

template <class T>
void forget(T *&slot, T *window)
{
    // Only the registered window may clear its slot: if B registered after A, A's later unregister
    // leaves B in place.
    if (slot == window)
        slot = nullptr;
}

} // namespace

void registerCashBook(contracts::TFRM_KASA *window) { hooks().cashBook = window; }
void unregisterCashBook(contracts::TFRM_KASA *window) { forget(hooks().cashBook, window); }
contracts::TFRM_KASA *cashBookHooks() { return hooks().cashBook; }

void registerBankBook(contracts::TBanka_modul *window) { hooks().bankBook = window; }
void unregisterBankBook(contracts::TBanka_modul *window) { forget(hooks().bankBook, window); }
contracts::TBanka_modul *bankBookHooks() { return hooks().bankBook; }

void registerPersonnel(contracts::PersonnelTotals *window) { hooks().personnel = window; }
void unregisterPersonnel(contracts::PersonnelTotals *window) { forget(hooks().personnel, window); }
contracts::PersonnelTotals *personnelHooks() { return hooks().personnel; }
