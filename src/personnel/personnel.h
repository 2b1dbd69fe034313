// The personnel subsystem's logic library (no widgets); registerPersonnel() adds its
// data-module extensions. Built on the template of src/cash/cash.h.
#pragma once

void registerPersonnel();
