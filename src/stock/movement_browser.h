// The stock movement browser's list: the condition line and ordering of
// HAREKET_SORGU (TDATA_TABLOLAR), the receipt and issue totals through
// HARTOP, the options kept under [STOK_HAREKET] of Ayarlar.ini, and the
// grouped report statements HARRAP1 and HARRAP2.
//
// Line 8 of the list holds the condition ("WHERE ..." or one blank); the
// order is the statement's /*Order By*/ placeholder, so that the engine
// folds the list into its count over a long book. Totals and grouped
// reports join the same tables as the list (currency included), so any
// condition of the list, a filter builder's too, works there.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class DataModule;
namespace db {
class Dataset;
}

namespace movement_browser {

// The search columns of the search menu; the tag drives the "..." button.
struct SearchColumn {
    int tag;
    QString caption;
    QString column;
};
const QList<SearchColumn> &searchColumns();
const SearchColumn &searchColumnByTag(int tag);  // tag 2 ("Stok Adı") for an unknown one

// Match modes of "Ölçüt": 1 contains, 2 starts with, 3 equals; 0 none.
struct Filter {
    QString column;        // a column of searchColumns()
    QString text;          // the search text
    int match = 2;
    bool dated = false;    // "Hareket Tarihi"
    QDate start, end;
    int currency = -1;     // 1, 2, 3; -1 every currency
    int warehouse = -1;    // a warehouse id; -1 every warehouse
    int direction = -1;    // 1 receipts, 2 issues; -1 both
};

// Line 8: "WHERE " and the conditions, or a single blank.
QString whereLine(const Filter &filter);
// The order a title click asks for: always ascending.
QString titleOrder(const QString &field);
// The list's order until a title is clicked: by date, then movement.
QString defaultOrder();

// The list's statement, the totals and the grouped reports, added to the
// data module by registerStock().
void addDatasets(DataModule &module);

// Receipts, issues and balance of the movements a condition line lets
// through (over every currency it passes), and the number of rows.
struct Totals {
    Money in, out;
    qint64 rows = 0;
    Money balance() const { return in - out; }
};
// Over the list's line 8 as it stands (a builder's condition too), in one
// pass: the rows and the amounts of receipts and of issues; a direction
// leaves the other side 0. direction as in Filter. A read taken from the
// list on the window thread, to run on any thread's db::connection()
// (db::BackgroundRead); nothing after a failure (reported).
std::function<std::optional<Totals>()> totalsRead(const db::Dataset &list, int direction);
// Line 8 of the list as it stands.
QString listWhere(const db::Dataset &list);
// The four texts of the status line; without totals, while they are read.
QStringList statusTexts(const std::optional<Totals> &totals);

// The options of [STOK_HAREKET].
struct Options {
    bool live = false;        // ckgz_esanlisorgula
    bool dated = false;       // chktarih
    int currencyIndex = 0;    // drp_pt
    int warehouseIndex = 0;   // drpDepolar
    int match = 2;            // sh_Gezgin_olcut, 1..3
};
// defaultCurrencyIndex: the settings window's currency position.
Options readOptions(int defaultCurrencyIndex);
bool writeOptions(const Options &options);  // all but the match mode
bool writeMatch(int match);
bool writeLive(bool on);

// The engine's message when the list's statement cannot be run (a
// builder's condition it refuses); empty when it can.
QString statementFault(const db::Dataset &list);

// Line 8 for a filter builder's joined conditions.
QString builderWhere(const QString &conditions);

// The grouped reports: HARRAP1 by card, HARRAP2 by card and counterparty,
// over the list's condition, in their own group order. False after a
// failure (reported).
bool openGroupedReport(db::Dataset &report, bool byCounterparty, const QString &where);

// The movement rows with this id and the invoice headers with this CHID:
// the checks before a link opens its editor (the card's is
// stock_browser::cardsWithId). -1 after a failure (reported).
int movementsWithId(qint32 refid);
int invoicesWithId(qint32 chid);

} // namespace movement_browser
