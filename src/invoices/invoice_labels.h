// Labels for an invoice's lines, for the outside label program: the
// options of "Fatura'dan Barkod Basım Seçenekleri" (Ayarlar.ini, section
// urun_barkod_basimi_fat) and the records of TStokEx.txt, written by the
// stock labels' one writer.
#pragma once

#include "core/money.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace invoices {

struct LabelOptions {
    int price = 0;               // ComboBox1: 0 none, 1 the line's, 2 purchase, 3 sale price
    bool byBarcode = false;      // ComboBox2: each barcode of the card instead of its code
    bool priceOnNewLine = false; // ComboBox3: CR LF before the price instead of " [" … "]"
    bool oneEach = false;        // CheckBox5: one label per line, not per unit of quantity
    static LabelOptions read();
    bool write() const;
    bool operator==(const LabelOptions &) const = default;
};

// Labels of one line: 1 with oneEach, else the quantity rounded half to even.
int labelCount(const LabelOptions &options, Money quantity);

// The records of every line of the line table `table` whose code names one
// card, in line order; currency is the document's (1 to 3), currencyText
// what its box shows.
std::optional<QByteArray> labelRecords(const LabelOptions &options, int currency, const QString &currencyText,
                                       const QString &table);

} // namespace invoices
