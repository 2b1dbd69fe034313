// The arithmetic of an invoice's or dispatch note's header totals, without
// widgets; the lines' arithmetic is the one every document shares
// (core/line_arithmetic.h), named here as the editors call it.
//
// Every header value set is rounded to its edit's mask (HeaderMasks), so a
// later step sees the value as shown. Each rounding sits exactly where the
// document's arithmetic needs it; moving one changes the last kuruş.
// Every sum is checked: a figure outside Money's range is no figure
// (Money::outOfRange()), which its box shows as "Tutar çok büyük" and the
// save refuses; the other figures stay exact.
#pragma once

#include "core/line_arithmetic.h"
#include "core/money.h"
#include "core/records.h"

#include <QString>

namespace invoices {

using lines::LineAmounts;
using lines::LineOptions;
using lines::lineQuantity;
using lines::priceFromTypedTotal;
using lines::priceWithoutVat;
using lines::quantityFromSecondQuantity;
using lines::recalcLine;
using lines::roundToDisplay;
using lines::secondQuantityFromQuantity;
using lines::tooLargeMessage;

// Whether a typed field drives the line's figures.
bool drivesLine(const QString &field);
// A value typed into a line's field (MIKTAR, MIKTAR2, FIYAT, ISK_OR, KDV_OR,
// TUTAR) put into the line.
void setTyped(LineAmounts &line, const QString &field, Money value);
// The line once a typed field is left: the other quantity follows it
// (secondUnit), a total typed on a line without a price gives the price
// through editMask, then the figures. Nothing when a figure would leave
// the range. For a field that drives the line (drivesLine).
std::optional<LineAmounts> lineAfterTyping(LineAmounts line, const QString &field, const LineOptions &options,
                                           bool secondUnit, const QString &editMask);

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
    explicit HeaderCalculator(const HeaderMasks &masks = {});

    // A value set into an edit of that kind, as it shows.
    Money amount(Money value) const { return lines::roundAwayFromZero(value, m_amountDecimals); }
    Money percent(Money value) const { return lines::roundAwayFromZero(value, m_percentDecimals); }
    Money rate(Money value) const { return lines::roundAwayFromZero(value, m_rateDecimals); }

    // From the lines to the header, every step in its order.
    void recalcTotals(HeaderTotals &h, const LineSums &sums) const;
    // A percentage accepted for one cost (v ≥ 0): its amount of
    // TOPLAM − the lines' VAT (TOPLAM alone without line VAT), then the
    // totals. False, nothing changed, when TOPLAM is 0 or that amount
    // leaves the range.
    bool applyPercent(HeaderTotals &h, const LineSums &sums, HeaderCost cost, Money v) const;
    // Leaving an amount edit after a change: 0 clears its percentage.
    void amountEdited(HeaderTotals &h, const LineSums &sums, HeaderCost cost) const;
    // Leaving the cash part: above the grand total clears both.
    void cashPartEdited(HeaderTotals &h) const;

    static Money &amountOf(HeaderTotals &h, HeaderCost cost);
    static Money &percentOfCost(HeaderTotals &h, HeaderCost cost);

private:
    int m_amountDecimals, m_percentDecimals, m_rateDecimals;
};

// The card's price for a document kind (1, -1 purchase prices; 2, -2 sale
// prices) in a currency (1 TL, 2 EUR, 3 USD; another gives 0).
Money cardPrice(const TStokValue &card, int kind, int currency);
// Whether that price includes VAT.
bool cardPriceIncludesVat(const TStokValue &card, int kind);

} // namespace invoices
