// The currency converter; see currency_converter.h.
#include "cash/currency_converter.h"

#include "books/books.h"
#include "core/currency_format.h"
#include "core/rights.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"

namespace converter {
namespace {

// A result past the range shows as none and is never booked.
Money divide(Money amount, Money rate) { return exact::divide(amount, rate).value_or(Money::outOfRange()); }
Money multiply(Money amount, Money rate) { return exact::multiply(amount, rate).value_or(Money::outOfRange()); }

} // namespace

std::optional<Results> convert(int source, Money amount, Money tlPerEur, Money tlPerUsd)
{
    // Both rates are checked whatever the source, because every conversion uses both: from EUR the
    // amount is multiplied by one and divided by the other.
    if (tlPerEur <= Money() || tlPerUsd <= Money())
        return std::nullopt;
    switch (source) {
    case 1:
        return Results{2, divide(amount, tlPerEur), 3, divide(amount, tlPerUsd)};
    case 2: {
        // 100 EUR at 40 TL per EUR and 32 TL per USD give 4000 TL, and 4000 / 32 = 125 USD. The
        // second step starts from the rounded TL figure.
        const Money tl = multiply(amount, tlPerEur);
        return Results{1, tl, 3, divide(tl, tlPerUsd)};
    }
    case 3: {
        const Money tl = multiply(amount, tlPerUsd);
        return Results{1, tl, 2, divide(tl, tlPerEur)};
    }
    default:
        return std::nullopt;
    }
}

std::optional<Results> convertOrSay(int source, Money amount, Money tlPerEur, Money tlPerUsd)
{
    const std::optional<Results> results = convert(source, amount, tlPerEur, tlPerUsd);
    if (!results)
        prompt::messageDlg(QStringLiteral("\r\nKur değeri sıfır ya da eksi olamaz."), prompt::DlgType::Warning);
    return results;
}

Money asShown(Money value, int currency)
{
    // The round trip through text rounds as the mask does: with two decimals 33.3333 is read back
    // as 33.33. If the text cannot be read as a number, the value is returned unrounded.
    const QString shown = formatCurr(GetParaTuruFormat(qint16(currency), true), value.raw());
    bool ok = false;
    const double number = parseAmount(shown, &ok);
    return ok ? Money::fromDouble(number) : value;
}

bool book(const Exchange &e, const QDate &day)
{
    // The target becomes an array index further down, so it is checked first; a source outside 1
    // to 3 is stopped by the empty result of the conversion.
    if (e.target < 1 || e.target > 3)
        return false;
    const std::optional<Results> results = convertOrSay(e.source, e.amount, e.tlPerEur, e.tlPerUsd);
    if (!results || e.target == e.source)
        return false;
    // The results hold the two currencies other than the source. As the target is valid and not
    // the source, it must be the second when it is not the first.
    const Money converted = asShown(e.target == results->firstCurrency ? results->first : results->second, e.target);
    // The test comes after rounding to the shown format, so 0.004 under a two-decimal mask counts
    // as zero and is refused.
    if (converted.isZero()) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nDeğer sıfır dışında olmalı !"),
                           prompt::Icon::Warning);
        return false;
    }
    if (!Rights_kasa.Insx) {
        prompt::messageDlg(QStringLiteral("\r\nYetkiniz Yetersiz !"), prompt::DlgType::Warning, prompt::Ok);
        return false;
    }
    db::Transaction t;
    if (!t.isActive())
        return false;
    books::CashRow row{.date = day, .type = QStringLiteral("DÖVİZ DEĞİŞİM")};
    // Currency codes count from 1 and the arrays from 0. Changing 100 EUR into TL at 40 sets
    // income[0] to 4000 and expense[1] to 100, both in one row.
    row.income[size_t(e.target - 1)] = converted;
    row.expense[size_t(e.source - 1)] = e.amount;
    if (books::insertCashRow(row, QStringLiteral("Döviz Dönüştürücü")) < 0)
        return false;
    return t.commit();
}

} // namespace converter
