// What the main window sets on the stock windows (see cari.h for how a
// window takes on its contract). The movement editor also reads its
// dynamic property "Tag": 1 incoming, 2 outgoing.
#pragma once

#include "core/records.h"

#include <QtGlobal>

namespace contracts {

struct Tyeni_stok_karti {
    virtual ~Tyeni_stok_karti() = default;
    TRECTYPE RECSTATUS = NEW__;
};

struct Tyeni_stok_hareketi {
    virtual ~Tyeni_stok_hareketi() = default;
    TRECTYPE RECSTATUS = NEW__;
};

// Shown modally and kept; the caller also sets its caption and the text of
// its QLabel "Label3".
struct Tyeni_hizli_hareket {
    virtual ~Tyeni_hizli_hareket() = default;
    qint16 hareket_tipi = 0;  // 0 bulk in, 1 bulk out
};

} // namespace contracts
