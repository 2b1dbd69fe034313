// The cash subsystem's registration: callable as main calls it, and every
// class it adds can be made (the cash book needs the data module and a
// company, as at start-up).
#include "cash/cash.h"
#include "cash/ui/cash_windows.h"
#include "core/data_modules.h"
#include "support/company_fixture.h"
#include "support/registration_check.h"

TEST(CashRegister, EveryRegisteredClassCanBeMade)
{
    ProgramFolder folder;
    CompanyFixture company(folder);
    ASSERT_TRUE(company.ok()) << company.error().toStdString();
    registerCash();
    TGlobalDataMod module;
    expectEveryRegisteredClassCanBeMade([] { registerCashWindows(); });
}
