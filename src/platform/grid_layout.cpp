// Column layouts of list grids in GridAyarlari.ini.
#include "platform/grid_layout.h"

#include "platform/db/dataset.h"
#include "platform/inifile.h"

#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <algorithm>

namespace {

const QString kSeparator = QStringLiteral(";;");
const QString kHidden = QStringLiteral("H");
const QString kCutCellTips = QStringLiteral("cutCellTips");
const char *const kLaidOut = "columnsLaidOut";

int charWidth(const QTableView *view)
{
    return qMax(1, view->fontMetrics().averageCharWidth());
}

// A cell draws its text inside margins of its own: a width of ten
// characters must still show ten characters.
int cellMargins(const QTableView *view)
{
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
}

// A text's width in a column as the view's style measures it for the view's
// delegate, so a figure given this width is never elided. The grid line
// takes the column's last pixel; it is counted though the lines are off,
// as the settings may turn them on after the columns are laid out.
int itemWidth(const QTableView *view, const QString &text)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    option.widget = view;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    return view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view).width() + 1;
}

// The least a column must have for its values, whatever width it was
// given: a date is shown whole or not at all.
int valueWidth(const QTableView *view, const db::Dataset *ds, const QString &field)
{
    if (ds && ds->columnFormat(field).kind == db::ColumnKind::Date)
        return itemWidth(view, QStringLiteral("00.00.0000"));
    return 0;
}

// A dataset's columns are known by their fields; another model's by its
// titles.
QString fieldOf(const QAbstractItemModel *model, int column)
{
    if (const auto *ds = qobject_cast<const db::Dataset *>(model))
        return ds->fieldNames().value(column);
    return model->headerData(column, Qt::Horizontal).toString();
}

// The least a column of amounts has until the user sizes it: its widest
// figure whole. A narrower one the user chose shows "…" and the tooltip.
int figureWidth(const QTableView *view, const db::Dataset *ds, const QString &field)
{
    int widest = 0;
    if (ds)
        for (const QString &figure : ds->widestFigures(field))
            widest = std::max(widest, itemWidth(view, figure));
    return widest;
}

// Lays out the view's columns; defaults: the window's own, not the user's.
void placeColumns(QTableView *view, const QList<GridColumnLayout> &columns, bool defaults)
{
    QAbstractItemModel *model = view->model();
    if (!model)
        return;
    tipCutCells(view);
    QHeaderView *header = view->horizontalHeader();
    auto *ds = qobject_cast<db::Dataset *>(model);
    int visual = 0;
    for (const GridColumnLayout &c : columns) {
        int column = -1;
        for (int i = 0; i < model->columnCount() && column < 0; ++i)
            if (fieldOf(model, i).compare(c.field, Qt::CaseInsensitive) == 0)
                column = i;
        if (column < 0)
            continue;
        view->setProperty(kLaidOut, true);
        header->moveSection(header->visualIndex(column), visual++);
        if (header->sectionResizeMode(column) != QHeaderView::Interactive)
            header->setSectionResizeMode(column, QHeaderView::Interactive);
        if (ds && !c.title.isEmpty())
            ds->setCaption(c.field, c.title);
        // Never narrower than its caption: a header cut to "ılem N" says
        // nothing.
        header->resizeSection(column, std::max({GridLayoutStore::widthFor(view, c.width), header->sectionSizeHint(column),
                                                valueWidth(view, ds, c.field),
                                                defaults ? figureWidth(view, ds, c.field) : 0}));
        view->setColumnHidden(column, !c.visible() || (ds && !ds->isFieldVisible(c.field)));
    }
    // A field the dataset keeps out of sight stays hidden though no layout
    // names it (a line table made again showed its REFID and GIZLI_NO).
    if (ds)
        for (int i = 0; i < model->columnCount(); ++i)
            if (!ds->isFieldVisible(fieldOf(model, i)))
                view->setColumnHidden(i, true);
}

class CutCellTips : public QObject {
public:
    explicit CutCellTips(QAbstractItemView *view) : QObject(view->viewport()), m_view(view)
    {
        setObjectName(kCutCellTips);
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = m_view->indexAt(help->pos());
        // A tooltip of the model's own is the delegate's to show.
        if (!index.isValid() || index.data(Qt::ToolTipRole).isValid())
            return false;
        const auto *delegate = qobject_cast<const QStyledItemDelegate *>(m_view->itemDelegateForIndex(index));
        const QVariant value = index.data(Qt::DisplayRole);
        const QString text = delegate ? delegate->displayText(value, m_view->locale()) : value.toString();
        const QRect cell = m_view->visualRect(index);
        // Measured as the view draws it: its font and style, not the
        // application's.
        QStyleOptionViewItem option;
        option.initFrom(m_view);
        option.widget = m_view;
        option.font = m_view->font();
        option.fontMetrics = m_view->fontMetrics();
        option.rect = cell;
        if (text.isEmpty() || !delegate || delegate->sizeHint(option, index).width() <= cell.width())
            return false;
        QToolTip::showText(help->globalPos(), text, m_view->viewport(), cell);
        return true;
    }

private:
    QAbstractItemView *m_view;
};

} // namespace

void tipCutCells(QAbstractItemView *view)
{
    if (!view->viewport()->findChild<QObject *>(kCutCellTips, Qt::FindDirectChildrenOnly))
        new CutCellTips(view);
}

GridLayoutStore::GridLayoutStore(const QString &fileName)
    : m_fileName(fileName)
{
}

QList<GridColumnLayout> GridLayoutStore::read(const QString &section) const
{
    const IniFile ini(m_fileName);
    QList<GridColumnLayout> columns;
    for (const QString &key : ini.keys(section)) {
        const QStringList parts = ini.readString(section, key).split(kSeparator);
        GridColumnLayout c;
        c.field = key;
        bool ok = false;
        c.width = parts.value(0).trimmed().toInt(&ok);
        if (!ok)
            continue;
        c.title = parts.value(1);
        c.flags = parts.mid(2).join(kSeparator);
        columns << c;
    }
    return columns;
}

bool GridLayoutStore::write(const QString &section, const QList<GridColumnLayout> &columns) const
{
    IniFile ini(m_fileName);
    ini.beginBatch();
    ini.eraseSection(section);
    for (const GridColumnLayout &c : columns) {
        QString value = QString::number(c.width) + kSeparator + c.title;
        if (!c.flags.isEmpty())
            value += kSeparator + c.flags;
        ini.writeString(section, c.field, value);
    }
    return ini.endBatch();
}

bool GridLayoutStore::load(QTableView *view, const QString &section) const
{
    const QList<GridColumnLayout> stored = read(section);
    if (!view->model() || stored.isEmpty())
        return false;
    placeColumns(view, stored, false);
    return true;
}

void GridLayoutStore::apply(QTableView *view, const QList<GridColumnLayout> &columns)
{
    placeColumns(view, columns, true);
}

void GridLayoutStore::fitFigures(QTableView *view)
{
    const auto *ds = qobject_cast<const db::Dataset *>(view->model());
    if (!ds || view->property(kLaidOut).toBool())
        return;
    QHeaderView *header = view->horizontalHeader();
    for (int column = 0; column < ds->columnCount(); ++column)
        header->resizeSection(column, std::max(header->sectionSize(column),
                                               figureWidth(view, ds, ds->fieldNames().value(column))));
}

int GridLayoutStore::widthFor(const QTableView *view, int characters)
{
    return characters * charWidth(view) + cellMargins(view);
}

int GridLayoutStore::charactersFor(const QTableView *view, const QString &text)
{
    const int cw = charWidth(view);
    return (view->fontMetrics().horizontalAdvance(text) + cw - 1) / cw;
}

bool GridLayoutStore::save(const QTableView *view, const QString &section) const
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return false;
    QHash<QString, GridColumnLayout> before;  // flags beyond visibility, widths of hidden columns
    for (GridColumnLayout c : read(section)) {
        QStringList kept = c.flags.split(kSeparator, Qt::SkipEmptyParts);
        kept.removeAll(kHidden);
        c.flags = kept.join(kSeparator);
        before.insert(c.field.toUpper(), c);
    }
    const QHeaderView *header = view->horizontalHeader();
    const int cw = charWidth(view);
    QList<GridColumnLayout> columns;
    for (int v = 0; v < header->count(); ++v) {
        const int column = header->logicalIndex(v);
        GridColumnLayout c;
        c.field = fieldOf(model, column);
        const bool hidden = header->isSectionHidden(column);
        const auto old = before.constFind(c.field.toUpper());
        // A hidden section has no width of its own to read.
        if (hidden)
            c.width = old != before.cend() ? old->width : qRound(double(header->defaultSectionSize()) / cw);
        else
            c.width = qMax(1, qRound(double(header->sectionSize(column) - cellMargins(view)) / cw));
        c.title = model->headerData(column, Qt::Horizontal).toString();
        c.flags = old != before.cend() ? old->flags : QString();
        if (hidden)
            c.flags = c.flags.isEmpty() ? kHidden : c.flags + kSeparator + kHidden;
        columns << c;
    }
    return write(section, columns);
}
