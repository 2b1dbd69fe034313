#include "invoices/line_calculator.h"

#include "core/currency_format.h"
#include "platform/numbermask.h"

namespace invoices {

namespace {

// num / den rounded half to even, both exact.
qint64 divideHalfEven(__int128 num, __int128 den)
{
    if (den == 0)
        return 0;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) {
        r += den;
        q -= 1;
    }
    const __int128 twice = r * 2;
    if (twice > den || (twice == den && (q % 2 != 0)))
        q += 1;
    return qint64(q);
}

constexpr qint64 S = Money::Scale;
const Money Hundred = Money::fromWhole(100);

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

Money multiply(Money a, Money b)
{
    return Money::fromRaw(divideHalfEven(__int128(a.raw()) * b.raw(), S));
}

Money percentOf(Money rate, Money base)
{
    return Money::fromRaw(divideHalfEven(__int128(rate.raw()) * base.raw(), __int128(S) * 100));
}

Money divide(Money a, Money b)
{
    return Money::fromRaw(divideHalfEven(__int128(a.raw()) * S, b.raw()));
}

Money lineQuantity(const LineAmounts &line, const LineOptions &options)
{
    return options.useSecondQuantity && !line.quantity2.isZero() ? line.quantity2 : line.quantity;
}

void recalcLine(LineAmounts &l, const LineOptions &o)
{
    const Money q = lineQuantity(l, o);
    const Money rate = l.vatRate;
    if (o.vatIncluded) {
        const Money factor = Money::fromWhole(1) + divide(rate, Hundred);
        const Money unit = divide(l.price, factor);
        const Money gross = multiply(unit, q);
        const Money discount = roundToDisplay(percentOf(l.discountRate, gross));
        const Money net = gross - discount;
        l.netPrice = unit;
        l.discount = discount;
        l.vat = roundToDisplay(percentOf(rate, net));
        l.total = roundToDisplay(l.vat + net);
    } else {
        l.netPrice = l.price;
        // The discount of the unrounded price × quantity, rounded once.
        const __int128 gross = __int128(l.price.raw()) * q.raw();  // scale S²
        l.discount = roundToDisplay(Money::fromRaw(
            divideHalfEven(gross * l.discountRate.raw(), __int128(S) * S * 100)));
        const Money net = Money::fromRaw(divideHalfEven(gross - __int128(l.discount.raw()) * S, S));
        l.vat = roundToDisplay(percentOf(rate, net));
        l.total = l.vat + net;
    }
}

void secondQuantityFromQuantity(LineAmounts &l, const LineOptions &o)
{
    if (l.quantity.isZero() || l.unitFactor.isZero())
        return;
    l.quantity2 = o.reverseUnits ? multiply(l.quantity, l.unitFactor) : divide(l.quantity, l.unitFactor);
}

void quantityFromSecondQuantity(LineAmounts &l, const LineOptions &o)
{
    if (l.quantity2.isZero() || l.unitDivisor.isZero())
        return;
    l.quantity = o.reverseUnits ? divide(l.quantity2, l.unitDivisor) : multiply(l.quantity2, l.unitDivisor);
}

void priceFromTypedTotal(LineAmounts &l, const LineOptions &o, const QString &editMask)
{
    if (!l.price.isZero() || l.total <= Money())
        return;
    if (l.quantity < Money())
        l.quantity = Money::fromWhole(1);
    const Money q = lineQuantity(l, o);
    if (q.isZero())
        return;
    const Money factor = Money::fromWhole(1) + divide(l.vatRate, Hundred);
    const Money price = divide(divide(l.total, factor), q);
    l.price = throughMask(editMask, price);
}

Money priceWithoutVat(Money priceWithVat, Money vatRate)
{
    const Money factor = Money::fromWhole(1) + divide(vatRate, Hundred);
    return divide(priceWithVat, factor);
}

QString headerCostName(HeaderCost cost)
{
    switch (cost) {
    case HeaderCost::Ambalaj: return QStringLiteral("Ambalaj");
    case HeaderCost::Nakliye: return QStringLiteral("Nakliye");
    case HeaderCost::SandikPul: return QStringLiteral("Sandık/Pul");
    case HeaderCost::Iskonto: return QStringLiteral("İskonto");
    case HeaderCost::Iskonto2: return QStringLiteral("İskonto2");
    case HeaderCost::Ekgider: return QStringLiteral("Ekgider");
    }
    return {};
}

Money &HeaderCalculator::amountOf(HeaderTotals &h, HeaderCost cost)
{
    switch (cost) {
    case HeaderCost::Ambalaj: return h.ambalaj;
    case HeaderCost::Nakliye: return h.nakliye;
    case HeaderCost::SandikPul: return h.sandikPul;
    case HeaderCost::Iskonto: return h.iskonto;
    case HeaderCost::Iskonto2: return h.iskonto2;
    case HeaderCost::Ekgider: break;
    }
    return h.ekgider;
}

Money &HeaderCalculator::percentOfCost(HeaderTotals &h, HeaderCost cost)
{
    switch (cost) {
    case HeaderCost::Ambalaj: return h.ambalajOran;
    case HeaderCost::Nakliye: return h.nakliyeOran;
    case HeaderCost::SandikPul: return h.sandikPulOran;
    case HeaderCost::Iskonto: return h.iskontoOran;
    case HeaderCost::Iskonto2: return h.iskonto2Oran;
    case HeaderCost::Ekgider: break;
    }
    return h.ekgiderOran;
}

void HeaderCalculator::recalcTotals(HeaderTotals &h, const LineSums &sums) const
{
    const Money T = sums.priceTimesQuantity;
    const Money LT = sums.totals;
    for (HeaderCost c : {HeaderCost::Ambalaj, HeaderCost::Nakliye, HeaderCost::SandikPul}) {
        if (percentOfCost(h, c) > Money())
            amountOf(h, c) = amount(percentOf(percentOfCost(h, c), T));
    }
    const Money LD = sums.discounts;
    const Money LV = sums.vat;
    Money D;
    if (LD > Money() || LV > Money()) {
        h.iskontoOran = h.iskonto = h.iskonto2Oran = h.iskonto2 = Money();
        D = LD;
    } else {
        if (h.iskontoOran > Money())
            h.iskonto = amount(percentOf(h.iskontoOran, T));
        if (h.iskonto2Oran > Money())
            h.iskonto2 = amount(percentOf(h.iskonto2Oran, T - h.iskonto));
        D = h.iskonto + h.iskonto2;
    }
    Money A, V;
    if (LV > Money()) {
        h.kdvOrani = Money();
        h.kdv = Money();
        V = LV;
        A = h.ambalaj + (LT - V) + h.nakliye + h.sandikPul;
    } else {
        A = h.ambalaj + T + h.nakliye + h.sandikPul - D;
        if (h.vatIncluded) {
            const Money x = roundToDisplay(Money::fromRaw(
                divideHalfEven(__int128(A.raw()) * 100 * S, Hundred.raw() + h.kdvOrani.raw())));
            V = A - x;
            A = x;
        } else {
            V = roundToDisplay(percentOf(h.kdvOrani, A));
        }
    }
    h.toplam = amount(T);
    h.araToplam = amount(A);
    h.kdv = amount(V);
    h.genelToplam = amount(h.araToplam + h.kdv - h.ekgider);
    if (h.closed) {
        h.pesinOdenen = amount(h.genelToplam);
        h.kalan = Money();
    } else {
        h.kalan = amount(h.genelToplam - h.pesinOdenen);
    }
}

bool HeaderCalculator::applyPercent(HeaderTotals &h, const LineSums &sums, HeaderCost cost, Money v) const
{
    if (h.toplam.isZero() || v < Money())
        return false;
    if (v.isZero()) {
        amountOf(h, cost) = Money();
        percentOfCost(h, cost) = Money();
    } else {
        const Money base = sums.vat > Money() ? h.toplam - sums.vat : h.toplam;
        amountOf(h, cost) = amount(percentOf(v, base));
        percentOfCost(h, cost) = percent(v);
    }
    recalcTotals(h, sums);
    return true;
}

void HeaderCalculator::amountEdited(HeaderTotals &h, const LineSums &sums, HeaderCost cost) const
{
    amountOf(h, cost) = amount(amountOf(h, cost));
    if (amountOf(h, cost).isZero())
        percentOfCost(h, cost) = Money();
    recalcTotals(h, sums);
}

void HeaderCalculator::cashPartEdited(HeaderTotals &h) const
{
    if (h.pesinOdenen > h.genelToplam) {
        h.pesinOdenen = Money();
        h.kalan = Money();
    } else {
        h.kalan = amount(h.genelToplam - h.pesinOdenen);
    }
}

Money cardPrice(const TStokValue &card, int kind, int currency)
{
    const bool purchase = kind == 1 || kind == -1;
    switch (currency) {
    case 1: return purchase ? card.AFIY1 : card.SFIY1;
    case 2: return purchase ? card.AFIY2 : card.SFIY2;
    case 3: return purchase ? card.AFIY3 : card.SFIY3;
    default: return {};
    }
}

bool cardPriceIncludesVat(const TStokValue &card, int kind)
{
    return kind == 1 || kind == -1 ? card.AF_KDV_DAHIL : card.SF_KDV_DAHIL;
}

} // namespace invoices
