// Recipes: named lists of stock cards with quantities. The editor's five
// commands with their rights, counts and writes (each count and its write
// one unit), the search by name prefix, and the statements the recipe
// picker's callers read. The window asks for the names and shows the lists.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>

struct TStokValue;

namespace db {
class Dataset;
}

namespace stock {

// The line statement of one recipe (:ID) for the callers: card fields and
// the line's quantity; lines of deleted cards are left out.
QString recipeLinesForCallers();
// The card values of one row of that statement; column reads a column by
// name, so a caller's statement or dataset row both serve.
TStokValue recipeItemCard(const std::function<QVariant(const QString &)> &column);
// The editor's line statement (:ID).
QString recipeLinesForEditor();

// Each command checks its right of the definitions key, then counts and
// writes in one unit; refusals and failures are told to the user. True when
// the tables changed.
bool newRecipe(const QString &name);
bool renameRecipe(qint32 id, const QString &name);
// Refused while the recipe has lines; asks first.
bool deleteRecipe(qint32 id);
// The card once per recipe; quantity rounded to four decimals.
bool addRecipeLine(qint32 recipeId, qint32 cardId, double quantity);
// Asks first.
bool removeRecipeLine(qint32 lineId);

// Lines of the recipe whose card still exists; -1 after a failure.
int recipeLineCount(qint32 recipeId);

// The first row of list (field RECETE) whose name begins with text,
// ignoring Turkish case; 0 for an empty text, -1 when none does.
int findRecipeRow(const db::Dataset &list, const QString &text);

} // namespace stock
