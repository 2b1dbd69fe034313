// The saved-query loader; see sql_yuklebabacigim.h.
#include "cash/ui/sql_yuklebabacigim.h"

#include "core/data_modules.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Lists the saved queries of the data module's TKULTAN and hands the chosen one back in TURLERVAL
// and SQLVAL. Showing the window empties both strings and rereads the rows; load() fills them from
// the current row and accepts. A caller therefore finds them empty after any other way out. The
// grid, load() and deleteCurrent() all work on the dataset's one current row, so moving in the
// grid decides what is loaded or deleted.
const QList<GridColumnLayout> kColumns = {
    {QStringLiteral("ISIM"), 30, QStringLiteral("Tanımlı Sorgular"), {}},
    {QStringLiteral("GRUP"), 10, {}, QStringLiteral("H")},
    {QStringLiteral("SQL"), 20, {}, QStringLiteral("H")},
    {QStringLiteral("TURLER"), 20, {}, QStringLiteral("H")},
};

} // namespace

Tsql_yuklebabacigim::Tsql_yuklebabacigim(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("sql_yuklebabacigim"));
    setWindowTitle(QStringLiteral("Sorgu Yükle"));
    TKULTAN = GlobalDataMod->ds(QStringLiteral("TKULTAN"));
    wwDBGrid1 = new QTableView(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    bindGrid(wwDBGrid1, TKULTAN);
    // With editing off, a double click loads the row instead of opening a cell editor.
    wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    wwDBGrid1->horizontalHeader()->setStretchLastSection(true);
    RzButton9 = namedButton(this, QStringLiteral("RzButton9"), QStringLiteral("Yükle"));
    RzButton9->setDefault(true);
    RzButton2 = namedButton(this, QStringLiteral("RzButton2"), QStringLiteral("Sorgu Sil"));
    RzButton1 = namedButton(this, QStringLiteral("RzButton1"), QStringLiteral("Vazgeç"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(wwDBGrid1, 1);
    layout->addLayout(buttonRow({RzButton9, RzButton1}, RzButton2));
    connect(RzButton9, &QPushButton::clicked, this, &Tsql_yuklebabacigim::load);
    connect(wwDBGrid1, &QTableView::doubleClicked, this, &Tsql_yuklebabacigim::load);
    connect(RzButton2, &QPushButton::clicked, this, &Tsql_yuklebabacigim::deleteCurrent);
    connect(RzButton1, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects);
    new WindowDrag(this, {this});
    resize(340, 360);
    ApplyStyleWidth(this);
}

void Tsql_yuklebabacigim::showEvent(QShowEvent *event)
{
    // Cleared before anything else, so a cancelled use can't hand back texts set earlier.
    TURLERVAL.clear();
    SQLVAL.clear();
    applyGridSettings(wwDBGrid1);
    // The dataset is the data module's and may already be open from another use; refreshing then
    // brings in queries saved since.
    if (TKULTAN->isOpen())
        TKULTAN->refresh();
    else
        TKULTAN->open();
    GridLayoutStore::apply(wwDBGrid1, kColumns);
    // Starts at the top, so a row left current by an earlier use is not the one loaded by default.
    TKULTAN->first();
    QDialog::showEvent(event);
    wwDBGrid1->setFocus();
}

void Tsql_yuklebabacigim::load()
{
    // Without a current row nothing is handed back and the window stays open.
    if (TKULTAN->isEmpty() || TKULTAN->currentRow() < 0)
        return;
    TURLERVAL = TKULTAN->value(QStringLiteral("TURLER")).toString();
    SQLVAL = TKULTAN->value(QStringLiteral("SQL")).toString();
    accept();
}

void Tsql_yuklebabacigim::deleteCurrent()
{
    if (TKULTAN->isEmpty() || TKULTAN->currentRow() < 0)
        return;
    // No is the preselected answer, so a stray Enter keeps the query.
    if (prompt::messageDlg(QStringLiteral("\r\nAKTİF SORGU TANIMI SİLİNECEK."), prompt::DlgType::Confirmation,
                           prompt::Yes | prompt::No, prompt::No)
        == prompt::No)
        return;
    TKULTAN->remove();
}
