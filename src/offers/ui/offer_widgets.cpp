/*
 * Builds the line edits and read-only grids the offers windows share, naming each one as it is
 * made.
 */
#include "offers/ui/offer_widgets.h"

#include "core/ui/dataset_grid.h"
#include "platform/db/dataset.h"

#include <QLineEdit>
#include <QTableView>

QLineEdit *namedEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QTableView *listGrid(QWidget *parent, db::Dataset *ds)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Without a dataset the grid is returned with no model set here.
    if (ds)
        bindGrid(grid, ds);
    return grid;
}
