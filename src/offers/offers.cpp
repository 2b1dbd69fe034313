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
        // The new offer's account list: its second line is the window's filter.
        db::Dataset *accounts = m.addDataset(QStringLiteral("TCOMPANY2"));
        accounts->setSqlLines({QStringLiteral("SELECT RCN, CARIKODU, UNVANI, IADI_SOYADI, IUNVAN, TEL1, FAKS, ADRES1, "
                                              "ADRES2 FROM cari_ustblg"),
                               QStringLiteral("WHERE 1 = 1"), QStringLiteral("/*Order By*/")});
        accounts->setOrderBy(QStringLiteral("ORDER BY UNVANI"));
        accounts->setCaption(QStringLiteral("CARIKODU"), QStringLiteral("Cari No"));
        accounts->setCaption(QStringLiteral("UNVANI"), QStringLiteral("Ticari Unvanı"));
        accounts->setCaption(QStringLiteral("IADI_SOYADI"), QStringLiteral("İlgili Adı Soyadı"));
        for (const char *f : {"RCN", "IUNVAN", "TEL1", "FAKS", "ADRES1", "ADRES2"})
            accounts->setFieldVisible(QLatin1String(f), false);
    });
}
