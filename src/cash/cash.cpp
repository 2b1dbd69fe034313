// The cash subsystem's plug-in point; see cash.h.
#include "cash/cash.h"

#include "cash/bank_accounts.h"
#include "cash/rate_table.h"
#include "core/data_modules.h"

void registerCash()
{
    DataModule::addExtension(QStringLiteral("TGlobalDataMod"), [](DataModule &m) {
        bank_accounts::orderByName(*m.ds(QStringLiteral("tbanka_tanim")));
        addRateDatasets(m);
    });
}
