// The current accounts subsystem's plug-in point; see accounts.h.
#include "accounts/accounts.h"

#include "accounts/account_datasets.h"
#include "accounts/account_finder.h"
#include "accounts/balance_list.h"
#include "accounts/collection.h"
#include "accounts/due_dated.h"
#include "accounts/due_dated_tab.h"
#include "accounts/movement_archive.h"
#include "accounts/movement_postings.h"
#include "accounts/term_list.h"
#include "accounts/report_wizard.h"
#include "accounts/term_record.h"
#include "core/data_modules.h"
#include "accounts/recorded_movements.h"
#include "accounts/account_browser.h"

// Hooks the account datasets onto two data modules by pairing a module name with a function that
// receives the module and adds datasets to it. For TGlobalDataMod one lambda calls the adders in
// the order written; TDATA_TABLOLAR gets its three functions directly.
void registerAccounts()
{
    // The lambda captures nothing and works just on the module handed to it, so it does not depend
    // on this function still running.
    DataModule::addExtension(QStringLiteral("TGlobalDataMod"), [](DataModule &m) {
        addAccountDatasets(m);
        addMovementDatasets(m);
        movements::addMovementHistoryDataset(m);
        due_tab::addTabDatasets(m);
        movement_archive::addArchiveDataset(m);
        recorded_movements::addRecordedMovementsDatasets(m);
        report_wizard::addWizardDatasets(m);
        balance_list::addBalanceListDataset(m);
        term_list::addTermListDatasets(m);
        account_browser::addAccountBrowserDatasets(m);
        // The account import keeps its staged rows in its window; the
        // main window's TEXIM3 is there and stays empty.
        m.addDataset(QStringLiteral("TEXIM3"));
    });
    // The same module name may be given repeatedly: these three registrations each add their own
    // datasets to it.
    DataModule::addExtension(QStringLiteral("TDATA_TABLOLAR"), duedated::addDueDatedDatasets);
    DataModule::addExtension(QStringLiteral("TDATA_TABLOLAR"), collection::addCollectionDatasets);
    DataModule::addExtension(QStringLiteral("TDATA_TABLOLAR"), term_record::addTermRecordDatasets);
}
