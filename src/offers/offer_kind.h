// Offers and orders: one editor over two pairs of tables.
#pragma once

#include "core/records.h"

#include <QString>

namespace offers {

enum class Kind { Offer, Order };

inline Kind kindOf(TForm_Type t) { return t == SPARIS__ ? Kind::Order : Kind::Offer; }

struct KindTables {
    QString header, headerCounter, lines, lineCounter;
    QString title;  // "Teklif" or "Sipariş"
};
const KindTables &tablesOf(Kind kind);

} // namespace offers
