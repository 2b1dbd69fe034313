// The cash book's summary figures; see cash_summaries.h.
#include "cash/cash_summaries.h"

#include "platform/datetime.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/prompt.h"

#include <QStringList>

namespace cash_summaries {
namespace {

// Asks the database for aggregates over Kasam or banka and reads the single result row back into
// Money arrays. Column arrays and alias names share one currency index, so a sum is written and
// found again under the same computed name. A statement that fails gives no result at all, which
// keeps an error apart from a sum of zero. Profit and loss has an extra stage: it needs a rate
// before it queries, and converts the sums once they are read.
const QString kIncomeColumns[] = {QStringLiteral("GELIR_TL"), QStringLiteral("GELUR_DM"), QStringLiteral("GELIR_USD")};
const QString kExpenseColumns[] = {QStringLiteral("GIDER_TL"), QStringLiteral("GIDER_DM"), QStringLiteral("GIDER_USD")};
const QString kSourceNames[] = {QStringLiteral("TL"), QStringLiteral("DM"), QStringLiteral("USD")};

// TARIH is compared as text, which works because yyyy-mm-dd sorts by date: 2024-02-10 comes before
// 2024-03-09, while day-first text would put them the other way round.
QString iso(const QDate &day) { return day.toString(Qt::ISODate); }

// The name a statement gives a sum of one side in one currency (0 TL, 1 EUR,
// 2 USD), read back by it.
QString sumName(bool income, int currency)
{
    return (income ? QStringLiteral("INCOME_") : QStringLiteral("EXPENSE_")) + kSourceNames[currency];
}

std::optional<Money> sumOf(const QVariant &value)
{
    // Null means that no amount was there to add, and it stays distinct from a real sum of 0. The
    // raw number counts ten-thousandths, so 125000 stands for 12.5.
    if (value.isNull())
        return std::nullopt;
    return Money::fromRaw(value.toLongLong());
}

QString rangeCondition(const std::optional<DateRange> &range)
{
    // The two markers are positional and belong to rangeValues, which gives start and then end, or
    // nothing when this is empty. Both must be called with the same range, or markers and values
    // no longer match.
    return range ? QStringLiteral("(TARIH >= ?) AND (TARIH <= ?)") : QString();
}

QVariantList rangeValues(const std::optional<DateRange> &range)
{
    return range ? QVariantList{iso(range->start), iso(range->end)} : QVariantList{};
}

QString where(const QStringList &terms)
{
    // Empty terms are dropped, so an absent range leaves neither a dangling AND nor a bare WHERE.
    // The terms are joined as they stand; one that contains an OR must come in its own brackets.
    QStringList given;
    for (const QString &t : terms)
        if (!t.isEmpty())
            given << t;
    return given.isEmpty() ? QString() : QStringLiteral("WHERE ") + given.join(QStringLiteral(" AND "));
}

// The row count BOOK_ROWS and the six exact sums named by sumName.
BookSums readBookSums(db::Select &q)
{
    // Unlike sumOf, a null sum becomes 0 here. The row count is what still tells an empty range
    // from one whose amounts cancel out or are zero.
    BookSums sums;
    if (q.next()) {
        sums.rows = q.value(QStringLiteral("BOOK_ROWS")).toLongLong();
        for (int c = 0; c < 3; ++c) {
            sums.income[c] = Money::fromRaw(q.value(sumName(true, c)).toLongLong());
            sums.expense[c] = Money::fromRaw(q.value(sumName(false, c)).toLongLong());
        }
    }
    q.close();
    return sums;
}

} // namespace

QString profitLossField(int source, bool income, int target)
{
    // The EUR index is spelled DM, so (1, true, 2) gives DM_GE_USD. The statement uses just the
    // names whose source and target are equal, because its sums are not converted yet.
    return kSourceNames[source] + (income ? QStringLiteral("_GE_") : QStringLiteral("_GI_")) + kSourceNames[target];
}

QString profitLossStatement(const ProfitLossRequest &request)
{
    // The six exact sums; each is converted outside the statement, on its
    // exact value (converting the sum equals summing the converted rows,
    // without a rounding per row).
    QStringList sums;
    for (const bool income : {true, false})
        for (int s = 0; s < 3; ++s)
            sums << db::exactSum(income ? kIncomeColumns[s] : kExpenseColumns[s]) + QStringLiteral(" AS ")
                        + profitLossField(s, income, s);
    // The condition may be a chain of ORs, and AND binds tighter. Without the outer brackets
    // "range AND a OR b" would let in rows of type b from outside the range.
    QString condition = request.condition.trimmed();
    if (!condition.isEmpty())
        condition = QLatin1Char('(') + condition + QLatin1Char(')');
    return QStringLiteral("SELECT\n ") + sums.join(QStringLiteral(",\n ")) + QStringLiteral("\nFROM Kasam\n")
           + where({request.range ? QStringLiteral("(TARIH >= :BASL_T) AND (TARIH <= :BITS_T)") : QString(),
                    condition});
}

std::optional<ProfitLoss> profitLoss(const ProfitLossRequest &request)
{
    // Equal dates pass and cover a single day, since both ends are included.
    if (request.range && request.range->end < request.range->start) {
        prompt::messageDlg(QStringLiteral("BAŞLANGIÇ TARİHİ BİTİŞ TARİHİNDE BÜYÜK OLAMAZ."), prompt::DlgType::Error);
        return std::nullopt;
    }
    const std::optional<rates::RateRow> rate = rates::activateForDay(Clock::today());
    if (!rate) {
        prompt::messageDlg(QStringLiteral("KAYITLI HİÇBİR KUR YOK...\r\n\r\nKURU GİRMENİZ GEREKİR."),
                           prompt::DlgType::Warning);
        return std::nullopt;
    }
    // This has to come before the conversion below, which dereferences its results without testing
    // them.
    if (!rates::usable(*rate))
        return std::nullopt;

    const QString sql = profitLossStatement(request);
    const QString step = QStringLiteral("SQK_KAR_ZARAR");
    QVariantMap bound;
    // The named markers stand in the statement just when a range is given, so the values are bound
    // under the same test.
    if (request.range) {
        bound.insert(QStringLiteral(":BASL_T"), iso(request.range->start));
        bound.insert(QStringLiteral(":BITS_T"), iso(request.range->end));
    }
    db::Select q(sql, db::Select::ByName(bound), step, db::readOnlyConnection());
    if (!q)
        return std::nullopt;
    ProfitLoss result;
    result.rate = *rate;
    if (q.next()) {
        for (const bool income : {true, false})
            for (int s = 0; s < 3; ++s) {
                // Both rates are usable: every conversion is a sum, or no
                // figure as the sum itself.
                const Money sum = Money::fromRaw(q.value(profitLossField(s, income, s)).toLongLong());
                // The arrays count from 0 while convertSum is handed 1 to 3: s = 1 and t = 2 ask
                // for EUR into USD as 2 and 3. The case s = t goes through the same call.
                for (int t = 0; t < 3; ++t)
                    (income ? result.income : result.expense)[s][t] =
                        *rates::convertSum(sum, s + 1, t + 1, *rate);
            }
    }
    return result;
}

Amounts BookSums::balance() const
{
    Amounts out;
    // Each currency is balanced by itself; nothing is converted here.
    for (int c = 0; c < 3; ++c)
        out[c] = income[c] - expense[c];
    return out;
}

std::optional<BookSums> bankSums(const std::optional<DateRange> &range)
{
    // The stored codes are 1 TL, 2 EUR, 3 USD; the sums follow TL, EUR, USD.
    QStringList sums;
    // A CASE without ELSE yields null for rows of another currency, and the sum passes over nulls.
    // The two sides are chosen by separate codes, so a row with GTIP 2 and CTIP 1 adds its GIRIS
    // to the EUR income and its CIKIS to the TL expense.
    for (const bool income : {true, false})
        for (int c = 0; c < 3; ++c)
            sums << db::exactSum(QStringLiteral("CASE WHEN %1 = %2 THEN %3 END")
                                     .arg(income ? QStringLiteral("GTIP") : QStringLiteral("CTIP"))
                                     .arg(c + 1)
                                     .arg(income ? QStringLiteral("GIRIS") : QStringLiteral("CIKIS")))
                        + QStringLiteral(" AS ") + sumName(income, c);
    // COUNT(*) takes in every row of the range, even one whose codes put it in none of the six
    // sums.
    const QString sql = QStringLiteral("SELECT COUNT(*) AS BOOK_ROWS, ") + sums.join(QStringLiteral(", "))
                        + QStringLiteral(" FROM banka ") + where({rangeCondition(range)});
    db::Select q(sql, rangeValues(range), QStringLiteral("tbankaOzt"));
    if (!q)
        return std::nullopt;
    return readBookSums(q);
}

std::optional<BookSums> cashSums(const std::optional<DateRange> &range)
{
    // Carry-over rows restate earlier days; a row without a type still counts.
    QStringList sums;
    // IS NOT treats a null TUR as different from 'DEVİR'. With <> the comparison would be null and
    // the row's amounts would drop out of the sums.
    for (const bool income : {true, false})
        for (int c = 0; c < 3; ++c)
            sums << db::exactSum(QStringLiteral("CASE WHEN TUR IS NOT 'DEVİR' THEN %1 END")
                                     .arg(income ? kIncomeColumns[c] : kExpenseColumns[c]))
                        + QStringLiteral(" AS ") + sumName(income, c);
    // The carry-over rows are left out inside the CASE and not in the WHERE, so BOOK_ROWS still
    // counts them.
    const QString sql = QStringLiteral("SELECT COUNT(*) AS BOOK_ROWS, ") + sums.join(QStringLiteral(", "))
                        + QStringLiteral(" FROM Kasam ") + where({rangeCondition(range)});
    db::Select q(sql, rangeValues(range), QStringLiteral("Bul_TKASA"));
    if (!q)
        return std::nullopt;
    return readBookSums(q);
}

std::optional<RangeTotals> rangeTotals(const DateRange &range)
{
    // There is no CASE here: carry-over rows are part of these totals, so they can differ from
    // cashSums over the same range.
    QStringList sums;
    for (const bool income : {true, false})
        for (int c = 0; c < 3; ++c)
            sums << db::exactSum(income ? kIncomeColumns[c] : kExpenseColumns[c]) + QStringLiteral(" AS ")
                        + sumName(income, c);
    const QString sql = QStringLiteral("SELECT ") + sums.join(QStringLiteral(", "))
                        + QStringLiteral(" FROM Kasam WHERE (TARIH >= ?) AND (TARIH <= ?)");
    db::Select q(sql, rangeValues(range), QStringLiteral("DEVIR_NOT"));
    if (!q)
        return std::nullopt;
    RangeTotals totals;
    if (q.next())
        for (int c = 0; c < 3; ++c) {
            // sumOf keeps a missing sum empty, where readBookSums would turn it into 0.
            totals.income[c] = sumOf(q.value(sumName(true, c)));
            totals.expense[c] = sumOf(q.value(sumName(false, c)));
        }
    return totals;
}

std::optional<DateRange> bookSpan()
{
    db::Select q(QStringLiteral("SELECT MIN(TARIH) AS FIRST_DAY, MAX(TARIH) AS LAST_DAY FROM Kasam"), {},
                 QStringLiteral("maxmin"));
    if (!q)
        return std::nullopt;
    std::optional<DateRange> span;
    // MIN and MAX return one row even for an empty table, with nulls in it, so the null test
    // decides and not next(). The caller gets the same empty result for a book without dates and
    // for a failed statement.
    if (q.next() && !q.value(QStringLiteral("FIRST_DAY")).isNull())
        span = DateRange{q.value(QStringLiteral("FIRST_DAY")).toDate(), q.value(QStringLiteral("LAST_DAY")).toDate()};
    return span;
}

} // namespace cash_summaries
