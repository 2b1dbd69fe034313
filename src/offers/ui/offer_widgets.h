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

// "DBGrid1": a read-only list that picks whole rows, over ds when there is one.
QTableView *listGrid(QWidget *parent, db::Dataset *ds);
