// What the main window sets on the cheque windows (see cari.h for how a
// window takes on its contract).
#pragma once

#include "core/records.h"

#include <QtGlobal>

namespace contracts {

// Tfirmacekgirisi and Tmustericekgirisi.
struct CekGirisi {
    virtual ~CekGirisi() = default;
    qint32 mrid = -1;  // -1 new
    TRECTYPE cKD = NEW__;
};

struct Tfirma_cek_turleri {
    virtual ~Tfirma_cek_turleri() = default;
    bool fct = true;  // true firm cheque types, false customer cheque types
};

} // namespace contracts
