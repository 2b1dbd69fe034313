// The invoices subsystem's plug-in point; see invoices.h.
#include "invoices/invoices.h"

#include "core/data_modules.h"
#include "invoices/invoice_lines.h"
#include "platform/db/dataset.h"

void registerInvoices()
{
    DataModule::addExtension(QStringLiteral("TDATA_TABLOLAR"), [](DataModule &m) {
        // The stock subsystem may have made it first; the statement is the same.
        m.addDataset(QStringLiteral("SQL_GIRCIKLISTE"))->setSql(invoices::documentMovementsStatement());

        db::Dataset *lines = m.addTable(QStringLiteral("TF_BELLEK"), invoices::kLineTable, QStringLiteral("REFID"));
        lines->setParam(invoices::kAutoCardsParam, false);
        lines->setParam(invoices::kWarehouseParam, 1);
        lines->setParam(invoices::kLoadingParam, false);
        lines->setPostCheck(invoices::checkLinePost);
    });
}
