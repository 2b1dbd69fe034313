// The current accounts windows' registration; see accounts_windows.h.
#include "accounts/ui/accounts_windows.h"

void registerAccountsWindows()
{
}
