// The calls the data modules make into windows of later subsystems (the
// cash book, the bank book, the personnel window, the stock list). Core
// cannot include those windows, so each window implements the interface
// here and registers itself while it exists; until one registers, the
// calls do nothing.
//
//   class TFRM_KASA : public QWidget, public CashBookHooks {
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

#include <QDate>

class CashBookHooks {
public:
    virtual ~CashBookHooks() = default;
    // Recomputes the totals of the day shown.
    virtual void GUNLUK_ALT_TOPLAM_AL() = 0;
};

class BankBookHooks {
public:
    virtual ~BankBookHooks() = default;
    // The window's "open" flag, set by its show.
    virtual bool FOPEN() const = 0;
    // The date of its date picker NOWX.
    virtual QDate NOWX() const = 0;
    virtual void GunlukAltToplam(int prmx) = 0;
};

class PersonnelHooks {
public:
    virtual ~PersonnelHooks() = default;
    // Recomputes the current person's totals (does nothing when not ready).
    virtual void TOPLAMLARXXX() = 0;
};

// While true the cash dataset's after-post and after-delete skip the
// description list and the day totals.
inline bool SUANHESAPLAMAYAPMA = false;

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
void registerCashBook(CashBookHooks *window);
void unregisterCashBook(CashBookHooks *window);
CashBookHooks *cashBookHooks();

void registerBankBook(BankBookHooks *window);
void unregisterBankBook(BankBookHooks *window);
BankBookHooks *bankBookHooks();

void registerPersonnel(PersonnelHooks *window);
void unregisterPersonnel(PersonnelHooks *window);
PersonnelHooks *personnelHooks();

