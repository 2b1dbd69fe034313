// Correcting a description or a transaction type in every cash-book row at
// once: the distinct values to choose from, replacing one everywhere and
// clearing one everywhere. Mode 1 works on ACIKLAMA, mode 2 on TUR (the
// main window's menu item tags).
#pragma once

#include <QString>

namespace bulk_correction {

// The statement listing the distinct values of the mode's column as
// ACIKLAMA; empty for an unknown mode.
QString listStatement(int mode);

// Every row holding from gets to, written as typed. In mode 2 the type list
// follows (its row is renamed) unless a type named to exists already; then
// both stay. One transaction: on a failure nothing changed. An unchanged
// value writes nothing and counts as done.
bool replace(int mode, const QString &from, const QString &to);

// Every row holding value gets an empty value; the type list is untouched.
bool clear(int mode, const QString &value);

} // namespace bulk_correction
