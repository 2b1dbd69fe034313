// The stock subsystem's plug-in point; see stock.h.
#include "stock/stock.h"

#include "core/data_modules.h"
#include "platform/db/dataset.h"
#include "stock/critical_list.h"
#include "stock/movement_browser.h"
#include "stock/recipes.h"
#include "stock/stock_browser.h"
#include "stock/stock_chart.h"
#include "stock/stock_picker.h"
#include "stock/stock_reports.h"

// Gives DataModule two functions, keyed by module name, that fill in the stock datasets of the
// module they receive. Datasets made with addDataset are new and get their statement at once,
// while those fetched with ds() must already exist in the module and are skipped when they do not.
// The movement browser, critical list and chart add their own datasets through the same module
// reference.
void registerStock()
{
    DataModule::addExtension(QStringLiteral("TDATA_TABLOLAR"), [](DataModule &m) {
        db::Dataset *list = m.addDataset(QStringLiteral("SQLSTOKLIST"));
        // The order stays in its placeholder, so that the engine folds the
        // statement into its count over a long list.
        list->setSqlLines({stock::pickerSelect(), QStringLiteral(" "), QStringLiteral("/*Order By*/")});
        list->setOrderBy(stock::pickerOrder(QStringLiteral("STOK_KODU"), false));

        m.addDataset(QStringLiteral("sql_bars"))
            ->setSqlLines({QStringLiteral("SELECT REFID, BARKODNO, aciklama FROM anastokgirisi_bar"),
                           QStringLiteral("WHERE REFID = :ID"), QStringLiteral("ORDER BY BARKODNO")});
        m.addDataset(QStringLiteral("getStok2Recete"))->setSql(stock::recipeLinesForCallers());
        // The editor's dataset gets the statement that carries the line id; getStok2Recete above
        // gets the one with prices and units.
        if (db::Dataset *lines = m.ds(QStringLiteral("stok2recete")))
            lines->setSql(stock::recipeLinesForEditor());
        if (db::Dataset *browser = m.ds(QStringLiteral("KAYIT_SORGULA")))
            stock_browser::setUpListStatement(*browser);
        movement_browser::addDatasets(m);
        critical_list::addDatasets(m);
        stock_chart::addDatasets(m);
    });
    DataModule::addExtension(QStringLiteral("TDATAMOD_TMP"), [](DataModule &m) {
        if (db::Dataset *filled = m.ds(QStringLiteral("TBAKIYE_")))
            stock_reports::markWholeSums(*filled);
    });
}
