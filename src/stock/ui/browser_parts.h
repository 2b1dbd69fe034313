// The parts the two stock browsers (cards and movements) are built from
// alike: the search box, the grid, the record buttons, the menus dropped
// under their buttons, and the list-wide commands they both run.
#pragma once

#include "platform/grid_layout.h"

#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QKeyEvent;
class QListWidget;
class QMenu;
class QPushButton;
class QTableView;
class QVariant;
class QWidget;
namespace db {
class Dataset;
}

namespace stock_ui {

// "Aranan": an editable search box; owner filters its keys and those of
// its editor.
QComboBox *searchBox(QWidget *owner);
// "DBGrid1": read-only, whole rows, its context menu asked of the owner.
QTableView *browserGrid(QWidget *parent);

// "Ilk", "Onceki", "Sonraki", "Son", each running navigate(-2, -1, 1, 2).
struct RecordButtons {
    QPushButton *first, *prior, *next, *last;
};
RecordButtons recordButtons(QWidget *parent, const std::function<void(int)> &navigate);
// Moves the list's cursor: -2 first, -1 prior, 1 next, 2 last.
void stepList(db::Dataset &list, int step);
// Up and Down in the search box move the list's cursor; true when taken.
bool arrowStepsList(const QKeyEvent *key, db::Dataset *list);

// The six price columns of a stock list, purchase and sale price in each
// currency, captioned with the currency's symbol.
QList<GridColumnLayout> priceColumns();
// The menu drops down under the button when it is clicked.
void dropsMenu(QPushButton *button, QMenu *menu);
// The list and its visible columns handed to the export window.
void exportList(db::Dataset *list, const QTableView &grid);
// The grid's layout kept under section while the list is open; the list closed.
void closeList(db::Dataset *list, QTableView *grid, const QString &section);

// The code-table lists whose names are ticked: filled from table's names
// unticked, the ticked names, all ticked or none.
void fillTickList(QListWidget *list, const QString &table);
QStringList ticked(const QListWidget *list);
void setTicks(QListWidget *list, bool on);

// The card editor brought to card id: shown when hidden; when it shows
// another card, moved to this one unless its card has unsaved changes.
// found checks the id first and tells why not; warn tells the user when the
// editor cannot move or already shows the card.
void showCardInEditor(const QVariant &id, bool warn, const std::function<bool()> &found);

void rightsRefused();
// The names of a code table chosen in the multiple-choice window, or
// nothing; chooseGroups those of "gruplar".
std::optional<QString> chooseNames(const QString &table, const QString &label, const QString &title);
std::optional<QString> chooseGroups();

} // namespace stock_ui
