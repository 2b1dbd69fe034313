// The currency settings as the dialog "Para Birimi ve Format Ayarları"
// edits them: for the three slots (1 TL, 2 EUR, 3 USD) the display and edit
// masks, the symbol and the short name, and whether symbols follow amounts.
// They live in the company's currency_format.ini and, for the symbols, in
// the table pt; once written they are read again into the currency globals
// and the open windows take them at once.
#pragma once

#include "core/money.h"

#include <QString>

struct CurrencySlotSettings {
    QString dispMask;
    QString editMask;
    QString symbol;     // up to four characters
    QString shortName;
};

struct CurrencySettings {
    CurrencySlotSettings tl, eur, usd;
    bool hideSymbols = true;  // BIRIMLER 1
};

// A symbol names the currency of every amount shown and of the rows the
// program writes, so none may be empty: the first slot (1 TL, 2 EUR,
// 3 USD) whose symbol is empty or blank, 0 when each has one.
int slotWithoutSymbol(const CurrencySettings &s);

// The values in use (read at login or at the last write).
CurrencySettings currentCurrencySettings();

// Writes the thirteen keys into companyDir + "currency_format.ini".
bool writeCurrencySettings(const CurrencySettings &s, const QString &companyDir, QString *error = nullptr);
// The three symbols into the rows 1, 2 and 3 of pt that exist, in one unit.
bool writeCurrencySymbols(const CurrencySettings &s);
// Replaces the file by the built-in default copy.
bool restoreDefaultCurrencySettings(const QString &companyDir, QString *error = nullptr);
// Reads the file into the currency globals and gives the open windows
// their new captions and formats.
void reloadCurrencySettings(const QString &companyDir);

// The dialog's samples: sample through the display mask, followed by a
// blank and the symbol unless symbols are hidden; through the edit mask.
QString currencyDisplaySample(const QString &dispMask, const QString &symbol, bool hideSymbols, Money sample);
QString currencyEditSample(const QString &editMask, Money sample);
