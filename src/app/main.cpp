// Program entry: each subsystem library registers its windows, data-module
// extensions and hooks through its one register function, then the
// application core's start-up runs the program. A subsystem that lands adds
// its register calls here (and its libraries to the program's link).
#include "cash/cash.h"
#include "cash/ui/cash_windows.h"
#include "core/data_modules.h"
#include "core/frm_sifre.h"
#include "core/startup.h"
#include "core/window_registry.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    registerCoreWindows();
    registerDataModules();
    registerLogin();
    registerCash();
    registerCashWindows();
    return startup::Run(app);
}
