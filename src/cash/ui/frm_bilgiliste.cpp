// The field value picker; see frm_bilgiliste.h.
#include "cash/ui/frm_bilgiliste.h"

#include "core/data_modules.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/list_search.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Lists the rows of the shared SQL_SUZGECX dataset, which the caller opens beforehand, and hands
// one value back through BilgiListeDrm and value. Each show resets that pair and accept fills it,
// so a caller that finds BilgiListeDrm false after the dialog knows it was cancelled. "Tamam" and
// a double click both end in the accept override, because the slot they are connected to is
// virtual.
Tfrm_bilgiliste::Tfrm_bilgiliste(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_bilgiliste"));
    setWindowTitle(QStringLiteral("Alan Bilgi Listesi [Bütün Kayıtlar]"));
    SQL_SUZGECX = GlobalDataMod->ds(QStringLiteral("SQL_SUZGECX"));
    Edit1 = new QLineEdit(this);
    Edit1->setToolTip(QStringLiteral("gitmek istediğiniz bilgiyi buraya giriniz"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    bindGrid(DBGrid1, SQL_SUZGECX);
    attachListSearch(Edit1, DBGrid1, 0);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Edit1);
    layout->addWidget(DBGrid1);
    layout->addWidget(buttons);
    resize(420, 480);
    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"a picker"});
}

void Tfrm_bilgiliste::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    applyGridSettings(DBGrid1);
    // Without this reset, a window shown a second time and then cancelled would still report the
    // earlier choice.
    BilgiListeDrm = false;
    value.clear();
    Edit1->clear();
    Edit1->setFocus();
}

void Tfrm_bilgiliste::accept()
{
    BilgiListeDrm = true;
    // The value comes from the dataset's current row. With the dataset not open, BilgiListeDrm is
    // still true and value is empty, so the flag alone doesn't prove that a value was found.
    value = SQL_SUZGECX->isOpen() ? SQL_SUZGECX->value(QStringLiteral("GORUNENLER")).toString() : QString();
    QDialog::accept();
}
