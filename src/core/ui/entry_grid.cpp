// The entry grid; see entry_grid.h.
#include "core/ui/entry_grid.h"

#include "core/money.h"
#include "core/rights.h"
#include "core/ui/amount_box.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/date_box.h"
#include "platform/db/dataset.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// Keys typed into a text editor go to the column's handler first. Holds
// copies only: the handler may end with this filter destroyed.
class KeyTap : public QObject {
public:
    KeyTap(QObject *parent, std::function<bool(QChar)> key) : QObject(parent), m_key(std::move(key)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const QString t = static_cast<QKeyEvent *>(event)->text();
        if (t.size() != 1 || !t[0].isPrint())
            return false;
        const auto key = m_key;
        return key(t[0]);
    }

private:
    std::function<bool(QChar)> m_key;
};

// The field an editor edits: the grid's current cell has moved on by the
// time a click elsewhere hands the editor's text over.
const char *const kFieldProperty = "entryField";

bool isEmptyValue(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

bool isModifierAlone(const QKeyEvent *k)
{
    const int key = k->key();
    return (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) || key == Qt::Key_AltGr || key == Qt::Key_Super_L
           || key == Qt::Key_Super_R || key == Qt::Key_unknown || key == 0;
}

bool isEnterKey(const QKeyEvent *k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
           && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The window's actions the key runs, enabled or not.
QList<QAction *> windowActions(const QWidget *editor, const QKeyEvent *key)
{
    const QKeySequence pressed(key->keyCombination());
    QList<QAction *> actions = editor->window()->actions();
    actions += editor->window()->findChildren<QAction *>();
    actions.removeIf([&pressed](const QAction *a) { return !a->shortcuts().contains(pressed); });
    return actions;
}

} // namespace

// The editors of the entry columns. Keys that move (Enter, Tab, Esc, the
// arrows up and down) are the grid's, not the editor's.
class EntryDelegate : public QStyledItemDelegate {
public:
    explicit EntryDelegate(EntryGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const EntryColumn *c = m_grid->columnAt(index.column());
        if (!c)
            return nullptr;
        QWidget *editor = makeEditor(parent, c);
        editor->setProperty(kFieldProperty, c->field);
        return editor;
    }

    QWidget *makeEditor(QWidget *parent, const EntryColumn *c) const
    {
        const QString caption = m_grid->captionOf(*c);
        switch (m_grid->kindOf(*c)) {
        case EntryKind::Amount: {
            AmountRule rule;
            rule.caption = caption;
            // Without decimals of its own, those the column shows.
            const QString mask = m_grid->m_dataset->columnFormat(c->field).displayMask;
            rule.decimals = c->decimals >= 0 ? c->decimals
                                             : maskDecimals(mask.isEmpty() ? QStringLiteral("#,###0.00") : mask);
            rule.signAllowed = c->signAllowed;
            rule.emptyAllowed = c->emptyAllowed;
            auto *box = new AmountBox(rule, parent);
            box->setRefuseOnLeave(false);
            if (c->key)
                box->setKeyHandler(c->key);
            return box;
        }
        case EntryKind::Date: {
            DateRule rule;
            rule.caption = caption;
            rule.required = c->required;
            rule.defaultDate = c->defaultDate;
            auto *box = new DateBox(rule, parent);
            box->setRefuseOnLeave(false);
            if (c->key)
                box->installEventFilter(new KeyTap(box, c->key));
            return box;
        }
        case EntryKind::Code: {
            auto *box = new QComboBox(parent);
            for (const auto &[text, code] : c->codes)
                box->addItem(text, code);
            return box;
        }
        default:
            break;
        }
        QLineEdit *edit = nullptr;
        QWidget *editor = nullptr;
        const bool offered = c->listModel || c->list;
        if (offered && !c->completes) {
            auto *box = new QComboBox(parent);
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->setMaxVisibleItems(20);
            if (c->listModel) {
                box->setModel(c->listModel);
                box->setModelColumn(c->listColumn);
            } else {
                box->addItems(c->list());
            }
            edit = box->lineEdit();
            editor = box;
        } else {
            edit = new QLineEdit(parent);
            editor = edit;
            if (offered) {
                auto *completer = c->listModel ? new QCompleter(c->listModel, edit)
                                               : new QCompleter(c->list(), edit);
                completer->setCompletionColumn(c->listModel ? c->listColumn : 0);
                completer->setCaseSensitivity(Qt::CaseInsensitive);
                completer->setMaxVisibleItems(15);
                edit->setCompleter(completer);
            }
        }
        if (c->maxLength > 0)
            edit->setMaxLength(c->maxLength);
        if (c->key)
            edit->installEventFilter(new KeyTap(edit, c->key));
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QVariant v = index.data(Qt::EditRole);
        if (auto *box = qobject_cast<TypedBox *>(editor)) {
            box->setValue(v);
            box->setModified(false);
        } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            if (combo->isEditable()) {
                combo->setCurrentText(v.toString());
                combo->lineEdit()->setModified(false);
                // Typing replaces the cell's text, as in every other cell.
                combo->lineEdit()->selectAll();
            } else {
                int at = -1;
                for (int i = 0; i < combo->count() && at < 0; ++i)
                    if (!isEmptyValue(v) && combo->itemData(i).toString() == v.toString())
                        at = i;
                combo->setCurrentIndex(at);
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            edit->setText(v.toString());
            edit->setModified(false);
        }
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        QVariant typed;
        if (auto *box = qobject_cast<TypedBox *>(editor)) {
            if (!box->isAcceptable())
                return;
            box->accept();  // a required empty date takes its default
            typed = box->value();
        } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            typed = combo->isEditable() ? QVariant(combo->currentText().trimmed()) : combo->currentData();
            if (!combo->isEditable() && !typed.isValid())
                return;
        } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            typed = edit->text();
        } else {
            return;
        }
        // Opening a cell and leaving it as it was changes nothing: the row
        // stays unchanged (a new row holding its defaults only among them).
        if (!same(index, typed))
            model->setData(index, typed);
    }

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_grid->m_cellStyle)
            m_grid->m_cellStyle(*option, index);
        const EntryColumn *c = m_grid->columnAt(index.column());
        if (!c || c->kind != EntryKind::Code)
            return;
        const QVariant v = index.data(Qt::EditRole);
        option->text.clear();
        for (const auto &[text, code] : c->codes)
            if (!isEmptyValue(v) && code.toString() == v.toString())
                option->text = text;
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        if (!editor)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            m_grid->nextKey(static_cast<QKeyEvent *>(event));
            // Refused, the override lets the window's shortcut run.
            const QList<QAction *> keyed = windowActions(editor, static_cast<QKeyEvent *>(event));
            if (std::any_of(keyed.cbegin(), keyed.cend(), [](const QAction *a) { return a->isEnabled(); })) {
                event->ignore();
                return true;
            }
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            const QPointer<EntryGrid> grid(m_grid);
            // Without its right the window's key still wins over the editor:
            // it goes on to the window, whose rights table refuses it in words.
            const QList<QAction *> keyed = windowActions(editor, k);
            if (std::any_of(keyed.cbegin(), keyed.cend(), refusedByRights)) {
                k->ignore();
                return true;
            }
            if (isEnterKey(k) || (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier)) {
                grid->advance(true);
                return true;
            }
            if (k->key() == Qt::Key_Backtab || (k->key() == Qt::Key_Tab && k->modifiers() == Qt::ShiftModifier)) {
                grid->advance(false);
                return true;
            }
            if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
                emit closeEditor(editor, NoHint);
                return true;
            }
            if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && k->modifiers() == Qt::NoModifier) {
                grid->moveRow(k->key() == Qt::Key_Up ? -1 : 1);
                return true;
            }
            return false;
        }
        // Focus gone to a dialog or a pop-up (the calculator, a calendar, a
        // message) leaves the editor open: its text is handed over when the
        // user moves on, not half-way.
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    bool same(const QModelIndex &index, const QVariant &typed) const
    {
        const QVariant stored = index.data(Qt::EditRole);
        if (isEmptyValue(stored) || isEmptyValue(typed))
            return isEmptyValue(stored) && isEmptyValue(typed);
        const EntryColumn *c = m_grid->columnAt(index.column());
        switch (c ? m_grid->kindOf(*c) : EntryKind::Text) {
        case EntryKind::Amount:
            return Money::fromVariant(stored) == Money::fromVariant(typed);
        case EntryKind::Date:
            return stored.toDate() == typed.toDate();
        default:
            return stored.toString() == typed.toString();
        }
    }

    EntryGrid *m_grid;
};

// A cell being typed is part of its row before the window acts on it: a
// click outside the grid, a key or shortcut the editor and the grid let
// through to the window, and the window's close (its close box, the exit)
// hand the open editor's text to the row first, so that whatever the
// command does (a save, a move, closing) finds it there. A text that is no
// value is refused, and the click or key goes no further. Decided here,
// for every grid, on every event of the application.
class HandOverFirst : public QObject {
public:
    explicit HandOverFirst(EntryGrid *grid) : QObject(grid), m_grid(grid) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (!actsOutside(receiver, event) || m_grid->commitEditor())
            return false;
        event->setAccepted(event->type() != QEvent::Close);
        return true;
    }

private:
    bool outside(const QWidget *w) const
    {
        return w && w->window() == m_grid->window() && w != m_grid && !m_grid->isAncestorOf(w);
    }

    // A dialog's own done() closes it too: there a text that is no value,
    // or one its column refuses, is left to the window, never asked about.
    bool takenWithoutAWord(const QWidget *editor) const
    {
        const auto *box = qobject_cast<const TypedBox *>(editor);
        if (!box)
            return true;
        const QString field = editor->property(kFieldProperty).toString();
        const QList<EntryColumn> &columns = m_grid->columns();
        const auto c = std::find_if(columns.cbegin(), columns.cend(),
                                    [&field](const EntryColumn &e) { return e.field == field; });
        return box->isAcceptable() && (c == columns.cend() || !c->check || c->check(box->value(), {}).isEmpty());
    }

    bool actsOutside(const QObject *receiver, const QEvent *event) const
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::KeyPress
            && type != QEvent::Shortcut && type != QEvent::Close)
            return false;
        if (!m_grid->indexWidget(m_grid->currentIndex()))
            return false;  // no editor open
        const QWidget *window = m_grid->window();
        switch (type) {
        case QEvent::Close:
            return receiver == window && takenWithoutAWord(m_grid->indexWidget(m_grid->currentIndex()));
        case QEvent::KeyPress: {
            // Typing is no command (the key that opened the editor goes on
            // to the window from the grid), nor a modifier pressed alone.
            const auto *k = static_cast<const QKeyEvent *>(event);
            const bool typed = k->text().size() == 1 && k->text()[0].isPrint()
                               && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            return !typed && !isModifierAlone(k) && outside(qobject_cast<const QWidget *>(receiver));
        }
        case QEvent::Shortcut: {
            if (const auto *shortcut = qobject_cast<const QShortcut *>(receiver))
                return outside(qobject_cast<const QWidget *>(shortcut->parent()));
            const auto *action = qobject_cast<const QAction *>(receiver);
            const QList<QObject *> owners = action ? action->associatedObjects() : QList<QObject *>();
            return std::any_of(owners.cbegin(), owners.cend(),
                               [this](const QObject *o) { return outside(qobject_cast<const QWidget *>(o)); });
        }
        default:
            break;
        }
        // A press reaches the window before the application gives the
        // keyboard to the control under it, whose leaving would close the
        // editor first.
        if (window->windowHandle() && receiver == window->windowHandle())
            return outside(window->childAt(static_cast<const QMouseEvent *>(event)->position().toPoint()));
        return outside(qobject_cast<const QWidget *>(receiver));
    }

    EntryGrid *m_grid;
};

EntryGrid::EntryGrid(QWidget *parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    setItemDelegate(new EntryDelegate(this));
    new HandOverFirst(this);
}

void EntryGrid::setDataset(db::Dataset *dataset)
{
    m_dataset = dataset;
    bindGrid(this, dataset);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Another writer's rows wait while a cell is open: reading them would
    // close it with what was typed.
    disconnect(m_readingChanges);
    m_readingChanges = connect(dataset, &db::Dataset::aboutToReadChanges, this, [this, dataset] {
        if (openEditor())
            dataset->edit();
    });
}

void EntryGrid::setColumns(const QList<EntryColumn> &columns)
{
    m_columns = columns;
}

const EntryColumn *EntryGrid::columnAt(int column) const
{
    if (!m_dataset)
        return nullptr;
    const QString field = m_dataset->fieldNames().value(column);
    for (const EntryColumn &c : m_columns)
        if (!field.isEmpty() && c.field.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

bool EntryGrid::reachable(int column) const
{
    const EntryColumn *c = columnAt(column);
    return c && !isColumnHidden(column) && columnWidth(column) > 0 && m_dataset->isFieldVisible(c->field);
}

bool EntryGrid::rowTakesTyping(int row) const
{
    return !m_storedRowsReadOnly || (m_dataset->state() == db::Dataset::Insert && row == m_dataset->currentRow());
}

EntryKind EntryGrid::kindOf(const EntryColumn &c) const
{
    if (c.kind != EntryKind::FromDataset)
        return c.kind;
    switch (m_dataset->columnFormat(c.field).kind) {
    case db::ColumnKind::Float:
        return EntryKind::Amount;
    case db::ColumnKind::Date:
        return EntryKind::Date;
    default:
        return EntryKind::Text;
    }
}

QString EntryGrid::captionOf(const EntryColumn &c) const
{
    if (!c.caption.isEmpty())
        return c.caption;
    const int column = m_dataset->fieldIndex(c.field);
    return m_dataset->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QStringList EntryGrid::reachableFields() const
{
    QStringList fields;
    if (!m_dataset)
        return fields;
    for (int v = 0; v < horizontalHeader()->count(); ++v) {
        const int column = horizontalHeader()->logicalIndex(v);
        if (reachable(column))
            fields << m_dataset->fieldNames().value(column);
    }
    return fields;
}

QWidget *EntryGrid::openEditor() const
{
    return state() == EditingState ? indexWidget(currentIndex()) : nullptr;
}

bool EntryGrid::isEditorModified() const
{
    QWidget *editor = openEditor();
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->lineEdit() && combo->lineEdit()->isModified();
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        return edit->isModified();
    return false;
}

bool EntryGrid::commitEditor()
{
    QWidget *editor = openEditor();
    if (!editor)
        return true;
    if (auto *box = qobject_cast<TypedBox *>(editor); box && !box->accept())
        return false;
    if (!passesCheck(editor))
        return false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void EntryGrid::commitData(QWidget *editor)
{
    // A click elsewhere hands over the text too: what is no value is
    // refused, and the cell keeps what it had.
    if (auto *box = qobject_cast<TypedBox *>(editor); box && !box->isAcceptable()) {
        box->accept();
        return;
    }
    if (!passesCheck(editor))
        return;
    QTableView::commitData(editor);
    emit committed(editor->property(kFieldProperty).toString());
}

bool EntryGrid::passesCheck(QWidget *editor)
{
    auto *box = qobject_cast<TypedBox *>(editor);
    const QString field = editor->property(kFieldProperty).toString();
    const auto c = std::find_if(m_columns.cbegin(), m_columns.cend(),
                                [&field](const EntryColumn &e) { return e.field == field; });
    if (!box || c == m_columns.cend() || !c->check)
        return true;
    const QString refusal = c->check(box->value(), captionOf(*c));
    return refusal.isEmpty() || box->refuse(refusal);
}

void EntryGrid::abandonRow()
{
    if (QWidget *editor = openEditor())
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (!m_dataset || m_dataset->state() == db::Dataset::Browse)
        return;
    const QString field = currentField();
    m_dataset->cancel();
    if (!field.isEmpty() && hasFocus())
        focusField(field);
}

bool EntryGrid::settleRow()
{
    return commitEditor() && (!m_dataset || m_dataset->settle());
}

bool EntryGrid::appendRow(const std::function<void(db::Dataset &)> &defaults)
{
    if (!m_dataset || !settleRow() || !m_dataset->append())
        return false;
    if (defaults)
        defaults(*m_dataset);
    const QStringList fields = reachableFields();
    if (!fields.isEmpty())
        focusField(fields.first());
    return true;
}

void EntryGrid::focusField(const QString &field)
{
    if (!m_dataset)
        return;
    const int row = m_dataset->currentRow();
    const int column = m_dataset->fieldIndex(field);
    if (row < 0 || column < 0)
        return;
    setFocus();
    setCurrentIndex(m_dataset->index(row, column));
}

void EntryGrid::focusLine()
{
    setFocus();
    const QStringList fields = reachableFields();
    if (!m_dataset || m_dataset->isEmpty() || fields.isEmpty())
        return;
    const int row = currentIndex().isValid() ? currentIndex().row() : std::max(m_dataset->currentRow(), 0);
    setCurrentIndex(m_dataset->index(row, m_dataset->fieldIndex(fields.first())));
}

QString EntryGrid::currentField() const
{
    return m_dataset && currentIndex().isValid() ? m_dataset->fieldNames().value(currentIndex().column())
                                                 : QString();
}

void EntryGrid::advance(bool forward)
{
    if (!m_dataset || !commitEditor())
        return;
    const QStringList fields = reachableFields();
    if (fields.isEmpty())
        return;
    const QModelIndex at = currentIndex();
    const int row = at.isValid() ? at.row() : m_dataset->currentRow();
    if (!at.isValid() || !reachable(at.column())) {
        // From a cell that takes no typing (a key left current by a layout
        // that hid it): the row's first one that does.
        if (row >= 0)
            setCurrentIndex(m_dataset->index(row, m_dataset->fieldIndex(fields.first())));
        return;
    }
    const int visual = at.isValid() ? horizontalHeader()->visualIndex(at.column()) : -1;
    int target = forward ? int(fields.size()) : -1;
    for (int i = 0; i < fields.size(); ++i) {
        const int column = m_dataset->fieldIndex(fields[i]);
        const int v = horizontalHeader()->visualIndex(column);
        const EntryColumn *c = columnAt(column);
        if (forward && v > visual && !(c && c->passedOver && c->passedOver())) {
            target = i;
            break;
        }
        if (!forward && v < visual)
            target = i;
    }
    int targetRow = row;
    if (target >= fields.size()) {
        if (row + 1 >= m_dataset->rowCount()) {
            // Past the last row: a new one, or nowhere.
            if (m_newRow)
                startNewRow();
            return;
        }
        targetRow = row + 1;
        target = 0;
    } else if (target < 0) {
        if (row <= 0)
            return;
        targetRow = row - 1;
        target = int(fields.size()) - 1;
    }
    setCurrentIndex(m_dataset->index(targetRow, m_dataset->fieldIndex(fields[target])));
}

// Down on the last row: the last the dataset holds, none left to read.
bool EntryGrid::opensRowOnDown() const
{
    return m_newRowOnDown && m_newRow && !m_dataset->canFetchMore({});
}

void EntryGrid::moveRow(int by)
{
    if (!m_dataset || !commitEditor())
        return;
    const QModelIndex at = currentIndex();
    const int row = at.row() + by;
    if (by > 0 && row >= m_dataset->rowCount() && opensRowOnDown()) {
        startNewRow();
        return;
    }
    if (row < 0 || row >= m_dataset->rowCount())
        return;
    setCurrentIndex(m_dataset->index(row, at.column()));
}

bool EntryGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    return reachable(index.column()) && rowTakesTyping(index.row()) && QTableView::edit(index, trigger, event);
}

void EntryGrid::startNewRow()
{
    if (!m_newRowDoor || !refusedByRights(m_newRowDoor)) {
        m_newRow();
        return;
    }
    if (!m_lastKeyRefused)
        sayNotAllowed();
    m_keyRefused = true;
}

void EntryGrid::nextKey(const QKeyEvent *key)
{
    if (!isModifierAlone(key))
        m_lastKeyRefused = std::exchange(m_keyRefused, false);
}

bool EntryGrid::event(QEvent *event)
{
    // Every key, the window's shortcuts too, comes here first.
    if (event->type() == QEvent::ShortcutOverride)
        nextKey(static_cast<QKeyEvent *>(event));
    return QTableView::event(event);
}

void EntryGrid::focusInEvent(QFocusEvent *event)
{
    // Back from elsewhere, not from the refusal's own message.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        m_keyRefused = false;
    QTableView::focusInEvent(event);
}

void EntryGrid::keyPressEvent(QKeyEvent *event)
{
    if (!m_dataset) {
        QTableView::keyPressEvent(event);
        return;
    }
    const QString t = event->text();
    const bool typed = t.size() == 1 && t[0].isPrint()
                       && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // An empty grid: Enter or the first key typed starts line 1 as past the
    // last row, the key going to its first cell.
    if ((typed || isEnterKey(event)) && m_dataset->isEmpty() && m_dataset->state() == db::Dataset::Browse) {
        if (m_newRow)
            startNewRow();
        if (m_dataset->isEmpty() || !typed) {
            event->accept();
            return;
        }
    }
    if (isEnterKey(event) || (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier)) {
        advance(true);
        return;
    }
    if (event->key() == Qt::Key_Backtab) {
        advance(false);
        return;
    }
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier && opensRowOnDown()
        && currentIndex().isValid()) {
        moveRow(1);
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier
        && m_dataset->state() != db::Dataset::Browse) {
        abandonRow();
        return;
    }
    // A printable key: the column's handler first, then an editor opens
    // with it, on a cell that takes typing only.
    if (typed) {
        QModelIndex at = currentIndex();
        if (at.isValid() && !reachable(at.column())) {
            // Typed on a cell that takes no typing: the row's first that does.
            const QStringList fields = reachableFields();
            if (!fields.isEmpty()) {
                setCurrentIndex(m_dataset->index(at.row(), m_dataset->fieldIndex(fields.first())));
                at = currentIndex();
            }
        }
        const EntryColumn *c =
            at.isValid() && reachable(at.column()) && rowTakesTyping(at.row()) ? columnAt(at.column()) : nullptr;
        if (!c) {
            event->accept();
            return;
        }
        if (c->key) {
            const auto key = c->key;
            if (key(t[0]))
                return;
        }
    }
    QTableView::keyPressEvent(event);
}
