// Program entry: each subsystem library registers its windows, then the
// application core's start-up runs the program. A subsystem that lands adds
// its register call here (and its library to the program's link).
#include "core/data_modules.h"
#include "core/login.h"
#include "core/startup.h"
#include "core/window_registry.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Qt's own dialogs (file and folder choices, standard buttons) in
    // Turkish, from the copy the build puts beside the program.
    QTranslator qtTurkish;
    if (qtTurkish.load(QStringLiteral("qtbase_tr"),
                       QCoreApplication::applicationDirPath() + QStringLiteral("/translations")))
        QCoreApplication::installTranslator(&qtTurkish);
    registerCoreWindows();
    registerDataModules();
    registerLogin();
    return startup::Run(app);
}
