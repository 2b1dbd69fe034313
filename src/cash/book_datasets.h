// The cash subsystem's datasets of the global data module: the cash book
// (TKASA) with its description list, the bank book (tbanka), the firm's
// bank accounts, the bank report and the shared type list, with their
// statements, post checks and hooks. Added by registerCash()'s extension.
#pragma once

class DataModule;

void addBookDatasets(DataModule &m);
