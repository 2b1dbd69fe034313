// The transaction-type picker's rules without its window: the condition on
// the cash book's type column built from the chosen names, the candidate
// lists it offers (the defined types, or the types the book uses, all or
// by side), the filter every report with the picker puts on the book for a
// choice, and the list source remembered in Ayarlar.ini. The report wizard
// and the profit and loss window take the condition into their
// statements, so every name is quoted: a type may hold an apostrophe.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Dataset;
}

namespace type_picker {

// "(TUR = 'a') OR (TUR = 'b')": the terms in list order; after the term
// that brings the length written since the last break to 800 characters or
// more a line break follows, so that a choice of many types stays readable.
// Empty for an empty list.
QString condition(const QStringList &names);

// Whether names hold every registered type (Turler). Such a choice claims
// every row: the converter's own type is never registered, and a deleted
// type keeps its text in its rows. False while no type is registered.
// Nothing after a failed read (reported).
std::optional<bool> choosesEveryType(const QStringList &names);
// The condition a report puts on the book for a choice, the names picked
// and the condition in force: empty, no filter, when the condition is the
// one built from the names and they hold every registered type; condition
// otherwise (a loaded query's, say). Nothing after a failed read (reported).
std::optional<QString> filter(const QStringList &names, const QString &condition);

// The candidate lists, by the index of the source box.
inline constexpr int kSourceCount = 4;
QStringList sourceCaptions();
// Sets the candidates' statement (columns TUR_ADI and CINSI) for source
// index (out of range: 0), without a filter.
void setSource(db::Dataset &candidates, int index);
// Candidates whose name begins with prefix, Turkish case folded; an empty
// prefix removes the filter. Reopens the dataset.
void setPrefixFilter(db::Dataset &candidates, const QString &prefix);

// The names of the candidates the dataset holds, in its order: all of them,
// or those whose CINSI equals kind ("GELİR", "GİDER", or empty for types of
// both sides). Empty names are left out.
QStringList candidateNames(db::Dataset &candidates);
QStringList candidateNames(db::Dataset &candidates, const QString &kind);

// The source index kept in key liste_turu_sec of section AYARLAR (0 when
// missing or out of range).
int storedSource();
bool storeSource(int index);

} // namespace type_picker
