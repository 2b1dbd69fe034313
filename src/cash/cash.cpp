// The cash subsystem's plug-in point; see cash.h.
#include "cash/cash.h"

#include "cash/bank_accounts.h"
#include "cash/rate_table.h"
#include "cash/spreadsheet_transfer.h"
#include "core/data_modules.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"

void registerCash()
{
    DataModule::addExtension(QStringLiteral("TGlobalDataMod"), [](DataModule &m) {
        bank_accounts::orderByName(*m.ds(QStringLiteral("tbanka_tanim")));
        addRateDatasets(m);
        // The distinct descriptions of the book, kept by the schema's
        // triggers with their row counts, so that reading the list again
        // after each save does not scan the book. Its order stays the
        // module's.
        m.ds(QStringLiteral("SQL_ACIKLAMA"))
            ->setSqlLine(0, QStringLiteral("SELECT ACIKLAMA FROM cash_descriptions"));
        // The type list of the book's grid.
        db::Dataset *types = m.ds(QStringLiteral("QTURLER"));
        types->setSqlLines({QStringLiteral("SELECT TUR_ADI, CINSI FROM Turler"), QStringLiteral("/*Order By*/")});
        types->setOrderBy(QStringLiteral("ORDER BY ") + db::turkishOrder(QStringLiteral("TUR_ADI")));
        // The import windows' staging tables.
        spreadsheet_transfer::bindStaging(*m.ds(QStringLiteral("TEXIM")), spreadsheet_transfer::Book::Cash);
        spreadsheet_transfer::bindStaging(*m.ds(QStringLiteral("TEXIM2")), spreadsheet_transfer::Book::Bank);
    });
}
