// The shared value list ("Alan Bilgi Listesi [Bütün Kayıtlar]") run over a
// statement whose one column is GORUNENLER, through the data module's
// SQL_SUZGECX: the filter pages and builders offer a column's stored values
// with it.
#pragma once

#include <QString>

#include <optional>

// The chosen value, empty when none was chosen; nothing when the list could
// not be opened (told in the error window).
std::optional<QString> pickListedValue(const QString &statement);
