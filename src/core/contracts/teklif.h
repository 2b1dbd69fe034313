// What callers set on the offer and order editor (see cari.h for how a
// window takes on its contract). ShowYeniTeklif2 sets the four fields
// before the first show; the editor loads or prepares its record when
// shown.
#pragma once

#include "core/records.h"

#include <QtGlobal>

namespace contracts {

struct Tyeni_teklif_2 {
    virtual ~Tyeni_teklif_2() = default;
    TRECTYPE RTYPE_ = NEW__;         // NEW__, EDIT__ or LOOK__
    TForm_Type FormType_ = TEKLIF__; // offers or orders
    qint32 RID_ = -1;                // the record to open; unused for a new one
    bool CopyRec = false;            // a new record copied from RID_
    TFirmaValueAllOf firmaValue;     // customer data typed without a card
};

} // namespace contracts
