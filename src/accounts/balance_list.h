// The balance list of accounts (debtors, creditors, open or closed
// accounts): every card's debit, credit and balance in the three
// currencies, movements and customer and firm cheque items together, as
// GetCariBakiyeDetay gives them. One build sums them in one grouped
// statement into the work table CaribaLst, in whole ten-thousandths, which
// the dataset of that name lists; the list's filter narrows the rows, not
// the totals.
#pragma once

#include "accounts/sms_handoff.h"
#include "core/money.h"

#include <QList>
#include <QString>

class DataModule;
namespace db {
class Dataset;
}

namespace balance_list {

// 1 debtors, 2 creditors, 3 open, 4 closed; any other kind keeps no card.
enum Kind : qint16 { Debtors = 1, Creditors = 2, Open = 3, Closed = 4 };

struct Totals {
    Money borc[3];    // TL, EUR, USD
    Money alacak[3];
    qint64 rows = 0;
    Money bakiye(int currency) const { return borc[currency - 1] - alacak[currency - 1]; }
};

// Fills the work table for kind and sums its totals; false after the error
// window (the list is then empty). The dataset is closed; open it with
// applyFilter. accounts, a WHERE line over cari_ustblg, narrows the cards.
bool build(qint16 kind, Totals &totals, const QString &accounts = {});

// Every card of the WHERE line accounts with its columns and, per currency
// c, its debit b<c>, credit a<c> and balance s<c> (movements and customer
// and firm cheque items of sides 1 and 2) and the cheque items' share of
// the balance r<c>: each one exact sum in whole ten-thousandths, grouped
// over both tables at once.
QString accountSums(const QString &accounts);

// The list's filter: state 0 in use, 1 not in use, 2 every card; groups
// (ids, 0 ignored) joined by OR; the titles beginning with title in any
// Turkish letter case. Opens the dataset in code order.
bool applyFilter(db::Dataset &list, int state, const QList<int> &groups, const QString &title);

// The shown rows with a GSM as SMS recipients, with the balance in
// currency (1 TL, 2 EUR, 3 USD).
QList<sms_handoff::Row> smsRows(db::Dataset &list, int currency);

// CaribaLst of the global data module.
void addBalanceListDataset(DataModule &m);

} // namespace balance_list
