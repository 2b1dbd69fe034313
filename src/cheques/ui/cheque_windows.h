// The cheque subsystem's windows library: registerChequeWindows() adds every
// window of the subsystem to the window registry under its typed key from
// core/contracts. src/app/main.cpp calls it once, before start-up.
#pragma once

void registerChequeWindows();
