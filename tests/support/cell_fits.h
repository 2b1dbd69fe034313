// Whether a grid cell shows its text whole, as the view paints it.
#pragma once

#include <QAbstractItemView>

// The cell's text fits the rect the view paints it in (its column less the
// grid line), measured by the cell's delegate in the grid's font.
inline bool cellFits(const QAbstractItemView *view, const QModelIndex &index)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    option.rect = view->visualRect(index);
    return view->itemDelegateForIndex(index)->sizeHint(option, index).width() <= option.rect.width();
}
