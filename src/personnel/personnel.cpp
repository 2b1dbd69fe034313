// The personnel subsystem's plug-in point; see personnel.h.
#include "personnel/personnel.h"

void registerPersonnel()
{
}
