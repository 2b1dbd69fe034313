// The change history of a movement; see frm_cari_hareket_detaylari.h.
#include "accounts/ui/frm_cari_hareket_detaylari.h"

#include "core/data_modules.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

// Shows one movement's change history in a read-only grid. The constructor builds the widgets and
// binds the grid without running the query; showEvent opens the dataset for the id in mrid and
// hideEvent closes it, so mrid must be set before the dialog is shown.
Tcari_hareket_detaylari::Tcari_hareket_detaylari(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cari_hareket_detaylari"));
    setWindowTitle(QStringLiteral("Cari Hareket Detayları"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Stays null when GlobalDataMod does not exist, which is why both event handlers test it
    // first.
    CaHaDetay = GlobalDataMod ? GlobalDataMod->ds(QStringLiteral("CaHaDetay")) : nullptr;
    bindGrid(DBGrid1, CaHaDetay);
    Tamam = new QPushButton(QStringLiteral("Tamam"), this);
    Tamam->setObjectName(QStringLiteral("Tamam"));
    // Keeps Enter in the grid from pressing the button and closing the dialog.
    Tamam->setAutoDefault(false);
    auto *legend = new QLabel(QStringLiteral("Kayıt Durumu;\n1: Yeni Kayıt Eklendi\n2: Kayıt Değiştirildi"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(legend);
    bottom->addStretch();
    bottom->addWidget(Tamam);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(bottom);
    connect(Tamam, &QPushButton::clicked, this, &QDialog::accept);
    new WindowKeys(this, F12Key::Rejects);
    ApplyStyleWidth(this);
}

Tcari_hareket_detaylari::~Tcari_hareket_detaylari() = default;

void Tcari_hareket_detaylari::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!CaHaDetay)
        return;
    // Closed before the parameter changes, so that open() queries for the current mrid even if the
    // dataset was still open.
    CaHaDetay->close();
    CaHaDetay->setParam(QStringLiteral("CHRID"), mrid);
    CaHaDetay->open();
}

void Tcari_hareket_detaylari::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // The next show reopens it.
    if (CaHaDetay)
        CaHaDetay->close();
}
