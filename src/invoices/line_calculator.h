// The arithmetic of a document's lines and of its header totals, without
// widgets, shared by the invoice and dispatch-note editors and the offers.
//
// Amounts are Money (four decimals). "To four decimals" rounds half to
// even; "to display" is roundToDisplay: through the edit mask of currency 1
// (TLEditMask), halves away from zero, whatever the document's currency.
// Every header value set goes through its edit's mask (HeaderMasks) and is
// read back rounded, so a later step sees the value as shown. Each rounding
// sits exactly where the document's arithmetic needs it; moving one
// changes the last kuruş.
#pragma once

#include "core/money.h"
#include "core/records.h"

#include <QString>

namespace invoices {

// Value formatted with a number mask and read back; a mask whose text does
// not read back as a number leaves the value as it is.
Money throughMask(const QString &mask, Money value);
// Through TLEditMask ("###0.00" while none is loaded).
Money roundToDisplay(Money value);

// a × b, a × b / 100 and a / b, each to four decimals; a / 0 gives 0.
Money multiply(Money a, Money b);
Money percentOf(Money rate, Money base);
Money divide(Money a, Money b);

struct LineOptions {
    bool vatIncluded = false;       // the document's prices include VAT
    bool useSecondQuantity = false; // mik2aktif: a second quantity, when set, drives the line
    bool reverseUnits = false;      // carpanbolenters
};

// One line, as its grid shows it.
struct LineAmounts {
    Money quantity;     // MIKTAR
    Money quantity2;    // MIKTAR2
    Money price;        // FIYAT
    Money discountRate; // ISK_OR
    Money discount;     // ISK_TUT
    Money vatRate;      // KDV_OR
    Money vat;          // KDV_TUT
    Money total;        // TUTAR
    Money netPrice;     // KDVSIZ_FIYAT
    Money unitFactor;   // BIRIMI2_CARPAN
    Money unitDivisor;  // BIRIMI2_BOLEN
};

// The quantity the arithmetic uses.
Money lineQuantity(const LineAmounts &line, const LineOptions &options);
// Discount, VAT, total and the price without VAT from price, quantity and rates.
void recalcLine(LineAmounts &line, const LineOptions &options);
// Leaving the quantity: the second quantity follows through the multiplier.
void secondQuantityFromQuantity(LineAmounts &line, const LineOptions &options);
// Leaving the second quantity: the quantity follows through the divisor.
void quantityFromSecondQuantity(LineAmounts &line, const LineOptions &options);
// Leaving a typed total on a line without a price: the price without VAT,
// through editMask (the document currency's edit mask). A quantity of 0
// derives nothing. The caller then runs recalcLine.
void priceFromTypedTotal(LineAmounts &line, const LineOptions &options, const QString &editMask);
// The VAT-inclusive price dialog: the price without VAT, unrounded but for
// Money's four decimals.
Money priceWithoutVat(Money priceWithVat, Money vatRate);

// The masks of the header edits: amounts the document currency's display
// mask, percentages ",0.00;-,0.00", the VAT rate whole numbers.
struct HeaderMasks {
    QString amount = QStringLiteral(",0.00;-,0.00");
    QString percent = QStringLiteral(",0.00;-,0.00");
    QString rate = QStringLiteral(",0;(,0)");
};

// The header figures, as their edits hold them.
struct HeaderTotals {
    Money toplam, ambalaj, ambalajOran, nakliye, nakliyeOran, sandikPul, sandikPulOran;
    Money iskonto, iskontoOran, iskonto2, iskonto2Oran;
    Money araToplam, kdvOrani, kdv, genelToplam, ekgider, ekgiderOran;
    Money pesinOdenen, kalan;
    bool vatIncluded = false;
    bool closed = false;
};

// The sums of the lines, each to four decimals.
struct LineSums {
    Money priceTimesQuantity; // Σ FIYAT × MIKTAR (never the second quantity)
    Money totals;             // Σ TUTAR
    Money discounts;          // Σ ISK_TUT
    Money vat;                // Σ KDV_TUT
};

// The six costs and discounts a "+" button sets by percentage.
enum class HeaderCost { Ambalaj, Nakliye, SandikPul, Iskonto, Iskonto2, Ekgider };
// The names the buttons' hints give them ("Ambalaj", "İskonto2", …).
QString headerCostName(HeaderCost cost);

class HeaderCalculator {
public:
    explicit HeaderCalculator(HeaderMasks masks = {}) : m_masks(std::move(masks)) {}
    const HeaderMasks &masks() const { return m_masks; }

    // A value set into an edit of that kind, as it reads back.
    Money amount(Money value) const { return throughMask(m_masks.amount, value); }
    Money percent(Money value) const { return throughMask(m_masks.percent, value); }
    Money rate(Money value) const { return throughMask(m_masks.rate, value); }

    // From the lines to the header, every step in its order.
    void recalcTotals(HeaderTotals &h, const LineSums &sums) const;
    // A percentage accepted for one cost (v ≥ 0): its amount of
    // TOPLAM − the lines' VAT (TOPLAM alone without line VAT), then the
    // totals. False when TOPLAM is 0 (nothing changes).
    bool applyPercent(HeaderTotals &h, const LineSums &sums, HeaderCost cost, Money v) const;
    // Leaving an amount edit after a change: 0 clears its percentage.
    void amountEdited(HeaderTotals &h, const LineSums &sums, HeaderCost cost) const;
    // Leaving the cash part: above the grand total clears both.
    void cashPartEdited(HeaderTotals &h) const;

    static Money &amountOf(HeaderTotals &h, HeaderCost cost);
    static Money &percentOfCost(HeaderTotals &h, HeaderCost cost);

private:
    HeaderMasks m_masks;
};

// The card's price for a document kind (1, -1 purchase prices; 2, -2 sale
// prices) in a currency (1 TL, 2 EUR, 3 USD; another gives 0).
Money cardPrice(const TStokValue &card, int kind, int currency);
// Whether that price includes VAT.
bool cardPriceIncludesVat(const TStokValue &card, int kind);

} // namespace invoices
