// What the main window sets on windows of the application core that other
// engineers build (see cari.h for how a window takes on its contract).
#pragma once

namespace contracts {

// The code-table editor: which table it edits.
struct Tmusteri_grup_tanimlari {
    virtual ~Tmusteri_grup_tanimlari() = default;
    int isCariGrup = 0;
};

// The contact window: false the contact-form page, true the live help.
struct Tiletisim_formu {
    virtual ~Tiletisim_formu() = default;
    bool iMSN = false;
};

} // namespace contracts
