// List grids over datasets.
#include "core/ui/dataset_grid.h"

#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/dataset.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

#include <algorithm>
#include <memory>

namespace {

// Ctrl+End goes to the last row of the whole list, not of the rows read so
// far: the grid moves once the list is counted. A count still being read
// beside the window thread is waited for without stopping the window.
class CountBeforeEnd : public QObject {
public:
    CountBeforeEnd(QTableView *grid, db::Dataset *dataset) : QObject(grid), m_grid(grid), m_dataset(dataset)
    {
        connect(dataset, &QAbstractItemModel::modelReset, this, [this] { disconnect(m_waiting); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && !m_dataset->isCounted()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_End && key->modifiers().testFlag(Qt::ControlModifier)) {
                if (!m_dataset->isCountComing()) {
                    m_dataset->count();
                } else {
                    disconnect(m_waiting);
                    m_waiting = connect(m_dataset, &db::Dataset::counted, this, [this, modifiers = key->modifiers()] {
                        disconnect(m_waiting);
                        QKeyEvent again(QEvent::KeyPress, Qt::Key_End, modifiers);
                        QCoreApplication::sendEvent(m_grid, &again);
                    });
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView *m_grid;
    db::Dataset *m_dataset;
    QMetaObject::Connection m_waiting;
};

} // namespace

void bindGrid(QTableView *grid, db::Dataset *dataset)
{
    grid->installEventFilter(new CountBeforeEnd(grid, dataset));
    grid->setModel(dataset);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(false);
    tipCutCells(grid);
    GridLayoutStore::fitFigures(grid);
    QObject::connect(dataset, &QAbstractItemModel::modelReset, grid, [grid] { GridLayoutStore::fitFigures(grid); });
    // The rows read again under a move (another writer's rows, released
    // once the typed row is posted) leave the grid without a current cell:
    // the move goes on in the column the user was in.
    const auto lastField = std::make_shared<QString>();
    const auto shown = [grid](int c) { return c >= 0 && !grid->isColumnHidden(c) && grid->columnWidth(c) > 0; };
    const auto showCurrent = [grid, dataset, lastField, shown] {
        const int row = dataset->currentRow();
        if (row < 0 || grid->currentIndex().row() == row)
            return;
        // A grid with no current cell yet starts on its first column shown,
        // never on a hidden key.
        int column = grid->currentIndex().column();
        if (column < 0 && shown(dataset->fieldIndex(*lastField)))
            column = dataset->fieldIndex(*lastField);
        const QHeaderView *header = grid->horizontalHeader();
        for (int v = 0; column < 0 && v < header->count(); ++v) {
            if (const int c = header->logicalIndex(v); shown(c))
                column = c;
        }
        grid->setCurrentIndex(dataset->index(row, qMax(0, column)));
    };
    // A field the dataset keeps out of sight (a key, an id) never shows,
    // whenever the list is opened again.
    const auto hideUnseen = [grid, dataset] {
        const QStringList fields = dataset->fieldNames();
        for (int c = 0; c < fields.size(); ++c)
            if (!dataset->isFieldVisible(fields[c]))
                grid->setColumnHidden(c, true);
    };
    hideUnseen();
    QObject::connect(dataset, &QAbstractItemModel::modelReset, grid, hideUnseen);
    QObject::connect(dataset, &db::Dataset::currentRowChanged, grid, showCurrent);
    QObject::connect(dataset, &QAbstractItemModel::modelReset, grid, showCurrent);
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, grid,
                     [dataset, lastField](const QModelIndex &current) {
                         if (current.isValid())
                             *lastField = dataset->fieldNames().value(current.column());
                     });
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [dataset, showCurrent](const QModelIndex &current) {
                         if (current.isValid() && current.row() != dataset->currentRow()
                             && !dataset->setCurrentRow(current.row()))
                             showCurrent();
                     });
}

void applyGridSettings(QTableView *grid)
{
    const int percent = settings().number(u"serow_height");
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() * percent / 100 + 4);
    grid->setShowGrid(settings().flag(u"chkrowLines"));
}

GridLayoutStore gridLayouts()
{
    return GridLayoutStore(AppDir + QStringLiteral("GridAyarlari.ini"));
}

void layoutColumns(QTableView *grid, const QList<GridColumnLayout> &columns, const QString &section)
{
    // The columns named are shown or hidden by the layout, the others hidden.
    GridLayoutStore::apply(grid, columns);
    const auto *list = qobject_cast<const db::Dataset *>(grid->model());
    for (int c = 0; list && c < list->columnCount(); ++c) {
        const QString field = list->fieldNames().value(c);
        if (std::none_of(columns.cbegin(), columns.cend(), [&](const GridColumnLayout &l) {
                return l.field.compare(field, Qt::CaseInsensitive) == 0;
            }))
            grid->setColumnHidden(c, true);
    }
    if (!section.isEmpty())
        gridLayouts().load(grid, section);
}
