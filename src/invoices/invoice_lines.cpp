/*
 * Moves a document's lines between the stock movements in the database and a work table that an
 * editor shows. addLineTable() adds the work table as a dataset whose posts pass through
 * checkLinePost(); recipeLines(), savedLines() and reapplyVatRate() only build rows and leave
 * writing them to the caller. At a save, a line goes through insertNewLine() or updateSavedLine(),
 * which share movementOf(), and storedRow() carries the ids back. GIZLI_NO ties the two sides: it
 * holds the movement's REFID, or -1 for a line not yet saved. Functions that return an optional
 * give an empty one after a failure.
 */
#include "invoices/invoice_lines.h"

#include "platform/prompt.h"

#include "books/books.h"
#include "core/data_modules.h"
#include "core/readers.h"
#include "core/recid.h"
#include "core/sqlformat.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/prompt.h"
#include "stock/recipes.h"

namespace invoices {

namespace {

const QString kStep = QStringLiteral("fatura_alt_bilgi");

Money money(const QVariant &v) { return Money::fromVariant(v); }
QVariant stored(Money m) { return m.toPlainString(); }

} // namespace

// The inner join leaves out a movement whose card is gone. The two unit factors come from the card
// and not from the movement, so a reloaded line gets the card's present factors. Ordering by the
// movement's REFID brings lines back in the order of their movement numbers.
QString documentMovementsStatement()
{
    return QStringLiteral("SELECT Anastokgirisi.STOK_KODU, Anastokgirisi.CINSI, Anastokgirisi.BIRIMI2_CARPAN, "
                          "Anastokgirisi.BIRIMI2_BOLEN, Stokhareketi.*\r\n"
                          "FROM Anastokgirisi\r\n"
                          "INNER JOIN Stokhareketi\r\n"
                          "ON  (Stokhareketi.STOK_REFID = Anastokgirisi.REFID)\r\n"
                          "WHERE ( Stokhareketi.MODUL = :FTX ) AND ( Stokhareketi.MODUL_ID = :ID )\r\n"
                          "ORDER BY Stokhareketi.REFID");
}

namespace {

const LineColumns kColumns{QStringLiteral("REFID"), QStringLiteral("DRM"), QStringLiteral("GIZLI_NO")};

} // namespace

// One object for the whole program, made at the first call. It must live as long as any dataset
// made by addLineTable(), whose post check keeps a reference to it.
WorkLines &invoiceLines()
{
    static WorkLines w(QStringLiteral("fatura_alt_bilgi"), QStringLiteral("TF_BELLEK"), kColumns);
    return w;
}

WorkLines &dispatchLines()
{
    static WorkLines w(QStringLiteral("fatura_alt_bilgi2"), QStringLiteral("TF_BELLEK2"), kColumns);
    return w;
}

// secondUnit may be true just for a work table that has the second unit's columns, since their
// captions, formats and visibility are set by name.
void addLineTable(DataModule &m, WorkLines &w, bool secondUnit)
{
    db::Dataset *lines = m.addTable(w.datasetName(), w.table(), QStringLiteral("REFID"));
    // Starting values that an editor may change later: checkLinePost() reads the first two from
    // the dataset at the time of a post, not once here.
    lines->setParam(kAutoCardsParam, false);
    lines->setParam(kWarehouseParam, 1);
    lines->setParam(kLoadingParam, false);
    lines->setPostCheck([&w](db::Dataset &d) { return checkLinePost(w, d); });
    QStringList hidden{QStringLiteral("REFID"), QStringLiteral("GIZLI_NO"), QStringLiteral("OZELNO"),
                       QStringLiteral("STOKID"), QStringLiteral("DRM"), QStringLiteral("KDVSIZ_FIYAT")};
    QList<std::pair<const char *, const char *>> captions{
        {"STOK_KODU", "STOK KODU"}, {"CINSI", "STOK ADI"}, {"BIRIMI", "BİRİMİ"},  {"MIKTAR", "MİKTARI"},
        {"FIYAT", "B.FİYAT"},       {"ISK_OR", "İSK. %"},  {"ISK_TUT", "İSKONTO"}, {"KDV_OR", "KDV %"},
        {"KDV_TUT", "KDV"},         {"TUTAR", "TUTAR"},    {"DEPO_ID", "DEPO"}};
    QStringList quantities{QStringLiteral("MIKTAR")};
    if (secondUnit) {
        // The factors are hidden but stay in the dataset, because amountsOf() reads them from
        // there.
        hidden << QStringLiteral("BIRIMI2_CARPAN") << QStringLiteral("BIRIMI2_BOLEN");
        captions << std::pair{"BIRIMI2", "BİRİM2"} << std::pair{"MIKTAR2", "MİKTAR2"};
        quantities << QStringLiteral("MIKTAR2");
    }
    for (const QString &field : hidden)
        lines->setFieldVisible(field, false);
    for (const auto &[field, caption] : captions)
        lines->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
    // Rates and quantities keep the narrow columns the editors give them,
    // so that the amounts, as wide as their range, are in sight beside them.
    for (const QString &quantity : quantities)
        lines->setColumnFormat(quantity,
                               {.kind = db::ColumnKind::Float, .displayMask = QStringLiteral("#,###0.###"), .amount = false});
    for (const QString &rate : {QStringLiteral("ISK_OR"), QStringLiteral("KDV_OR")})
        lines->setColumnFormat(rate, {.kind = db::ColumnKind::Float, .amount = false});
}

bool checkLinePost(const WorkLines &w, db::Dataset &d)
{
    // Rows filled in by the program pass unchecked and unstamped, so they must bring their own DRM
    // and DEPO_ID, as those of recipeLines() and savedLines() do.
    if (LoadingScope::active(&d))
        return true;
    // With automatic cards on, an unknown code is allowed here, because cardForLine() makes the
    // card at the save.
    if (!d.param(kAutoCardsParam).toBool()) {
        const QString code = d.value(QStringLiteral("STOK_KODU")).toString();
        // Starts at 0 so that an empty code is refused without a query; an empty optional means
        // the count itself failed, and then the post stops without the card message.
        std::optional<qint64> n = qint64(0);
        if (!code.isEmpty())
            n = db::count(QStringLiteral("SELECT COUNT(*) FROM anastokgirisi WHERE STOK_KODU = ?"), {code},
                          QStringLiteral("SQLFILTER"));
        if (!n)
            return false;
        if (*n == 0)
            return d.refuse(QStringLiteral("\r\nAktif stok kartı tanımsız !"));
    }
    // Comes after the card check, so a refused row keeps its state. A warehouse already chosen on
    // the line stays; the dataset's default fills just a null.
    w.stampPosted(d);
    if (d.isNull(QStringLiteral("DEPO_ID")))
        d.setValue(QStringLiteral("DEPO_ID"), d.param(kWarehouseParam));
    return true;
}

std::optional<LineSums> lineSums(const WorkLines &w)
{
    // The results are taken by position, so the order of these expressions and of the indexes
    // below must change together.
    const auto sums = w.sums({QStringLiteral("FIYAT * MIKTAR"), QStringLiteral("TUTAR"), QStringLiteral("ISK_TUT"),
                              QStringLiteral("KDV_TUT")});
    if (!sums)
        return std::nullopt;
    return LineSums{.priceTimesQuantity = (*sums)[0], .totals = (*sums)[1], .discounts = (*sums)[2], .vat = (*sums)[3]};
}

// Whether the second unit exists is judged by the MIKTAR2 column. Without it the second quantity
// and both factors keep the values a new LineAmounts has.
LineAmounts amountsOf(const db::Dataset &d)
{
    LineAmounts a;
    const bool secondUnit = d.fieldNames().contains(QStringLiteral("MIKTAR2"));
    a.quantity = money(d.value(QStringLiteral("MIKTAR")));
    if (secondUnit)
        a.quantity2 = money(d.value(QStringLiteral("MIKTAR2")));
    a.price = money(d.value(QStringLiteral("FIYAT")));
    a.discountRate = money(d.value(QStringLiteral("ISK_OR")));
    a.discount = money(d.value(QStringLiteral("ISK_TUT")));
    a.vatRate = money(d.value(QStringLiteral("KDV_OR")));
    a.vat = money(d.value(QStringLiteral("KDV_TUT")));
    a.total = money(d.value(QStringLiteral("TUTAR")));
    a.netPrice = money(d.value(QStringLiteral("KDVSIZ_FIYAT")));
    if (secondUnit) {
        a.unitFactor = money(d.value(QStringLiteral("BIRIMI2_CARPAN")));
        a.unitDivisor = money(d.value(QStringLiteral("BIRIMI2_BOLEN")));
    }
    return a;
}

namespace {

// A line's figures by the columns that hold them.
QList<std::pair<QString, Money>> amountColumns(const LineAmounts &a)
{
    return {{QStringLiteral("MIKTAR"), a.quantity},   {QStringLiteral("MIKTAR2"), a.quantity2},
            {QStringLiteral("FIYAT"), a.price},       {QStringLiteral("ISK_OR"), a.discountRate},
            {QStringLiteral("ISK_TUT"), a.discount},  {QStringLiteral("KDV_OR"), a.vatRate},
            {QStringLiteral("KDV_TUT"), a.vat},       {QStringLiteral("TUTAR"), a.total},
            {QStringLiteral("KDVSIZ_FIYAT"), a.netPrice}};
}

} // namespace

void setAmounts(db::Dataset &d, const LineAmounts &a)
{
    const QStringList present = d.fieldNames();
    for (const auto &[name, value] : amountColumns(a)) {
        if (!present.contains(name))
            continue;
        // Equal figures are skipped so the row is not changed without need. A null column is
        // written whatever its figure, so it ends up holding a number.
        if (d.isNull(name) || money(d.value(name)) != value)
            d.setValue(name, stored(value));
    }
}

// Turns a recipe's items into line rows, priced from each item's card for this document kind and
// currency. The result is all or nothing: one line whose figures do not fit gives up the whole
// recipe.
std::optional<QList<db::Values>> recipeLines(qint32 recipeId, Money multiplier, int warehouse,
                                             const LineOptions &options, int kind, int currency, bool secondUnit)
{
    db::Dataset *items = DATA_TABLOLAR ? DATA_TABLOLAR->ds(QStringLiteral("getStok2Recete")) : nullptr;
    if (!items)
        return std::nullopt;
    // The dataset is shared through DATA_TABLOLAR, so it is closed before its parameter changes
    // and again on each way out after it was opened.
    items->close();
    items->setParam(QStringLiteral("ID"), recipeId);
    const std::optional<QList<Money>> quantities =
        items->open() ? lines::recipeQuantities(*items, QStringLiteral("MIKTAR"), multiplier) : std::nullopt;
    QList<db::Values> rows;
    // When the open or the quantities failed, the loop does not run, and the close below is still
    // reached before the empty result.
    for (int r = 0; quantities && r < items->count(); ++r) {
        const TStokValue card = stock::recipeItemCard([&](const QString &name) { return items->value(r, name); });
        // A price that holds VAT takes none again on the line.
        const bool withVat = cardPriceIncludesVat(card, kind);
        LineAmounts a;
        a.quantity = quantities->at(r);
        a.price = cardPrice(card, kind, currency);
        a.discountRate = card.ISKONTO;
        // A card rate of 20 with a price without VAT puts 20 on the line; with a price that holds
        // VAT, or a rate of 0 or less, the line gets 0.
        a.vatRate = !withVat && card.KDV > Money() ? card.KDV : Money();
        if (secondUnit) {
            a.unitFactor = card.BIRIMI2_CARPAN;
            a.unitDivisor = card.BIRIMI2_BOLEN;
        }
        if (!recalcLine(a, options)) {
            items->close();
            prompt::messageDlg(tooLargeMessage(QStringLiteral("TUTAR")), prompt::DlgType::Warning);
            return std::nullopt;
        }
        db::Values row{{QStringLiteral("GIZLI_NO"), -1},
                       {QStringLiteral("OZELNO"), QStringLiteral("")},
                       {QStringLiteral("DRM"), int(LineNew)},
                       {QStringLiteral("STOKID"), items->value(r, QStringLiteral("Stok_id"))},
                       {QStringLiteral("STOK_KODU"), card.STOK_KODU},
                       {QStringLiteral("CINSI"), card.CINSI},
                       {QStringLiteral("BIRIMI"), card.BIRIMI.left(10)},
                       {QStringLiteral("DEPO_ID"), warehouse}};
        if (secondUnit) {
            row << std::pair{QStringLiteral("BIRIMI2"), QVariant(card.BIRIMI2)}
                << std::pair{QStringLiteral("BIRIMI2_CARPAN"), stored(card.BIRIMI2_CARPAN)}
                << std::pair{QStringLiteral("BIRIMI2_BOLEN"), stored(card.BIRIMI2_BOLEN)};
        }
        // MIKTAR2 is left out without the second unit, as the row would name a column its table
        // lacks.
        for (const auto &[name, value] : amountColumns(a))
            if (secondUnit || name != QLatin1String("MIKTAR2"))
                row << std::pair{name, stored(value)};
        rows << row;
    }
    items->close();
    if (!quantities)
        return std::nullopt;
    return rows;
}

// asCopy decides what a line is to the next save: a copy gets -1 and LineNew and has no movement
// yet, while a reloaded line keeps its movement's REFID in GIZLI_NO, where updateSavedLine() looks
// for it.
std::optional<QList<db::Values>> savedLines(qint32 chid, int kind, bool asCopy)
{
    db::Select rows(documentMovementsStatement(),
                    db::Select::ByName({{QStringLiteral(":FTX"), kind < 0 ? QStringLiteral("IFAT") : QStringLiteral("NFAT")},
                                        {QStringLiteral(":ID"), chid}}),
                    QStringLiteral("SQL_GIRCIKLISTE"));
    if (!rows)
        return std::nullopt;
    QList<db::Values> lines;
    while (rows.next()) {
        const Money in = money(rows.value(QStringLiteral("GIREN")));
        const Money out = money(rows.value(QStringLiteral("CIKAN")));
        // The side that is not zero becomes the line's plain quantity: GIREN 0 and CIKAN 5 give 5,
        // with CIKAN2 as the second quantity. The side itself is not kept; movementOf() works it
        // out again from the kind. With both sides zero, both quantities are 0.
        QVariant quantity = 0, quantity2 = 0;
        if (!in.isZero()) {
            quantity = rows.value(QStringLiteral("GIREN"));
            quantity2 = rows.value(QStringLiteral("GIREN2"));
        } else if (!out.isZero()) {
            quantity = rows.value(QStringLiteral("CIKAN"));
            quantity2 = rows.value(QStringLiteral("CIKAN2"));
        }
        db::Values values{
            {QStringLiteral("GIZLI_NO"), asCopy ? QVariant(-1) : rows.value(QStringLiteral("REFID"))},
            {QStringLiteral("OZELNO"), rows.value(QStringLiteral("OZELNO"))},
            {QStringLiteral("STOKID"), rows.value(QStringLiteral("STOK_REFID"))},
            {QStringLiteral("STOK_KODU"), rows.value(QStringLiteral("STOK_KODU"))},
            {QStringLiteral("CINSI"), rows.value(QStringLiteral("CINSI"))},
            {QStringLiteral("BIRIMI"), rows.value(QStringLiteral("BIRIMI"))},
            {QStringLiteral("MIKTAR"), quantity},
            {QStringLiteral("FIYAT"), rows.value(QStringLiteral("FIYAT"))},
            {QStringLiteral("TUTAR"), rows.value(QStringLiteral("TUTAR"))},
            {QStringLiteral("DRM"), int(asCopy ? LineNew : LineSaved)},
            {QStringLiteral("ISK_OR"), rows.value(QStringLiteral("ISKONTO"))},
            {QStringLiteral("ISK_TUT"), rows.value(QStringLiteral("ISK_TUT"))},
            {QStringLiteral("KDV_OR"), rows.value(QStringLiteral("KDV"))},
            {QStringLiteral("KDV_TUT"), rows.value(QStringLiteral("KDV_TUT"))},
            {QStringLiteral("DEPO_ID"), rows.value(QStringLiteral("DEPO_ID"))},
        };
        // A copy goes without the second unit's columns, so its rows also fit a table that lacks
        // them.
        if (!asCopy)
            values << std::pair{QStringLiteral("BIRIMI2"), rows.value(QStringLiteral("BIRIMI2"))}
                   << std::pair{QStringLiteral("MIKTAR2"), quantity2}
                   << std::pair{QStringLiteral("BIRIMI2_CARPAN"), rows.value(QStringLiteral("BIRIMI2_CARPAN"))}
                   << std::pair{QStringLiteral("BIRIMI2_BOLEN"), rows.value(QStringLiteral("BIRIMI2_BOLEN"))};
        lines << values;
    }
    return lines;
}

// Works out every line again under the given options, with its rate set to zero when clearVat is
// true and kept otherwise. It returns a row for each line, changed or not, and writes nothing
// itself.
std::optional<QList<StoredRow>> reapplyVatRate(bool clearVat, const LineOptions &options, const WorkLines &w,
                                               bool secondUnit)
{
    QList<StoredRow> changed;
    // Constants take the place of the absent columns, so the loop reads the same names in both
    // cases.
    const QString unit2 = secondUnit ? QStringLiteral("MIKTAR2, BIRIMI2_CARPAN, BIRIMI2_BOLEN")
                                     : QStringLiteral("0 AS MIKTAR2, 0 AS BIRIMI2_CARPAN, 0 AS BIRIMI2_BOLEN");
    db::Select rows(QStringLiteral("SELECT REFID, MIKTAR, FIYAT, ISK_OR, KDV_OR, ") + unit2 + QStringLiteral(" FROM ")
                        + w.table() + QStringLiteral(" ORDER BY REFID"),
                    {}, kStep);
    if (!rows)
        return std::nullopt;
    while (rows.next()) {
        const auto v = [&rows](const char *name) { return rows.value(QString::fromLatin1(name)); };
        LineAmounts a;
        a.quantity = money(v("MIKTAR"));
        a.price = money(v("FIYAT"));
        a.discountRate = money(v("ISK_OR"));
        a.vatRate = clearVat ? Money() : money(v("KDV_OR"));
        a.quantity2 = money(v("MIKTAR2"));
        a.unitFactor = money(v("BIRIMI2_CARPAN"));
        a.unitDivisor = money(v("BIRIMI2_BOLEN"));
        // Since nothing has been written yet, giving up at one line leaves the whole table as it
        // was.
        if (!recalcLine(a, options)) {
            prompt::messageDlg(tooLargeMessage(QStringLiteral("KDV %")), prompt::DlgType::Warning);
            return std::nullopt;
        }
        changed << StoredRow{.row = v("REFID").toLongLong(),
                             .more = {{QStringLiteral("KDV_OR"), stored(a.vatRate)},
                                      {QStringLiteral("KDVSIZ_FIYAT"), stored(a.netPrice)},
                                      {QStringLiteral("ISK_TUT"), stored(a.discount)},
                                      {QStringLiteral("KDV_TUT"), stored(a.vat)},
                                      {QStringLiteral("TUTAR"), stored(a.total)}}};
    }
    return changed;
}

namespace {

// Purchases (1) and sale returns (-2) bring goods in; for other kinds they go out.
bool purchaseSide(int kind) { return kind == 1 || kind == -2; }

// The stock movement a line's insert and its update write alike.
books::StockMovement movementOf(const QVariantMap &l, const InvoiceForLines &inv, qint64 id, qint64 card)
{
    const auto v = [&l](const char *name) { return l.value(QString::fromLatin1(name)); };
    const Money quantity = money(v("MIKTAR"));
    const Money quantity2 = money(v("MIKTAR2"));
    const bool in = purchaseSide(inv.kind);
    books::StockMovement m;
    m.id = id;
    m.cardId = card;
    m.date = inv.date;
    m.counterparty = inv.accountTitle;
    m.documentNo = inv.number;
    // Quantity goes to one side and zero to the other: 3 pieces with kind -2 give in 3 and out 0,
    // with kind 2 in 0 and out 3.
    m.in = in ? quantity : Money();
    m.out = in ? Money() : quantity;
    m.unit = v("BIRIMI").toString();
    m.price = money(v("FIYAT"));
    m.total = money(v("TUTAR"));
    m.discountRate = money(v("ISK_OR"));
    m.vatRate = money(v("KDV_OR"));
    m.specialNo = v("OZELNO").toString();
    m.discount = money(v("ISK_TUT"));
    m.vat = money(v("KDV_TUT"));
    // The sign of the kind picks the module, by the same rule savedLines() searches with; if they
    // differed, saved lines would not be found again.
    m.module = inv.kind < 0 ? QStringLiteral("IFAT") : QStringLiteral("NFAT");
    m.moduleId = inv.chid;
    m.currency = inv.currency;
    m.warehouse = v("DEPO_ID").toInt();
    m.unit2 = v("BIRIMI2").toString();
    m.in2 = in ? quantity2 : Money();
    m.out2 = in ? Money() : quantity2;
    return m;
}

} // namespace

// Finds the line's card or makes one. The code decides when there is one; the name is tried just
// for a line without a code, so a code that finds nothing leads to a new card even if the name is
// known.
std::optional<LineCard> cardForLine(const QVariantMap &l, int kind, int currency)
{
    LineCard out;
    const QString code = l.value(QStringLiteral("STOK_KODU")).toString();
    const QString name = l.value(QStringLiteral("CINSI")).toString();
    if (!code.isEmpty())
        out.id = GetStokRefID(code);
    else if (!name.isEmpty())
        out.id = GetStokRefIDByCinsi(name);
    // -1 stands for no card found. madeCode stays empty for a found card, which tells storedRow()
    // to leave the line's code alone.
    if (out.id != -1)
        return out;
    out.id = GetRecID(QStringLiteral("ref_anastokgirisi"));
    if (out.id < 0)
        return std::nullopt;
    // The card's number keeps the code distinct: card 512 made on 7 March gets 512-07.03. A code
    // typed on the line is not used for the new card.
    out.madeCode = QString::number(out.id) + QLatin1Char('-') + Clock::today().toString(QStringLiteral("dd.MM"));
    const Money price = money(l.value(QStringLiteral("FIYAT")));
    db::Values values{{QStringLiteral("STOK_KODU"), out.madeCode},
                      {QStringLiteral("CINSI"), name},
                      {QStringLiteral("BIRIMI"), l.value(QStringLiteral("BIRIMI")).toString()},
                      {QStringLiteral("GRUBU"), QString()},
                      {QStringLiteral("ACIKLAMA1"), QString()},
                      {QStringLiteral("ACIKLAMA2"), QString()}};
    // The line's price goes into one of six columns by currency and side: currency 2 on a purchase
    // fills AFIY2 and leaves the other five at zero. A currency outside 1 to 3 leaves all six at
    // zero.
    for (int n = 1; n <= 3; ++n) {
        const bool takes = n == currency;
        values << std::pair{QStringLiteral("AFIY%1").arg(n), stored(takes && purchaseSide(kind) ? price : Money())};
        values << std::pair{QStringLiteral("SFIY%1").arg(n), stored(takes && !purchaseSide(kind) ? price : Money())};
    }
    values << std::pair{QStringLiteral("AF_KDV_DAHIL"), QVariant(false)}
           << std::pair{QStringLiteral("SF_KDV_DAHIL"), QVariant(false)}
           << std::pair{QStringLiteral("KRITIK"), QVariant(0)}
           << std::pair{QStringLiteral("KDV"), QVariant(0)}
           << std::pair{QStringLiteral("ISKONTO"), QVariant(0)}
           << std::pair{QStringLiteral("RESADI"), QVariant(QString())}
           << std::pair{QStringLiteral("OZELKOD1"), QVariant(QString())}
           << std::pair{QStringLiteral("OZELKOD2"), QVariant(QString())}
           << std::pair{QStringLiteral("RAFNO"), QVariant(QString())}
           << std::pair{QStringLiteral("GOZNO"), QVariant(QString())}
           << std::pair{QStringLiteral("KYTR"), QVariant(Clock::today())}
           << std::pair{QStringLiteral("SINIFI"), QVariant(QString())}
           << std::pair{QStringLiteral("BIRIMI2"), QVariant(QString())}
           << std::pair{QStringLiteral("BIRIMI2_CARPAN"), QVariant(0)}
           << std::pair{QStringLiteral("BIRIMI2_BOLEN"), QVariant(0)};
    if (!db::insertRow(QStringLiteral("anastokgirisi"), {QStringLiteral("REFID"), out.id}, values,
                       QStringLiteral("InsertSQL")))
        return std::nullopt;
    return out;
}

std::optional<SavedLine> insertNewLine(const QVariantMap &l, const InvoiceForLines &inv)
{
    const qint32 id = GetRecID(QStringLiteral("ref_stokhareketi"));
    if (id < 0)
        return std::nullopt;
    SavedLine saved{.refid = l.value(QStringLiteral("REFID")).toInt(), .movementId = id, .cardId = 0, .madeCode = {}};
    qint32 card = l.value(QStringLiteral("STOKID")).toInt();
    // With automatic cards the card is looked up or made from the line's code or name, and STOKID
    // on the line is not relied on.
    if (inv.autoStockCards) {
        const std::optional<LineCard> c = cardForLine(l, inv.kind, inv.currency);
        if (!c)
            return std::nullopt;
        card = c->id;
        saved.madeCode = c->madeCode;
    }
    saved.cardId = card;
    if (books::insertStockMovement(movementOf(l, inv, id, card)) < 0)
        return std::nullopt;
    return saved;
}

// Needs the movement's id in GIZLI_NO and the card in STOKID; no card is looked up or made here,
// even with autoStockCards.
std::optional<SavedLine> updateSavedLine(const QVariantMap &l, const InvoiceForLines &inv)
{
    const SavedLine saved{.refid = l.value(QStringLiteral("REFID")).toInt(),
                          .movementId = l.value(QStringLiteral("GIZLI_NO")).toInt(),
                          .cardId = l.value(QStringLiteral("STOKID")).toInt(), .madeCode = {}};
    if (!books::updateDocumentStockMovement(movementOf(l, inv, saved.movementId, saved.cardId), db::Expect::One))
        return std::nullopt;
    return saved;
}

// Packs what the save decided for the work table's row: the movement's id, the card and, for a
// card just made, its code. A line whose card was found keeps the code it has.
StoredRow storedRow(const SavedLine &l)
{
    StoredRow r{.row = l.refid, .storedId = l.movementId, .more = {{QStringLiteral("STOKID"), l.cardId}}};
    if (!l.madeCode.isEmpty())
        r.more << std::pair{QStringLiteral("STOK_KODU"), QVariant(l.madeCode)};
    return r;
}

} // namespace invoices
