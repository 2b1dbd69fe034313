// How the editor's lines are filled from stock cards: the picker's choice,
// a typed code or barcode, a recipe; and the warehouses the lines offer.
#pragma once

#include "core/records.h"
#include "platform/db/statement.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

namespace offers {

class OfferLines;

// The picker's card into the current row (the new one the grid started),
// quantity 1, no discount.
void fillPicked(OfferLines &lines, const TStokValue &card, int currency, int warehouse);

// The number of cards with that code; -1 after a failed count.
int cardsWithCode(const QString &code);
// The one card of the code into the current row, with its own discount.
bool fillFromCode(OfferLines &lines, const QString &code, int currency);

// A recipe's items, each quantity times multiplier, as new rows for the
// editor's insertRows(), in warehouse or, when none was picked, the lines'
// default one; none when a figure would leave the range (said).
std::optional<QList<db::Values>> recipeLines(const OfferLines &lines, qint32 recipeId, double multiplier,
                                             int warehouse, int currency);

// (name, id) of every warehouse, by name.
QList<QPair<QString, QVariant>> warehouses();

} // namespace offers
