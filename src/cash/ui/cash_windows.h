// The cash subsystem's windows library: registerCashWindows() adds every
// window of the subsystem to the window registry under its typed key from
// core/contracts. src/app/main.cpp calls it once, before start-up.
#pragma once

void registerCashWindows();
