// The stock browser's list: the condition line and ordering of its
// statement (KAYIT_SORGULA of TDATA_TABLOLAR), the options kept in
// Ayarlar.ini, and the reads behind its row actions. Every list-wide
// action (printouts, balance reports, pricing, labels) works on the cards
// the list's condition and order give.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Dataset;
}

namespace stock_browser {

// The search fields of the search menu, in its order; "BARKOD" looks the
// value up as a barcode.
struct SearchField {
    QString caption;
    QString column;
};
const QList<SearchField> &searchFields();
int defaultSearchField();  // "Stok Adı"

struct Query {
    QStringList units, classes, groups;  // ticked items, in list order
    QString column;                      // a column of searchFields()
    QString value;                       // the search value
    bool joker = false;                  // "Otomatik Joker Karakter Kullan"
    bool inside = false;                 // "İçerisinde Ara": only with the joker
};

// Line 1 of the statement: "Where " and the condition, or one blank.
QString conditionLine(const Query &query);
// Line 2 after a title click.
QString orderLine(const QString &column, bool descending);
// Line 2 of the statement as designed, which "Doğal Sıralama Kullan" puts back.
QString naturalOrder();

// Characters the search field refuses.
bool refusedInSearch(QChar c);

// The options of the search menu, kept under [AYARLAR] of Ayarlar.ini.
struct Options {
    bool joker = false;         // stokjoker
    bool live = false;          // seask
    bool inside = false;        // icerisinde_ara
    bool loadAll = true;        // chkKartListe
    bool descending = false;    // szasirala
};
Options readOptions();
// Writes one option by its key; false when the file could not be written.
bool writeOption(const QString &key, bool on);

// The list's statement with the balance column BKY, a grouped sum per
// card through the movements' balance index, read only while the list
// computes its balance.
void setUpListStatement(db::Dataset &list);

// Every card, for the count beside the list, on any thread's
// db::connection() (db::BackgroundRead); nothing after a failure (reported).
std::optional<qint64> cardCount();

// The cards with this id: the check before a card opens in the editor.
// -1 after a failure (reported).
int cardsWithId(qint32 refid);

// The listed cards' condition and order, taken from the list's lines, for
// the statements of the list-wide actions.
struct Listing {
    QString where;  // "Where ..." or empty
    QString order;  // "Order By ..." without a closing ";"
};
Listing listingOf(const db::Dataset &list);

} // namespace stock_browser
