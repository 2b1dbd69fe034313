// The offers subsystem's windows library: registerOffersWindows() adds each
// of its windows to the window registry under its typed key.
#pragma once

void registerOffersWindows();
