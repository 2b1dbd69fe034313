// The stock subsystem's windows library: registerStockWindows() adds each of
// its windows to the window registry under its typed key from core/contracts.
#pragma once

void registerStockWindows();
