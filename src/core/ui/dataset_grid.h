// A list grid over a data module's dataset, set up the one way every window
// does it: the grid's current row and the dataset's follow each other (a
// move the dataset refuses, because the row left could not be posted, puts
// the grid back), the row height and row lines follow the settings window
// at each show, and the column layout lives in the program's
// GridAyarlari.ini.
#pragma once

#include "platform/grid_layout.h"

class QTableView;
namespace db {
class Dataset;
}

// Sets the grid's model to the dataset and links their current rows.
void bindGrid(QTableView *grid, db::Dataset *dataset);
// The settings' row height (percent) and row lines; called at each show.
void applyGridSettings(QTableView *grid);
// The store of the program folder's GridAyarlari.ini.
GridLayoutStore gridLayouts();
// The window's own columns in their order, with their captions and widths
// (never narrower than the caption), every other field hidden; then the
// layout the user stored in section, when there is one.
void layoutColumns(QTableView *grid, const QList<GridColumnLayout> &columns, const QString &section = {});
