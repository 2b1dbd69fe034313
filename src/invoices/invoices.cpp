// The invoices subsystem's plug-in point; see invoices.h.
#include "invoices/invoices.h"

#include "core/data_modules.h"
#include "invoices/dispatch_notes.h"
#include "invoices/invoice_lines.h"
#include "invoices/invoice_list.h"
#include "invoices/term_records.h"
#include "platform/db/dataset.h"

void registerInvoices()
{
    DataModule::addExtension(QStringLiteral("TDATA_TABLOLAR"), [](DataModule &m) {
        // The stock subsystem may have made it first; the statement is the same.
        m.addDataset(QStringLiteral("SQL_GIRCIKLISTE"))->setSql(invoices::documentMovementsStatement());

        invoices::addLineTable(m, invoices::invoiceLines(), true);
        invoices::addTermDatasets(m);
        invoices::addDispatchDatasets(m);
        invoices::addLineTable(m, invoices::dispatchLines(), false);
        invoices::addListDatasets(m);
    });
}
