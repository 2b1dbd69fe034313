// The cheque subsystem's logic library (no widgets): the two cheque books
// (firm cheques given, customer cheques received), their entry and save,
// the tracking window's counts, colours and search, the state changes with
// their cash posting. registerCheques() adds its datasets to the data module.
#pragma once

void registerCheques();
