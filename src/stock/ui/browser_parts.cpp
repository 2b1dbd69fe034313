/*
 * Builds and drives the widgets that stock list windows share: search box, grid, step buttons,
 * tick lists, price columns and drop-down menus. The functions keep no state of their own; the
 * caller passes in the list, grid or owner, and Qt parents own the widgets created here. A step
 * button passes a signed step to the caller's function, and stepList turns such a step into a move
 * of the dataset. Export, the card editor and the multiple-choice window are existing windows
 * taken from the data module or the window registry, so each is set up anew before it is shown.
 */
#include "stock/ui/browser_parts.h"

#include "core/contracts/stok.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/ui/list_fillers.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/db/dataset.h"
#include "platform/export/export_dialog.h"
#include "platform/grid_layout.h"
#include "platform/prompt.h"
#include "stock/stock_picker.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVariant>

namespace stock_ui {

QComboBox *searchBox(QWidget *owner)
{
    auto *box = new QComboBox(owner);
    box->setObjectName(QStringLiteral("Aranan"));
    box->setEditable(true);
    // Text typed and entered is not added to the drop-down entries.
    box->setInsertPolicy(QComboBox::NoInsert);
    // The combo box takes the keys and hands them to its editor.
    box->installEventFilter(owner);
    // lineEdit() is null until the box is editable, so this has to follow setEditable(true).
    box->lineEdit()->installEventFilter(owner);
    WindowKeys::keepEnterIn(box, "a search box: Enter lists");
    return box;
}

QTableView *browserGrid(QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid shows no menu itself; it emits customContextMenuRequested, which the window has to
    // connect.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    return grid;
}

RecordButtons recordButtons(QWidget *parent, const std::function<void(int)> &navigate)
{
    const RecordButtons b{namedButton(parent, QStringLiteral("Ilk"), QStringLiteral("<<")),
                          namedButton(parent, QStringLiteral("Onceki"), QStringLiteral("<")),
                          namedButton(parent, QStringLiteral("Sonraki"), QStringLiteral(">")),
                          namedButton(parent, QStringLiteral("Son"), QStringLiteral(">>"))};
    const std::pair<QPushButton *, int> steps[] = {{b.first, -2}, {b.prior, -1}, {b.next, 1}, {b.last, 2}};
    // Each connection holds its own copy of navigate, so the caller's function object may be
    // temporary, but whatever it captures by reference must live as long as parent and the
    // buttons.
    for (const auto &[button, step] : steps)
        QObject::connect(button, &QPushButton::clicked, parent, [navigate, step] { navigate(step); });
    return b;
}

// Takes the steps recordButtons sends: -2 first, -1 prior, 1 next, 2 last. Any other value, 0
// included, also goes to the last row.
void stepList(db::Dataset &list, int step)
{
    switch (step) {
    case -2: list.first(); break;
    case -1: list.prior(); break;
    case 1: list.next(); break;
    default: list.last(); break;
    }
}

// True means the key was Up or Down, even when the list is null or closed and nothing moved; other
// keys give false and are left to the caller.
bool arrowStepsList(const QKeyEvent *key, db::Dataset *list)
{
    if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down)
        return false;
    if (list && list->isOpen())
        key->key() == Qt::Key_Up ? list->prior() : list->next();
    return true;
}

void dropsMenu(QPushButton *button, QMenu *menu)
{
    // The menu is the connection's context, so deleting it ends the connection. It opens at the
    // button's lower left corner.
    QObject::connect(button, &QPushButton::clicked, menu,
                     [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
}

QList<GridColumnLayout> priceColumns()
{
    QList<GridColumnLayout> columns;
    const QString symbols[] = {TLSymbol, EURSymbol, USDSymbol};
    // Purchase and sale alternate per currency: c = 2 gives AFIY2 then SFIY2, both with
    // symbols[1], the EUR symbol.
    for (int c = 1; c <= 3; ++c)
        columns << GridColumnLayout{QStringLiteral("AFIY%1").arg(c), 11, QStringLiteral("Alış Fiyatı ") + symbols[c - 1]}
                << GridColumnLayout{QStringLiteral("SFIY%1").arg(c), 11, QStringLiteral("Satış Fiyatı ") + symbols[c - 1]};
    return columns;
}

void exportList(db::Dataset *list, const QTableView &grid)
{
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    dialog->setDataset(list, dataexport::visibleColumns(grid));
    dialog->execute();
    // The dialog outlives this call, so it must not keep pointing at a list its window may delete.
    dialog->clearDataset();
}

void closeList(db::Dataset *list, QTableView *grid, const QString &section)
{
    if (!list)
        return;
    // The layout is saved before the close, and only for an open list, so a grid without its
    // list's columns does not replace the stored one.
    if (list->isOpen())
        gridLayouts().save(grid, section);
    list->close();
}

void fillTickList(QListWidget *list, const QString &table)
{
    FillItemsFromTable(list, table, QStringLiteral("GRUPADI"));
    for (int i = 0; i < list->count(); ++i) {
        list->item(i)->setFlags(list->item(i)->flags() | Qt::ItemIsUserCheckable);
        // An item without a check state shows no box, so the flag alone is not enough.
        list->item(i)->setCheckState(Qt::Unchecked);
    }
}

QStringList ticked(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            items << list->item(i)->text();
    return items;
}

void setTicks(QListWidget *list, bool on)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Opens card id in the editor. A hidden editor is primed and shown; a visible one on another card
// is moved to it. With the editor visible on card 7, id 7 only warns and id 9 calls
// GooSRecord__(9). With warn false the refusals are silent.
void showCardInEditor(const QVariant &id, bool warn, const std::function<bool()> &found)
{
    auto *editor = WindowRegistry::instance().onDemand(keys::Tyeni_stok_karti);
    if (!editor)
        return;
    QWidget *w = WindowRegistry::widgetOf(editor);
    // Checked before found(), so a refused move never runs the caller's lookup.
    if (w->isVisible() && !editor->SModif_()) {
        if (warn)
            prompt::messageDlg(QStringLiteral("\r\nStok kaydına geçişi yapılamadı.\r\n\r\nStok formu açık ve stok kaydında "
                                              "değişilikler yapılmış.\r\n\r\nGeçiş öncesinde stok bilgilerini kaydetmeniz "
                                              "gerekiyor."),
                               prompt::DlgType::Warning);
        return;
    }
    if (!found())
        return;
    if (!w->isVisible()) {
        // The mode and card number are set before show(), so they are in place when the window
        // appears.
        editor->RECSTATUS = EDIT__;
        editor->SCRD.REFID = id.toInt();
        w->show();
        w->raise();
    } else if (editor->SCRD.REFID == id.toInt()) {
        if (warn)
            prompt::messageDlg(QStringLiteral("\r\nGeçiş yapmaya çalıştığınız Stok şuan zaten aktif."),
                               prompt::DlgType::Warning);
    } else {
        editor->GooSRecord__(id.toInt());
    }
}

void rightsRefused()
{
    prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"), prompt::Icon::Error);
}

// Gives nothing when the window is unavailable (reported) or closed without fdrm set, so a caller
// can tell a cancelled choice from a confirmed one.
std::optional<QString> chooseNames(const QString &table, const QString &label, const QString &title)
{
    WindowRegistry &reg = WindowRegistry::instance();
    auto *choice = reg.autoCreated(keys::Tcoklu_secim);
    if (!choice) {
        reg.reportNotAvailable(keys::Tcoklu_secim);
        return std::nullopt;
    }
    choice->setItems(stock::codeTableNames(table));
    choice->setLabel(label);
    WindowRegistry::widgetOf(choice)->setWindowTitle(title);
    reg.runKeptModal(WindowRegistry::widgetOf(choice));
    if (!choice->fdrm)
        return std::nullopt;
    return choice->secilenler;
}

std::optional<QString> chooseGroups()
{
    return chooseNames(QStringLiteral("gruplar"), QStringLiteral("Grup Seçiniz"), QStringLiteral("Çoklu Grup Seçimi:"));
}

} // namespace stock_ui
