// The invoices subsystem's plug-in point; see invoices.h.
#include "invoices/invoices.h"

#include "core/data_modules.h"
#include "invoices/invoice_lines.h"
#include "invoices/invoice_list.h"
#include "invoices/term_records.h"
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
        for (const char *hidden : {"REFID", "GIZLI_NO", "OZELNO", "STOKID", "DRM", "KDVSIZ_FIYAT", "BIRIMI2_CARPAN",
                                   "BIRIMI2_BOLEN"})
            lines->setFieldVisible(QString::fromLatin1(hidden), false);
        const std::pair<const char *, const char *> captions[] = {
            {"STOK_KODU", "STOK KODU"}, {"CINSI", "STOK ADI"}, {"BIRIMI", "BİRİMİ"},  {"MIKTAR", "MİKTARI"},
            {"FIYAT", "B.FİYAT"},       {"ISK_OR", "İSK. %"},  {"ISK_TUT", "İSKONTO"}, {"KDV_OR", "KDV %"},
            {"KDV_TUT", "KDV"},         {"TUTAR", "TUTAR"},    {"DEPO_ID", "DEPO"},    {"BIRIMI2", "BİRİM2"},
            {"MIKTAR2", "MİKTAR2"}};
        for (const auto &[field, caption] : captions)
            lines->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
        for (const char *quantity : {"MIKTAR", "MIKTAR2"})
            lines->setColumnFormat(QString::fromLatin1(quantity),
                                   {db::ColumnKind::Float, QStringLiteral("#,###0.###")});
        invoices::addTermDatasets(m);
        invoices::addListDatasets(m);
    });
}
