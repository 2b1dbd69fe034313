// The registered windows behind the hook interfaces; see core_hooks.h.
#include "core/core_hooks.h"

namespace {

CashBookHooks *g_cashBook = nullptr;
BankBookHooks *g_bankBook = nullptr;
PersonnelHooks *g_personnel = nullptr;

template <class T>
void forget(T *&slot, T *window)
{
    if (slot == window)
        slot = nullptr;
}

} // namespace

void registerCashBook(CashBookHooks *window) { g_cashBook = window; }
void unregisterCashBook(CashBookHooks *window) { forget(g_cashBook, window); }
CashBookHooks *cashBookHooks() { return g_cashBook; }

void registerBankBook(BankBookHooks *window) { g_bankBook = window; }
void unregisterBankBook(BankBookHooks *window) { forget(g_bankBook, window); }
BankBookHooks *bankBookHooks() { return g_bankBook; }

void registerPersonnel(PersonnelHooks *window) { g_personnel = window; }
void unregisterPersonnel(PersonnelHooks *window) { forget(g_personnel, window); }
PersonnelHooks *personnelHooks() { return g_personnel; }

