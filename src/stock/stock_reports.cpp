// The stock browser's balance and value reports; see stock_reports.h.
#include "stock/stock_reports.h"

#include "core/currency_format.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlformat.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

namespace stock_reports {

namespace {

// Works out stock balances and values per card and lays them out as printed reports. fill empties
// the work table, runs the statement from listedStatement, computes each card's figures with Money
// and writes one row per card or per card and warehouse. filledReport then reads the table back,
// with markWholeSums telling the dataset which columns hold raw amounts, and layout picks the
// columns for the kind. The table holds one report at a time, so fill must succeed before
// filledReport is called. cardSums uses the same statement without the table, and the other
// reports lay out rows the caller supplies.
const QString kTable = QStringLiteral("work.bakiyerporu");
const QString kMask = QStringLiteral("#,###0.00");
const QString kTitle = QStringLiteral(" S T O K   L İ S T E S İ ");
constexpr double kAmountWidth = report::kAmountFieldUnits;
constexpr double kQuantityWidth = report::kQuantityFieldUnits;

// Sums column over the rows whose side is not 0. The CASE has no ELSE, so the other rows give
// NULL, which a SQL sum skips. With TUTAR and GIREN it gives the total of the incoming movements,
// and with TUTAR and CIKAN that of the outgoing ones.
QString sideSum(const QString &column, const QString &side)
{
    return db::wholeSum(QStringLiteral("CASE WHEN %1 <> 0 THEN %2 END").arg(side, db::exactAmount(column)));
}

struct ReportShape {
    bool byWarehouse = false;
    bool amounts = false;
    bool criticalOnly = false;
    // Zero or below means no filter on the warehouse. It is also ignored when byWarehouse is set,
    // since the sums are then grouped by warehouse anyway.
    qint32 warehouse = -1;
    qint32 currency = -1;
    // Puts the currency test into the statement even when currency is 0 or below, so that amounts
    // of different currencies are not added together.
    bool currencyAlways = false;
    int priceCurrency = 1;  // the card's price columns read; 0: none
};

// The listed cards joined to their grouped sums (g.GI, g.CI and, with
// amounts, g.GT, g.CT in whole ten-thousandths; d the warehouse by
// warehouse), with the columns given and the listing's condition, in the
// listing's order. The values to bind are appended to bound.
QString listedStatement(const stock_browser::Listing &listing, const ReportShape &shape, const Options &o,
                        const QString &columns, QVariantList &bound)
{
    // These conditions go inside the grouped subquery and not into the outer WHERE. A card without
    // a movement in the period then still comes through the LEFT JOIN with NULL sums, where an
    // outer condition would remove it.
    QStringList conditions;
    if (!shape.byWarehouse && shape.warehouse > 0) {
        conditions << QStringLiteral("(DEPO_ID = ?)");
        // Values are appended in the order their question marks appear in the text, warehouse
        // before currency. A new bound condition must keep the two in step.
        bound << shape.warehouse;
    }
    if (shape.currencyAlways || shape.currency > 0) {
        conditions << QStringLiteral("(PTID = ?)");
        bound << shape.currency;
    }
    // The period is written into the text as date literals, so it adds nothing to bound.
    const QString period = periodFilter(o);
    if (!period.isEmpty())
        conditions << period;
    QString sums = QStringLiteral("SELECT STOK_REFID") + (shape.byWarehouse ? QStringLiteral(", DEPO_ID") : QString())
                   + QStringLiteral(", ") + sideSum(QStringLiteral("GIREN"), QStringLiteral("GIREN"))
                   + QStringLiteral(" AS GI, ") + sideSum(QStringLiteral("CIKAN"), QStringLiteral("CIKAN"))
                   + QStringLiteral(" AS CI");
    if (shape.amounts)
        sums += QStringLiteral(", ") + sideSum(QStringLiteral("TUTAR"), QStringLiteral("GIREN")) + QStringLiteral(" AS GT, ")
                + sideSum(QStringLiteral("TUTAR"), QStringLiteral("CIKAN")) + QStringLiteral(" AS CT");
    sums += QStringLiteral(" FROM stokhareketi");
    if (!conditions.isEmpty())
        sums += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sums += QStringLiteral(" GROUP BY STOK_REFID") + (shape.byWarehouse ? QStringLiteral(", DEPO_ID") : QString());

    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM AnaStokgirisi a ");
    // The CROSS JOIN pairs the listed cards with the warehouses before the sums are attached, so 3
    // cards and 2 warehouses give 6 rows even where nothing moved. fill later drops the rows that
    // balance out, unless zeros are wanted.
    if (shape.byWarehouse)
        sql += QStringLiteral("CROSS JOIN depolar d LEFT JOIN (") + sums
               + QStringLiteral(") g ON g.STOK_REFID = a.REFID AND g.DEPO_ID = d.GRP_ID ");
    else
        sql += QStringLiteral("LEFT JOIN (") + sums + QStringLiteral(") g ON g.STOK_REFID = a.REFID ");
    // The listing's condition arrives with its own leading word, which is cut off so that the
    // condition can be bracketed and joined with others. "Where A=1 or B=2" becomes "(A=1 or B=2)
    // AND (a.KRITIK > 0)"; without the brackets the OR would let cards past the critical test.
    QString where = listing.where;
    if (where.startsWith(QLatin1String("Where "), Qt::CaseInsensitive))
        where = where.mid(6).trimmed();
    QStringList outer;
    if (!where.isEmpty())
        outer << QLatin1Char('(') + where + QLatin1Char(')');
    if (shape.criticalOnly)
        outer << QStringLiteral("(a.KRITIK > 0)");
    if (!outer.isEmpty())
        sql += QStringLiteral("WHERE ") + outer.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
    // The warehouse name comes after the listing's own order, so it sorts the rows within a card
    // instead of breaking up the list.
    sql += listing.order.isEmpty() ? stock_browser::naturalOrder() : listing.order;
    if (shape.byWarehouse)
        sql += QStringLiteral(", ") + db::turkishOrder(QStringLiteral("d.GRUPADI"));
    return sql;
}

// An unlisted currency gives a null string, not merely an empty one. fill tests for that with
// isNull() to write an empty text instead of NULL.
QString symbolOf(int currency)
{
    switch (currency) {
    case 1: return TLSymbol;
    case 2: return EURSymbol;
    case 3: return USDSymbol;
    default: return {};
    }
}

// The average price of amount over quantity (both sums) to four places,
// half to even, as Money rounds it; 0 without a quantity, no figure of a
// sum that is none.
Money averageOf(Money amount, Money quantity)
{
    // Tested first because the quantity is the divisor below. Both sums are in ten-thousandths, so
    // their quotient loses the scale and is multiplied by it again: 100 over 3 is 1000000 * 10000
    // / 30000, rounded to 333333, which is 33.3333.
    if (quantity.isZero())
        return Money();
    if (!quantity.isFigure())
        return Money::outOfRange();
    return exact::scaledSum(amount, Money::Scale, quantity.raw());
}

// The value of a quantity at a price; no figure past 64 bits.
Money valueOf(Money price, Money quantity)
{
    // Price and quantity each carry the scale, so their product is divided by it once: 2.5 times 4
    // is 25000 * 40000 / 10000 = 100000, which is 10.0000.
    return quantity.isFigure() ? exact::scaledSum(price, quantity.raw(), Money::Scale) : Money::outOfRange();
}

// --- layouts -------------------------------------------------------------------

struct Column {
    QString caption;
    QString field;  // a column of the rows
    // In the same units as the positions in the bands. columns() leaves 4 units between
    // neighbours.
    double width;
    bool number;
    QString total;  // the summary's expression, when the column has one
    QString mask = {};  // a number's own mask; empty: the default display mask
};

// Sets the paper and the repeating header and footer: title and heading text on the first line,
// the row count and the print time on the second. The count goes in as fixed text, so the caller
// must know it before the layout runs.
void pageBands(report::Report &r, const QString &title, const QString &headingText, int rowCount, bool landscape,
               const QString &stamp = QStringLiteral("Rapor Tarihi : "))
{
    // simplified() trims the ends and folds runs of blanks for the document's title, while the
    // label printed on the page keeps the spacing as given.
    r.title = title.simplified();
    r.page.paper = report::PageSetup::Paper::A4;
    r.page.orientation =
        landscape ? report::PageSetup::Orientation::Landscape : report::PageSetup::Orientation::Portrait;
    report::Band &header = r.band(report::BandType::PageHeader);
    header.height = 44;
    auto &t = header.addLabel(title, 0, 2, 320, 20, QStringLiteral("Baslik"));
    // The font must be given a value before its parts can be set through the arrow.
    t.font = report::Font{};
    t.font->bold = true;
    t.font->pixelSize = 16;
    header.addLabel(headingText, 330, 4, 360, 17, QStringLiteral("Etiket"));
    header.addLabel(QStringLiteral("Kayıt Sayısı : ") + QString::number(rowCount), 0, 24, 200, 17,
                    QStringLiteral("KayitSayisi"));
    auto &printed = header.add<report::SystemText>(QStringLiteral("RaporTarihi"));
    printed.prefix = stamp;
    printed.value = report::SystemValue::DateTime;
    printed.setRect(330, 24, 260, 17);
    report::Band &footer = r.band(report::BandType::PageFooter);
    footer.height = 20;
    auto &page = footer.add<report::SystemText>(QStringLiteral("SayfaNo"));
    page.prefix = QStringLiteral("Sayfa No : ");
    page.value = report::SystemValue::PageNumber;
    page.alignment = Qt::AlignRight;
    page.alignToBand = true;
    page.setRect(0, 2, 120, 17);
}

// Places the columns from left to right, each heading above its cell, and adds a summary band when
// at least one column has a total. Widths of 110 and 230 put the first three columns at 0, 114 and
// 348.
void columns(report::Report &r, const QList<Column> &list, bool lined)
{
    report::Band &heads = r.band(report::BandType::ColumnHeader);
    heads.height = 20;
    report::Band &detail = r.band(report::BandType::Detail);
    detail.height = 17;
    detail.frame.bottom = lined;
    bool totals = false;
    double left = 0;
    for (const Column &c : list) {
        auto &head = heads.addLabel(c.caption, left, 2, c.width);
        head.frame.bottom = true;
        auto &cell = detail.addData(c.field, left, 0, c.width, 17, c.field);
        if (c.number) {
            head.alignment = Qt::AlignRight;
            cell.alignment = Qt::AlignRight;
            // The column's own mask wins, then the configured display format, and kMask steps in
            // when both are empty. The totals below follow the same order, so a sum looks like the
            // figures above it.
            cell.mask = !c.mask.isEmpty() ? c.mask : DefaultDisplayFormat.isEmpty() ? kMask : DefaultDisplayFormat;
        }
        totals = totals || !c.total.isEmpty();
        left += c.width + 4;
    }
    // Leaves before the summary band is asked for, so a list without totals gets neither the band
    // nor its top line.
    if (!totals)
        return;
    report::Band &summary = r.band(report::BandType::Summary);
    summary.height = 22;
    summary.frame.top = true;
    // The position starts again from the left and moves on for columns without a total too;
    // otherwise the sums would slide away from the columns they belong to.
    left = 0;
    for (const Column &c : list) {
        if (!c.total.isEmpty()) {
            auto &sum = summary.addExpression(c.total, left, 3, c.width, 17, QStringLiteral("T_") + c.field);
            sum.alignment = Qt::AlignRight;
            sum.mask = !c.mask.isEmpty() ? c.mask : DefaultDisplayFormat.isEmpty() ? kMask : DefaultDisplayFormat;
        }
        left += c.width + 4;
    }
}

// Decides whether the detail rows get a line beneath them. The warehouse balance passes false
// instead of asking.
bool lined() { return settings().flag(u"ZA5"); }

} // namespace

QString periodFilter(const Options &o)
{
    // An empty result means no restriction, and listedStatement then adds no condition. BETWEEN
    // includes both the start and the end.
    if (!o.period)
        return {};
    return QStringLiteral("( TARIHI BETWEEN ") + SqlDate(o.start) + QStringLiteral(" AND ") + SqlDate(o.end)
           + QLatin1Char(')');
}

QString heading(Kind kind, const Options &o)
{
    const QString dates = o.period ? o.start.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" / ")
                                         + o.end.toString(QStringLiteral("dd.MM.yyyy"))
                                   : QString();
    // The warehouse balance names no warehouse because it covers them side by side. The out list
    // shows the currency's symbol where the others show the text of the choice, and the kinds
    // without a case of their own also name the chosen warehouse.
    switch (kind) {
    case Kind::WarehouseBalance:
        return o.period ? dates + QStringLiteral(" PT:") + o.currencyText : QStringLiteral("PT:") + o.currencyText;
    case Kind::Out:
        return o.period ? dates + QStringLiteral(" # PT ") + symbolOf(o.currency)
                        : QStringLiteral("PT ") + symbolOf(o.currency);
    default: {
        const QString rest = QStringLiteral("PT:") + o.currencyText + QStringLiteral(" Depo:") + o.warehouseText;
        return o.period ? dates + QLatin1Char(' ') + rest : rest;
    }
    }
}

// Empties the work table and writes the new rows in one transaction. A failed step returns false
// before the commit, and rowsOut is then left as it was. The caller passes the count on to
// filledReport, which prints it.
bool fill(Kind kind, const Options &o, const stock_browser::Listing &listing, int *rowsOut)
{
    ReportShape shape;
    shape.byWarehouse = kind == Kind::WarehouseBalance;
    shape.amounts = kind == Kind::Value || kind == Kind::State;
    shape.criticalOnly = kind == Kind::Critical;
    shape.warehouse = o.warehouse;
    // The critical list compares quantities alone, so it counts movements in every currency
    // whatever the user chose. The two kinds with amounts go the other way and insist on the exact
    // currency.
    shape.currency = kind == Kind::Critical ? -1 : o.currency;
    shape.currencyAlways = shape.amounts;
    shape.priceCurrency = o.currency > 0 ? o.currency : 0;
    // An out list without a chosen currency stores NULL for the card's prices and currency. The
    // other kinds store 0 and an empty text in that case.
    const bool pricesLeftEmpty = kind == Kind::Out && o.currency <= 0;
    const QString symbol = symbolOf(o.currency);

    // The statement gives the listed cards' sums in whole ten-thousandths;
    // every figure made of them is worked out here on the exact values and
    // kept whole, a sum past 64 bits as no figure and so what is made of it.
    const QString pc = QString::number(shape.priceCurrency > 0 ? shape.priceCurrency : 1);
    // The second argument is used twice, so currency 2 reads AFIY2 and SFIY2. DEPO is a constant
    // unless the report goes by warehouse, which lets the loop read the same column for every
    // kind.
    const QString columns =
        QStringLiteral("a.STOK_KODU, a.CINSI, g.GI, g.CI%1, COALESCE(a.KRITIK, 0) AS KRITIK, a.BIRIMI, a.ACIKLAMA1, "
                       "COALESCE(a.AFIY%2, 0) AS AF, COALESCE(a.SFIY%2, 0) AS SF, %3 AS DEPO")
            .arg(shape.amounts ? QStringLiteral(", g.GT, g.CT") : QString(), pc,
                 shape.byWarehouse ? QStringLiteral("d.GRUPADI") : QStringLiteral("''"));
    // Each card's row is written as it is worked out, so that no more than
    // one is held whatever the number of cards.
    db::Transaction t(QSqlDatabase(), QStringLiteral("work"));
    if (!t.isActive())
        return false;
    if (!db::execute(QStringLiteral("DELETE FROM ") + kTable, {}, QStringLiteral("DELETE_ALL_OF_TMP_TABLE")))
        return false;
    QVariantList bound;
    db::Select cards(listedStatement(listing, shape, o, columns, bound), bound, QStringLiteral("StokBakiyeRaporu"));
    if (!cards)
        return false;
    int written = 0;
    while (cards.next()) {
        // A card without movements has NULL sums, which toLongLong() turns into 0. The values are
        // already whole ten-thousandths, so they are taken as raw and not scaled again.
        const auto sum = [&cards](const char *c) { return Money::fromRaw(cards.value(QLatin1String(c)).toLongLong()); };
        const Money in = sum("GI"), out = sum("CI");
        // GT and CT are in the statement just when amounts are asked for, so they must not be read
        // otherwise.
        const Money inAmount = shape.amounts ? sum("GT") : Money(), outAmount = shape.amounts ? sum("CT") : Money();
        const QVariant critical = cards.value(QStringLiteral("KRITIK"));
        // A sum past 64 bits lies on its own side: the balance above 0 for
        // the incoming, below for the outgoing.
        if (kind == Kind::Critical) {
            // Gives the sign of in - out - (critical + margin). With 20 in, 12 out, level 5 and
            // margin 2 it is 8 - 7, above 0, and the card is skipped; with 18 in it is 6 - 7 and
            // the card is listed. A balance exactly at the limit is listed too, and a sign that
            // cannot be told is skipped.
            const std::optional<int> side =
                exact::sideOf({{in, 1}, {-out, -1}, {-(Money::fromVariant(critical) + o.margin), 0}});
            if (!side || *side > 0)
                continue;
        } else if (!o.zeros && (kind == Kind::Out ? out.isZero() : exact::sideOf(in, out) == 0)) {
            // Without zeros, the out list drops cards that issued nothing, while the others drop
            // those whose two sides are equal: 5 in and 5 out is left out although the card moved.
            // A comparison that cannot be decided keeps the card.
            continue;
        }
        const Money inAverage = shape.amounts ? averageOf(inAmount, in) : Money();
        const Money outAverage = shape.amounts ? averageOf(outAmount, out) : Money();
        // Stays 0 for the kinds without amounts, which makes their DEGER 0 as well. Otherwise the
        // user's choice picks the card's own price or one of the averages worked out just above.
        Money price;
        if (shape.amounts) {
            switch (o.price) {
            case PriceChoice::Purchase: price = Money::fromVariant(cards.value(QStringLiteral("AF"))); break;
            case PriceChoice::Sale: price = Money::fromVariant(cards.value(QStringLiteral("SF"))); break;
            case PriceChoice::AveragePurchase: price = inAverage; break;
            case PriceChoice::AverageSale: price = outAverage; break;
            }
        }
        const Money balance = in - out;
        // Compared separately from the subtraction stored in FARK, since a sign may be known where
        // the difference is no figure. ISARET gets Z when the incoming amount is larger, K when
        // the outgoing one is, a dash when they are equal and an empty text when it cannot be
        // told.
        const std::optional<int> difference = exact::sideOf(inAmount, outAmount);
        const auto cardPrice = [&](const char *c) {
            return pricesLeftEmpty ? QVariant() : shape.priceCurrency ? cards.value(QLatin1String(c)) : QVariant(0.0);
        };
        // The columns given as raw() must be the same ones markWholeSums lists, because they are
        // stored in ten-thousandths. A column added here but not there would show 12.5 as 125000.
        const db::Values line{{QStringLiteral("STOKKODU"), cards.value(QStringLiteral("STOK_KODU"))},
                         {QStringLiteral("STOKADI"), cards.value(QStringLiteral("CINSI"))},
                         {QStringLiteral("GIREN"), in.raw()},
                         {QStringLiteral("CIKAN"), out.raw()},
                         {QStringLiteral("BAKIYE"), balance.raw()},
                         {QStringLiteral("FIYAT"), price.raw()},
                         {QStringLiteral("GTOPLAM"), inAmount.raw()},
                         {QStringLiteral("CTOPLAM"), outAmount.raw()},
                         {QStringLiteral("GI_ORT_FIY"), inAverage.raw()},
                         {QStringLiteral("CI_ORT_FIY"), outAverage.raw()},
                         {QStringLiteral("KIRITIK"), critical},
                         {QStringLiteral("BIRIMI"), cards.value(QStringLiteral("BIRIMI"))},
                         {QStringLiteral("ACIKLAMA1"), cards.value(QStringLiteral("ACIKLAMA1"))},
                         {QStringLiteral("AFIYATI"), cardPrice("AF")},
                         {QStringLiteral("SFIYATI"), cardPrice("SF")},
                         {QStringLiteral("DEPO"), cards.value(QStringLiteral("DEPO"))},
                         {QStringLiteral("PT"), pricesLeftEmpty   ? QVariant()
                                                : symbol.isNull() ? QVariant(QStringLiteral(""))  // empty, not NULL
                                                                  : QVariant(symbol)},
                         {QStringLiteral("DEGER"), valueOf(price, balance).raw()},
                         {QStringLiteral("FARK"), (inAmount - outAmount).raw()},
                         {QStringLiteral("ISARET"), !difference     ? QString()
                                                    : *difference > 0 ? QStringLiteral("Z")
                                                    : *difference < 0 ? QStringLiteral("K")
                                                                      : QStringLiteral("-")}};
        if (!db::insertRow(kTable, {}, line, QStringLiteral("StokBakiyeRaporu")))
            return false;
        ++written;
    }
    // The read is closed before the commit, so no cursor is still open on the transaction when it
    // ends.
    cards.close();
    if (!t.commit())
        return false;
    if (rowsOut)
        *rowsOut = written;
    return true;
}

// Hands the in and out sums of the listed cards to each, one call per card in the listing's order,
// with zeros for a card that has no movement. Of the options just the period counts here;
// warehouse and currency come as arguments and filter when above 0. False is returned before the
// first call, so the caller has then received nothing.
bool cardSums(const stock_browser::Listing &listing, qint32 warehouse, qint32 currency, const Options &period,
              const std::function<void(qint32, const Sums &)> &each)
{
    ReportShape shape;
    shape.warehouse = warehouse;
    shape.currency = currency;
    shape.priceCurrency = 0;
    QVariantList bound;
    db::Select rows(listedStatement(listing, shape, period, QStringLiteral("a.REFID, g.GI, g.CI"), bound), bound,
                    QStringLiteral("StokBakiyeRaporu"));
    if (!rows)
        return false;
    while (rows.next()) {
        Sums sums;
        sums.in = Money::fromRaw(rows.value(QStringLiteral("GI")).toLongLong());
        sums.out = Money::fromRaw(rows.value(QStringLiteral("CI")).toLongLong());
        each(rows.value(QStringLiteral("REFID")).toInt(), sums);
    }
    return true;
}

// fill writes no REC_ID, so the table supplies it, and sorting by it brings the rows back in the
// order they were written, which is the listing's. The table name is spelled out here, so a change
// to kTable must be made in this text as well.
QString filledStatement()
{
    return QStringLiteral("SELECT STOKKODU, STOKADI, GIREN, CIKAN, BAKIYE, FIYAT, GTOPLAM, CTOPLAM, GI_ORT_FIY, "
                          "CI_ORT_FIY, KIRITIK, BIRIMI, ACIKLAMA1, AFIYATI, SFIYATI, DEPO, PT, DEGER, FARK, ISARET "
                          "FROM work.bakiyerporu ORDER BY REC_ID");
}

void markWholeSums(db::Dataset &filled)
{
    // KIRITIK, AFIYATI and SFIYATI are numbers too but are missing on purpose: fill stores them as
    // ordinary values, and scaling them would make them ten thousand times too small.
    for (const char *c : {"GIREN", "CIKAN", "BAKIYE", "FIYAT", "GTOPLAM", "CTOPLAM", "GI_ORT_FIY", "CI_ORT_FIY", "DEGER",
                          "FARK"})
        filled.setColumnFormat(QLatin1String(c), {db::ColumnKind::Float, {}, true});
}

std::optional<report::Document> filledReport(Kind kind, const Options &o, int rowCount)
{
    db::Dataset filled;
    // The statement and the column formats are set before the dataset goes to layoutList, so the
    // rows that layout receives are already scaled.
    filled.setSql(filledStatement());
    markWholeSums(filled);
    return report::layoutList(filled, QStringLiteral("TBAKIYE_"),
                              [&](report::RowSource &rows) { return layout(kind, o, rows, rowCount); });
}

// Chooses the title, the page direction and the columns for a kind. The fields named here must be
// among those filledStatement selects, and a column gets a total when its fifth entry is not
// empty.
report::Document layout(Kind kind, const Options &o, report::RowSource &rows, int rowCount)
{
    report::Report r;
    const QString code = QStringLiteral("Stok Kodu");
    const QString name = QStringLiteral("Cinsi");
    const auto sum = [](const char *f) { return QStringLiteral("SUM(%1)").arg(QLatin1String(f)); };
    switch (kind) {
    case Kind::Balance:
        pageBands(r, kTitle, heading(kind, o), rowCount, false);
        columns(r, {{code, "STOKKODU", 110, false, {}}, {name, "STOKADI", 230, false, {}},
                    {QStringLiteral("Giren Mik."), "GIREN", 110, true, sum("GIREN")},
                    {QStringLiteral("Çıkan Mik."), "CIKAN", 110, true, sum("CIKAN")},
                    {QStringLiteral("Bakiye Mik."), "BAKIYE", 110, true, sum("BAKIYE")}},
                lined());
        break;
    case Kind::WarehouseBalance:
        pageBands(r, kTitle, heading(kind, o), rowCount, false);
        // A card comes once for each warehouse here, so the name of the warehouse stands next to
        // it and the totals run over all the warehouses listed.
        columns(r, {{code, "STOKKODU", 100, false, {}}, {name, "STOKADI", 180, false, {}},
                    {QStringLiteral("Depo"), "DEPO", 100, false, {}},
                    {QStringLiteral("Giren Mik."), "GIREN", 90, true, sum("GIREN")},
                    {QStringLiteral("Çıkan Mik."), "CIKAN", 90, true, sum("CIKAN")},
                    {QStringLiteral("Bakiye Mik."), "BAKIYE", 90, true, sum("BAKIYE")}},
                false);
        break;
    case Kind::Out:
        pageBands(r, QStringLiteral(" S T O K Ç I K I Ş  L İ S T E S İ "), heading(kind, o), rowCount, false);
        columns(r, {{code, "STOKKODU", 110, false, {}}, {name, "STOKADI", 230, false, {}},
                    {QStringLiteral("Açıklama-1"), "ACIKLAMA1", 160, false, {}},
                    {QStringLiteral("Çıkış Miktarı"), "CIKAN", 110, true, sum("CIKAN")}},
                lined());
        break;
    case Kind::Critical:
        pageBands(r, kTitle, heading(kind, o), rowCount, false);
        // The critical level is a limit per card and not a stock figure, so it has no total.
        columns(r, {{code, "STOKKODU", 110, false, {}}, {name, "STOKADI", 260, false, {}},
                    {QStringLiteral("Bakiye Mik."), "BAKIYE", 120, true, sum("BAKIYE")},
                    {QStringLiteral("Kritik Miktar"), "KIRITIK", 120, true, {}}},
                lined());
        break;
    case Kind::Value:
        pageBands(r, kTitle, heading(kind, o), rowCount, false);
        // The price column is headed with the text of the chosen price, or a plain word when there
        // is none. DEGER is totalled but the unit price is not, since adding unit prices gives no
        // meaningful figure.
        columns(r, {{code, "STOKKODU", 100, false, {}}, {name, "STOKADI", 210, false, {}},
                    {QStringLiteral("Bakiye Mik."), "BAKIYE", 100, true, sum("BAKIYE")},
                    {o.priceText.isEmpty() ? QStringLiteral("Fiyat") : o.priceText, "FIYAT", 100, true, {}},
                    {QStringLiteral("Stok Değeri"), "DEGER", 110, true, sum("DEGER")}},
                lined());
        break;
    case Kind::State:
        // Landscape, because eleven columns have to fit. The narrow one without a caption holds
        // the sign fill worked out for the difference beside it.
        pageBands(r, kTitle, heading(kind, o), rowCount, true);
        columns(r, {{code, "STOKKODU", 80, false, {}}, {name, "STOKADI", 150, false, {}},
                    {QStringLiteral("Giren Miktar"), "GIREN", kAmountWidth, true, sum("GIREN")},
                    {QStringLiteral("Çıkan Miktar"), "CIKAN", kAmountWidth, true, sum("CIKAN")},
                    {QStringLiteral("Bakiye Mikt"), "BAKIYE", kAmountWidth, true, sum("BAKIYE")},
                    {QStringLiteral("Giriş Toplam Tutar"), "GTOPLAM", 85, true, sum("GTOPLAM")},
                    {QStringLiteral("Çıkış Toplam Tutar"), "CTOPLAM", 85, true, sum("CTOPLAM")},
                    {QStringLiteral("F a r k    (Giriş - Çıkış)"), "FARK", 100, true, sum("FARK")},
                    {QString(), "ISARET", 14, false, {}},
                    {QStringLiteral("Giriş Ort. Birim Fiyat"), "GI_ORT_FIY", 85, true, {}},
                    {QStringLiteral("Çıkış Ort. Birim Fiyat"), "CI_ORT_FIY", 85, true, {}}},
                lined());
        break;
    }
    return r.layout(rows);
}

db::Select listedCards(const stock_browser::Listing &listing)
{
    // The listing's condition goes in with its own leading word, unlike in listedStatement, which
    // strips it. An empty order falls back to the same natural order as there, so both list the
    // cards alike.
    return db::Select(QStringLiteral("SELECT * FROM AnaStokgirisi ") + listing.where + QLatin1Char(' ')
                          + (listing.order.isEmpty() ? stock_browser::naturalOrder() : listing.order),
                      {}, QStringLiteral("KAYIT_SORGULA"));
}

report::Document printout(Printout kind, int currency, report::RowSource &rows, int rowCount)
{
    report::Report r;
    const Column code{QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 100, false, {}};
    const Column name{QStringLiteral("Cinsi"), QStringLiteral("CINSI"), 220, false, {}};
    // Builds caption and field from the same number, so the two cannot disagree: a sale price in
    // currency 2 reads SFIY2 under the symbol of currency 2.
    const auto price = [](bool sale, int c) {
        return Column{(sale ? QStringLiteral("Satış Fiyatı ") : QStringLiteral("Alış Fiyatı ")) + symbolOf(c),
                      (sale ? QStringLiteral("SFIY") : QStringLiteral("AFIY")) + QString::number(c), 90, true, {}};
    };
    // The two detailed lists need the width: the one with prices puts six price columns beside
    // code and name.
    const bool landscape = kind == Printout::Detailed || kind == Printout::PriceDetailed;
    pageBands(r, kTitle, QString(), rowCount, landscape);
    switch (kind) {
    case Printout::Standard:
        columns(r, {code, name, {QStringLiteral("Birimi"), QStringLiteral("BIRIMI"), 80, false, {}},
                    {QStringLiteral("Grubu"), QStringLiteral("GRUBU"), 150, false, {}}},
                lined());
        break;
    case Printout::Detailed:
        columns(r, {code, name, {QStringLiteral("Birimi"), QStringLiteral("BIRIMI"), 80, false, {}},
                    {QStringLiteral("Açıklama - 1"), QStringLiteral("ACIKLAMA1"), 200, false, {}},
                    {QStringLiteral("Açıklama - 2"), QStringLiteral("ACIKLAMA2"), 200, false, {}}},
                lined());
        break;
    case Printout::ShelfBin:
        columns(r, {code, name, {QStringLiteral("Raf No"), QStringLiteral("RAFNO"), 100, false, {}},
                    {QStringLiteral("Göz No"), QStringLiteral("GOZNO"), 100, false, {}}},
                lined());
        break;
    case Printout::PriceStandard:
        // The one list that uses the currency argument. It becomes part of the field names, so it
        // must be 1, 2 or 3 here.
        columns(r, {code, name, price(false, currency), price(true, currency)}, lined());
        break;
    case Printout::PriceDetailed:
        columns(r, {code, name, price(false, 1), price(true, 1), price(false, 2), price(true, 2), price(false, 3),
                    price(true, 3)},
                lined());
        break;
    }
    return r.layout(rows);
}

report::Document movementReport(MovementReport kind, report::RowSource &rows, int rowCount)
{
    report::Report r;
    // Quantities and amounts bring their own masks, so these reports do not follow the configured
    // display format that columns() would otherwise use.
    const QString quantity = QStringLiteral("#,###0.###");
    const QString amount = QStringLiteral("#,###0.00");
    // Captions hold Turkish letters and are decoded as UTF-8; field names are plain ASCII, for
    // which Latin-1 is enough.
    const auto text = [](const char *caption, const char *field, double width) {
        return Column{QString::fromUtf8(caption), QLatin1String(field), width, false, {}};
    };
    // The field name serves both the cell and its SUM expression. With summed false the total
    // stays empty and the column gets no figure in the summary.
    const auto number = [](const char *caption, const char *field, double width, bool summed, const QString &mask) {
        return Column{QString::fromUtf8(caption), QLatin1String(field), width, true,
                      summed ? QStringLiteral("SUM(%1)").arg(QLatin1String(field)) : QString(), mask};
    };
    const Column code = text("Stok Kodu", "STOK_KODU", 90);
    const Column name = text("Cinsi", "CINSI", 170);
    const bool grouped = kind == MovementReport::ByCard || kind == MovementReport::ByCounterparty;
    pageBands(r, grouped ? QStringLiteral("GRUPLU STOK HAREKET RAPORU") : QStringLiteral("STOK HAREKET RAPORU"), {},
              rowCount, kind == MovementReport::Detailed, QStringLiteral("Rapor Zamanı : "));
    // pageBands has already set the document's title from the printed one, so this must come after
    // it to take effect.
    r.title = QStringLiteral("STOK LİSTESİ");
    switch (kind) {
    case MovementReport::List1:
        columns(r, {code, name, text("Haraket T.", "TARIHI", 60), text("Satıcı/Müşteri", "ISLEMYAPILAN", 110),
                    text("Açıklama", "ACIKLAMA1", 100), text("Evrak No", "EVRAKNO", 60), text("Özel No", "OZELNO", 40)},
                lined());
        break;
    case MovementReport::List2:
        columns(r, {code, name, text("Haraket T.", "TARIHI", 60), text("Satıcı/Müşteri Kodu", "ISLEMYAPILAN", 130),
                    text("Açıklama", "ACIKLAMA1", 150)},
                lined());
        break;
    case MovementReport::InOut:
        columns(r, {code, name, text("Hareket Tarihi", "TARIHI", 80), number("Giren Miktar", "GIREN", 90, true, quantity),
                    number("Çıkan Miktar", "CIKAN", 90, true, quantity)},
                lined());
        break;
    case MovementReport::Prices:
        columns(r, {code, text("Cinsi", "CINSI", 130), text("Hareket Trh.", "TARIHI", 60),
                    number("Fiyat", "FIYAT", kAmountWidth, true, amount),
                    number("Tutar", "TUTAR", kAmountWidth, true, amount),
                    number("Giren Mik", "GIREN", kQuantityWidth, false, quantity),
                    number("Çıkan Mik", "CIKAN", kQuantityWidth, false, quantity),
                    text("PT", "PTVAL", 25)},
                lined());
        break;
    case MovementReport::Detailed:
        columns(r, {code, name, text("Haraket T.", "TARIHI", 60), text("Satıcı/Müşteri Kodu", "ISLEMYAPILAN", 120),
                    text("Açıklama", "ACIKLAMA1", 110), number("Giren M.", "GIREN", kQuantityWidth, true, quantity),
                    number("Çıkan M.", "CIKAN", kQuantityWidth, true, quantity),
                    number("Fiyat", "FIYAT", kAmountWidth, true, amount),
                    number("Tutar", "TUTAR", 75, true, amount), text("PT", "PTVAL", 25)},
                lined());
        break;
    case MovementReport::ByCard:
        // The rows must arrive grouped and with a FARK column, since nothing is grouped or
        // subtracted here. No column is summed, so this list has no summary band.
        columns(r, {code, name, number("Giriş", "GIREN", 80, false, quantity), number("Çıkış", "CIKAN", 80, false, quantity),
                    number("Fark", "FARK", 80, false, quantity)},
                lined());
        break;
    case MovementReport::ByCounterparty:
        columns(r, {code, text("Cinsi", "CINSI", 130), text("Satıcı/Müşteri Kodu", "ISLEMYAPILAN", 110),
                    number("Giriş", "GIREN", kQuantityWidth, false, quantity),
                    number("Çıkış", "CIKAN", kQuantityWidth, false, quantity),
                    number("Fark", "FARK", kQuantityWidth, false, quantity)},
                lined());
        break;
    }
    return r.layout(rows);
}

// Lays out rows the caller has already selected, which must carry GMIK, CMIK and KALAN beside the
// card's columns. The empty fifth entries mean no totals, and the sixth gives the quantities their
// mask.
report::Document criticalListReport(const QString &heading, report::RowSource &rows, int rowCount)
{
    report::Report r;
    const QString quantity = QStringLiteral("#,###0.###");
    pageBands(r, QStringLiteral("STOK LİSTESİ"), heading, rowCount, false);
    columns(r, {{QStringLiteral("Stok No"), QStringLiteral("STOK_KODU"), 90, false, {}},
                {QStringLiteral("Stok Adı"), QStringLiteral("CINSI"), 180, false, {}},
                {QStringLiteral("Kritik Miktar"), QStringLiteral("KRITIK"), kQuantityWidth, true, {}, quantity},
                {QStringLiteral("Giriş Miktarı"), QStringLiteral("GMIK"), kQuantityWidth, true, {}, quantity},
                {QStringLiteral("Çıkış Miktarı"), QStringLiteral("CMIK"), kQuantityWidth, true, {}, quantity},
                {QStringLiteral("Mevcut Miktar"), QStringLiteral("KALAN"), kQuantityWidth, true, {}, quantity}},
            lined());
    return r.layout(rows);
}

report::Document cardReport(const QList<std::pair<QString, QString>> &lines, const QString &picture)
{
    report::Report r;
    r.title = QStringLiteral("STOK RAPOR");
    r.page.paper = report::PageSetup::Paper::A4;
    // The report has no rows: its contents sit in the title band. Without this flag it would count
    // as empty and not be printed.
    r.printIfEmpty = true;
    report::Band &header = r.band(report::BandType::PageHeader);
    header.height = 26;
    auto &t = header.addLabel(QStringLiteral(" D E T A Y L I   S T O K   R A P O R U "), 0, 2, 500, 20,
                              QStringLiteral("Baslik"));
    t.font = report::Font{};
    t.font->bold = true;
    t.font->pixelSize = 16;
    report::Band &band = r.band(report::BandType::Title);
    // Leaves 20 units for each line plus a margin, and at least 200: five lines would need 110 and
    // get 200, twelve lines get 250.
    band.height = qMax(20.0 * double(lines.size()) + 10, 200.0);
    double top = 4;
    // Each pair takes one line, caption on the left and value beside it, with the tops at 4, 24,
    // 44 and so on. The step of 20 must match the one in the band's height.
    for (const auto &[caption, value] : lines) {
        band.addLabel(caption, 0, top, 130, 17);
        band.addLabel(value, 135, top, 260, 17);
        top += 20;
    }
    // An empty path adds no picture element. The frame starts at 410, to the right of the values,
    // which end at 395, and the picture is scaled to fit it without changing its proportions.
    if (!picture.isEmpty()) {
        auto &p = band.add<report::Picture>(QStringLiteral("Resim"));
        p.setRect(410, 4, 147 * 2, 139 * 2);
        p.stretch = true;
        p.keepAspect = true;
        p.loadFile(picture);
    }
    return r.layout();
}

} // namespace stock_reports
