// The critical-level list (KTIKLISTE of TDATA_TABLOLAR): every card with
// its total quantity in, out and on hand, only those at or below their
// critical level or all of them, for one warehouse or currency or all.
//
// The sums are grouped by the card's id and each card is compared with its
// own KRITIK, so that cards sharing a code or a name are never summed
// together. A card without movements has empty sums: it shows only when
// all cards are listed, and a warehouse or currency condition drops it
// like every card without a movement passing it.
#pragma once

#include <QString>

class DataModule;
namespace db {
class Dataset;
}

namespace critical_list {

struct Choice {
    int order = 2;          // "Sıralama Alanı": 0 on hand, 1 code, 2 name
    bool descending = false;
    bool criticalOnly = true;
    int warehouse = -1;     // a warehouse id; -1 every warehouse
    int currency = -1;      // 1, 2, 3; -1 every currency
};

void addDatasets(DataModule &module);

// Sets the movement condition, the card condition and the order of the list.
void applyChoice(db::Dataset &list, const Choice &choice);

} // namespace critical_list
