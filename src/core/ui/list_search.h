// A search box over a list: typing puts the list on the first row whose
// text in the given column begins with what was typed, Turkish case folded
// ("ka" finds "KİRA" as well as "kira"); an empty box goes to the first row;
// Up and Down in the box move through the list. Many pick lists and
// definition windows work this way; this is their one copy.
#pragma once

class QLineEdit;
class QTableView;

void attachListSearch(QLineEdit *box, QTableView *list, int column);
