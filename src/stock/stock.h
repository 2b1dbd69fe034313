// The stock subsystem's logic library (no widgets); registerStock() adds its
// data-module extensions. Built on the template of src/cash/cash.h.
#pragma once

void registerStock();
