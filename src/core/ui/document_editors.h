// How other windows hand work to the invoice and dispatch-note editors: the
// same question about unsaved changes, the same start of a new document and
// the same show of a hidden editor, wherever the command comes from.
#pragma once

#include "core/contracts/fatura.h"
#include "core/records.h"

#include <QString>

namespace document_editors {

// The invoice editor's question; the dispatch-note list asks its own.
QString invoiceChangesQuestion();

// The kind chooser run modally: 1, 2, -1 or -2, or 0 when nothing was
// chosen. focus (when not 0) is its _KNM; dispatchNotes gives it the
// dispatch-note captions; accountChoice enables "Yeni Cari Seçimi Yap",
// whose tick newAccount (when given) receives.
qint16 chooseKind(qint16 focus, bool dispatchNotes, bool accountChoice, bool *newAccount = nullptr);

// The editor behind key, or nullptr: the registry's notice when it cannot
// be made, and a stop when it is open with unsaved changes and the user
// answers Yes to question.
contracts::BelgeDuzenleyici *forUse(WindowKey<contracts::BelgeDuzenleyici> key,
                                    const QString &question = invoiceChangesQuestion());

// A new document of kind for account rcn (-1: none): a visible editor starts
// it at once, a hidden one when it is shown.
void startNew(contracts::BelgeDuzenleyici *editor, qint32 rcn, qint16 kind);

// The saved document chid: a visible editor loads it at once, a hidden one
// when it is shown.
void openSaved(contracts::BelgeDuzenleyici *editor, qint32 chid);

// A new, unsaved copy of the saved document chid for account (< 1: the
// source's) as kind (0: the source's): a visible editor copies at once, a
// hidden one when it is shown.
void copySaved(contracts::BelgeDuzenleyici *editor, qint32 chid, qint32 account, qint16 kind);

// A hidden editor shown on an empty new document, so that a hand-over
// (sip2Fat, irs2Fat) fills it next; a visible one is only brought forward.
void readyForHandOver(contracts::BelgeDuzenleyici *editor);

} // namespace document_editors
