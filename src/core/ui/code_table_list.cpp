// The list of a code table; see code_table_list.h.
#include "core/ui/code_table_list.h"

#include "core/code_tables.h"
#include "platform/db/dataset.h"

#include <QHeaderView>
#include <QTableView>

// Prepares a grid as a read-only, single-row pick list over a dataset, then fills that dataset
// from a code table and selects its first row. The setup must run first, because the filling hides
// a column and sets the current cell through the model attached here.
void setUpCodeTableGrid(QTableView *grid, db::Dataset *model)
{
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setWordWrap(false);
    // Names are mostly written in capitals: measure 30 of them.
    grid->horizontalHeader()->setDefaultSectionSize(
        grid->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('N'))) + 12);
    grid->horizontalHeader()->setStretchLastSection(true);
}

void listCodeTable(QTableView *grid, db::Dataset *model, const QString &table,
                   const QString &nameCaption, const QString &descriptionCaption)
{
    model->setCaption(QStringLiteral("GRUPADI"), nameCaption);
    model->setCaption(QStringLiteral("ACIKLAMA"), descriptionCaption);
    readCodeTable(*model, table);
    // Follows the read because a header can hide only a section that exists; the column's values
    // stay readable in the model.
    grid->setColumnHidden(0, true);
    // With no rows there is no cell to select; otherwise column 1 is used, as column 0 is hidden.
    if (model->rowCount() > 0)
        grid->setCurrentIndex(model->index(0, 1));
}
