// The controls the offers windows build alike, each carrying the object
// name by which tests and the grid settings find it.
#pragma once

#include "platform/grid_layout.h"

#include <QList>
#include <QString>
#include <QToolButton>

class QLineEdit;
class QTableView;
namespace db {
class Dataset;
}

// A tool button added to bar (a tool bar or a layout).
template <class Bar>
QToolButton *addTool(QWidget *parent, Bar *bar, const char *name, const QString &text, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    bar->addWidget(b);
    return b;
}

// A line edit; maxLength 0 leaves its length free.
QLineEdit *namedEdit(QWidget *parent, const char *name, int maxLength);

// The list's columns as the window names them, then the user's stored
// layout (GridAyarlari.ini, section: the grid's object name); the
// statement's other fields (keys, ids) stay hidden. After each open.
void layoutColumns(QTableView *grid, const db::Dataset &ds, const QList<GridColumnLayout> &columns);

// "DBGrid1": a read-only list that picks whole rows, over ds when there is one.
QTableView *listGrid(QWidget *parent, db::Dataset *ds);
