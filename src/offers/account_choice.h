// The new offer's account list (the data module's TCOMPANY2): its filter
// line by card state, group and favourites, the search by the beginning of
// the title or the contact, and the firm data an account hands the editor.
#pragma once

#include "core/records.h"

#include <QString>

namespace db {
class Dataset;
}

namespace offers {

// state: 0 in use, 1 out of use, 2 all; group 0 all.
QString accountListWhere(int state, int group, bool favourites);

// Sets the list's filter line and search and reads it again. An empty
// search lists every account the filter lets through.
bool filterAccountList(db::Dataset &list, int state, int group, bool favourites, const QString &search);

// The current account's data for a new offer.
TFirmaValueAllOf firmOfAccount(const db::Dataset &list);

// The account RCN's row in the list; -1 when it is not listed.
int accountRow(const db::Dataset &list, qint32 rcn);

// "\r\nGeçersiz Cari Numarası." and the like when the card rcn cannot be
// opened; empty when exactly one card has it.
QString accountCardRefusal(qint32 rcn);

} // namespace offers
