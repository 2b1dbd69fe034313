// The cash subsystem's registration: callable as main calls it, and every
// class it adds can be made.
#include "cash/cash.h"
#include "cash/ui/cash_windows.h"
#include "core/data_modules.h"
#include "support/registration_check.h"

TEST(CashRegister, EveryRegisteredClassCanBeMade)
{
    // The windows over the data module's datasets are made after it, as at
    // start-up.
    TGlobalDataMod module;
    expectEveryRegisteredClassCanBeMade([] {
        registerCash();
        registerCashWindows();
    });
}
