// What the main window's commands call on the main window itself (see
// window_key.h for how a window takes on its contract).
#pragma once

#include "core/contracts/window_key.h"

class QAction;

namespace contracts {

struct Tmain_form {
    virtual ~Tmain_form() = default;
    // After the settings window closes: the main window's own settings.
    virtual void ayarlariUygula() = 0;
    // A module switch (already toggled).
    virtual void ModulAnahtari(QAction *sw) = 0;
    // The tool button "Uyarı sistemini çalıştır": the alert page built anew.
    virtual void uyariSistemi() = 0;
    // After the currency settings were written and read again: the
    // currency captions and formats of the shared datasets and the books.
    virtual void paraBirimleriniUygula() = 0;
};

} // namespace contracts

namespace keys {
inline constexpr WindowKey<contracts::Tmain_form> Tmain_form{"Tmain_form"};
} // namespace keys
