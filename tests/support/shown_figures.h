// What the user sees of a figure in an amount box or a grid cell: the whole
// figure, or its start cut with "…" and the whole of it as the tooltip.
// Never a part of it that reads as another amount.
#pragma once

#include "core/ui/amount_box.h"
#include "support/cell_fits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>
#include <gtest/gtest.h>

// The tooltip a rest of the mouse at pos on w brings up; empty when none.
inline QString tooltipAt(QWidget *w, QPoint pos)
{
    // A tip already up only fades; the next one must be seen coming.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel"))
            top->hide();
    QHelpEvent help(QEvent::ToolTip, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

inline testing::AssertionResult showsFigure(const QString &shown, const QString &tooltip, const QString &figure)
{
    if (shown == figure)
        return testing::AssertionSuccess();
    const QChar ellipsis(0x2026);
    if (shown.endsWith(ellipsis) && figure.startsWith(shown.chopped(1)) && tooltip.split(u'\n').contains(figure))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "shows \"" << shown.toStdString() << "\", tooltip \""
                                       << tooltip.toStdString() << "\" for " << figure.toStdString();
}

// The box shows figure whole, or its start and "…" with the whole as tooltip.
inline testing::AssertionResult showsFigure(AmountBox *box, const QString &figure)
{
    if (box->text() != figure)
        return testing::AssertionFailure() << "holds " << box->text().toStdString();
    return showsFigure(box->shownText(), tooltipAt(box, box->rect().center()), figure);
}

// Every shown column lies whole inside the grid's view: none behind a
// scroll bar or cut by the view's edge.
inline testing::AssertionResult columnsInSight(const QTableView *grid)
{
    const QHeaderView *header = grid->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const int left = header->sectionViewportPosition(c);
        if (left < 0 || left + header->sectionSize(c) > grid->viewport()->width())
            return testing::AssertionFailure() << "column " << c << " at " << left << ".." << left + header->sectionSize(c)
                                               << " of a view " << grid->viewport()->width() << " wide";
    }
    return testing::AssertionSuccess();
}

// The cell shows figure whole, or cut with "…" (the grid's elide mode)
// and the whole as its tooltip.
inline testing::AssertionResult cellShowsFigure(QAbstractItemView *view, const QModelIndex &index,
                                                const QString &figure)
{
    if (index.data().toString() != figure)
        return testing::AssertionFailure() << "holds " << index.data().toString().toStdString();
    if (cellFits(view, index))
        return testing::AssertionSuccess();
    if (view->textElideMode() == Qt::ElideNone)
        return testing::AssertionFailure() << "cut without \"…\": " << figure.toStdString();
    const QString tip = tooltipAt(view->viewport(), view->visualRect(index).center());
    if (tip != figure)
        return testing::AssertionFailure() << "cut with the tooltip \"" << tip.toStdString() << "\" for "
                                           << figure.toStdString();
    return testing::AssertionSuccess();
}
