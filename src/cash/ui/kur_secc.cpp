// The rate picker: opens tkursec at each show and closes it when done.
#include "cash/ui/kur_secc.h"

#include "core/data_modules.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Lets the user pick one row of the tkursec dataset in a modal grid and copies its DM and USD
// values out for the caller. The constructor binds the grid to the dataset once; showing the
// dialog reopens the dataset and lays out the columns. accept() takes the values, and done(),
// where QDialog's accept and reject both end, saves the grid layout and closes the dataset. The
// values must therefore be read before QDialog::accept() is called.
const QString kGridSection = QStringLiteral("KurSec");

const QList<GridColumnLayout> kColumns = {
    {QStringLiteral("KAYIT_TARIHI"), 12, QStringLiteral("Kayıt Tarihi"), {}},
    {QStringLiteral("DM"), 12, QStringLiteral("EURO"), {}},
    {QStringLiteral("USD"), 12, QStringLiteral("USD"), {}},
    {QStringLiteral("SN"), 6, {}, QStringLiteral("H")},
};

} // namespace

TKUR_SECC::TKUR_SECC(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KUR_SECC"));
    setWindowTitle(QStringLiteral("Kur Seçiniz"));
    tkursec = GlobalDataMod->ds(QStringLiteral("tkursec"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(DBGrid1, tkursec);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Tamam->setDefault(true);
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttonRow({Tamam, Vazgec}));
    connect(Tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects);
    resize(360, 320);
    ApplyStyleWidth(this);
}

TKUR_SECC::~TKUR_SECC() = default;

void TKUR_SECC::showEvent(QShowEvent *event)
{
    // A reused dialog would otherwise still report the previous pick after a cancel.
    chosen = false;
    applyGridSettings(DBGrid1);
    tkursec->close();
    tkursec->open();
    // The fixed columns go on before the user's stored layout, so that the stored one has the last
    // word.
    GridLayoutStore::apply(DBGrid1, kColumns);
    gridLayouts().load(DBGrid1, kGridSection);
    QDialog::showEvent(event);
    DBGrid1->setFocus();
}

void TKUR_SECC::accept()
{
    // With no current row, as in an empty list, the dialog still closes as accepted, but chosen
    // stays false and both rates keep their earlier values.
    if (tkursec->currentRow() >= 0) {
        DM = Money::fromVariant(tkursec->value(QStringLiteral("DM")));
        USD = Money::fromVariant(tkursec->value(QStringLiteral("USD")));
        chosen = true;
    }
    QDialog::accept();
}

void TKUR_SECC::done(int result)
{
    gridLayouts().save(DBGrid1, kGridSection);
    tkursec->close();
    QDialog::done(result);
}
