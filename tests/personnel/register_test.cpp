// The personnel subsystem's registration: callable as main calls it, and every
// class it adds can be made (the windows need the data module and a company).
#include "core/data_modules.h"
#include "personnel/personnel.h"
#include "personnel/ui/personnel_windows.h"
#include "support/company_fixture.h"
#include "support/registration_check.h"

TEST(PersonnelRegister, EveryRegisteredClassCanBeMade)
{
    ProgramFolder folder;
    CompanyFixture company(folder);
    ASSERT_TRUE(company.ok()) << company.error().toStdString();
    registerPersonnel();
    TGlobalDataMod module;
    expectEveryRegisteredClassCanBeMade([] { registerPersonnelWindows(); });
}
