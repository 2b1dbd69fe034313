// The cash subsystem's registration: callable as main calls it, and every
// class it adds can be made. The cash windows work on the data module's
// datasets, so they are made as the program makes them: with a company
// open and the data module there.
#include "cash/cash.h"
#include "cash/ui/cash_windows.h"
#include "core/data_modules.h"
#include "support/company_fixture.h"
#include "support/registration_check.h"

using CashRegister = CompanyTest;

TEST_F(CashRegister, EveryRegisteredClassCanBeMade)
{
    TGlobalDataMod module;
    expectEveryRegisteredClassCanBeMade([] {
        registerCash();
        registerCashWindows();
    });
}
