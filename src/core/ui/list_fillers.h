// Pick lists filled from the tables: each clears its control, then loads the
// list its reader in core/sqlhelpers.h gives, in that order.
#pragma once

#include <QString>

class QComboBox;
class QListWidget;

void FillItemsFromTable(QListWidget *List, const QString &Table, const QString &Field);
void FillComboFromTable(QComboBox *Combo, const QString &Table, const QString &Field,
                        const QString &Field2);
void FillwwComboFromTable(QComboBox *Combo, const QString &Table, const QString &Field,
                          bool Distinct, const QString &Field2 = {}, const QString &Where = {},
                          const QString &OrderBy = {});
void FillDepoCombo(QComboBox *Combo, bool WithIDs, int DepoID);
void FillIslemGruplari(QComboBox *Combo, const QString &ExcludeIDs);
void ListBoxUnselectAll(QListWidget *list);
// "Sorgu Sil" of the filter builders: the chosen condition goes (without a
// choice the user is told), and the first one left becomes the current.
void RemoveChosenCondition(QListWidget *list);
