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

// num / den to the nearest whole number, halves away from zero; den > 0.
Wide nearestAwayFromZero(Wide num, Wide den)
{
    const Wide q = ((num < 0 ? -num : num) * 2 + den) / (den * 2);
    return num < 0 ? -q : q;
}

// The ten-thousandths of the last of decimals (0 to 4) digits.
Wide unitOf(int decimals)
{
    static constexpr Wide units[] = {10000, 1000, 100, 10, 1};
    return units[qBound(0, decimals, 4)];
}

// The amount of num / den ten-thousandths to decimals, halves away from
// zero; nullopt outside the range or for a missing num. den 0 gives 0, as
// exact::divide does.
std::optional<Money> shownQuotient(std::optional<Wide> num, Wide den, int decimals)
{
    if (!num)
        return std::nullopt;
    if (den == 0)
        return Money();
    const Wide unit = unitOf(decimals);
    const Wide sign = den < 0 ? -1 : 1;
    return exact::inRange(nearestAwayFromZero(*num * sign, den * sign * unit) * unit);
}

std::optional<Money> shown(std::optional<Money> value, int decimals)
{
    return value ? shownQuotient(value->raw(), 1, decimals) : std::nullopt;
}

// The figures of a line whose prices include VAT, gross its price ×
// quantity in S². That price is what the line costs: the total is the
// gross less the discount, rounded once, and the net and the VAT split it
// to the kuruş. The discount is shown without VAT, as the net it is taken
// off.
bool vatIncludedFigures(LineAmounts &l, Wide gross, int decimals)
{
    // The discount and what it leaves, exactly, in S³ × 100.
    const auto discount = exact::product(gross, l.discountRate.raw());
    const auto left = discount ? std::optional(gross * S * 100 - *discount) : std::nullopt;
    const auto total = shownQuotient(left, S * S * 100, decimals);
    const Wide withVat = Wide(Hundred.raw()) + l.vatRate.raw();
    const auto net = total ? shownQuotient(Wide(total->raw()) * Hundred.raw(), withVat, decimals) : std::nullopt;
    const auto vat = net ? exact::sum({*total, -*net}) : std::nullopt;
    const auto discountWithoutVat =
        discount ? shownQuotient(exact::product(*discount, Hundred.raw()), S * S * 100 * withVat, decimals)
                 : std::nullopt;
    const auto netPrice = priceWithoutVat(l.price, l.vatRate);
    if (!vat || !discountWithoutVat || !netPrice)
        return false;
    l.netPrice = *netPrice;
    l.discount = *discountWithoutVat;
    l.net = *net;
    l.vat = *vat;
    l.total = *total;
    return true;
}

} // namespace

Money roundAwayFromZero(Money value, int decimals)
{
    if (!value.isFigure())
        return value;
    const Wide unit = unitOf(decimals);
    return exact::asSum(nearestAwayFromZero(value.raw(), unit) * unit);
}

int displayDecimals()
{
    return maskDecimals(TLEditMask.isEmpty() ? QStringLiteral("###0.00") : TLEditMask);
}

Money roundToDisplay(Money value)
{
    return roundAwayFromZero(value, displayDecimals());
}

Money lineQuantity(const LineAmounts &line, const LineOptions &options)
{
    return options.useSecondQuantity && !line.quantity2.isZero() ? line.quantity2 : line.quantity;
}

bool recalcLine(LineAmounts &l, const LineOptions &o)
{
    const Money q = lineQuantity(l, o);
    const int decimals = displayDecimals();
    // quantity × price in S² (two amounts' decimals): 128 bits hold it, and
    // it is a figure of the document (its TOPLAM), so it keeps the range.
    Wide gross = Wide(l.price.raw()) * q.raw();
    const auto rounded = exact::quotient(gross, S);
    if (!rounded)
        return false;
    if (o.vatIncluded && o.rounding == Rounding::Shown)
        return vatIncludedFigures(l, gross, decimals);
    if (o.rounding == Rounding::FromRoundedGross)
        gross = Wide(rounded->raw()) * S;
    // The discount exactly, in S³ × 100; the net and VAT from it.
    const auto discountExact = exact::product(gross, l.discountRate.raw());
    std::optional<Money> discount = exact::quotient(discountExact, S * S * 100);
    if (o.rounding == Rounding::Shown)
        discount = shown(discount, decimals);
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
        vat = shown(vat, decimals);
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
    const auto masked = shown(price, maskDecimals(editMask));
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
    // In millionths: vatRate × amount / 100 is exact there. Both boxes show
    // two decimals, halves away from zero.
    const Wide vat = Wide(amounts.raw()) * vatRate;
    t.vat = figure(shownQuotient(vat, 100, 2));
    t.grand = figure(shownQuotient(vat + Wide(amounts.raw()) * 100, 100, 2));
    t.balance = figure(exact::sum({t.grand, -received}));
    return t;
}

bool DocumentVatTotals::fits() const
{
    return gross.isFigure() && discount.isFigure() && net.isFigure() && vat.isFigure() && grand.isFigure()
           && balance.isFigure();
}

} // namespace lines
