// What the movement lists' windows share; see movement_grid.h.
#include "accounts/ui/movement_grid.h"

#include "accounts/statement.h"
#include "accounts/statement_reports.h"
#include "accounts/ui/card_links.h"
#include "core/ui/document_editors.h"
#include "core/contracts/cari.h"
#include "core/contracts/fatura.h"
#include "core/rights.h"
#include "core/window_registry.h"

#include "core/data_modules.h"
#include "core/ui/dataset_grid.h"
#include "platform/db/dataset.h"
#include "platform/export/export_dialog.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>

// Builds the column set of a movement list, lays the grid out from it and provides the menus,
// questions, export and reports that work on the list's current row or shown columns. One list of
// MovementColumn drives both the layout and the hide/show menu, so a field missing from it is
// hidden by the layout step and has no item in that menu. The output choice lives in
// statement_reports: addOutputChoices stores it, showOutputChoice reads it back into the ticks and
// showListReport acts on it. Guards such as movementChosen and mayCloseMovement show their own
// message, so a caller simply stops on false.
QList<MovementColumn> movementColumns(const QList<MovementColumn> &afterKind, const QString &endorsementTitle,
                                      const QList<MovementColumn> &beforeCodes)
{
    // The position in this list is the order on screen and in the hide/show menu; the last number
    // is the kind the filter builder reads, so a date column needs 2 and an amount 1.
    QList<MovementColumn> c = {{{QStringLiteral("KTARIHI"), 11, QStringLiteral("İşlem Tarihi"), {}}, 2},
                               {{QStringLiteral("ACIKLAMA"), 30, QStringLiteral("Açıklama"), {}}, 0},
                               {{QStringLiteral("GRUPADI"), 16, QStringLiteral("İşlem Şekli"), {}}, 0}};
    c << afterKind;
    c << MovementColumn{{QStringLiteral("VADE_TARIHI"), 11, QStringLiteral("Vade Tarihi"), {}}, 2}
      << MovementColumn{{QStringLiteral("EVRAK_NO"), 12, QStringLiteral("Evrak No"), {}}, 0}
      << MovementColumn{{QStringLiteral("BANKA"), 15, QStringLiteral("Banka Adı"), {}}, 0}
      << MovementColumn{{QStringLiteral("SUBE"), 15, QStringLiteral("Banka Şubesi"), {}}, 0}
      << MovementColumn{{QStringLiteral("HESAP_NO"), 12, QStringLiteral("Hesap No"), {}}, 0}
      << MovementColumn{{QStringLiteral("HESAP_SAHIBI"), 15, QStringLiteral("Hesap Sahibi"), {}}, 0}
      << MovementColumn{{QStringLiteral("CEK_DURUMU"), 12, QStringLiteral("Cek Durumu"), {}}, 0}
      << MovementColumn{{QStringLiteral("CIRO_EDEN"), 15, endorsementTitle, {}}, 0}
      << MovementColumn{{QStringLiteral("MIKTAR"), 8, QStringLiteral("Miktar"), {}}, 1}
      << MovementColumn{{QStringLiteral("BIRIM"), 8, QStringLiteral("Birim"), {}}, 0}
      << MovementColumn{{QStringLiteral("BIRIM_FIYAT"), 10, QStringLiteral("Birim Fiyat"), {}}, 1};
    c << beforeCodes;
    c << MovementColumn{{QStringLiteral("OZEL_KOD_1"), 10, QStringLiteral("Özel Kod-1"), {}}, 0}
      << MovementColumn{{QStringLiteral("OZEL_KOD_2"), 10, QStringLiteral("Özel Kod-2"), {}}, 0}
      << MovementColumn{{QStringLiteral("NOTLAR"), 20, QStringLiteral("Notlar"), {}}, 0};
    return c;
}

// The pointer leads into the caller's list, so it holds only while that list lives unchanged; a
// field the list does not name gives null, which layoutMovementGrid reads as "hide it".
const MovementColumn *findColumn(const QList<MovementColumn> &columns, const QString &field)
{
    for (const MovementColumn &c : columns)
        if (c.layout.field == field)
            return &c;
    return nullptr;
}

void layoutMovementGrid(QTableView *grid, const db::Dataset &list, const QList<MovementColumn> &columns,
                        const QString &section)
{
    applyGridSettings(grid);
    QList<GridColumnLayout> layouts;
    for (const MovementColumn &c : columns)
        layouts << c.layout;
    GridLayoutStore::apply(grid, layouts);
    const QStringList fields = list.fieldNames();
    // The grid's logical column number is the field's position in the dataset, not in columns, so
    // the loop runs over the dataset's fields and looks each one up by name.
    for (int c = 0; c < fields.size(); ++c)
        grid->setColumnHidden(c, !findColumn(columns, fields[c]));
    // Loaded last, because the default order and the hiding above would otherwise overwrite what
    // the user stored.
    gridLayouts().load(grid, section);
}

// The lambdas keep a reference to list, so the dataset has to outlive the grid's use of this
// button. Both connections have the grid as context and end with it.
QToolButton *columnToggleButton(QTableView *grid, const db::Dataset &list, const QList<MovementColumn> &columns,
                                QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("columnToggle"));
    button->setText(QStringLiteral("*"));
    button->setToolTip(QStringLiteral("Alan Gizle / Göster"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(button);
    for (const MovementColumn &c : columns) {
        QAction *a = menu->addAction(c.layout.title);
        a->setCheckable(true);
        // The column is looked up by field name at each toggle, so the item still finds it if the
        // dataset's field order changes.
        QObject::connect(a, &QAction::toggled, grid, [grid, &list, field = c.layout.field](bool shown) {
            grid->setColumnHidden(list.fieldIndex(field), !shown);
        });
    }
    // The ticks follow the grid as it is when the menu opens (a loaded layout).
    QObject::connect(menu, &QMenu::aboutToShow, grid, [menu, grid, &list, columns] {
        // Items and columns share their index, as the actions were added in the order of columns;
        // an extra action put into this menu would shift the pairing.
        const QList<QAction *> items = menu->actions();
        for (int i = 0; i < items.size(); ++i) {
            // Without the blocker setChecked would emit toggled, and merely opening the menu would
            // set the columns' visibility again.
            const QSignalBlocker quiet(items[i]);
            items[i]->setChecked(!grid->isColumnHidden(list.fieldIndex(columns[i].layout.field)));
        }
    });
    button->setMenu(menu);
    return button;
}

bool movementChosen(const db::Dataset &list)
{
    if (list.isOpen() && !list.isEmpty() && list.currentRow() >= 0)
        return true;
    prompt::warning(QStringLiteral("Uyarı"), QStringLiteral("\r\nCari hareket seçimi yapınız!"));
    return false;
}

// The window is kept between runs, so its fields still hold the last answer. The id is set and drm
// cleared before each run; a window closed without deleting then returns false instead of an
// earlier true.
bool askDeleteMovement(qint32 id)
{
    WindowRegistry &reg = WindowRegistry::instance();
    auto *d = reg.autoCreated(keys::Tcari_hareket_sil_msg);
    if (!d) {
        reg.reportNotAvailable(keys::Tcari_hareket_sil_msg);
        return false;
    }
    d->_ID = id;
    d->drm = false;
    reg.runKeptModal(WindowRegistry::widgetOf(d));
    return d->drm;
}

QAction *windowAction(QWidget *window, const QString &name, const QString &text, const QKeySequence &key)
{
    auto *a = new QAction(text, window);
    a->setObjectName(name);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        // The shortcut is limited to this window and its children, so the same key can serve
        // another open window without the two becoming ambiguous.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    window->addAction(a);
    return a;
}

QList<QAction *> addOutputChoices(QMenu *menu)
{
    QList<QAction *> choices;
    // A QActionGroup is exclusive by default, so ticking one item unticks the others.
    auto *group = new QActionGroup(menu);
    for (const QString &caption : {QStringLiteral("Raporla"), QStringLiteral("Yazdır"), QStringLiteral("Veri Aktar")}) {
        QAction *a = menu->addAction(caption);
        a->setCheckable(true);
        group->addAction(a);
        // Taken before the append, so the three items get 1, 2 and 3 in the order of the captions;
        // showOutputChoice counts the same way with i + 1.
        const int choice = int(choices.size()) + 1;
        // Connected to triggered rather than toggled: setChecked in showOutputChoice does not emit
        // triggered, so showing the stored choice does not store it again.
        QObject::connect(a, &QAction::triggered, menu, [choice] { statement_reports::setOutput(choice); });
        choices << a;
    }
    return choices;
}

void showOutputChoice(const QList<QAction *> &choices)
{
    const int choice = statement_reports::output();
    for (int i = 0; i < choices.size(); ++i)
        choices[i]->setChecked(i + 1 == choice);
}

// A closed list is passed over without a message. The dialog belongs to the data module and is
// shared, so the list's pointer is cleared once it has run and does not stay behind when the
// list's window goes.
void exportList(const db::Dataset &list, const QTableView &grid)
{
    if (!list.isOpen())
        return;
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    dialog->setDataset(&list, dataexport::visibleColumns(grid));
    dialog->execute();
    dialog->clearDataset();
}

// Asks statement::closable and turns each refusal into its message; a record that cannot be read
// is told apart from one that may not be closed. The switch has no default, so a compiler can warn
// when a new Closable value is not handled.
bool mayCloseMovement(qint64 id)
{
    switch (statement::closable(id)) {
    case statement::Closable::Unreadable:
        prompt::warning(QStringLiteral("Uyarı"), QStringLiteral("\r\nCari hareket kaydına erişilemedi !"));
        return false;
    case statement::Closable::No:
        prompt::warning(QStringLiteral("Dikkat"),
                        QStringLiteral("\r\nCari Hareket Kaydı'nın kapatılabilmesi için HAREKET TÜRÜ'nün "
                                       "B/A dışı ve Kasa Kaydı yapılmamış olması gerekir."));
        return false;
    case statement::Closable::Yes:
        break;
    }
    return true;
}

std::optional<ReverseEntry> reverseEntry(db::Dataset &list, qint64 id)
{
    const std::optional<statement::Reversal> r = statement::reversal(id);
    if (!r)
        return std::nullopt;
    // Only a full reversal asks. Yes moves the list to the counter-entry and makes no new entry,
    // Cancel just stops, and No falls through to the side check, so a further reverse entry can
    // still be made.
    if (r->fullyReversed()) {
        const prompt::Button answer = prompt::messageBox(
            QStringLiteral("Dikkat !"),
            QStringLiteral("\r\nSeçtiğiniz Cari Hareket Kaydı ters kayıt ile kapatılmış !\r\n\r\n"
                           "Bağıntılı Cari Hareket Kaydına gitmek istermisiniz?"),
            prompt::Icon::Information, prompt::Yes | prompt::No | prompt::Cancel, prompt::Yes);
        if (answer == prompt::Cancel)
            return std::nullopt;
        if (answer == prompt::Yes) {
            const int row = statement::firstCounterEntryRow(list, id);
            // A negative row means the counter-entry was not found in this list; the current row
            // then stays where it is.
            if (row >= 0)
                list.setCurrentRow(row);
            return std::nullopt;
        }
    }
    if (r->side != 1 && r->side != 2) {
        prompt::warning(QStringLiteral("Dikkat"),
                        QStringLiteral("\r\nSeçtiğiniz hareket kaydı ters kayıt için uygun değil !\r\n"
                                       "Hareket türü B veya A olmalı !"));
        return std::nullopt;
    }
    // The mode turns the side round: side 1 opens as EDIT_BA and side 2 as EDIT_AB. Other sides
    // were refused above, so the else branch can only be side 2.
    return ReverseEntry{r->side == 1 ? EDIT_BA : EDIT_AB, r->proposal()};
}

void openMovementInvoice(const db::Dataset &list)
{
    if (!movementChosen(list))
        return;
    const qint64 invoice = list.value(QStringLiteral("FATURA_ID")).toLongLong();
    // A NULL FATURA_ID converts to 0, so this one test covers both a missing link and a zero.
    if (invoice < 1) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nAktif cari hareket kaydının fatura bağıntısı bulunamadı !"),
                           prompt::Icon::Warning);
        return;
    }
    if (!Rights_fatura.Enterx) {
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                           prompt::Icon::Error);
        return;
    }
    contracts::BelgeDuzenleyici *e = document_editors::forUse(keys::Tcari_fatura_detay);
    if (!e)
        return;
    // Checked after the rights and the editor, so a user without rights is not told whether the
    // invoice exists; any count but exactly one header stops here.
    if (statement::invoiceHeaders(invoice) != 1) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nFatura kaydı bulunamadı !"), prompt::Icon::Warning);
        return;
    }
    document_editors::openSaved(e, qint32(invoice));
}

void showListReport(const db::Dataset &list, const QString &step, report::Report &r, QWidget *parent)
{
    const std::optional<report::Document> document =
        report::layoutList(list, step, [&r](report::RowSource &rows) { return r.layout(rows); });
    if (!document)
        return;
    // Only 2 prints; 1 and also 3, the "Veri Aktar" item, open the preview here.
    if (statement_reports::output() == 2)
        report::print(*document);
    else
        report::preview(*document, parent);
}
