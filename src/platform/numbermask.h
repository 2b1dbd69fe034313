// Number masks as the program's display and edit formats write them
// ("#,###0.00", "###,###,###.##", ",0.00;-,0.00", "#,###0.00 €"), turned
// into text with the Turkish separators: "." between thousands, "," before
// the decimals. And the reverse: amounts typed the Turkish way.
//
// Mask characters: "0" a digit always shown, "#" a digit shown when
// significant, "." the decimal point (the first one counts), "," anywhere
// asks for thousands separators, "E+00"/"E-00" scientific form, text in
// single or double quotes and every other character literal. Up to three
// sections separated by ";" serve positive, negative and zero values; a
// missing or empty section falls back to the first, and a negative value
// shown through the first section gets a leading "-". A value that rounds
// to zero is shown through the zero section, without a sign. An empty mask
// gives the general form of up to 15 significant digits.
//
// Rounding is half away from zero on the value's 15 significant decimal
// digits, so that 2.675 shows as "2,68" although its binary double lies a
// hair below.
#pragma once

#include <QString>

QString formatFloat(const QString &mask, double value);

// The same for a fixed-point amount with four decimals (value * 10000),
// exact at every size: a balance past one amount's range included. The
// smallest qint64, which stands for no figure, shows as "Tutar çok büyük".
QString formatCurr(const QString &mask, qint64 scaled);

// The decimals a mask shows: those of its first section; an amount's four
// for an empty mask, whose general form shows an amount whole.
int maskDecimals(const QString &mask);

// Reads an amount typed the Turkish way: optional sign, digits with "." as
// the thousands separator (only between groups of three), "," before the
// decimals: "1.234,56", "-1234,5", ",5", "12". Blanks around it are ignored.
// Anything else (a "." used as the decimal point included) sets *ok to false
// and gives 0.
double parseAmount(const QString &text, bool *ok = nullptr);
