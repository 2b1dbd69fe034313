// The offers subsystem's plug-in point; see offers.h.
#include "offers/offers.h"

#include "core/data_modules.h"
#include "platform/db/dataset.h"

void registerOffers()
{
    DataModule::addExtension(QStringLiteral("TDATALAR"), [](DataModule &m) {
        db::Dataset *list = m.addTable(QStringLiteral("TLIST"), QStringLiteral("Liste"), QStringLiteral("RID"));
        list->setCaption(QStringLiteral("LST"), QStringLiteral("Liste"));
        list->setFieldVisible(QStringLiteral("RID"), false);
        m.addDataset(QStringLiteral("SQListe"))->setSqlLines({QStringLiteral("select * from Liste")});
    });
}
