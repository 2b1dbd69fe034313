// Extra barcodes of stock cards. A barcode belongs to at most one card: the
// count over the whole table and the insert are one unit, so two programs
// scanning the same code at once cannot both store it.
#pragma once

#include <QString>

namespace stock {

enum class BarcodeOutcome { Added, Empty, Taken, Failed };

// Adds the trimmed barcode to card id; tells the user of a barcode another
// row has and of a failure. An empty barcode does nothing.
BarcodeOutcome addBarcode(qint32 cardId, const QString &barcode, const QString &description);

// The cards a code typed into a document line names: those of that stock
// code, or else the one card that has it as a barcode.
struct TypedCode {
    int cards = 0;  // -1 after a failed read
    QString code;   // the stock code of the card found
};
TypedCode findTypedCode(const QString &typed);

// Removes one barcode of the card after the user's Yes.
bool deleteBarcode(qint32 cardId, const QString &barcode);

} // namespace stock
