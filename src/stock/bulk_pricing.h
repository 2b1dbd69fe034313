// The stock browser's bulk actions: a new price for every listed card from
// one of its prices, and a card's group text from a choice of groups.
#pragma once

#include "core/money.h"
#include "stock/stock_browser.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace bulk_pricing {

// The price columns by their place in the pricing lists.
const QStringList &priceColumns();  // AFIY1, AFIY2, AFIY3, SFIY1, SFIY2, SFIY3

enum class Operation { None, AddPercent, AddAmount, SubtractPercent, SubtractAmount };

// The choices of the pricing dialog, kept in [FIYAT_AYAR] of Ayarlar.ini.
struct Choice {
    int target = 0;               // lst1
    int base = 0;                 // lst2
    Operation operation = Operation::None;  // lst0
    Money discountIncluded;       // ppr1, %
    Money vatIncluded;            // ppr2, %
    Money value;                  // ppr3
    Money vatToAdd;               // ppr4, %
};
Choice readChoice();
bool writeChoice(const Choice &choice);

// The new price from the base price: VAT taken out, the discount taken off,
// the operation, VAT added; each step rounded half to even to 0.0001.
Money priced(Money base, const Choice &choice);

struct Result {
    bool ok = false;  // the unit committed
    int changed = 0;
    QList<qint32> failed;  // cards whose update failed (reported), left unchanged
};
// Needs the update right of the stock card; prices every listed card in
// one unit.
Result apply(const Choice &choice, const stock_browser::Listing &listing);

// The multi-select window's result: the ticked items joined by " ; ".
QString joinedChoice(const QStringList &ticked);
constexpr int kMaxGroupText = 120;

// Writes the card's group text as given, separators kept.
bool changeGroup(qint32 refid, const QString &groups);

// The update right of the stock card, told to the user when missing.
bool mayUpdate();

} // namespace bulk_pricing
