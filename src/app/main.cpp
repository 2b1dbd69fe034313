// Program entry: each subsystem library registers its windows, then the
// application core's start-up runs the program. A subsystem that lands adds
// its register call here (and its library to the program's link).
#include "core/data_modules.h"
#include "core/login.h"
#include "core/startup.h"
#include "core/window_registry.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    registerCoreWindows();
    registerDataModules();
    registerLogin();
    return startup::Run(app);
}
