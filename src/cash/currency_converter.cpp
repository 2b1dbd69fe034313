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
    if (tlPerEur <= Money() || tlPerUsd <= Money())
        return std::nullopt;
    switch (source) {
    case 1:
        return Results{2, divide(amount, tlPerEur), 3, divide(amount, tlPerUsd)};
    case 2: {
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

Money asShown(Money value, int currency)
{
    const QString shown = formatCurr(GetParaTuruFormat(qint16(currency), true), value.raw());
    bool ok = false;
    const double number = parseAmount(shown, &ok);
    return ok ? Money::fromDouble(number) : value;
}

bool book(int source, Money amount, int target, Money converted, const QDate &day)
{
    if (source < 1 || source > 3 || target < 1 || target > 3)
        return false;
    if (!Rights_kasa.Insx) {
        prompt::messageDlg(QStringLiteral("\r\nYetkiniz Yetersiz !"), prompt::DlgType::Warning, prompt::Ok);
        return false;
    }
    db::Transaction t;
    if (!t.isActive())
        return false;
    books::CashRow row{.date = day, .type = QStringLiteral("DÖVİZ DEĞİŞİM")};
    row.income[size_t(target - 1)] = converted;
    row.expense[size_t(source - 1)] = amount;
    if (books::insertCashRow(row, QStringLiteral("Döviz Dönüştürücü")) < 0)
        return false;
    return t.commit();
}

} // namespace converter
