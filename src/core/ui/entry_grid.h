// The one grid every row the user types into goes through: an editable
// table over a db::Dataset (bound as bindGrid binds a list), with the
// conventions of a data-aware grid.
//
//   auto *grid = new EntryGrid(this);
//   grid->setDataset(TKASA);
//   grid->setColumns({{.field = "TUR", .list = [] { return types(); }},
//                     {.field = "GELIR_TL", .kind = EntryKind::Amount,
//                      .key = [this](QChar k) { return amountKey("GELIR_TL", k); }},
//                     {.field = "ACIKLAMA", .maxLength = 100}});
//   grid->setNewRow([this] { newRow(); });   // past the last row
//   // F5: if (grid->appendRow([](db::Dataset &d) { d.setDefaultValue(...); })) ...
//   // Ctrl+K, a day change, closing: if (!grid->settleRow()) return;
//
// - Only the columns named by setColumns() take typing, and only while they
//   are shown: keys and ids (SN, CRHID...) stay in the dataset, out of the
//   keyboard's reach. Enter and Tab go to the next such cell in the order
//   shown (passing over a cell its column's passedOver names), past a
//   row's last one to the next row, past the last row to a new
//   row through setNewRow() (no new row without one), and so does Down
//   on the last row where the grid says so (setNewRowOnDown: a
//   document's lines); Shift+Tab goes back.
//   On an empty grid Enter or the first key typed starts line 1 the same
//   way, the key going to its first cell.
// - Amount cells edit in an AmountBox (the column's decimals, a sign only
//   where allowed), date cells in a DateBox; text that is no value is
//   refused with a message naming the field, and the editor stays open (a
//   click on another cell refuses it too; the cell keeps what it had).
// - Esc closes the open editor, dropping what it holds; a second Esc gives
//   up the row's unsaved changes, or the unsaved new row (abandonRow()).
// - The window's own keys (an enabled action's shortcut: F5, Ctrl+K, Ctrl+Z)
//   win over an open editor's use of the same key; one its rights table
//   refuses goes on to the window, which says so.
// - Leaving a row posts it when the user changed it and drops it (a new
//   row) when not: defaults set with db::Dataset::setDefaultValue are no
//   change. Another writer's rows (db::Dataset::refresh on the change
//   notice) are read once the row is left: an open editor keeps its text.
//   A click, key or close reaching the window hands it to the row first;
//   a command run otherwise calls commitEditor() or settleRow() itself.
// - A column's key handler sees each printable key typed into its cell
//   first, before an editor opens and inside it. It may run a modal dialog
//   (the calculator, a picker) during which the editor may go: it writes its
//   result by field name into the dataset (or through commitEditor()), never
//   into the editor. The grid holds nothing of it but copies.
#pragma once

#include <QList>
#include <QPair>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVariant>

#include <functional>

class QAbstractItemModel;
namespace db {
class Dataset;
}

enum class EntryKind {
    FromDataset,  // the dataset's column kind: Float an amount, Date a date, else text
    Text,
    Amount,
    Date,
    Code,  // one of a fixed list of (shown text, stored code)
};

struct EntryColumn {
    QString field;
    EntryKind kind = EntryKind::FromDataset;
    QString caption;  // names the field in a refusal; empty: the column's title

    // Amounts: decimals (-1: those of the column's display mask), a sign
    // only where the column may be negative, empty read as 0 unless allowed.
    int decimals = -1;
    bool signAllowed = false;
    bool emptyAllowed = true;

    // Dates: an empty cell refused unless a default is given.
    bool required = false;
    std::function<QDate()> defaultDate;

    // Text: the longest text (every character is taken as typed), and the
    // values offered: a drop-down (free text allowed) from a model's column
    // or a list asked for each time the editor opens; with completes, the
    // values complete what is typed instead.
    int maxLength = 0;
    QAbstractItemModel *listModel = nullptr;
    int listColumn = 0;
    std::function<QStringList()> list;
    bool completes = false;

    // Code: the texts shown and the codes stored.
    QList<QPair<QString, QVariant>> codes;

    // A printable key typed into the cell; true takes it (see above).
    std::function<bool(QChar key)> key;

    // Enter and Tab pass over the cell on the current row while this holds
    // (a value the row took from elsewhere, as a unit from its stock card).
    std::function<bool()> passedOver;

    // A value the row cannot take though it is one (the line's figures
    // would leave the range): the refusal naming the field by its caption,
    // shown as for a text that is no value, the editor kept and the row
    // as it was; empty takes the value.
    std::function<QString(const QVariant &value, const QString &caption)> check;
};

class EntryGrid : public QTableView {
    Q_OBJECT
public:
    explicit EntryGrid(QWidget *parent = nullptr);

    // Binds the grid to the dataset (bindGrid) and gives its cells their editors.
    void setDataset(db::Dataset *dataset);
    db::Dataset *dataset() const { return m_dataset; }
    // The columns that take typing; every other field is read only.
    void setColumns(const QList<EntryColumn> &columns);
    const QList<EntryColumn> &columns() const { return m_columns; }
    // What Enter and Tab past the last row run (the window's own new-row
    // command, with its rights and defaults); unset, they stop there. While
    // the window's rights table refuses the door (that command's control),
    // the row is refused in words on the first key that meets it, the keys
    // after it passing in silence until another key or the keyboard coming
    // back ends the run.
    void setNewRow(std::function<void()> newRow, const QObject *door = nullptr)
    {
        m_newRow = std::move(newRow);
        m_newRowDoor = door;
    }
    // Down on the last row runs the new row too.
    void setNewRowOnDown(bool on) { m_newRowOnDown = on; }
    // Stored rows take no typing (a user without the update right); a new
    // row still does.
    void setStoredRowsReadOnly(bool readOnly) { m_storedRowsReadOnly = readOnly; }
    // Changes a cell's look as it is drawn (a colour for amounts of 0).
    using CellStyle = std::function<void(QStyleOptionViewItem &option, const QModelIndex &index)>;
    void setCellStyle(CellStyle style) { m_cellStyle = std::move(style); }

    // Hands the open editor's value to the row and closes the editor; true
    // with no editor open. False, the editor kept with the refusal shown,
    // when its text is no value.
    bool commitEditor();
    // commitEditor(), then the row settled: posted when changed, given up
    // (a new row dropped) when not. False when either refuses.
    bool settleRow();
    // A new row at the end: settleRow(), append, defaults (set them with
    // setDefaultValue), the cursor on its first cell. False when refused.
    bool appendRow(const std::function<void(db::Dataset &)> &defaults = {});
    // Drops the open editor's text and gives up the row's unsaved changes,
    // or the unsaved new row.
    void abandonRow();
    // The cursor on a field of the current row, the focus in the grid.
    void focusField(const QString &field);
    // The focus in the grid on the current row's first cell that takes
    // typing (the first row's when none is current); on an empty grid the
    // first key or Enter starts a row there.
    void focusLine();
    // The field of the current cell; empty when none.
    QString currentField() const;
    // True when an editor is open and the user has typed into it.
    bool isEditorModified() const;
    // The shown columns that take typing, in the order shown.
    QStringList reachableFields() const;
    // Opens the cell's editor, where the cell takes typing.
    using QTableView::edit;

signals:
    // An editor's value was handed to the row (changed or not).
    void committed(const QString &field);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void commitData(QWidget *editor) override;

private:
    friend class EntryDelegate;
    const EntryColumn *columnAt(int column) const;
    bool reachable(int column) const;
    bool rowTakesTyping(int row) const;
    EntryKind kindOf(const EntryColumn &c) const;
    QString captionOf(const EntryColumn &c) const;
    QWidget *openEditor() const;
    // False, the refusal shown, when the column's check refuses the editor's value.
    bool passesCheck(QWidget *editor);
    // Enter, Tab (forward) or Shift+Tab (back) from the current cell.
    void advance(bool forward);
    // Up or down from an open editor.
    void moveRow(int by);
    bool opensRowOnDown() const;
    // The window's new-row command, or its refusal.
    void startNewRow();
    // A key pressed in the grid or its editor.
    void nextKey(const QKeyEvent *key);

    db::Dataset *m_dataset = nullptr;
    QMetaObject::Connection m_readingChanges;  // to m_dataset's aboutToReadChanges
    QList<EntryColumn> m_columns;
    std::function<void()> m_newRow;
    const QObject *m_newRowDoor = nullptr;
    bool m_keyRefused = false;      // this key met the new-row refusal
    bool m_lastKeyRefused = false;  // and the one before it
    bool m_newRowOnDown = false;
    bool m_storedRowsReadOnly = false;
    CellStyle m_cellStyle;
};
