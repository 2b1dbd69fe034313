// Placeholders of the receipt templates ("%Tutar", "%kasatarihi"), matched
// in any letter case: a letter of the text matches in the Turkish capitals
// (i, İ) as well as the plain ones (i, I).
#pragma once

#include <QLatin1StringView>
#include <QString>

bool placeholderAt(const QString &text, qsizetype at, QLatin1StringView placeholder);

// Every occurrence of placeholder replaced by value, left to right; the text
// a replacement puts in is not searched again.
QString replacePlaceholder(const QString &text, QLatin1StringView placeholder, const QString &value);
