// The invoice windows' registration: the invoice editor and the four
// dialogs that serve both document editors.
#pragma once

void registerInvoicesWindows();
