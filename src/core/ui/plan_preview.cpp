// The instalment plan preview; see plan_preview.h.
#include "core/ui/plan_preview.h"

#include "core/currency_format.h"
#include "core/ui/amount_box.h"
#include "core/ui/dataset_grid.h"
#include "platform/numbermask.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

// Starts with no rows and three columns, whose order showPlanPreview relies on when it fills cells
// by index. The parent given here owns the grid. The caller has to make it visible, since
// showPlanPreview leaves that state alone.
QTableWidget *makePlanPreview(QWidget *parent)
{
    auto *grid = new QTableWidget(0, 3, parent);
    grid->setObjectName(QStringLiteral("StringGrid1"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Tutar"), QStringLiteral("Evrak No")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->verticalHeader()->hide();
    grid->hide();
    return grid;
}

void showPlanPreview(QTableWidget *grid, const QList<PlanPreviewRow> &rows)
{
    // Setting the count first drops rows a shorter plan no longer needs, and setItem deletes the
    // item it replaces, so the same grid can be filled again and again.
    grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const PlanPreviewRow &r = rows[i];
        grid->setItem(i, 0, new QTableWidgetItem(r.date.toString(QStringLiteral("dd.MM.yyyy"))));
        auto *amount = new QTableWidgetItem(formatCurr(TLDispMask, r.amount.raw()));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(i, 1, amount);
        grid->setItem(i, 2, new QTableWidgetItem(r.documentNo));
    }
    const auto whole = [grid](const QString &widest) { return GridLayoutStore::charactersFor(grid, widest); };
    layoutColumns(grid, {{QStringLiteral("Tarih"), whole(QStringLiteral("00.00.0000")), {}, {}},
                         {QStringLiteral("Tutar"), whole(widestAmountText(2, false)), {}, {}},
                         {QStringLiteral("Evrak No"), 12, {}, {}}});
    // Room for every column and the vertical scroll bar a long plan brings.
    const int scrollBar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    // The header length is the sum of the column widths just laid out, so this must follow
    // layoutColumns. Columns totalling 300 with a frame of 1 and a scroll bar of 16 give 318.
    grid->setMinimumWidth(grid->horizontalHeader()->length() + 2 * grid->frameWidth() + scrollBar);
}
