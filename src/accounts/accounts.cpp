// The current accounts subsystem's plug-in point; see accounts.h.
#include "accounts/accounts.h"

void registerAccounts()
{
}
