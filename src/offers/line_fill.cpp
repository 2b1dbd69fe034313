/*
 * Fills offer lines from stock cards in two ways. fillPicked and fillFromCode write into the
 * dataset's current row, which must already be open for editing, and then have OfferLines work out
 * the amounts. recipeLines leaves the dataset alone and returns finished rows, amounts included,
 * for the caller to insert. In both ways the unit price comes from salePrice, in the given
 * currency.
 */
#include "offers/line_fill.h"

#include "core/data_modules.h"
#include "core/readers.h"
#include "invoices/line_calculator.h"
#include "offers/line_table.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/prompt.h"

namespace offers {

namespace {

// An offer sells: the card's sale price in the record's currency.
Money salePrice(const TStokValue &card, int currency)
{
    return invoices::cardPrice(card, 2, currency);
}

// Leaves the discount and the amounts to the caller, which sets the rate first and then calls
// calculateCurrent; until then the row's net price and total belong to its former contents.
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

void fillPicked(OfferLines &lines, const TStokValue &card, int currency, int warehouse)
{
    db::Dataset &d = *lines.dataset();
    putCard(d, card, currency);
    d.setValue(QStringLiteral("DEPO_ID"), warehouse);
    d.setValue(QStringLiteral("ISK_TUT"), 0);
    d.setValue(QStringLiteral("ISK_OR"), 0);
    // The result is not needed here: the table's before-post step calculates again and refuses the
    // row with a message when an amount is out of range.
    lines.calculateCurrent();
}

int cardsWithCode(const QString &code)
{
    const auto n = db::count(QStringLiteral("SELECT COUNT(*) FROM anastokgirisi WHERE STOK_KODU = ?"), {code},
                             QStringLiteral("AnaStokgirisi"));
    // A failed count gives -1, so that the caller can tell it from 0, no card with this code.
    return n ? int(*n) : -1;
}

bool fillFromCode(OfferLines &lines, const QString &code, int currency)
{
    TStokValue card;
    // Checked before the first write, so an unknown code leaves the current row as it was.
    if (!GetStokValue(code, card) || card.REFID < 0)
        return false;
    db::Dataset &d = *lines.dataset();
    putCard(d, card, currency);
    // Unlike a picked card, this one brings its own discount rate. DEPO_ID is not set: a tracked
    // post puts in the default warehouse when the row has none.
    d.setValue(QStringLiteral("ISK_OR"), card.ISKONTO.toDouble());
    lines.calculateCurrent();
    return true;
}

std::optional<QList<db::Values>> recipeLines(const OfferLines &lines, qint32 recipeId, double multiplier,
                                             int warehouse, int currency)
{
    if (warehouse <= 0)
        warehouse = lines.defaultWarehouse();
    // The query belongs to the shared data module, so once opened it is closed on every way out of
    // this function.
    db::Dataset *items = DATA_TABLOLAR ? DATA_TABLOLAR->ds(QStringLiteral("getStok2Recete")) : nullptr;
    if (!items)
        return std::nullopt;
    items->setParam(QStringLiteral("ID"), recipeId);
    if (!items->open())
        return std::nullopt;
    const std::optional<QList<Money>> quantities =
        lines::recipeQuantities(*items, QStringLiteral("miktar"), Money::fromDouble(multiplier));
    QList<db::Values> rows;
    // When the quantities could not be worked out the loop does not run, and the function still
    // reaches close() before it returns nullopt.
    for (int row = 0; quantities && row < items->count(); ++row) {
        const auto v = [&](const char *f) { return items->value(row, QLatin1String(f)); };
        // Carries just the three prices of the recipe row; the card's other fields keep their
        // defaults.
        TStokValue card;
        card.SFIY1 = Money::fromVariant(v("SFIY1"));
        card.SFIY2 = Money::fromVariant(v("SFIY2"));
        card.SFIY3 = Money::fromVariant(v("SFIY3"));
        const Money quantity = quantities->at(row);
        const Money price = salePrice(card, currency);
        const Money rate = Money::fromVariant(v("ISKONTO"));
        const std::optional<LineAmounts> a = lineAmounts(quantity, price, rate);
        // One item out of range gives up the whole recipe: the rows built so far are dropped, so
        // the editor never receives part of it.
        if (!a) {
            items->close();
            prompt::messageDlg(lines::tooLargeMessage(QStringLiteral("Tutar")), prompt::DlgType::Warning);
            return std::nullopt;
        }
        // MRID holds a stored line's RID, so -1 marks a row that has none yet, and RSTS marks it
        // as new.
        rows << db::Values{{QStringLiteral("MRID"), -1},
                           {QStringLiteral("RSTS"), int(invoices::LineNew)},
                           {QStringLiteral("STOK_ID"), v("Stok_id")},
                           {QStringLiteral("STOK_KODU"), v("STOK_KODU")},
                           {QStringLiteral("CINSI"), v("CINSI")},
                           {QStringLiteral("MIKTAR"), quantity.toDouble()},
                           {QStringLiteral("BIRIM"), v("BIRIMI")},
                           {QStringLiteral("BIRIM_FIY"), price.toDouble()},
                           {QStringLiteral("ISK_OR"), rate.toDouble()},
                           {QStringLiteral("ISK_TUT"), a->discount.toDouble()},
                           {QStringLiteral("NET_FIY"), a->netPrice.toDouble()},
                           {QStringLiteral("TUTAR"), a->amount.toDouble()},
                           {QStringLiteral("DEPO_ID"), warehouse}};
    }
    items->close();
    if (!quantities)
        return std::nullopt;
    return rows;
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
