// The offers and orders subsystem's logic library (no widgets): the line
// arithmetic, the private line table, the records' writes, the defined
// lists and what the printout reads. registerOffers() adds its datasets to
// the data module; see cash/cash.h for the pattern.
#pragma once

void registerOffers();
