// The current accounts subsystem's plug-in point; see accounts.h.
#include "accounts/accounts.h"

#include "accounts/account_finder.h"

void registerAccounts()
{
    addAccountDatasets();
}
