// The item an editable list shows, for a list whose items stand for ids (a
// card's group, an employee): the current one when the box shows its text,
// else the first whose text it shows (Turkish capitals compared, then as the
// list's own completion matches, so "satici" is "SATICI"); -1 when the text
// names no item. A text typed and not confirmed by Enter has not
// moved the list's current item yet, so the current index alone is not it.
#pragma once

class QComboBox;

int shownItem(const QComboBox *list);
