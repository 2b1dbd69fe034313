// The totals of one card's pay period, as the personnel window shows them,
// and the period balance the distribution and the carry-over use. Every
// amount is an exact sum read with bound ISO dates.
#pragma once

#include "core/money.h"
#include "personnel/period.h"

#include <QString>

#include <optional>

namespace personnel {

// What the card and its period's payments hold.
struct CardPeriod {
    Money wage;       // ODENECEK_UCRET
    Money borc;
    Money alacak;
    Money wagePaid;   // "MAAŞ", "AVANS", "DİĞER KESİNTİLER" in the period
    Money otherPaid;  // every other type in the period
};
// Nothing after the error window or when the card does not exist.
std::optional<CardPeriod> readCardPeriod(int cardSn, const Period &period);

// The wage less what was paid of the three wage types in the period.
std::optional<Money> CalcPeriodBalance(int cardSn, const QDate &start, const QDate &end);

// The window's label texts.
struct TotalsTexts {
    QString month;        // "Aktif Ay » " + Start's month
    QString paid;         // "Ödenen"
    QString rest;         // "Kalan"
    QString due;          // "Ödenmesi Gereken Tutar"
    QString pastCaption;  // "Geçmişten Kalan ( ... )"
    QString past;
    QString other;        // "Aktif Ayda Diger Ödeme Tutar."
};
// Without the window shown or without cards: "0 " and "Aktif Ay » "; the
// due and past labels stay empty (the window keeps their texts).
TotalsTexts emptyTotals();
TotalsTexts totalsTexts(const CardPeriod &card, const Period &period);

// The row, in card order, of the first card whose name begins with text in
// any Turkish letter case; nothing when none does.
std::optional<int> cardRowByPrefix(const QString &text);

// An amount in the labels' format "#,###0.00 ".
QString labelAmount(Money m);
// "0 " for zero, else labelAmount.
QString labelAmountOrZero(Money m);
// The Turkish full month name ("Şubat").
QString monthName(const QDate &day);

} // namespace personnel
