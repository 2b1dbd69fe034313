// The personnel subsystem's windows library: registerPersonnelWindows() adds each of
// its windows to the window registry under its typed key from core/contracts.
#pragma once

void registerPersonnelWindows();
