// Amounts in Turkish words for receipts, invoices and promissory notes: the
// words of a number written together without blanks ("BinİkiYüzOtuzBeş"),
// then the currency unit and subunit, optionally in Turkish capitals or
// small letters.
#pragma once

#include "core/money.h"

#include <QString>

// The currency words AmountToWords writes. Its own numbering, not the
// currency codes of the tables (1 TL, 2 EUR, 3 USD).
enum class WordsCurrency : quint8 { TL = 0, Euro = 1, AZN = 2, Dollar = 3, None = 255 };

// CaseMode 0 keeps the capitalised words, 2 gives small letters, any other
// value capitals. CurrencyKind 0 TL, 1 Euro, 2 AZN, 3 Dollar, others none.
// Empty for zero, negative or out-of-range amounts. The kuruş are rounded
// half to even; 100 of them carry into the whole part.
QString AmountToWords(quint8 CaseMode, quint8 CurrencyKind, double Value);
QString AmountToWords(quint8 CaseMode, quint8 CurrencyKind, Money Value);
inline QString AmountToWords(quint8 CaseMode, WordsCurrency kind, Money Value)
{
    return AmountToWords(CaseMode, quint8(kind), Value);
}

// A whole number in words, up to 999 999 999 999 999; empty for 0 or less
// and for larger numbers.
QString NumberToWords(double Value);
QString NumberToWords(qint64 Value);

// The words of three digit characters ("305" gives "ÜçYüzBeş").
QString GroupToWords(const QString &Group);

// Row 0: Turkish small letters, row 7: Turkish capitals; letters beyond
// ASCII and the Turkish ones stay as they are.
QString TurkishCase(const QString &S, quint8 Row);
