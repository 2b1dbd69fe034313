// Program entry: each subsystem library registers its windows, data-module
// extensions and hooks through its one register function, then the
// application core's start-up runs the program. A subsystem that lands adds
// its register calls here (and its libraries to the program's link).
#include "accounts/accounts.h"
#include "accounts/ui/accounts_windows.h"
#include "cash/cash.h"
#include "cash/ui/cash_windows.h"
#include "core/ui/startup.h"
#include "core/window_registry.h"
#include "invoices/invoices.h"
#include "personnel/personnel.h"
#include "personnel/ui/personnel_windows.h"
#include "stock/stock.h"
#include "stock/ui/stock_windows.h"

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
    registerCore();
    registerCoreWindows();
    registerCash();
    registerCashWindows();
    registerAccounts();
    registerAccountsWindows();
    registerStock();
    registerStockWindows();
    registerPersonnel();
    registerPersonnelWindows();
    registerInvoices();
    return startup::Run(app);
}
