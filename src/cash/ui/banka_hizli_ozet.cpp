// The per-bank totals window; see banka_hizli_ozet.h. The grouped statement
// is bank_reports.cpp's.
#include "cash/ui/banka_hizli_ozet.h"

#include "cash/bank_reports.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/export/export_dialog.h"

#include <QCloseEvent>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shows the grouped bank totals in a grid and passes the open rows to the export dialog. The
// window works on a dataset of the data module: the constructor binds it to the grid, rebuild runs
// the query into it and lays out the columns, and closing saves the layout before it closes the
// dataset. Showing the window runs the query afresh. The layout is loaded and saved under this one
// section name.
const QString kGridSection = QStringLiteral("BankaHizliOzet");

// The default layout; rebuild applies it first and then loads the stored one over it.
const QList<GridColumnLayout> kColumns = {
    {QStringLiteral("BANKA"), 32, QStringLiteral("Banka Adı"), {}},
    {QStringLiteral("GIRIS"), 26, QStringLiteral("Giriş Miktarı (Yatırılan)"), {}},
    {QStringLiteral("GIPT"), 5, QStringLiteral("Tür"), {}},
    {QStringLiteral("CIKIS"), 26, QStringLiteral("Çıkış Miktarı (Çekilen)"), {}},
    {QStringLiteral("CIPT"), 5, QStringLiteral("Tür"), {}},
    {QStringLiteral("BAKIYE"), 16, QStringLiteral("Bakiye"), {}},
};

} // namespace

Tbanka_hizli_ozet::Tbanka_hizli_ozet(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("banka_hizli_ozet"));
    setWindowTitle(QStringLiteral("Banka Özet"));
    // Fetched by name from the data module and not owned here, so this window closes it but never
    // deletes it.
    banka_ozet_liste = GlobalDataMod->ds(QStringLiteral("banka_ozet_liste"));

    auto *toolbar = new QToolBar(this);
    auto tool = [this, toolbar](const QString &name, const QString &text) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        toolbar->addWidget(b);
        return b;
    };
    Yenile = tool(QStringLiteral("Yenile"), QStringLiteral("Yenile"));
    DisaAktar = tool(QStringLiteral("DisaAktar"), QStringLiteral("Dışa Aktar"));

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    bindGrid(grid, banka_ozet_liste);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(grid, 1);
    resize(860, 380);
    ApplyStyleWidth(this);

    connect(Yenile, &QToolButton::clicked, this, &Tbanka_hizli_ozet::rebuild);
    connect(DisaAktar, &QToolButton::clicked, this, &Tbanka_hizli_ozet::exportList);
    new WindowKeys(this, F12Key::Closes);
}

// The order matters: the query supplies the columns, the defaults are laid on them, and the user's
// stored layout comes last so that it wins.
void Tbanka_hizli_ozet::rebuild()
{
    bank_reports::openQuickSummary(*banka_ozet_liste);
    GridLayoutStore::apply(grid, kColumns);
    gridLayouts().load(grid, kGridSection);
}

void Tbanka_hizli_ozet::exportList()
{
    // Without an open dataset there are no rows to hand over, so the button does nothing.
    if (!banka_ozet_liste->isOpen())
        return;
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    // The column list is taken from the grid at this moment, so the export follows what the user
    // has made visible.
    dialog->setDataset(banka_ozet_liste, dataexport::visibleColumns(*grid));
    dialog->execute();
    // The export dialog belongs to the data module and outlives this call, so it must not keep
    // pointing at this dataset.
    dialog->clearDataset();
}

void Tbanka_hizli_ozet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Applied at each show, so grid settings changed while the window was hidden take effect.
    applyGridSettings(grid);
    rebuild();
}

void Tbanka_hizli_ozet::closeEvent(QCloseEvent *event)
{
    // Saved before the dataset closes, while the grid still has its columns. If the dataset is not
    // open, the stored layout is left untouched.
    if (banka_ozet_liste->isOpen())
        gridLayouts().save(grid, kGridSection);
    banka_ozet_liste->close();
    QWidget::closeEvent(event);
}
