// The due-date pick; see frm_cari_vadeli_tarih_sec.h.
#include "accounts/ui/frm_cari_vadeli_tarih_sec.h"

#include "core/data_modules.h"
#include "core/globals.h"
#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"
#include "platform/grid_layout.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Offers the due dates of one set of instalments and hands the chosen one back as text. The rows
// come from a dataset shared through DATA_TABLOLAR, so the window reopens it for _CHID on each
// show and closes it again on the way out. The caller sets _CHID before showing the window and
// reads _TRH afterwards. OK and a double click both end in TamamClick, which reads the current row
// before the dialog closes the list.
db::Dataset *instalments()
{
    return DATA_TABLOLAR ? DATA_TABLOLAR->ds(QStringLiteral("SQL_VDLRC")) : nullptr;
}

} // namespace

Tcari_vadeli_tarih_sec::Tcari_vadeli_tarih_sec(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cari_vadeli_tarih_sec"));
    setWindowTitle(QStringLiteral("Cari Vadeli Kayıtlardan Tarih Seçimi"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setAlternatingRowColors(true);
    Tamam = new QPushButton(QStringLiteral("Tamam"), this);
    Tamam->setObjectName(QStringLiteral("Tamam"));
    Tamam->setDefault(true);
    Vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    Vazgec->setObjectName(QStringLiteral("Vazgec"));
    Vazgec->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Tamam);
    buttons->addWidget(Vazgec);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    if (db::Dataset *list = instalments())
        DBGrid1->setModel(list);
    GridLayoutStore(AppDir + QStringLiteral("GridAyarlari.ini")).load(DBGrid1, objectName());
    connect(Tamam, &QPushButton::clicked, this, &Tcari_vadeli_tarih_sec::TamamClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &Tcari_vadeli_tarih_sec::TamamClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects);
    resize(480, 360);
    ApplyStyleWidth(this);
}

Tcari_vadeli_tarih_sec::~Tcari_vadeli_tarih_sec() = default;

void Tcari_vadeli_tarih_sec::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Emptied on each show, so that a cancelled pick leaves no date from an earlier one.
    _TRH.clear();
    if (db::Dataset *list = instalments()) {
        // Closed before the parameter changes, so that open() fetches the rows of the current
        // _CHID.
        list->close();
        list->setParam(QStringLiteral("ID"), _CHID);
        list->open();
        if (list->rowCount() > 0)
            DBGrid1->setCurrentIndex(list->index(0, 0));
    }
    DBGrid1->setFocus();
}

void Tcari_vadeli_tarih_sec::TamamClick()
{
    db::Dataset *list = instalments();
    const QModelIndex at = DBGrid1->currentIndex();
    // Without a current row the dialog is still accepted and _TRH stays empty, so an accepted
    // result alone does not mean a date was picked. A due date of 5 March 2024 becomes 05.03.2024.
    if (list && at.isValid()) {
        const QDate due = list->value(at.row(), QStringLiteral("TAKSIT_TARIH")).toDate();
        _TRH = due.isValid() ? due.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    accept();
}

// accept() and reject() both come through here, so the shared list is closed whichever way the
// window ends.
void Tcari_vadeli_tarih_sec::done(int result)
{
    if (db::Dataset *list = instalments())
        list->close();
    QDialog::done(result);
}
