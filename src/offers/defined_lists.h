// The defined list values offers and orders name in their "Liste" box
// (table Liste): how they are read, written back as text, checked and saved.
#pragma once

#include "core/money.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Dataset;
}

namespace offers {

// A value as the user sees it: Turkish decimal comma, no trailing zeros.
QString listText(Money value);
// A value typed the Turkish way ("12,5"); nothing for a text that is no number.
std::optional<Money> readListNumber(const QString &text);
// "0" and then every defined value in stored order, for the editor's box.
QStringList listChoices();

// The warning that refuses a typed value, empty when it may be stored.
// ownId: the row being changed, whose own value passes; -1 for a new one.
QString listRefusal(const QString &typed, qint64 ownId);

// Saves the typed value: appended to the list (ownId -1) or into its
// current row. Warns and gives false when refused.
bool saveListValue(db::Dataset &list, const QString &typed, qint64 ownId);

} // namespace offers
