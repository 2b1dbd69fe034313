// The quick stock card's save: a card made on the spot from a document line
// or the picker, never a second card of an existing code or name, then its
// barcode. The window only gathers the inputs and reports the outcome.
#pragma once

#include "core/records.h"

#include <QString>

namespace stock {

// Saves card (texts, prices, rates and flags of the inputs; the rest is
// left empty or 0) and then barcode. The code is stored trimmed and in
// Turkish capitals, and card.STOK_KODU takes that form. Returns the new id,
// or 0 when nothing was saved (refused or failed, told to the user). A
// refused or failed barcode leaves the card saved.
qint32 saveQuickCard(TStokValueAllOf &card, const QString &barcode);

} // namespace stock
