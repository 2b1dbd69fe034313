// The current accounts' datasets of the global data module: the movement
// lists with their debit, credit and running-balance columns, the account
// list with its balances, the export's TL balances, and the customers'
// bank data check. Added by registerAccounts()'s extension.
#pragma once

class DataModule;

void addMovementDatasets(DataModule &m);
