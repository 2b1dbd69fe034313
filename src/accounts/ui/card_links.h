// Opening account windows for a chosen account, the same from every list:
// the card (new, or a saved one in EDIT__ or LOOK__ with its checks), the
// movements window behind its enter right, and the two new-movement
// windows. Each says why it refuses.
#pragma once

#include "accounts/sms_handoff.h"
#include "core/records.h"

#include <QString>

#include <functional>

namespace db {
class Dataset;
}

namespace card_links {

// True when right is given; otherwise "Yetkiniz yetersiz !" is said.
bool hasRight(bool right);

// A saved card; a visible card with unsaved changes is not switched.
void openCard(qint32 rcn, TRECTYPE mode);
// The movements window of the account (rights checked here).
void openMovements(qint32 rcn);
// The term-records list of the account with that code.
void openTermRecords(const QString &code);
// Modal; true when the window saved something. kind: 0 other, 2
// collection, 3 payment.
bool newMovement(qint32 rcn, qint32 kind = 0);
bool newDueDatedMovement(qint32 rcn, const QString &code, const QString &title);

// "Yeni Fatura" for the account: the kind chooser, then the editor.
void newInvoice(qint32 rcn);
// The invoice list of the account with that code.
void openInvoices(const QString &code);

// "Listelenmiş Tüm Cari Kartları": the sender checked, the currency asked,
// the recipients of rowsOf(currency) written and the sender started; the
// list is back on its first row.
void sendListSms(db::Dataset &list, bool hasRows,
                 const std::function<QList<sms_handoff::Row>(int currency)> &rowsOf);

} // namespace card_links
