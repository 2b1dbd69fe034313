// The cash subsystem's plug-in point; see cash.h.
#include "cash/cash.h"

#include "cash/bank_accounts.h"
#include "cash/book_datasets.h"
#include "cash/rate_table.h"
#include "cash/spreadsheet_transfer.h"
#include "core/data_modules.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"

void registerCash()
{
    // The order inside matters: each ds() result is dereferenced at once, so the dataset it names
    // must already exist in the module when its line runs.
    DataModule::addExtension(QStringLiteral("TGlobalDataMod"), [](DataModule &m) {
        addBookDatasets(m);
        bank_accounts::orderByName(*m.ds(QStringLiteral("tbanka_tanim")));
        addRateDatasets(m);
        // The import windows' staging tables.
        spreadsheet_transfer::bindStaging(*m.ds(QStringLiteral("TEXIM")), spreadsheet_transfer::Book::Cash);
        // Both staging tables share one binding function; the Book argument tells it whose columns
        // apply.
        spreadsheet_transfer::bindStaging(*m.ds(QStringLiteral("TEXIM2")), spreadsheet_transfer::Book::Bank);
    });
}
