// The one line arithmetic; see line_arithmetic.h.
#include "core/line_arithmetic.h"

#include "core/currency_format.h"
#include "platform/db/dataset.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"

namespace lines {

namespace {

using exact::Wide;
constexpr Wide S = Money::Scale;
const Money Hundred = Money::fromWhole(100);

// A display rounding that stays in the range.
std::optional<Money> shown(std::optional<Money> value)
{
    return value ? exact::inRange(roundToDisplay(*value).raw()) : std::nullopt;
}

// The figures of a line whose prices include VAT: its price without VAT
// first, each step to display.
bool vatIncludedFigures(LineAmounts &l, Money q)
{
    const auto factor = exact::divide(l.vatRate, Hundred);
    const auto onePlus = factor ? exact::sum({Money::fromWhole(1), *factor}) : std::nullopt;
    const auto unit = onePlus ? exact::divide(l.price, *onePlus) : std::nullopt;
    const auto gross = unit ? exact::multiply(*unit, q) : std::nullopt;
    const auto discount = gross ? shown(exact::percentOf(l.discountRate, *gross)) : std::nullopt;
    const auto net = discount ? exact::sum({*gross, -*discount}) : std::nullopt;
    const auto vat = net ? shown(exact::percentOf(l.vatRate, *net)) : std::nullopt;
    const auto total = vat ? shown(exact::sum({*vat, *net})) : std::nullopt;
    if (!total)
        return false;
    l.netPrice = *unit;
    l.discount = *discount;
    l.net = *net;
    l.vat = *vat;
    l.total = *total;
    return true;
}

} // namespace

Money throughMask(const QString &mask, Money value)
{
    bool ok = false;
    const double read = parseAmount(formatCurr(mask, value.raw()), &ok);
    return ok ? Money::fromDouble(read) : value;
}

Money roundToDisplay(Money value)
{
    return throughMask(TLEditMask.isEmpty() ? QStringLiteral("###0.00") : TLEditMask, value);
}

Money lineQuantity(const LineAmounts &line, const LineOptions &options)
{
    return options.useSecondQuantity && !line.quantity2.isZero() ? line.quantity2 : line.quantity;
}

bool recalcLine(LineAmounts &l, const LineOptions &o)
{
    const Money q = lineQuantity(l, o);
    if (o.vatIncluded && o.rounding == Rounding::Shown)
        return vatIncludedFigures(l, q);
    // quantity × price in S² (two amounts' decimals): 128 bits hold it, and
    // it is a figure of the document (its TOPLAM), so it keeps the range.
    Wide gross = Wide(l.price.raw()) * q.raw();
    const auto rounded = exact::quotient(gross, S);
    if (!rounded)
        return false;
    if (o.rounding == Rounding::FromRoundedGross)
        gross = Wide(rounded->raw()) * S;
    // The discount exactly, in S³ × 100; the net and VAT from it.
    const auto discountExact = exact::product(gross, l.discountRate.raw());
    std::optional<Money> discount = exact::quotient(discountExact, S * S * 100);
    if (o.rounding == Rounding::Shown)
        discount = shown(discount);
    if (!discount)
        return false;
    std::optional<Money> net;
    if (o.rounding == Rounding::Final) {
        const auto grossExact = exact::product(gross, S * 100);
        net = grossExact ? exact::quotient(*grossExact - *discountExact, S * S * 100) : std::nullopt;
    } else {
        net = exact::quotient(gross - Wide(discount->raw()) * S, S);
    }
    if (!net)
        return false;
    // The VAT exactly, in S² × 100.
    const Wide vatExact = o.documentVat ? 0 : Wide(net->raw()) * l.vatRate.raw();
    std::optional<Money> vat = exact::quotient(vatExact, S * 100);
    if (o.rounding == Rounding::Shown)
        vat = shown(vat);
    if (!vat)
        return false;
    const std::optional<Money> total = o.rounding == Rounding::Final
                                           ? exact::quotient(Wide(net->raw()) * S * 100 + vatExact, S * 100)
                                           : exact::sum({*net, *vat});
    if (!total)
        return false;
    l.netPrice = l.price;
    l.discount = *discount;
    l.net = *net;
    l.vat = *vat;
    l.total = *total;
    return true;
}

std::optional<LineAmounts> lineFigures(Money quantity, Money price, Money discountRate, Money vatRate,
                                       const LineOptions &options)
{
    LineAmounts a;
    a.quantity = quantity;
    a.price = price;
    a.discountRate = discountRate;
    a.vatRate = vatRate;
    if (!recalcLine(a, options))
        return std::nullopt;
    return a;
}

bool secondQuantityFromQuantity(LineAmounts &l, const LineOptions &o)
{
    if (l.quantity.isZero() || l.unitFactor.isZero())
        return true;
    const auto q2 = o.reverseUnits ? exact::multiply(l.quantity, l.unitFactor) : exact::divide(l.quantity, l.unitFactor);
    if (!q2)
        return false;
    l.quantity2 = *q2;
    return true;
}

bool quantityFromSecondQuantity(LineAmounts &l, const LineOptions &o)
{
    if (l.quantity2.isZero() || l.unitDivisor.isZero())
        return true;
    const auto q = o.reverseUnits ? exact::divide(l.quantity2, l.unitDivisor) : exact::multiply(l.quantity2, l.unitDivisor);
    if (!q)
        return false;
    l.quantity = *q;
    return true;
}

bool priceFromTypedTotal(LineAmounts &l, const LineOptions &o, const QString &editMask)
{
    if (!l.price.isZero() || l.total <= Money())
        return true;
    LineAmounts next = l;
    if (next.quantity < Money())
        next.quantity = Money::fromWhole(1);
    const Money q = lineQuantity(next, o);
    if (q.isZero()) {
        l = next;
        return true;
    }
    const auto withoutVat = priceWithoutVat(next.total, next.vatRate);
    const auto price = withoutVat ? exact::divide(*withoutVat, q) : std::nullopt;
    const auto masked = price ? exact::inRange(throughMask(editMask, *price).raw()) : std::nullopt;
    if (!masked)
        return false;
    next.price = *masked;
    l = next;
    return true;
}

std::optional<Money> priceWithoutVat(Money priceWithVat, Money vatRate)
{
    const auto factor = exact::divide(vatRate, Hundred);
    const auto onePlus = factor ? exact::sum({Money::fromWhole(1), *factor}) : std::nullopt;
    return onePlus ? exact::divide(priceWithVat, *onePlus) : std::nullopt;
}

QString tooLargeMessage(const QString &caption)
{
    return QStringLiteral("\r\nTutar çok büyük: %1\r\n\r\nBir satırın ve belgenin tutarları "
                          "500.000.000.000'dan küçük olmalı.")
        .arg(caption);
}

std::optional<QList<Money>> recipeQuantities(const db::Dataset &items, const QString &field, Money multiplier)
{
    QList<Money> quantities;
    for (int row = 0; row < items.count(); ++row) {
        const std::optional<Money> q = exact::multiply(Money::fromVariant(items.value(row, field)), multiplier);
        if (!q) {
            prompt::messageDlg(tooLargeMessage(QStringLiteral("Miktar")), prompt::DlgType::Warning);
            return std::nullopt;
        }
        quantities << *q;
    }
    return quantities;
}

namespace {

// Display rounding of the two-decimal boxes: halves away from zero.
std::optional<Money> toCents(Wide millionths)
{
    const bool negative = millionths < 0;
    const Wide m = negative ? -millionths : millionths;
    const Wide cents = (m + 5000) / 10000;
    return exact::inRange((negative ? -cents : cents) * 100);
}

} // namespace

DocumentVatTotals documentVatTotals(Money amounts, Money discounts, int vatRate, Money received)
{
    const auto figure = [](std::optional<Money> v) { return v.value_or(Money::outOfRange()); };
    DocumentVatTotals t;
    t.net = figure(exact::sum({amounts}));
    t.discount = figure(exact::sum({discounts}));
    t.gross = figure(exact::sum({amounts, discounts}));
    if (!amounts.isFigure()) {
        t.vat = t.grand = t.balance = Money::outOfRange();
        return t;
    }
    // In millionths: vatRate × amount / 100 is exact there.
    const Wide vat = Wide(amounts.raw()) * vatRate;
    t.vat = figure(toCents(vat));
    t.grand = figure(toCents(vat + Wide(amounts.raw()) * 100));
    t.balance = figure(exact::sum({t.grand, -received}));
    return t;
}

bool DocumentVatTotals::fits() const
{
    return gross.isFigure() && discount.isFigure() && net.isFigure() && vat.isFigure() && grand.isFigure()
           && balance.isFigure();
}

} // namespace lines
