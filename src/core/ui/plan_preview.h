// The instalment plan preview beside the due-dated movement and the
// invoice's term options: one row a due date with its amount and document
// number, read-only.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

class QTableWidget;
class QWidget;

struct PlanPreviewRow {
    QDate date;
    Money amount;
    QString documentNo;
};

// The preview grid, hidden until a plan is shown.
QTableWidget *makePlanPreview(QWidget *parent);

// Fills the grid with the rows. Dates and amounts up to the top of the
// range show whole, and the grid is never narrower than its columns, so
// that on a small screen the window grows rather than a scroll bar hiding
// a column.
void showPlanPreview(QTableWidget *grid, const QList<PlanPreviewRow> &rows);
