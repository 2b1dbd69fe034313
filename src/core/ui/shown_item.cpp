// The item an editable list shows; see shown_item.h.
#include "core/ui/shown_item.h"

#include "core/sqlformat.h"

#include <QComboBox>

int shownItem(const QComboBox *list)
{
    const QString shown = list->currentText();
    const int current = list->currentIndex();
    if (current >= 0 && list->itemText(current) == shown)
        return current;
    const QString wanted = TrUpperCase(shown.trimmed());
    if (wanted.isEmpty())
        return -1;
    for (int i = 0; i < list->count(); ++i)
        if (TrUpperCase(list->itemText(i).trimmed()) == wanted)
            return i;
    // Typed without the Turkish letters ("satici"): the list completes it to
    // its item and shows that item, so it is the one meant.
    return list->findText(shown.trimmed(), Qt::MatchFixedString);
}
