// The current accounts subsystem's logic library (no widgets); registerAccounts() adds its
// data-module extensions. Built on the template of src/cash/cash.h.
#pragma once

void registerAccounts();
