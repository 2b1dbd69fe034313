// The account browser's list (CKSOR): its WHERE line from the card state,
// group, search and favourites, its order (a listed column, stored in
// Ayarlar.ini), the footer's debit and credit of the listed accounts'
// movements (SQL_C2HSUM), the favourites flag (CFVR), and the work tables
// its reports fill from grouped sums: CaribaLst for the balance-state
// lists, Caribablist for one currency's debit, credit, balance and risk.
#pragma once

#include "accounts/balance_list.h"
#include "accounts/sms_handoff.h"
#include "core/money.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DataModule;
namespace db {
class Dataset;
}

namespace account_browser {

// "Ölçüt": 1 contains, 2 begins with (the default), 3 equals.
enum Criterion { Contains = 1, Prefix = 2, Equals = 3 };

// One item of the search field menu: its caption, the column compared and
// the column whose distinct values fill the search box's list.
struct SearchField {
    QString caption;
    QString column;
    QString listed;
};
const QList<SearchField> &searchFields();

struct Filters {
    int cardState = 2;                 // 0 in use, 1 out of use, 2 all
    int group = 0;                     // cari_gruplari.GRP_ID; 0 all
    QString column = QStringLiteral("UNVANI");  // bare until a field is chosen
    int criterion = Prefix;
    QString text;                      // as typed
    bool favourites = false;
};
// "Where …", or empty for every card.
QString whereLine(const Filters &f);

// The distinct values of a search field, in the engine's order.
std::optional<QStringList> fieldValues(const SearchField &field);

// The stored order of Ayarlar.ini [cari_sorguf] orderBy, reaching SQL only
// as "Order By " + a listed column + " ASC"/" DESC"; anything else gives
// "Order By CARIKODU ASC".
QString defaultOrder();
QString checkedOrder(const QString &stored);
QString storedOrder();
void storeOrder(const QString &order);
// A clicked title's order; empty for the balance columns (no order).
QString titleOrder(const QString &field, bool descending);

// Opens the list on where and order (the first page).
bool openList(db::Dataset &list, const QString &where, const QString &order);

// RCAHA on the movements of one account, by date and then id.
bool openAccountMovements(db::Dataset &rcaha, qint32 rcn);

// The debits (side 1) and credits (side 2) of the listed accounts'
// movements in currency ptid; cheque items are not summed here.
struct Totals {
    Money borc, alacak;
    Money bakiye() const { return borc - alacak; }
};
std::optional<Totals> footerTotals(const QString &where, int ptid);

// Every card, whatever the filters.
int cardCount();

// The favourites flag of a card (CFVR); nothing after a failure.
std::optional<bool> isFavourite(qint32 rcn);
bool setFavourite(qint32 rcn, bool on);

// CaribaLst for the listed cards of kind (balance_list::Kind), chosen by
// the same balances as the list's CBAKIYE columns.
bool fillBalanceStates(const QString &where, qint16 kind, balance_list::Totals &totals);
// Caribablist: every listed card, zeros included, with its debit, credit,
// balance and cheque difference (RISK) in currency ptid, in the list's
// order. Its row count, or nothing after the error window.
std::optional<qint64> fillBalanceSheet(const QString &where, const QString &order, int ptid);

// The listed cards with a GSM as SMS recipients: the contact as the name,
// the balance column of currency (1 TL, 2 EUR, 3 USD) as the amount.
QList<sms_handoff::Row> smsRows(db::Dataset &list, int currency);

// CKSOR's captions, RCAHA's statement and the Caribablist dataset.
void addAccountBrowserDatasets(DataModule &m);

} // namespace account_browser
