// The personnel subsystem's logic library (no widgets): the pay period and
// its totals, the postings, the distribution and carry-over, the archive,
// the payment types and the reports' data. registerPersonnel() adds its
// datasets to the data module.
#pragma once

void registerPersonnel();
