// The cash subsystem's registration: callable as main calls it, and every
// class it adds can be made.
#include "cash/cash.h"
#include "cash/ui/cash_windows.h"
#include "support/registration_check.h"

TEST(CashRegister, EveryRegisteredClassCanBeMade)
{
    expectEveryRegisteredClassCanBeMade([] {
        registerCash();
        registerCashWindows();
    });
}
