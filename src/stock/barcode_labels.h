// The label file of the stock browser's cards for the outside label
// program: TStokEx.txt in the program folder, fixed 84-byte records in the
// Windows Turkish code page, one record per label, then Dravin.exe "0".
#pragma once

#include "core/money.h"
#include "stock/stock_browser.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace barcode_labels {

constexpr int kRecordBytes = 84;
constexpr int kCodeBytes = 22;
constexpr int kTextBytes = 60;

// The options of the dialog, kept in [urun_barkod_basimi] of Ayarlar.ini
// (the dates are not kept).
struct Options {
    bool period = false;        // CheckBox1
    bool zeroGetsOne = false;   // CheckBox2
    bool oneEach = false;       // CheckBox5: one label per listed card, no balances
    int price = 0;              // ComboBox1: 0 none, 1 AFIY1, 2 SFIY1, 3 AFIY2, 4 SFIY2, 5 AFIY3, 6 SFIY3
    bool byBarcode = false;     // ComboBox2: one record per barcode of the card
    bool priceOnNewLine = false;  // ComboBox3
    QDate start, end;
};
Options readOptions();
bool writeOptions(const Options &options);
// The day both dates start at.
QDate firstDay();

// One record: the lengths in bytes, cut to 22 and 60, zeros after them.
QByteArray record(const QString &code, const QString &text);
// The price text after the name: " [price currency]" or CR LF + "price currency".
QString priceLabel(Money price, const QString &currency, bool onNewLine);
QString priceText(const Options &options, Money price, int currency);
// Labels of a card: 1 with oneEach; else the whole part of the balance,
// raised to 1 with zeroGetsOne; 0 or less gives none.
int copies(const Options &options, Money balance);

// Every listed card's records, in list order; false after a failure
// (reported).
bool buildRecords(const Options &options, const stock_browser::Listing &listing, QByteArray &out);

// Writes the file (the earlier one removed first) and starts the label
// program. Failures are told to the user with the file's path; the label
// program is not started after one.
bool exportLabels(const Options &options, const stock_browser::Listing &listing);
QString labelFile();
// The one writer of the label file, shared with the invoice labels: the
// earlier file removed first (false, told with its path, when it cannot
// be), then the records written under a temporary name and renamed once
// whole, so the label program never reads half a file.
bool removeLabelFile();
bool writeLabelFile(const QByteArray &records);
// Dravin.exe "0" from the program folder; a missing one is told.
bool startLabelProgram();

} // namespace barcode_labels
