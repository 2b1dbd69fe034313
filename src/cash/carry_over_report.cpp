// The carry-over cash report; see carry_over_report.h.
#include "cash/carry_over_report.h"

#include "cash/cash_book.h"
#include "cash/date_range_layouts.h"
#include "core/currency_format.h"
#include "core/schema.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/numbermask.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <optional>
#include <vector>

namespace carry_over_report {
namespace {

const QString kStep = QStringLiteral("Kasa_Devirli_Rapor");
const QString kTable = QStringLiteral("work.kasam");
// The order is relied on throughout: index c is the income column of currency c (TL, euro,
// dollars) and 3 + c its expense column. The Money arrays, the generated SQL and the printed
// totals all count this way.
const QStringList kAmounts = {QStringLiteral("GELIR_TL"), QStringLiteral("GELUR_DM"), QStringLiteral("GELIR_USD"),
                              QStringLiteral("GIDER_TL"), QStringLiteral("GIDER_DM"), QStringLiteral("GIDER_USD")};

struct Day {
    QString date;  // ISO, as the book stores it
    qint64 rows = 0;
    std::array<Money, 3> income;
    std::array<Money, 3> expense;
};

// A marker row; at place sn when given, otherwise after every row so far.
bool insertMarker(const QVariant &date, const QString &marker, const std::array<Money, 3> &income,
                  const std::array<Money, 3> &expense, qint64 sn = 0)
{
    db::Values values{{QStringLiteral("TARIH"), date}, {QStringLiteral("TUR"), marker}};
    if (sn > 0)
        values.append({QStringLiteral("SN"), sn});
    // A carry-over or subtotal is a sum, which may pass one amount's range
    // or 64 bits: kept whole, as the book's rows beside it.
    for (int c = 0; c < 3; ++c)
        values.append({kAmounts.at(c), income[size_t(c)].raw()});
    for (int c = 0; c < 3; ++c)
        values.append({kAmounts.at(3 + c), expense[size_t(c)].raw()});
    return db::insertRow(kTable, {}, values, kStep);
}

// A running total held in 128 bits, so that one past 64 bits is a figure
// again once later days bring it back; nothing for good after a term that
// is no figure.
using Running = std::optional<exact::Wide>;

Running plus(Running total, Money term)
{
    return total && term.isFigure() ? Running(*total + term.raw()) : std::nullopt;
}

// The running totals become Money only here, for writing. The caller's values keep their full
// width, and an empty one is written as out of range, not as 0.
std::array<Money, 3> shown(const std::array<Running, 3> &totals)
{
    std::array<Money, 3> out;
    for (size_t c = 0; c < 3; ++c)
        out[c] = totals[c] ? exact::asSum(*totals[c]) : Money::outOfRange();
    return out;
}

// One grouped query yields one Day per date that has rows, in ascending date order; dates without
// rows are absent. An empty list can mean either no rows or a failed statement, so ok must be
// tested first.
std::vector<Day> daysWithRows(const QDate &from, const QDate &to, bool &ok)
{
    std::vector<Day> days;
    QStringList sums;
    // Each sum is aliased with the name of its own column, so the loop below can read it back by
    // the same name.
    for (const QString &c : kAmounts)
        sums << db::exactSum(c) + QStringLiteral(" AS ") + c;
    db::Select q(QStringLiteral("SELECT TARIH, %1, COUNT(*) AS DAY_ROWS FROM Kasam WHERE TARIH >= ? AND TARIH <= ? GROUP BY TARIH "
                                "ORDER BY TARIH")
                     .arg(sums.join(QStringLiteral(", "))),
                 {from.toString(Qt::ISODate), to.toString(Qt::ISODate)}, kStep);
    ok = bool(q);
    while (q.next()) {
        Day d;
        d.date = q.value(QStringLiteral("TARIH")).toString();
        for (int c = 0; c < 3; ++c) {
            d.income[size_t(c)] = Money::fromRaw(q.value(kAmounts.at(c)).toLongLong());
            d.expense[size_t(c)] = Money::fromRaw(q.value(kAmounts.at(3 + c)).toLongLong());
        }
        d.rows = q.value(QStringLiteral("DAY_ROWS")).toLongLong();
        days.push_back(d);
    }
    return days;
}

} // namespace

// Works in a fixed order: recreate the table, group the range by day, fetch the opening balance,
// write the numbered markers, copy the book's rows between them, then append the closing markers.
// Every early return after the transaction opens leaves without a commit.
Outcome build(const QDate &from, const QDate &to, bool carryInSubtotals, Mode mode, Totals &totals)
{
    totals = {};
    // Rows of an earlier run never remain.
    if (!schema::RecreateWorkTable(QStringLiteral("kasam"), db::connection()))
        return Outcome::Failed;
    bool ok = false;
    const std::vector<Day> days = daysWithRows(from, to, ok);
    if (!ok)
        return Outcome::Failed;
    if (days.empty())
        return Outcome::NoRows;
    // Asked once, for the start of the range; later balances are rolled forward from the day sums.
    // If the first day with rows comes after from, its carry-over is still right, because the
    // dates between have no rows.
    const std::optional<cash_book::Amounts> before = cash_book::carryOver(from);
    if (!before)
        return Outcome::Failed;
    std::array<Running, 3> carry;
    for (size_t c = 0; c < 3; ++c)
        carry[c] = plus(0, (*before)[c]);

    // The transaction is opened on the work schema, where all the rows are written; the company's
    // Kasam is only read.
    db::Transaction t(db::connection(), QStringLiteral("work"));
    if (!t.isActive())
        return Outcome::Failed;
    // Every day is its carry-over marker, its rows in book order and its
    // subtotal marker. The markers take their places by number, and the
    // book's rows go in by one statement into the gaps between them: the
    // k-th day's rows are shifted by the 2k - 1 markers before them.
    std::array<Running, 3> subtotalIncome{}, difference{};
    // Declared outside the loop because the last day's difference is still needed after it, for
    // the closing marker.
    std::array<Money, 3> subtotalExpense{};
    qint64 rowsBefore = 0;
    for (qsizetype k = 1; k <= qsizetype(days.size()); ++k) {
        const Day &day = days.at(size_t(k - 1));
        // Example with two days of 3 and 2 rows: the first carry-over gets place 0 + 2 - 1 = 1,
        // its rows 2 to 4 and its subtotal 3 + 2 = 5; the second carry-over gets 3 + 4 - 1 = 6,
        // its rows 7 and 8 and its subtotal 5 + 4 = 9. The marker has to be written before the
        // loop below moves carry on to the end of the day.
        if (!insertMarker(day.date, kCarryOver, shown(carry), {}, rowsBefore + 2 * k - 1))
            return Outcome::Failed;
        // With a carry-over of 100, income 50 and expense 30, the subtotal's income is 150 and the
        // difference 120 when carry-overs are included, otherwise 50 and 20. The next day's
        // carry-over is 120 either way, as the option changes only what the subtotals show.
        for (size_t c = 0; c < 3; ++c) {
            subtotalIncome[c] = plus(carryInSubtotals ? carry[c] : Running(0), day.income[c]);
            subtotalExpense[c] = day.expense[c];
            difference[c] = plus(subtotalIncome[c], -day.expense[c]);
            totals.income[c] += day.income[c];
            totals.expense[c] += day.expense[c];
            carry[c] = plus(plus(carry[c], day.income[c]), -day.expense[c]);
        }
        // Must come before the subtotal marker, whose place lies behind this day's own rows.
        rowsBefore += day.rows;
        if (!insertMarker(day.date, kSubtotal, shown(subtotalIncome), subtotalExpense, rowsBefore + 2 * k))
            return Outcome::Failed;
    }
    QStringList amounts;
    // Read through db::exactAmount() so that the copied rows stand in the same unit as the raw
    // values of the markers.
    for (const QString &c : kAmounts)
        amounts << db::exactAmount(c);
    // ROW_NUMBER counts the rows through the whole range and DENSE_RANK gives the day's number k.
    // In the example above the second day's first row is row 4 with rank 2, so it lands at 4 + 4 -
    // 1 = 7. The date bounds and the date order must match daysWithRows(), or rows and markers
    // would claim the same places.
    if (!db::execute(QStringLiteral("INSERT INTO %1 (SN, TARIH, TUR, %2, ACIKLAMA, SIRA_NO) SELECT ROW_NUMBER() OVER "
                                    "(ORDER BY TARIH, SN) + 2 * DENSE_RANK() OVER (ORDER BY TARIH) - 1, TARIH, TUR, %3, "
                                    "ACIKLAMA, SIRA_NO FROM Kasam WHERE TARIH >= ? AND TARIH <= ?")
                         .arg(kTable, kAmounts.join(QStringLiteral(", ")), amounts.join(QStringLiteral(", "))),
                     {from.toString(Qt::ISODate), to.toString(Qt::ISODate)}, kStep))
        return Outcome::Failed;
    // Has no place of its own, so it follows all numbered rows. It carries the last day's date and
    // puts that day's subtotal difference into the income columns.
    if (!insertMarker(days.back().date, kSubtotalDifference, shown(difference), {}))
        return Outcome::Failed;
    // Only the export needs these rows in the table; for the preview, layout() writes the range's
    // totals into the summary band itself. They have no date, since they stand for the whole
    // range.
    if (mode == Mode::Export) {
        std::array<Money, 3> net{};
        for (size_t c = 0; c < 3; ++c)
            net[c] = totals.income[c] - totals.expense[c];
        if (!insertMarker(QVariant(), kGrandTotal, totals.income, totals.expense)
            || !insertMarker(QVariant(), kDifferences, net, {}))
            return Outcome::Failed;
    }
    return t.commit() ? Outcome::Built : Outcome::Failed;
}

QString rowsStatement()
{
    // The markers are inserted before the book's rows, so only the order by SN puts each of them
    // around its day.
    return QStringLiteral("SELECT TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, GIDER_USD, ACIKLAMA, "
                          "SIRA_NO FROM ")
           + kTable + QStringLiteral(" ORDER BY SN");
}

QStringList sumColumns() { return kAmounts; }

QHash<QString, QString> captions()
{
    // The DM columns hold euro amounts, hence their captions.
    return {{QStringLiteral("TARIH"), QStringLiteral("Kasa Tarihi")},
            {QStringLiteral("TUR"), QStringLiteral("Yapılan İşlem")},
            {QStringLiteral("GELIR_TL"), QStringLiteral("Gelir TL")},
            {QStringLiteral("GELUR_DM"), QStringLiteral("Gelir Euro")},
            {QStringLiteral("GELIR_USD"), QStringLiteral("Gelir USD")},
            {QStringLiteral("GIDER_TL"), QStringLiteral("Gider TL")},
            {QStringLiteral("GIDER_DM"), QStringLiteral("Gider Euro")},
            {QStringLiteral("GIDER_USD"), QStringLiteral("Gider USD")},
            {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
            {QStringLiteral("SIRA_NO"), QStringLiteral("İşlem No")}};
}

report::Document layout(const Totals &totals)
{
    // The date-range layout grouped by date, its sums replaced by the
    // range's totals: the work table's subtotal rows stand for the days.
    const std::unique_ptr<report::Report> r = date_range_layouts::layout(false);
    const QString masks[3] = {TLDisplayFormat, EURDisplayFormat, USDDisplayFormat};
    // Sums taken by the layout would count marker rows as well as the book's rows. The day footer
    // is therefore switched off, and the summary gets fixed labels below.
    r->groupHeaders().front()->groupFooter->enabled = false;
    r->elementAs<report::Label>(QStringLiteral("GENEL_ALT_TOPLAM"))->caption = QStringLiteral("GENEL ALT TOPLAM (*)");
    r->elementAs<report::Label>(QStringLiteral("FARKLAR"))->caption = QStringLiteral("FARKLAR (*)");
    report::Band &summary = *r->findBand(report::BandType::Summary);
    summary.height = 70;
    const QList<date_range_layouts::ColumnDesign> columns = date_range_layouts::columns(false);
    // The first six designed columns must follow the order of kAmounts. For i = 4, for example,
    // the mask is the euro one, the sum is totals.expense[1] and the label is named gitop2.
    for (int i = 0; i < 6; ++i) {
        const date_range_layouts::ColumnDesign &c = columns.at(i);
        r->elementAs<report::DataText>(QStringLiteral("value_") + c.field)->mask = masks[i % 3];
        summary.removeElement(QStringLiteral("sum_") + c.field);
        summary.removeElement(QStringLiteral("difference_") + c.field);
        const Money sum = i < 3 ? totals.income[size_t(i)] : totals.expense[size_t(i - 3)];
        const QString name = (i < 3 ? QStringLiteral("getop%1") : QStringLiteral("gitop%1")).arg(i % 3 + 1);
        summary.addLabel(formatCurr(masks[i % 3], sum.raw()), c.frame + c.value, 4, c.valueWidth(), 17, name).alignment =
            Qt::AlignRight;
        // The difference is income less expense of one currency, so it is printed once, under the
        // three income columns.
        if (i < 3)
            summary
                .addLabel(formatCurr(masks[i], (totals.income[size_t(i)] - totals.expense[size_t(i)]).raw()),
                          c.frame + c.value, 26, c.valueWidth(), 17, QStringLiteral("fark_%1").arg(i + 1))
                .alignment = Qt::AlignRight;
    }
    summary.addLabel(QStringLiteral("(*) Belirtilen Tarih Aralığındaki kayıtların toplamları"), 2, 48, 400);

    db::Dataset rows;
    rows.setSql(rowsStatement());
    for (const QString &c : kAmounts)
        rows.setColumnFormat(c, {db::ColumnKind::Float, {}, true});
    // The layout runs inside the callback, while the row source is there to read from; r is
    // captured by reference and outlives the call.
    const std::optional<report::Document> document =
        report::layoutList(rows, kStep, [&r](report::RowSource &source) { return r->layout(source); });
    // When no document comes back, the same layout is run without a row source, so the caller
    // still gets a document carrying the range's totals.
    return document ? *document : r->layout();
}

} // namespace carry_over_report
