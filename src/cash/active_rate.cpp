// The active exchange rate; see active_rate.h.
#include "cash/active_rate.h"

#include "core/program_state.h"
#include "platform/db/change_notice.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/prompt.h"

#include <utility>

namespace rates {
namespace {

constexpr int kReach = 15;

std::optional<RateRow> readOne(const QString &sql, const QVariantList &bound)
{
    db::Select q(sql, bound, QStringLiteral("Kur"));
    if (!q.next())
        return std::nullopt;
    RateRow row;
    row.sn = q.value(QStringLiteral("SN")).toLongLong();
    row.day = q.value(QStringLiteral("KAYIT_TARIHI")).toDate();
    row.DM = Money::fromVariant(q.value(QStringLiteral("DM")));
    row.USD = Money::fromVariant(q.value(QStringLiteral("USD")));
    return row;
}

std::optional<RateRow> latest()
{
    return readOne(QStringLiteral("SELECT SN, KAYIT_TARIHI, DM, USD FROM Para_Kuru ORDER BY SN DESC LIMIT 1"), {});
}

std::optional<RateRow> bySn(qint64 sn)
{
    return readOne(QStringLiteral("SELECT SN, KAYIT_TARIHI, DM, USD FROM Para_Kuru WHERE SN = ?"), {sn});
}

} // namespace

std::optional<RateRow> rowForDay(const QDate &day)
{
    // Nearest day first, the later of two at one distance, then SN order.
    if (auto row = readOne(QStringLiteral("SELECT SN, KAYIT_TARIHI, DM, USD FROM Para_Kuru\n"
                                          "WHERE KAYIT_TARIHI BETWEEN ? AND ?\n"
                                          "ORDER BY abs(julianday(KAYIT_TARIHI) - julianday(?)), KAYIT_TARIHI DESC, SN\n"
                                          "LIMIT 1"),
                           {day.addDays(-kReach).toString(Qt::ISODate), day.addDays(kReach).toString(Qt::ISODate),
                            day.toString(Qt::ISODate)}))
        return row;
    return latest();
}

std::optional<RateRow> active()
{
    qint64 &sn = programState().activeRate.sn;
    std::optional<RateRow> row = sn > 0 ? bySn(sn) : std::nullopt;
    if (!row)
        row = latest();
    sn = row ? row->sn : 0;
    return row;
}

std::optional<RateRow> activateForDay(const QDate &day)
{
    if (!pinned()) {
        const std::optional<RateRow> row = rowForDay(day);
        programState().activeRate.sn = row ? row->sn : 0;
        return row;
    }
    return active();
}

// A pinned row is what the rate table means to every book that converts,
// so pinning one, or choosing another while pinned, is told as a change of
// the table. Unpinned, each book takes the row of its own day anyway.
void setActive(qint64 sn)
{
    if (std::exchange(programState().activeRate.sn, sn) != sn && pinned())
        db::recordWrite(QStringLiteral("Para_Kuru"));
}

void setPinned(bool pinned)
{
    if (std::exchange(programState().activeRate.pinned, pinned) != pinned)
        db::recordWrite(QStringLiteral("Para_Kuru"));
}
bool pinned() { return programState().activeRate.pinned; }

Money tlPer(const RateRow &row, int currency)
{
    switch (currency) {
    case 2: return row.DM;
    case 3: return row.USD;
    default: return Money::fromWhole(1);
    }
}

bool usable(const RateRow &row)
{
    if (row.DM > Money() && row.USD > Money())
        return true;
    prompt::warning(QStringLiteral("Dikkat"),
                    QStringLiteral("\r\nKur değeri sıfır ya da eksi olamaz. Kur Takip ekranından "
                                   "geçerli bir kur giriniz."));
    return false;
}

std::optional<Money> convert(Money amount, int from, int to, const RateRow &row)
{
    const Money fromRate = tlPer(row, from);
    const Money toRate = tlPer(row, to);
    if (fromRate <= Money() || toRate <= Money())
        return std::nullopt;
    // amount × from ÷ to in one step, so that EUR → USD rounds once; past
    // the range it says so rather than wrap.
    return exact::quotient(exact::product(amount.raw(), fromRate.raw()), toRate.raw())
        .value_or(Money::outOfRange());
}

std::optional<Money> convertSum(Money sum, int from, int to, const RateRow &row)
{
    if (from == to)
        return sum;
    const Money fromRate = tlPer(row, from);
    const Money toRate = tlPer(row, to);
    if (fromRate <= Money() || toRate <= Money())
        return std::nullopt;
    return exact::scaledSum(sum, fromRate.raw(), toRate.raw());
}

} // namespace rates
