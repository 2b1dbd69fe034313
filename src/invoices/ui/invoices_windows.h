// The invoice windows' registration: the invoice editor, the four dialogs
// that serve both document editors, the saved-invoice and dispatch-note
// lists and the holder of their printed layouts.
#pragma once

void registerInvoicesWindows();
