#include "offers/line_fill.h"

#include "core/data_modules.h"
#include "core/readers.h"
#include "invoices/line_calculator.h"
#include "offers/line_table.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"

namespace offers {

namespace {

// An offer sells: the card's sale price in the record's currency.
Money salePrice(const TStokValue &card, int currency)
{
    return invoices::cardPrice(card, 2, currency);
}

void putCard(db::Dataset &d, const TStokValue &card, int currency)
{
    d.setValue(QStringLiteral("STOK_ID"), card.REFID);
    d.setValue(QStringLiteral("STOK_KODU"), card.STOK_KODU);
    d.setValue(QStringLiteral("CINSI"), card.CINSI);
    d.setValue(QStringLiteral("BIRIM"), card.BIRIMI);
    d.setValue(QStringLiteral("BIRIM_FIY"), salePrice(card, currency).toDouble());
    d.setValue(QStringLiteral("MIKTAR"), 1);
}

} // namespace

bool addPicked(OfferLines &lines, const TStokValue &card, int currency, int warehouse)
{
    db::Dataset &d = *lines.dataset();
    if (!d.settle() || !d.append())
        return false;
    putCard(d, card, currency);
    d.setValue(QStringLiteral("DEPO_ID"), warehouse);
    d.setValue(QStringLiteral("ISK_TUT"), 0);
    d.setValue(QStringLiteral("ISK_OR"), 0);
    lines.calculateCurrent();
    return true;
}

int cardsWithCode(const QString &code)
{
    const auto n = db::count(QStringLiteral("SELECT COUNT(*) FROM anastokgirisi WHERE STOK_KODU = ?"), {code},
                             QStringLiteral("AnaStokgirisi"));
    return n ? int(*n) : -1;
}

bool fillFromCode(OfferLines &lines, const QString &code, int currency)
{
    TStokValue card;
    if (!GetStokValue(code, card) || card.REFID < 0)
        return false;
    db::Dataset &d = *lines.dataset();
    putCard(d, card, currency);
    d.setValue(QStringLiteral("ISK_OR"), card.ISKONTO.toDouble());
    lines.calculateCurrent();
    return true;
}

bool addRecipe(OfferLines &lines, qint32 recipeId, double multiplier, int warehouse, int currency)
{
    db::Dataset *items = DATA_TABLOLAR ? DATA_TABLOLAR->ds(QStringLiteral("getStok2Recete")) : nullptr;
    if (!items)
        return false;
    items->setParam(QStringLiteral("ID"), recipeId);
    if (!items->open())
        return false;
    const std::optional<QList<Money>> quantities =
        lines::recipeQuantities(*items, QStringLiteral("miktar"), Money::fromDouble(multiplier));
    if (!quantities)
        return false;
    db::Dataset &d = *lines.dataset();
    if (!d.settle())
        return false;
    for (int row = 0; row < items->count(); ++row) {
        const auto v = [&](const char *f) { return items->value(row, QLatin1String(f)); };
        TStokValue card;
        card.SFIY1 = Money::fromVariant(v("SFIY1"));
        card.SFIY2 = Money::fromVariant(v("SFIY2"));
        card.SFIY3 = Money::fromVariant(v("SFIY3"));
        if (!d.append())
            return false;
        d.setValue(QStringLiteral("STOK_ID"), v("Stok_id"));
        d.setValue(QStringLiteral("STOK_KODU"), v("STOK_KODU"));
        d.setValue(QStringLiteral("CINSI"), v("CINSI"));
        d.setValue(QStringLiteral("MIKTAR"), quantities->at(row).toDouble());
        d.setValue(QStringLiteral("BIRIM"), v("BIRIMI"));
        d.setValue(QStringLiteral("ISK_OR"), Money::fromVariant(v("ISKONTO")).toDouble());
        d.setValue(QStringLiteral("DEPO_ID"), warehouse);
        d.setValue(QStringLiteral("BIRIM_FIY"), salePrice(card, currency).toDouble());
        if (!d.post())
            return false;
    }
    items->close();
    return true;
}

QList<QPair<QString, QVariant>> warehouses()
{
    QList<QPair<QString, QVariant>> list;
    db::Select rows(QStringLiteral("SELECT GRP_ID, GRUPADI FROM depolar ORDER BY GRUPADI"), {},
                    QStringLiteral("FillDepoCombo"));
    while (rows.next())
        list.append({rows.value(QStringLiteral("GRUPADI")).toString(), rows.value(QStringLiteral("GRP_ID"))});
    return list;
}

} // namespace offers
