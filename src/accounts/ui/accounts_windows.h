// The current accounts subsystem's windows library: registerAccountsWindows() adds each of
// its windows to the window registry under its typed key from core/contracts.
#pragma once

void registerAccountsWindows();
