// The offers subsystem's plug-in point; see offers.h.
#include "offers/offers.h"

#include "core/data_modules.h"
#include "offers/deliveries.h"
#include "offers/form_lists.h"
#include "platform/db/dataset.h"

namespace {

// The deliveries window's order lines, rests and deliveries.
void addDeliveryDatasets(DataModule &m)
{
    // The statement ends in a line holding only an SQL comment, so the text stays valid as it
    // stands; the order itself goes in separately through setOrderBy(). The three datasets here
    // follow the same shape.
    db::Dataset *lines = m.addDataset(QStringLiteral("SQL_SIPLIS"));
    lines->setSqlLines({offers::orderLinesStatement(), QStringLiteral("/*Order By*/")});
    lines->setOrderBy(QStringLiteral("ORDER BY d.RID"));
    db::Dataset *rests = m.addDataset(QStringLiteral("SQLDNM"));
    rests->setSqlLines({offers::restsStatement(), QStringLiteral("/*Order By*/")});
    rests->setOrderBy(offers::restsOrder());
    // TTESLIM is looked up with ds(), not added, so the module must already have it when this
    // runs; only its statement and order are set here.
    db::Dataset *done = m.ds(QStringLiteral("TTESLIM"));
    done->setSqlLines({offers::deliveriesStatement(), QStringLiteral("/*Order By*/")});
    done->setOrderBy(QStringLiteral("ORDER BY t.RID"));
}

// The three lists' results; the offers and orders lists are the core's,
// with their status text.
void addFormListDatasets(DataModule &m)
{
    using offers::FormList;
    // Each pair holds its name as a plain char pointer, so all three have one type, which the
    // braced list needs. A new list goes in here with its FormList value.
    for (const auto &[name, list] : {std::pair{"SQL_TEKLIFs", FormList::Offers},
                                     std::pair{"SQL_SPARISs", FormList::Orders},
                                     std::pair{"SQL_GTES", FormList::DueDeliveries}}) {
        // Only SQL_GTES is created here; the other two are looked up and given a new statement and
        // order.
        db::Dataset *d = list == FormList::DueDeliveries ? m.addDataset(QLatin1String(name))
                                                         : m.ds(QLatin1String(name));
        d->setSqlLines(offers::formListStatement(list));
        d->setOrderBy(offers::formListOrder(list));
    }
}

} // namespace

void registerOffers()
{
    // The lambda captures nothing and works only on the module handed to it, so it does not depend
    // on anything local to registerOffers().
    DataModule::addExtension(QStringLiteral("TDATALAR"), [](DataModule &m) {
        db::Dataset *list = m.addTable(QStringLiteral("TLIST"), QStringLiteral("Liste"), QStringLiteral("RID"));
        list->setCaption(QStringLiteral("LST"), QStringLiteral("Liste"));
        list->setFieldVisible(QStringLiteral("RID"), false);
        m.addDataset(QStringLiteral("SQListe"))->setSqlLines({QStringLiteral("select * from Liste")});
        // The new offer's account list: its second line is the window's filter.
        db::Dataset *accounts = m.addDataset(QStringLiteral("TCOMPANY2"));
        // WHERE 1 = 1 holds for every row, so the list is whole until a filter takes its place.
        // The filter's line must stay second, between the SELECT and the order marker.
        accounts->setSqlLines({QStringLiteral("SELECT RCN, CARIKODU, UNVANI, IADI_SOYADI, IUNVAN, TEL1, FAKS, ADRES1, "
                                              "ADRES2 FROM cari_ustblg"),
                               QStringLiteral("WHERE 1 = 1"), QStringLiteral("/*Order By*/")});
        accounts->setOrderBy(QStringLiteral("ORDER BY UNVANI"));
        accounts->setCaption(QStringLiteral("CARIKODU"), QStringLiteral("Cari No"));
        accounts->setCaption(QStringLiteral("UNVANI"), QStringLiteral("Ticari Unvanı"));
        accounts->setCaption(QStringLiteral("IADI_SOYADI"), QStringLiteral("İlgili Adı Soyadı"));
        // These columns are hidden, not dropped from the SELECT, so code can still read them from
        // the chosen row.
        for (const char *f : {"RCN", "IUNVAN", "TEL1", "FAKS", "ADRES1", "ADRES2"})
            accounts->setFieldVisible(QLatin1String(f), false);
        addDeliveryDatasets(m);
        addFormListDatasets(m);
    });
}
