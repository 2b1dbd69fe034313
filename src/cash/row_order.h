// The order of a cash-book day: its rows show in SN order, so reordering
// means giving entries other ids. An entry moves whole — its content, its
// CRHID and the links that name its id (the account movement's KASA_ID, a
// bank row's "KA" MODUL_ID) — so a linked movement always points at its
// cash row. Each command checks the rights first and is one transaction.
#pragma once

#include <QDate>

namespace row_order {

// Exchanges the places of two entries (the swap with the row above or
// below). Needs the update right.
bool swapEntries(qint64 snA, qint64 snB);

// Gives the entry the next id from ref_Kasam, so it stands last in its
// day. Needs the insert right.
bool moveToEnd(qint64 sn);

// Moves every entry of day with any expense amount after the others,
// keeping the relative order of both groups; entries without an expense
// keep their ids. Returns how many entries moved, 0 when the day has no
// expense entry, -1 when refused or failed (nothing changed). Needs the
// insert right.
int groupExpenses(const QDate &day);

} // namespace row_order
