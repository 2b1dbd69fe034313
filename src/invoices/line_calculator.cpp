/*
 * Turns an edited line or the sums of the lines into the figures a document editor shows. A typed
 * value goes into the line through setTyped(), then lineAfterTyping() settles the dependent
 * quantity or price and recalculates. The summed lines reach HeaderCalculator, whose
 * recalcTotals() is the common end of applyPercent() and amountEdited(); cashPartEdited() touches
 * the cash part and remainder alone. The calculator keeps nothing but decimal counts: the state
 * lives in the caller's HeaderTotals, so one step works on the rounded values the step before left
 * there.
 */
#include "invoices/line_calculator.h"

#include "platform/numbermask.h"

namespace invoices {

namespace {

const Money Hundred = Money::fromWhole(100);

// A result outside the range is no figure of the header: its box says so.
Money figure(std::optional<Money> v) { return v.value_or(Money::outOfRange()); }

// Whether a sum of the lines holds something; past 64 bits it does.
bool positive(Money v) { return !v.isFigure() || v > Money(); }

} // namespace

bool drivesLine(const QString &field)
{
    static const QStringList fields{QStringLiteral("MIKTAR"), QStringLiteral("MIKTAR2"), QStringLiteral("FIYAT"),
                                    QStringLiteral("ISK_OR"),  QStringLiteral("KDV_OR"),  QStringLiteral("TUTAR")};
    return fields.contains(field);
}

// Stores the value as given, without rounding or recalculating; a name outside the table leaves
// the line as it was.
void setTyped(LineAmounts &l, const QString &field, Money value)
{
    const std::pair<const char *, Money *> fields[] = {
        {"MIKTAR", &l.quantity}, {"MIKTAR2", &l.quantity2}, {"FIYAT", &l.price},
        {"ISK_OR", &l.discountRate}, {"KDV_OR", &l.vatRate}, {"TUTAR", &l.total}};
    for (const auto &[name, target] : fields)
        if (field == QLatin1String(name))
            *target = value;
}

// Works on its own copy of the line, so a failure leaves the caller's figures untouched.
std::optional<LineAmounts> lineAfterTyping(LineAmounts a, const QString &field, const LineOptions &o, bool secondUnit,
                                           const QString &editMask)
{
    bool ok = true;
    if (field == QLatin1String("MIKTAR") || field == QLatin1String("FIYAT") || field == QLatin1String("ISK_OR")
        || field == QLatin1String("KDV_OR")) {
        if (secondUnit)
            ok = secondQuantityFromQuantity(a, o);
    } else if (field == QLatin1String("MIKTAR2")) {
        // The second quantity was typed, so the conversion runs the other way, whatever secondUnit
        // says.
        ok = quantityFromSecondQuantity(a, o);
    } else if (field == QLatin1String("TUTAR")) {
        ok = priceFromTypedTotal(a, o, editMask);
    }
    // The linked quantity or price must be settled first, since recalcLine() builds the figures
    // from it; after a failed conversion it is not run at all.
    if (!ok || !recalcLine(a, o))
        return std::nullopt;
    return a;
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

// The masks are reduced to decimal counts once, so a changed mask needs a new calculator.
HeaderCalculator::HeaderCalculator(const HeaderMasks &masks)
    : m_amountDecimals(maskDecimals(masks.amount)),
      m_percentDecimals(maskDecimals(masks.percent)),
      m_rateDecimals(maskDecimals(masks.rate))
{
}

// Gives a reference into h, so callers write through it. Ekgider leaves the switch to share the
// final return, which keeps a valid reference for an unexpected value too. percentOfCost() must
// pair the same costs.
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
    // Rounding can itself carry a value past the range, so the range is checked again afterwards;
    // a missing value becomes the out-of-range mark.
    const auto amt = [&](std::optional<Money> v) { return figure(v ? exact::inRange(amount(*v).raw()) : v); };
    const auto shown = [&](std::optional<Money> v) { return figure(v ? exact::inRange(roundToDisplay(*v).raw()) : v); };
    const Money T = sums.priceTimesQuantity;
    const Money LT = sums.totals;
    // A percentage above zero overrules the stored amount: 5 on a T of 200.00 gives 10.00. At zero
    // the typed amount stands.
    for (HeaderCost cost : {HeaderCost::Ambalaj, HeaderCost::Nakliye, HeaderCost::SandikPul}) {
        if (percentOfCost(h, cost) > Money())
            amountOf(h, cost) = amt(exact::percentOf(percentOfCost(h, cost), T));
    }
    const Money LD = sums.discounts;
    const Money LV = sums.vat;
    Money D;
    // Discounts or VAT on the lines exclude header discounts, so both rates and amounts are
    // cleared. A sum past the range counts as present here.
    if (positive(LD) || positive(LV)) {
        h.iskontoOran = h.iskonto = h.iskonto2Oran = h.iskonto2 = Money();
        D = LD;
    } else {
        if (h.iskontoOran > Money())
            h.iskonto = amt(exact::percentOf(h.iskontoOran, T));
        // The second discount is taken from what the first one left: with T 1000 and 10 % twice,
        // 100 and then 90, so D is 190.
        if (h.iskonto2Oran > Money())
            h.iskonto2 = amt(exact::percentOf(h.iskonto2Oran, figure(exact::sum({T, -h.iskonto}))));
        D = figure(exact::sum({h.iskonto, h.iskonto2}));
    }
    Money A, V;
    // With VAT on the lines the header rate has no meaning and is cleared; the subtotal is the
    // line totals less their VAT, plus the three costs.
    if (positive(LV)) {
        h.kdvOrani = Money();
        h.kdv = Money();
        V = LV;
        A = figure(exact::sum({h.ambalaj, LT, -V, h.nakliye, h.sandikPul}));
    } else {
        A = figure(exact::sum({h.ambalaj, T, h.nakliye, h.sandikPul, -D}));
        // The subtotal already holds the VAT, which is taken out: 120 at 20 % gives 120 × 100 /
        // 120 = 100, and V is the remaining 20. Getting V by subtraction keeps net and VAT adding
        // up to the gross. The tests before the division keep out an out-of-range A and the zero
        // divisor of a rate of -100.
        if (h.vatIncluded) {
            const exact::Wide den = exact::Wide(Hundred.raw()) + h.kdvOrani.raw();
            const Money x = !A.isFigure() ? A
                            : den == 0    ? Money()
                                          : shown(exact::quotient(exact::Wide(A.raw()) * 100 * Money::Scale, den));
            V = figure(exact::sum({A, -x}));
            A = x;
        } else {
            V = shown(exact::percentOf(h.kdvOrani, A));
        }
    }
    h.toplam = amt(T);
    h.araToplam = amt(A);
    h.kdv = amt(V);
    // Adds the rounded subtotal and VAT, not A and V, so the grand total agrees with the figures
    // shown above it.
    h.genelToplam = amt(exact::sum({h.araToplam, h.kdv, -h.ekgider}));
    if (h.closed) {
        h.pesinOdenen = amt(h.genelToplam);
        h.kalan = Money();
    } else {
        h.kalan = amt(exact::sum({h.genelToplam, -h.pesinOdenen}));
    }
}

// Relies on h.toplam, so recalcTotals() must have run for these lines before.
bool HeaderCalculator::applyPercent(HeaderTotals &h, const LineSums &sums, HeaderCost cost, Money v) const
{
    if (h.toplam.isZero() || v < Money())
        return false;
    if (v.isZero()) {
        amountOf(h, cost) = Money();
        percentOfCost(h, cost) = Money();
    } else {
        // With TOPLAM 1200 and line VAT 200, 5 % for Ekgider gives 50, which recalcTotals() then
        // keeps because it has no percentage step for that cost.
        const std::optional<Money> base = sums.vat > Money() ? exact::sum({h.toplam, -sums.vat}) : h.toplam;
        const std::optional<Money> part = base ? exact::percentOf(v, *base) : base;
        const std::optional<Money> shownPart = part ? exact::inRange(amount(*part).raw()) : part;
        if (!shownPart)
            return false;
        amountOf(h, cost) = *shownPart;
        percentOfCost(h, cost) = percent(v);
    }
    recalcTotals(h, sums);
    return true;
}

// Rounds before testing for zero, so an amount too small to show clears its percentage as well.
void HeaderCalculator::amountEdited(HeaderTotals &h, const LineSums &sums, HeaderCost cost) const
{
    amountOf(h, cost) = amount(amountOf(h, cost));
    if (amountOf(h, cost).isZero())
        percentOfCost(h, cost) = Money();
    recalcTotals(h, sums);
}

// With a grand total of 500, a cash part of 200 leaves 300 and one of 500 leaves 0.
void HeaderCalculator::cashPartEdited(HeaderTotals &h) const
{
    if (h.pesinOdenen > h.genelToplam) {
        h.pesinOdenen = Money();
        h.kalan = Money();
    } else {
        h.kalan = amount(h.genelToplam - h.pesinOdenen);
    }
}

// Kinds other than 1 and -1 take the sale price.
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

// Must split the kinds exactly as cardPrice() does, or the flag would describe the other price.
// One flag covers all three currencies.
bool cardPriceIncludesVat(const TStokValue &card, int kind)
{
    return kind == 1 || kind == -1 ? card.AF_KDV_DAHIL : card.SF_KDV_DAHIL;
}

} // namespace invoices
