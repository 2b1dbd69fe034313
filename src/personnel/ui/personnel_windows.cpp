// The personnel windows' registration; see personnel_windows.h.
#include "personnel/ui/personnel_windows.h"

void registerPersonnelWindows()
{
}
