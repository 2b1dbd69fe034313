// One account's statement, as its movements window shows it: the list's
// statement (SQL_CaHa) with its running balance, its WHERE lines, the
// totals in a chosen currency, and the tests behind the reverse entry and
// the closing of a movement. No windows here.
#pragma once

#include "core/money.h"

#include <QString>

#include <optional>

class DataModule;
namespace db {
class Dataset;
}

namespace statement {

// SQL_CaHa's lines: every movement of the WHERE line, its kind and
// currency joined when they exist, BORC and ALACAK, and BAKIYE1, the
// running balance in the list's order (a debit adds, any other side
// subtracts). The engine computes all three, so that any page read and
// any printout of the statement shows them right and from zero.
void addStatementDataset(DataModule &m);
// BORC and ALACAK of a movement list's statement: the amount on its side,
// every side but debit counting as credit.
QString debitCreditColumns();

// The WHERE lines of the list.
QString accountWhere(qint32 account);
QString currencyWhere(qint32 account, int currency);
QString groupWhere(qint32 account, qint64 group);
// where + " and " + condition (a condition the filter builder made).
QString narrowed(const QString &where, const QString &condition);

// Opens the list on the WHERE line, in date and id order.
bool openList(db::Dataset &list, const QString &where);

struct Totals {
    Money borc;
    Money alacak;
    Money bakiye;
    Money risk;
};
// The account's totals in currency 1 TL, 2 EUR, 3 USD; nullopt after a
// failed sum (reported).
std::optional<Totals> totals(qint32 account, int currency);
// "Cari Hesap Borçlu", "Cari Hesap Alacaklı" or "Cari Hesap Kapalı" by the
// side of debit less credit (exact::sideOf); empty when it cannot be told.
QString balanceInfo(const Money &borc, const Money &alacak);

// The reverse entry of a movement: how much its counter-entries (the
// movements whose CAHAID is its ID) already take.
struct Reversal {
    int side = 0;
    Money amount;     // the movement's TUTAR
    qint64 count = 0;  // its counter-entries
    Money sum;         // their amounts
    // The amount the entry window proposes while some is left; when the
    // counter-entries take it all the user is asked first.
    bool fullyReversed() const { return count > 0 && !(amount > sum); }
    Money proposal() const { return count > 0 ? amount - sum : Money(); }
};
std::optional<Reversal> reversal(qint64 movementId);

// Where the list shows the first counter-entry of a movement: its row, or
// -1 when the list does not show one.
int firstCounterEntryRow(const db::Dataset &list, qint64 movementId);

// How many invoice headers carry the id (the movement's FATURA_ID); -1
// after a failed count.
int invoiceHeaders(qint64 invoiceId);

// How many cards carry the account's id (the card window is opened only
// on exactly one); -1 after a failed count.
int cardsWithId(qint32 account);

// Closing is for due-dated movements (sides 3 and 4) and those without a
// cash row.
enum class Closable { Yes, No, Unreadable };
Closable closable(qint64 movementId);

} // namespace statement
