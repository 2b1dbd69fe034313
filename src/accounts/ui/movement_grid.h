// What the movement lists' windows share: their grid columns (the same
// movement fields in the same order, each window naming its leading ones),
// the grid set up from them, the "no movement chosen" warning, actions
// whose keys work anywhere in the window, and the export of the list.
#pragma once

#include "core/money.h"
#include "core/records.h"
#include "platform/grid_layout.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <optional>

class QAction;
class QMenu;
class QTableView;
class QToolButton;
class QWidget;
namespace db {
class Dataset;
}
namespace report {
class Report;
}

struct MovementColumn {
    GridColumnLayout layout;
    int kind = 0;  // the filter builder's: 0 text, 1 number, 2 date
};

// The date, description and kind, the window's own columns, the due date
// to the unit price, those the window puts between (the archive's amount
// and currency), then the codes and notes.
QList<MovementColumn> movementColumns(const QList<MovementColumn> &afterKind, const QString &endorsementTitle,
                                      const QList<MovementColumn> &beforeCodes = {});
const MovementColumn *findColumn(const QList<MovementColumn> &columns, const QString &field);

// The columns shown in their order, every other field hidden, then the
// user's stored layout of section; at each show.
void layoutMovementGrid(QTableView *grid, const db::Dataset &list, const QList<MovementColumn> &columns,
                        const QString &section);

// The column hide/show button "*" ("Alan Gizle / Göster"): a menu of the
// grid's columns, each ticked while shown; the grid's layout keeps the choice.
QToolButton *columnToggleButton(QTableView *grid, const db::Dataset &list, const QList<MovementColumn> &columns,
                                QWidget *parent);


// True when the list has a current row; else the warning
// "Cari hareket seçimi yapınız!".
bool movementChosen(const db::Dataset &list);

// The kept delete question over the movement id, run modally; true when
// the movement was deleted.
bool askDeleteMovement(qint32 id);

// An action of window whose key works wherever the focus is in it.
QAction *windowAction(QWidget *window, const QString &name, const QString &text, const QKeySequence &key = {});

// The report output items "Raporla", "Yazdır", "Veri Aktar" at the end of
// menu, checked as one group; a choice is stored at once.
QList<QAction *> addOutputChoices(QMenu *menu);
// The stored choice checked, at each show.
void showOutputChoice(const QList<QAction *> &choices);

// The data module's export dialog over the list's shown columns.
void exportList(const db::Dataset &list, const QTableView &grid);

// Closing a listed movement: true when it may be closed; otherwise the
// message of why not.
bool mayCloseMovement(qint64 id);

// The reverse entry of a listed movement: its entry mode and the amount to
// propose, or nullopt when it is not made (answered, or not of side B/A,
// with its message). A movement already reversed in full asks first; Yes
// moves the list to its counter-entry.
struct ReverseEntry {
    TRECTYPE mode;
    Money proposal;
};
std::optional<ReverseEntry> reverseEntry(db::Dataset &list, qint64 id);

// The invoice of the list's movement in the invoice editor, after its
// rights and existence are checked (each with its message).
void openMovementInvoice(const db::Dataset &list);

// The report over the list's rows as listed, printed or previewed as the
// stored output choice says.
void showListReport(const db::Dataset &list, const QString &step, report::Report &r, QWidget *parent);
