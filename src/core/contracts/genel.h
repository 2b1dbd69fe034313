// What the main window sets on the contact window (see cari.h for how a
// window takes on its contract).
#pragma once

namespace contracts {

// The contact window: false the contact-form page, true the live help.
struct Tiletisim_formu {
    virtual ~Tiletisim_formu() = default;
    bool iMSN = false;
};

} // namespace contracts
