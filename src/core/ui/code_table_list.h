// The list of a code table as both its editor and its picker show it.
#pragma once

#include <QString>

class QTableView;
namespace db {
class Dataset;
}

// Puts model in grid: whole rows picked one at a time, no editing, no row
// numbers; the name gets the width of its 30 characters, the description
// the rest.
void setUpCodeTableGrid(QTableView *grid, db::Dataset *model);

// Reads the whole table ordered by name with the captions of its two shown
// columns (the id stays hidden) and stands on the first row.
void listCodeTable(QTableView *grid, db::Dataset *model, const QString &table,
                   const QString &nameCaption, const QString &descriptionCaption);
