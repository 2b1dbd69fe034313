// The pick-list fillers; see list_fillers.h.
#include "core/ui/list_fillers.h"

#include "core/sqlhelpers.h"
#include "platform/prompt.h"

#include <QComboBox>
#include <QListWidget>

namespace {

// Fills list and combo controls with entries that the reader functions deliver, and offers two
// helpers for list boxes. The combo fillers differ only in their reader and share this loop, which
// empties the control first and stores each entry's data beside its visible text. Old entries go
// even if the reader returns nothing.
void fill(QComboBox *combo, const ListEntries &entries)
{
    combo->clear();
    for (const ListEntry &e : entries)
        combo->addItem(e.text, e.data);
}

} // namespace

void FillItemsFromTable(QListWidget *List, const QString &Table, const QString &Field)
{
    List->clear();
    for (const QString &text : ReadItemsFromTable(Table, Field)) {
        // Passing the list to the constructor appends the item and makes the list its owner, so no
        // addItem call follows.
        auto *item = new QListWidgetItem(text, List);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Each refill starts unticked; ticks set earlier are lost with the old items.
        item->setCheckState(Qt::Unchecked);
    }
}

void FillComboFromTable(QComboBox *Combo, const QString &Table, const QString &Field,
                        const QString &Field2)
{
    fill(Combo, ReadComboFromTable(Table, Field, Field2));
}

void FillwwComboFromTable(QComboBox *Combo, const QString &Table, const QString &Field,
                          bool Distinct, const QString &Field2, const QString &Where,
                          const QString &OrderBy)
{
    fill(Combo, ReadwwComboFromTable(Table, Field, Distinct, Field2, Where, OrderBy));
}

void FillDepoCombo(QComboBox *Combo, bool WithIDs, int DepoID)
{
    fill(Combo, ReadDepoList(WithIDs, DepoID));
}

void FillIslemGruplari(QComboBox *Combo, const QString &ExcludeIDs)
{
    fill(Combo, ReadIslemGruplari(ExcludeIDs));
}

// Clears the selection only; the current item stays, which is why RemoveChosenCondition checks
// both. A null list is accepted here.
void ListBoxUnselectAll(QListWidget *list)
{
    if (!list)
        return;
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(false);
}

void RemoveChosenCondition(QListWidget *list)
{
    if (list->count() == 0)
        return;
    // A current item alone is not a choice, as it can remain after the selection was cleared.
    if (!list->currentItem() || !list->currentItem()->isSelected()) {
        prompt::messageDlg(QStringLiteral("\r\nSilmek istediğiniz koşulu seçiniz..."), prompt::DlgType::Warning);
        return;
    }
    // takeItem removes the item from the list and passes ownership to the caller, so it has to be
    // deleted here.
    delete list->takeItem(list->currentRow());
    // With three conditions and the last one removed, row 0 becomes current, not the neighbour; an
    // emptied list is left without a current row.
    if (list->count() > 0)
        list->setCurrentRow(0);
}
