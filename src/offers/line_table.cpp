/*
 * Holds the editable lines of an offer or an order in a work table and keeps their amounts in step
 * with quantity, price and discount rate. create sets up the dataset and its hooks and must
 * succeed before load or the calculations are used. A post first recalculates the row, then, while
 * tracking is on, stamps it and gives it a warehouse; after a post or a delete the m_changed
 * callback is told. During a load tracking is off, so stored rows do not count as the user's
 * changes.
 */
#include "offers/line_table.h"

#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/prompt.h"

namespace offers {

namespace {


Money money(const db::Dataset &d, const QString &field)
{
    return Money::fromVariant(d.value(field));
}

} // namespace

// The two sets are built once and live until the program ends, so the returned reference may be
// kept. A kind other than Order gets the offer tables.
const KindTables &tablesOf(Kind kind)
{
    static const KindTables offer{QStringLiteral("MTeklif"), QStringLiteral("ref_MTeklif"),
                                  QStringLiteral("DTeklif"), QStringLiteral("ref_DTeklif"),
                                  QStringLiteral("Teklif")};
    static const KindTables order{QStringLiteral("MSparis"), QStringLiteral("ref_MSparis"),
                                  QStringLiteral("DSparis"), QStringLiteral("ref_DSparis"),
                                  QStringLiteral("Sipariş")};
    return kind == Kind::Order ? order : offer;
}

// RID is the work table's own key; the RID of the stored line goes into MRID, where load puts it.
OfferLines::OfferLines()
    : WorkLines({.key = QStringLiteral("RID"), .state = QStringLiteral("RSTS"), .storedId = QStringLiteral("MRID")})
{
}

bool OfferLines::tracking() const
{
    return m_tracking && !invoices::LoadingScope::active(dataset());
}

bool OfferLines::create()
{
    if (!WorkLines::create())
        return false;
    db::Dataset &d = *dataset();
    d.setCaption(QStringLiteral("STOK_KODU"), QStringLiteral("Stok No"));
    d.setCaption(QStringLiteral("CINSI"), QStringLiteral("Cinsi"));
    d.setCaption(QStringLiteral("MIKTAR"), QStringLiteral("Miktar"));
    d.setCaption(QStringLiteral("BIRIM"), QStringLiteral("Birim"));
    d.setCaption(QStringLiteral("BIRIM_FIY"), QStringLiteral("Birim Fiyat"));
    d.setCaption(QStringLiteral("ISK_OR"), QStringLiteral("İskonto\nOranı"));
    d.setCaption(QStringLiteral("NET_FIY"), QStringLiteral("Net Fiyat"));
    d.setCaption(QStringLiteral("TUTAR"), QStringLiteral("Tutar"));
    d.setCaption(QStringLiteral("DEPO_ID"), QStringLiteral("Depo"));
    // Hidden from the grid but still part of the row: ISK_TUT is written by calculateCurrent, and
    // STOK_ID ties the line to its card.
    for (const char *f : {"RID", "MRID", "RSTS", "ISK_TUT", "STOK_ID"})
        d.setFieldVisible(QLatin1String(f), false);
    // Narrow beside the amounts, as wide as their range.
    for (const char *f : {"MIKTAR", "ISK_OR"})
        d.setColumnFormat(QLatin1String(f), {.kind = db::ColumnKind::Float, .amount = false});
    // The calculation comes before the tracking test, so a row out of range is refused in either
    // case, and it is refused before being stamped.
    d.setBeforePost([this](db::Dataset &ds) {
        if (!calculateCurrent()) {
            prompt::messageDlg(lines::tooLargeMessage(QStringLiteral("Tutar")), prompt::DlgType::Warning);
            return false;
        }
        if (!tracking())
            return true;
        stampPosted(ds);
        // Reached while tracking only, so a row posted during a load keeps the warehouse it was
        // stored with, even none.
        if (ds.value(QStringLiteral("DEPO_ID")).toInt() <= 0)
            ds.setValue(QStringLiteral("DEPO_ID"), m_defaultWarehouse);
        return true;
    });
    const auto changed = [this](db::Dataset &) {
        if (tracking() && m_changed)
            m_changed();
    };
    d.setAfterPost(changed);
    d.setAfterDelete(changed);
    return true;
}

bool OfferLines::calculateCurrent()
{
    db::Dataset &d = *dataset();
    // Without a row open for editing there is nothing to write, which counts as success, not as an
    // amount out of range.
    if (d.state() == db::Dataset::Browse)
        return true;
    const auto figures = lineAmounts(money(d, QStringLiteral("MIKTAR")), money(d, QStringLiteral("BIRIM_FIY")),
                                     money(d, QStringLiteral("ISK_OR")));
    // Left before the first write, so a refused row keeps its former figures.
    if (!figures)
        return false;
    const LineAmounts &a = *figures;
    // Only what differs, so that an untouched row stays untouched.
    const auto put = [&d](const QString &field, Money v) {
        // Null is tested apart from the value, so that an empty field is written even when its new
        // figure is 0.
        if (d.isNull(field) || money(d, field) != v)
            d.setValue(field, v.toDouble());
    };
    put(QStringLiteral("ISK_TUT"), a.discount);
    put(QStringLiteral("NET_FIY"), a.netPrice);
    put(QStringLiteral("TUTAR"), a.amount);
    return true;
}

// Tries a value before it is put into the row: the field being typed takes the new value and the
// other two factors come from the row. A typed MIKTAR of 5 is thus checked against the row's
// present price and rate. Nothing is written; an empty text means the value fits.
QString OfferLines::typedRefusal(const QString &field, const QVariant &value, const QString &caption) const
{
    const db::Dataset &d = *dataset();
    const auto typed = [&](const QString &f) { return f == field ? Money::fromVariant(value) : money(d, f); };
    return lineAmounts(typed(QStringLiteral("MIKTAR")), typed(QStringLiteral("BIRIM_FIY")), typed(QStringLiteral("ISK_OR")))
               ? QString()
               : lines::tooLargeMessage(caption);
}

bool OfferLines::load(Kind kind, qint32 rid)
{
    // The code and name of a line are its card's: they are not stored.
    if (!replaceRows(QStringLiteral("MRID, RSTS, STOK_KODU, CINSI, MIKTAR, BIRIM, BIRIM_FIY, ISK_OR, ISK_TUT, NET_FIY, "
                                    "TUTAR, STOK_ID, DEPO_ID"),
                     QStringLiteral("SELECT d.RID, 0, COALESCE(s.STOK_KODU, ''), COALESCE(s.CINSI, ''), d.MIKTAR, d.BIRIM, "
                                    "d.BIRIM_FIY, d.ISK_OR, d.ISK_TUT, d.NET_FIY, d.TUTAR, d.STOK_ID, d.DEPO_ID FROM ")
                         + tablesOf(kind).lines
                         + QStringLiteral(" d LEFT JOIN anastokgirisi s ON s.REFID = d.STOK_ID WHERE d.MID = ?"
                                          " ORDER BY d.RID"),
                     {rid}))
        return false;
    dataset()->first();
    return true;
}

} // namespace offers
