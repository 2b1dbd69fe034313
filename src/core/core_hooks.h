// The windows the data modules call while they exist (the cash book, the
// bank book, the personnel window): each implements its contract from
// core/contracts and registers itself here when made, so that core calls
// it without including it; until one registers, the calls do nothing.
//
//   class TFRM_KASA : public QWidget, public contracts::TFRM_KASA {
//       TFRM_KASA() { registerCashBook(this); }
//       ~TFRM_KASA() override { unregisterCashBook(this); }
//       void GUNLUK_ALT_TOPLAM_AL() override;
//   };
//
// The cash book's public flag SUANHESAPLAMAYAPMA lives here, so that the
// data module and every bulk writer see the same flag whether or not the
// cash book is built. Bulk writers set it through SuanHesaplamaYapmaScope,
// which puts it back even when the loop fails or throws.
#pragma once

#include "core/contracts/kasa.h"
#include "core/contracts/personel.h"
#include "core/program_state.h"

// While true the cash dataset's after-post and after-delete skip the
// description list and the day totals.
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

// Registration: a window registers itself when made and unregisters when
// destroyed (unregistering another instance than the registered one does
// nothing). The getters return nullptr when none is registered.
void registerCashBook(contracts::TFRM_KASA *window);
void unregisterCashBook(contracts::TFRM_KASA *window);
contracts::TFRM_KASA *cashBookHooks();

void registerBankBook(contracts::TBanka_modul *window);
void unregisterBankBook(contracts::TBanka_modul *window);
contracts::TBanka_modul *bankBookHooks();

void registerPersonnel(contracts::PersonnelTotals *window);
void unregisterPersonnel(contracts::PersonnelTotals *window);
contracts::PersonnelTotals *personnelHooks();

