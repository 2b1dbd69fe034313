// The stock browser's balance and value reports; see stock_reports.h.
#include "stock/stock_reports.h"

#include "core/currency_format.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlformat.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

namespace stock_reports {

namespace {

const QString kTable = QStringLiteral("work.bakiyerporu");
const QString kMask = QStringLiteral("#,###0.00");
const QString kTitle = QStringLiteral(" S T O K   L İ S T E S İ ");

QString exact(const QString &column, const QString &side)
{
    return QStringLiteral("SUM(CASE WHEN %2 <> 0 THEN CAST(ROUND(%1 * 10000) AS BIGINT) END)").arg(column, side);
}

struct Spec {
    bool byWarehouse = false;
    bool amounts = false;
    bool criticalOnly = false;
    qint32 warehouse = -1;
    qint32 currency = -1;
    bool currencyAlways = false;
    int priceCurrency = 1;  // the card's price columns read; 0: none
};

struct Row {
    qint32 refid = 0;
    QString code, name, unit, description, warehouse;
    Money critical, purchase, sale;
    Sums sums;
};

// Average as core's sums give it: the amount over the quantity, none
// without a quantity.
Money average(Money amount, Money quantity)
{
    if (quantity.isZero())
        return {};
    return Money::fromDouble(double(amount.raw()) / double(quantity.raw()));
}

bool readListed(const stock_browser::Listing &listing, const Spec &spec, const Options &o,
                const std::function<void(const Row &)> &each)
{
    QStringList conditions;
    QVariantList bound;
    if (!spec.byWarehouse && spec.warehouse > 0) {
        conditions << QStringLiteral("(DEPO_ID = ?)");
        bound << spec.warehouse;
    }
    if (spec.currencyAlways || spec.currency > 0) {
        conditions << QStringLiteral("(PTID = ?)");
        bound << spec.currency;
    }
    const QString period = periodFilter(o);
    if (!period.isEmpty())
        conditions << period;
    QString sums = QStringLiteral("SELECT STOK_REFID") + (spec.byWarehouse ? QStringLiteral(", DEPO_ID") : QString())
                   + QStringLiteral(", ") + exact(QStringLiteral("GIREN"), QStringLiteral("GIREN"))
                   + QStringLiteral(" AS GI, ") + exact(QStringLiteral("CIKAN"), QStringLiteral("CIKAN"))
                   + QStringLiteral(" AS CI");
    if (spec.amounts)
        sums += QStringLiteral(", ") + exact(QStringLiteral("TUTAR"), QStringLiteral("GIREN")) + QStringLiteral(" AS GT, ")
                + exact(QStringLiteral("TUTAR"), QStringLiteral("CIKAN")) + QStringLiteral(" AS CT");
    sums += QStringLiteral(" FROM stokhareketi");
    if (!conditions.isEmpty())
        sums += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sums += QStringLiteral(" GROUP BY STOK_REFID") + (spec.byWarehouse ? QStringLiteral(", DEPO_ID") : QString());

    const QString pc = QString::number(spec.priceCurrency > 0 ? spec.priceCurrency : 1);
    QString sql = QStringLiteral("SELECT a.REFID, a.STOK_KODU, a.CINSI, a.BIRIMI, a.ACIKLAMA1, a.KRITIK, a.AFIY%1, a.SFIY%1, "
                                 "g.GI, g.CI, %2, %3 FROM AnaStokgirisi a ")
                      .arg(pc, spec.amounts ? QStringLiteral("g.GT, g.CT") : QStringLiteral("0, 0"),
                           spec.byWarehouse ? QStringLiteral("d.GRUPADI") : QStringLiteral("''"));
    if (spec.byWarehouse)
        sql += QStringLiteral("CROSS JOIN depolar d LEFT JOIN (") + sums
               + QStringLiteral(") g ON g.STOK_REFID = a.REFID AND g.DEPO_ID = d.GRP_ID ");
    else
        sql += QStringLiteral("LEFT JOIN (") + sums + QStringLiteral(") g ON g.STOK_REFID = a.REFID ");
    QString where = listing.where;
    if (where.startsWith(QLatin1String("Where "), Qt::CaseInsensitive))
        where = where.mid(6).trimmed();
    QStringList outer;
    if (!where.isEmpty())
        outer << QLatin1Char('(') + where + QLatin1Char(')');
    if (spec.criticalOnly)
        outer << QStringLiteral("(a.KRITIK > 0)");
    if (!outer.isEmpty())
        sql += QStringLiteral("WHERE ") + outer.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
    sql += listing.order.isEmpty() ? stock_browser::naturalOrder() : listing.order;
    if (spec.byWarehouse)
        sql += QStringLiteral(", ") + db::turkishOrder(QStringLiteral("d.GRUPADI"));

    db::Select rows(sql, bound, QStringLiteral("StokBakiyeRaporu"));
    if (!rows)
        return false;
    while (rows.next()) {
        Row r;
        r.refid = rows.value(0).toInt();
        r.code = rows.value(1).toString();
        r.name = rows.value(2).toString();
        r.unit = rows.value(3).toString();
        r.description = rows.value(4).toString();
        r.critical = Money::fromVariant(rows.value(5));
        r.purchase = Money::fromVariant(rows.value(6));
        r.sale = Money::fromVariant(rows.value(7));
        r.sums.in = Money::fromRaw(rows.value(8).toLongLong());
        r.sums.out = Money::fromRaw(rows.value(9).toLongLong());
        r.sums.inAmount = Money::fromRaw(rows.value(10).toLongLong());
        r.sums.outAmount = Money::fromRaw(rows.value(11).toLongLong());
        r.sums.inAverage = average(r.sums.inAmount, r.sums.in);
        r.sums.outAverage = average(r.sums.outAmount, r.sums.out);
        r.warehouse = rows.value(12).toString();
        each(r);
    }
    return true;
}

QString symbolOf(int currency)
{
    switch (currency) {
    case 1: return TLSymbol;
    case 2: return EURSymbol;
    case 3: return USDSymbol;
    default: return {};
    }
}

bool kept(Kind kind, const Options &o, const Row &r)
{
    switch (kind) {
    case Kind::Out:
        return o.zeros || !r.sums.out.isZero();
    case Kind::Critical:
        return r.sums.balance() <= r.critical + o.margin;
    default:
        return o.zeros || !r.sums.balance().isZero();
    }
}

// --- layouts -------------------------------------------------------------------

struct Column {
    QString caption;
    QString field;  // a column of the rows
    double width;
    bool number;
    QString total;  // the summary's expression, when the column has one
    QString mask = {};  // a number's own mask; empty: the default display mask
};

void pageBands(report::Report &r, const QString &title, const QString &headingText, int rowCount, bool landscape,
               const QString &stamp = QStringLiteral("Rapor Tarihi : "))
{
    r.title = title.simplified();
    r.page.paper = report::PageSetup::Paper::A4;
    r.page.orientation =
        landscape ? report::PageSetup::Orientation::Landscape : report::PageSetup::Orientation::Portrait;
    report::Band &header = r.band(report::BandType::PageHeader);
    header.height = 44;
    auto &t = header.addLabel(title, 0, 2, 320, 20, QStringLiteral("Baslik"));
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
            cell.mask = !c.mask.isEmpty() ? c.mask : DefaultDisplayFormat.isEmpty() ? kMask : DefaultDisplayFormat;
        }
        totals = totals || !c.total.isEmpty();
        left += c.width + 4;
    }
    if (!totals)
        return;
    report::Band &summary = r.band(report::BandType::Summary);
    summary.height = 22;
    summary.frame.top = true;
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

bool lined() { return settings().flag(u"ZA5"); }

} // namespace

QString periodFilter(const Options &o)
{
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

bool fill(Kind kind, const Options &o, const stock_browser::Listing &listing, int *rowsOut)
{
    Spec spec;
    spec.byWarehouse = kind == Kind::WarehouseBalance;
    spec.amounts = kind == Kind::Value || kind == Kind::State;
    spec.criticalOnly = kind == Kind::Critical;
    spec.warehouse = o.warehouse;
    spec.currency = kind == Kind::Critical ? -1 : o.currency;
    spec.currencyAlways = spec.amounts;
    spec.priceCurrency = o.currency > 0 ? o.currency : 0;
    const bool pricesLeftEmpty = kind == Kind::Out && o.currency <= 0;
    const QString symbol = symbolOf(o.currency);

    db::Transaction t(QSqlDatabase(), QStringLiteral("work"));
    if (!t.isActive())
        return false;
    if (!db::execute(QStringLiteral("DELETE FROM ") + kTable, {}, QStringLiteral("DELETE_ALL_OF_TMP_TABLE")))
        return false;
    int written = 0;
    bool ok = true;
    const bool read = readListed(listing, spec, o, [&](const Row &r) {
        if (!ok || !kept(kind, o, r))
            return;
        QVariant purchase = spec.priceCurrency ? r.purchase.toDouble() : 0.0;
        QVariant sale = spec.priceCurrency ? r.sale.toDouble() : 0.0;
        if (pricesLeftEmpty)
            purchase = sale = QVariant();
        Money price;
        if (spec.amounts) {
            switch (o.price) {
            case PriceChoice::Purchase: price = r.purchase; break;
            case PriceChoice::Sale: price = r.sale; break;
            case PriceChoice::AveragePurchase: price = r.sums.inAverage; break;
            case PriceChoice::AverageSale: price = r.sums.outAverage; break;
            }
        }
        ok = db::insertRow(kTable, {},
                           {{QStringLiteral("STOKKODU"), r.code},
                            {QStringLiteral("STOKADI"), r.name},
                            {QStringLiteral("GIREN"), r.sums.in.toDouble()},
                            {QStringLiteral("CIKAN"), r.sums.out.toDouble()},
                            {QStringLiteral("BAKIYE"), r.sums.balance().toDouble()},
                            {QStringLiteral("FIYAT"), price.toDouble()},
                            {QStringLiteral("GTOPLAM"), spec.amounts ? r.sums.inAmount.toDouble() : 0.0},
                            {QStringLiteral("CTOPLAM"), spec.amounts ? r.sums.outAmount.toDouble() : 0.0},
                            {QStringLiteral("GI_ORT_FIY"), spec.amounts ? r.sums.inAverage.toDouble() : 0.0},
                            {QStringLiteral("CI_ORT_FIY"), spec.amounts ? r.sums.outAverage.toDouble() : 0.0},
                            {QStringLiteral("KIRITIK"), r.critical.toDouble()},
                            {QStringLiteral("BIRIMI"), r.unit},
                            {QStringLiteral("ACIKLAMA1"), r.description},
                            {QStringLiteral("AFIYATI"), purchase},
                            {QStringLiteral("SFIYATI"), sale},
                            {QStringLiteral("DEPO"), r.warehouse},
                            {QStringLiteral("PT"), pricesLeftEmpty ? QVariant() : QVariant(symbol)}},
                           QStringLiteral("StokBakiyeRaporu"));
        ++written;
    });
    if (!read || !ok || !t.commit())
        return false;
    if (rowsOut)
        *rowsOut = written;
    return true;
}

bool cardSums(const stock_browser::Listing &listing, qint32 warehouse, qint32 currency, const Options &period,
              const std::function<void(qint32, const Sums &)> &each)
{
    Spec spec;
    spec.warehouse = warehouse;
    spec.currency = currency;
    spec.priceCurrency = 0;
    return readListed(listing, spec, period, [&](const Row &r) { each(r.refid, r.sums); });
}

db::Select filledRows()
{
    return db::Select(
        QStringLiteral("SELECT STOKKODU, STOKADI, GIREN, CIKAN, BAKIYE, FIYAT, GTOPLAM, CTOPLAM, GI_ORT_FIY, "
                       "CI_ORT_FIY, KIRITIK, BIRIMI, ACIKLAMA1, AFIYATI, SFIYATI, DEPO, PT, "
                       "FIYAT * BAKIYE AS DEGER, GTOPLAM - CTOPLAM AS FARK, "
                       "CASE WHEN GTOPLAM - CTOPLAM > 0 THEN 'Z' WHEN GTOPLAM - CTOPLAM < 0 THEN 'K' ELSE '-' END "
                       "AS ISARET FROM work.bakiyerporu ORDER BY REC_ID"),
        {}, QStringLiteral("TBAKIYE_"));
}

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
        columns(r, {{code, "STOKKODU", 110, false, {}}, {name, "STOKADI", 260, false, {}},
                    {QStringLiteral("Bakiye Mik."), "BAKIYE", 120, true, sum("BAKIYE")},
                    {QStringLiteral("Kritik Miktar"), "KIRITIK", 120, true, {}}},
                lined());
        break;
    case Kind::Value:
        pageBands(r, kTitle, heading(kind, o), rowCount, false);
        columns(r, {{code, "STOKKODU", 100, false, {}}, {name, "STOKADI", 210, false, {}},
                    {QStringLiteral("Bakiye Mik."), "BAKIYE", 100, true, sum("BAKIYE")},
                    {o.priceText.isEmpty() ? QStringLiteral("Fiyat") : o.priceText, "FIYAT", 100, true, {}},
                    {QStringLiteral("Stok Değeri"), "DEGER", 110, true, sum("DEGER")}},
                lined());
        break;
    case Kind::State:
        pageBands(r, kTitle, heading(kind, o), rowCount, true);
        columns(r, {{code, "STOKKODU", 80, false, {}}, {name, "STOKADI", 150, false, {}},
                    {QStringLiteral("Giren Miktar"), "GIREN", 70, true, sum("GIREN")},
                    {QStringLiteral("Çıkan Miktar"), "CIKAN", 70, true, sum("CIKAN")},
                    {QStringLiteral("Bakiye Mikt"), "BAKIYE", 70, true, sum("BAKIYE")},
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
    return db::Select(QStringLiteral("SELECT * FROM AnaStokgirisi ") + listing.where + QLatin1Char(' ')
                          + (listing.order.isEmpty() ? stock_browser::naturalOrder() : listing.order),
                      {}, QStringLiteral("KAYIT_SORGULA"));
}

report::Document printout(Printout kind, int currency, report::RowSource &rows, int rowCount)
{
    report::Report r;
    const Column code{QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 100, false, {}};
    const Column name{QStringLiteral("Cinsi"), QStringLiteral("CINSI"), 220, false, {}};
    const auto price = [](bool sale, int c) {
        return Column{(sale ? QStringLiteral("Satış Fiyatı ") : QStringLiteral("Alış Fiyatı ")) + symbolOf(c),
                      (sale ? QStringLiteral("SFIY") : QStringLiteral("AFIY")) + QString::number(c), 90, true, {}};
    };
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
    const QString quantity = QStringLiteral("#,###0.###");
    const QString amount = QStringLiteral("#,###0.00");
    const auto text = [](const char *caption, const char *field, double width) {
        return Column{QString::fromUtf8(caption), QLatin1String(field), width, false, {}};
    };
    const auto number = [](const char *caption, const char *field, double width, bool summed, const QString &mask) {
        return Column{QString::fromUtf8(caption), QLatin1String(field), width, true,
                      summed ? QStringLiteral("SUM(%1)").arg(QLatin1String(field)) : QString(), mask};
    };
    const Column code = text("Stok Kodu", "STOK_KODU", 90);
    const Column name = text("Cinsi", "CINSI", 170);
    const bool grouped = kind == MovementReport::ByCard || kind == MovementReport::ByCounterparty;
    pageBands(r, grouped ? QStringLiteral("GRUPLU STOK HAREKET RAPORU") : QStringLiteral("STOK HAREKET RAPORU"), {},
              rowCount, kind == MovementReport::Detailed, QStringLiteral("Rapor Zamanı : "));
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
                    number("Fiyat", "FIYAT", 60, true, amount), number("Tutar", "TUTAR", 70, true, amount),
                    number("Giren Mik", "GIREN", 55, false, quantity), number("Çıkan Mik", "CIKAN", 55, false, quantity),
                    text("PT", "PTVAL", 25)},
                lined());
        break;
    case MovementReport::Detailed:
        columns(r, {code, name, text("Haraket T.", "TARIHI", 60), text("Satıcı/Müşteri Kodu", "ISLEMYAPILAN", 120),
                    text("Açıklama", "ACIKLAMA1", 110), number("Giren M.", "GIREN", 60, true, quantity),
                    number("Çıkan M.", "CIKAN", 60, true, quantity), number("Fiyat", "FIYAT", 65, true, amount),
                    number("Tutar", "TUTAR", 75, true, amount), text("PT", "PTVAL", 25)},
                lined());
        break;
    case MovementReport::ByCard:
        columns(r, {code, name, number("Giriş", "GIREN", 80, false, quantity), number("Çıkış", "CIKAN", 80, false, quantity),
                    number("Fark", "FARK", 80, false, quantity)},
                lined());
        break;
    case MovementReport::ByCounterparty:
        columns(r, {code, text("Cinsi", "CINSI", 130), text("Satıcı/Müşteri Kodu", "ISLEMYAPILAN", 110),
                    number("Giriş", "GIREN", 70, false, quantity), number("Çıkış", "CIKAN", 70, false, quantity),
                    number("Fark", "FARK", 70, false, quantity)},
                lined());
        break;
    }
    return r.layout(rows);
}

report::Document criticalListReport(const QString &heading, report::RowSource &rows, int rowCount)
{
    report::Report r;
    const QString quantity = QStringLiteral("#,###0.###");
    pageBands(r, QStringLiteral("STOK LİSTESİ"), heading, rowCount, false);
    columns(r, {{QStringLiteral("Stok No"), QStringLiteral("STOK_KODU"), 90, false, {}},
                {QStringLiteral("Stok Adı"), QStringLiteral("CINSI"), 180, false, {}},
                {QStringLiteral("Kritik Miktar"), QStringLiteral("KRITIK"), 70, true, {}, quantity},
                {QStringLiteral("Giriş Miktarı"), QStringLiteral("GMIK"), 70, true, {}, quantity},
                {QStringLiteral("Çıkış Miktarı"), QStringLiteral("CMIK"), 70, true, {}, quantity},
                {QStringLiteral("Mevcut Miktar"), QStringLiteral("KALAN"), 70, true, {}, quantity}},
            lined());
    return r.layout(rows);
}

report::Document cardReport(const QList<std::pair<QString, QString>> &lines, const QString &picture)
{
    report::Report r;
    r.title = QStringLiteral("STOK RAPOR");
    r.page.paper = report::PageSetup::Paper::A4;
    r.printIfEmpty = true;
    report::Band &header = r.band(report::BandType::PageHeader);
    header.height = 26;
    auto &t = header.addLabel(QStringLiteral(" D E T A Y L I   S T O K   R A P O R U "), 0, 2, 500, 20,
                              QStringLiteral("Baslik"));
    t.font = report::Font{};
    t.font->bold = true;
    t.font->pixelSize = 16;
    report::Band &band = r.band(report::BandType::Title);
    band.height = qMax(20.0 * double(lines.size()) + 10, 200.0);
    double top = 4;
    for (const auto &[caption, value] : lines) {
        band.addLabel(caption, 0, top, 130, 17);
        band.addLabel(value, 135, top, 260, 17);
        top += 20;
    }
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
