// The personnel subsystem's registration: callable as main calls it, and every
// class it adds can be made.
#include "personnel/personnel.h"
#include "personnel/ui/personnel_windows.h"
#include "support/registration_check.h"

TEST(PersonnelRegister, EveryRegisteredClassCanBeMade)
{
    expectEveryRegisteredClassCanBeMade([] {
        registerPersonnel();
        registerPersonnelWindows();
    });
}
