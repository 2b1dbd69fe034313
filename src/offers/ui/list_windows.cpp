// The defined list windows: thin over TLIST; the checks and the save are
// the offers logic's.
#include "offers/ui/list_windows.h"

#include "core/contracts/teklif.h"
#include "core/data_modules.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "offers/defined_lists.h"
#include "offers/ui/offer_widgets.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The F2 shortcut and the Kaydet button share KaydetClick, so both run the same checks, while
// Vazgeç only rejects and leaves the dataset alone. The box takes at most 20 characters.
Tlist_x::Tlist_x(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("list_x"));
    setWindowTitle(QStringLiteral("Liste"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(20);
    Kaydet = new QPushButton(QStringLiteral("Kaydet [F2]"), this);
    Kaydet->setObjectName(QStringLiteral("Kaydet"));
    Vazgec = new QPushButton(QStringLiteral("Vazgeç [F12]"), this);
    Vazgec->setObjectName(QStringLiteral("Vazgec"));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Liste :"), this));
    row->addWidget(Edit1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Kaydet);
    buttons->addWidget(Vazgec);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    connect(Kaydet, &QPushButton::clicked, this, &Tlist_x::KaydetClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, this, &Tlist_x::KaydetClick);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    TypedWork::declare(this, HoldsNoTypedWork{"one value of a list: Esc gives it up"});
}

// RTYPE must be set before the dialog shows, because it decides what happens to the text. For
// NEW__ the box is emptied, since text from an earlier use may still be in it; for EDIT__ the
// value that runDialog() put there is kept.
void Tlist_x::showEvent(QShowEvent *event)
{
    if (RTYPE == NEW__)
        Edit1->clear();
    Edit1->setFocus();
    QDialog::showEvent(event);
}

// Saves through the data module's TLIST, the same dataset the browser's grid is bound to. Without
// a data module nothing is saved and the dialog stays open.
void Tlist_x::KaydetClick()
{
    db::Dataset *list = DATALAR ? DATALAR->ds(QStringLiteral("TLIST")) : nullptr;
    if (!list)
        return;
    // An id of -1 tells saveListValue() to add. RTYPE decides this and not uID, because
    // runDialog() leaves uID alone for a new value and it may still hold the id of an earlier
    // edit. A refused save keeps the dialog open with the typed text.
    if (!offers::saveListValue(*list, Edit1->text(), RTYPE == NEW__ ? -1 : uID)) {
        Edit1->setFocus();
        return;
    }
    accept();
}

Tlist_::Tlist_(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("list_"));
    setWindowTitle(QStringLiteral("Tanımlı Listeler"));
    // The dataset comes from the data module and may be null, so each handler below checks it
    // before use.
    TLIST = DATALAR ? DATALAR->ds(QStringLiteral("TLIST")) : nullptr;
    auto *toolbar = new QToolBar(this);
    auto tool = [this, toolbar](const char *name, const QString &text, const QString &hint) {
        return addTool(this, toolbar, name, text, hint);
    };
    Yeni = tool("Yeni", QStringLiteral("Yeni"), QStringLiteral("Yeni Kayıt : F2"));
    Degistir = tool("Degistir", QStringLiteral("Düzenle"), QStringLiteral("Kayıt bilgi düzenle : F3"));
    Sil = tool("Sil", QStringLiteral("Sil"), QStringLiteral("Kayıt Sil"));
    Yenile = tool("Yenile", QStringLiteral("Yenile"), QStringLiteral("Yenile : F5"));
    Kapat = tool("Kapat", QStringLiteral("Formu Kapat"), QStringLiteral("Form Çıkış : F12"));
    DBGrid1 = listGrid(this, TLIST);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(DBGrid1, 1);
    connect(Yeni, &QToolButton::clicked, this, &Tlist_::YeniClick);
    connect(Degistir, &QToolButton::clicked, this, &Tlist_::DegistirClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &Tlist_::DegistirClick);
    connect(Sil, &QToolButton::clicked, this, &Tlist_::SilClick);
    connect(Yenile, &QToolButton::clicked, this, &Tlist_::YenileClick);
    connect(Kapat, &QToolButton::clicked, this, &QWidget::close);
    connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, this, &Tlist_::YeniClick);
    connect(new QShortcut(Qt::Key_F3, this), &QShortcut::activated, this, &Tlist_::DegistirClick);
    connect(new QShortcut(Qt::Key_F5, this), &QShortcut::activated, this, &Tlist_::YenileClick);
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a list with a search box: each value is typed in a dialog of its own"});
    resize(300, 400);
}

void Tlist_::showEvent(QShowEvent *event)
{
    applyGridSettings(DBGrid1);
    // Opened only when closed, so a further show event does not read the list twice. closeEvent()
    // closes the dataset, which makes the next opening of the window read it afresh.
    if (TLIST && !TLIST->isOpen())
        TLIST->open();
    QWidget::showEvent(event);
}

void Tlist_::closeEvent(QCloseEvent *event)
{
    if (TLIST)
        TLIST->close();
    event->accept();
}

void Tlist_::YenileClick()
{
    if (!TLIST)
        return;
    TLIST->close();
    TLIST->open();
}

// The callback fills the dialog before it is shown. Callers must have checked TLIST, and for
// EDIT__ also that it has a row, because the value and its id are read from the current one.
void Tlist_::runDialog(TRECTYPE mode)
{
    WindowRegistry::instance().runModal(keys::Tlist_x, [&](QWidget &w) {
        auto *dialog = qobject_cast<Tlist_x *>(&w);
        if (!dialog)
            return;
        dialog->RTYPE = mode;
        if (mode == EDIT__) {
            // The stored value goes through Money to listText(), so the box starts with that
            // function's wording of it and not with the raw field.
            dialog->Edit1->setText(offers::listText(Money::fromVariant(TLIST->value(QStringLiteral("LST")))));
            dialog->uID = TLIST->value(QStringLiteral("RID")).toInt();
        }
    });
}

void Tlist_::YeniClick()
{
    if (TLIST)
        runDialog(NEW__);
}

// Serves the button, F3 and a double click alike. An empty list has no current row to edit, so
// nothing opens.
void Tlist_::DegistirClick()
{
    if (TLIST && !TLIST->isEmpty())
        runDialog(EDIT__);
}

void Tlist_::SilClick()
{
    if (!TLIST || TLIST->isEmpty())
        return;
    if (!prompt::question(QStringLiteral("Dikkat"),
                          QStringLiteral("\r\nAktif Liste kaydı silinecek.\r\n\r\nişleme devam edilsin mi?"),
                          prompt::No))
        return;
    // The list is read again only after a successful delete; a refused one leaves the grid as it
    // was.
    if (TLIST->remove())
        YenileClick();
}
