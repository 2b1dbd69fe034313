// The company's currency names, symbols and number masks, read at login
// from its currency_format.ini (written from the built-in default when
// missing) into process-wide globals, with the lookups and the caption
// walker the reports use.
//
// Three numberings of the currencies exist and must never be mixed: the
// codes of the tables, lookups and control tags (ParaTuru: 1 TL, 2 EUR,
// 3 USD), the kinds of SetFieldCurrencyFormat (FieldCurrency: 0 TL, 1 USD,
// 2 EUR) and the kinds of AmountToWords (WordsCurrency: 0 TL, 1 Euro,
// 2 AZN, 3 Dollar). Convert between them only through the functions below.
#pragma once

#include "core/amount_words.h"
#include "core/program_state.h"

#include <QHash>
#include <QString>
#include <optional>

namespace report { class Report; }

enum class ParaTuru : qint16 { TL = 1, EUR = 2, USD = 3 };
enum class FieldCurrency : quint8 { TL = 0, USD = 1, EUR = 2 };

// nullopt for a code outside 1..3.
std::optional<ParaTuru> paraTuruFromCode(int code);
FieldCurrency toFieldCurrency(ParaTuru pt);
WordsCurrency toWordsCurrency(ParaTuru pt);  // AZN has no table code

inline QString &TLDispMask = program_state_detail::instance.currency.tl.dispMask;
inline QString &USDDispMask = program_state_detail::instance.currency.usd.dispMask;
inline QString &EURDispMask = program_state_detail::instance.currency.eur.dispMask;
inline QString &TLEditMask = program_state_detail::instance.currency.tl.editMask;
inline QString &USDEditMask = program_state_detail::instance.currency.usd.editMask;
inline QString &EUREditMask = program_state_detail::instance.currency.eur.editMask;
inline QString &TLSymbol = program_state_detail::instance.currency.tl.symbol;
inline QString &USDSymbol = program_state_detail::instance.currency.usd.symbol;
inline QString &EURSymbol = program_state_detail::instance.currency.eur.symbol;
inline QString &TLShortName = program_state_detail::instance.currency.tl.shortName;
inline QString &USDShortName = program_state_detail::instance.currency.usd.shortName;
inline QString &EURShortName = program_state_detail::instance.currency.eur.shortName;
inline bool &HideCurrencySymbols = program_state_detail::instance.currency.hideSymbols;
// The display mask, followed by a blank and the symbol when symbols show.
inline QString &TLDisplayFormat = program_state_detail::instance.currency.tl.displayFormat;
inline QString &EURDisplayFormat = program_state_detail::instance.currency.eur.displayFormat;
inline QString &USDDisplayFormat = program_state_detail::instance.currency.usd.displayFormat;
inline QString &TLEditFormat = program_state_detail::instance.currency.tl.editFormat;
inline QString &EUREditFormat = program_state_detail::instance.currency.eur.editFormat;
inline QString &USDEditFormat = program_state_detail::instance.currency.usd.editFormat;

// Folder ends with "/". Writes the default file when Folder lacks
// "currency_format.ini", then reads it; an unreadable file gives empty
// masks and names. False, with the reason, when the default file was
// missing and could not be written.
bool LoadCurrencyFormats(const QString &Folder, QString *error = nullptr);

// Symbol of currency code PT (1, 2, 3); empty otherwise.
QString GetParaTuruAdi(qint16 PT);
// Display or edit mask (without symbol) of code PT; empty otherwise.
QString GetParaTuruFormat(qint16 PT, bool Display);

// The formats of an amount column of a grid or dataset.
struct FieldFormat {
    QString displayFormat;
    QString editFormat;
    QString displayLabel;
};
// Kind 0 TL, 1 USD, 2 EUR (other kinds change nothing); WithLabel 1 sets the
// label to Prefix + the currency's short name.
void SetFieldCurrencyFormat(FieldFormat &Field, quint8 Kind, quint8 WithLabel, const QString &Prefix);
inline void SetFieldCurrencyFormat(FieldFormat &Field, FieldCurrency Kind, quint8 WithLabel,
                                   const QString &Prefix)
{
    SetFieldCurrencyFormat(Field, quint8(Kind), WithLabel, Prefix);
}

// What a control with a currency tag shows (nullopt: the tag is not one
// of the rule's). Report labels know the tags 1..3 (income), 11..33
// (expense), 111..333 (remaining), 1111..3333 (conversion) and 11111..33333
// (short name); report number fields take the display format of tags 1..3.
std::optional<QString> currencyReportLabelCaption(int tag);
std::optional<QString> currencyDisplayFormatForTag(int tag);
std::optional<QString> currencyShortCaption(int tag);       // labels, check boxes
std::optional<QString> currencyConversionCaption(int tag);  // group boxes

// Sets the captions of a report layout, whose elements carry no tag of
// their own (core/ui/currency_captions.h walks a window's controls): Tags
// gives the tag of each element by name. Labels take their captions,
// expressions and data texts the display format, each kind only when its
// flag is set.
void ApplyCurrencyCaptions(report::Report &Report, const QHash<QString, int> &Tags, bool DoQRExpr,
                           bool DoQRDBText, bool DoQRLabel);
