// The critical-level list window; see frm_kritik_seviye.h.
#include "stock/ui/frm_kritik_seviye.h"

#include "core/contracts/stok.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/readers.h"
#include "core/rights.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/db/change_notice.h"
#include "platform/db/dataset.h"
#include "platform/export/export_dialog.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "platform/report/rowsource.h"
#include "stock/critical_list.h"
#include "stock/stock_reports.h"
#include "stock/stock_sql.h"
#include "stock/ui/stock_widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Shows stock cards in a grid and offers a report, an export, a chart and the movements of the
// current card. Everything works on one dataset, KTIKLISTE, fetched from DATA_TABLOLAR when the
// window is shown and closed when the window closes. A change in a choice box, or a commit to the
// stock tables while the window is visible, leads to Listele, which applies the choices and opens
// the dataset. The report, export, chart and movement actions read that dataset, so they first
// check that it is there and open.
Tkritikseviyedekistoklar::Tkritikseviyedekistoklar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kritikseviyedekistoklar"));
    setWindowTitle(QStringLiteral("Kritik Seviyedeki Stoklar"));
    setWindowFlag(Qt::Window);
    const auto combo = [this](const char *name, const QStringList &items) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->addItems(items);
        return c;
    };
    // Listele passes the position in this list as the sort field, so the items cannot be reordered
    // or extended here alone.
    SiralamaAlani = combo("SiralamaAlani", {QStringLiteral("Mevcut Miktar"), QStringLiteral("Stok No"), QStringLiteral("Cinsi")});
    SiralamaAlani->setCurrentIndex(0);
    Sirala = combo("Sirala", {QStringLiteral("a..z"), QStringLiteral("z..a")});
    // Position 0 means critical cards only. A filled combo box starts on its first item, so the
    // window opens with the short list.
    ListelemeKriteri = combo("ListelemeKriteri", {QStringLiteral("Kritik Seviyedeki Stoklar Listelensin"),
                                                  QStringLiteral("Tüm Stoklar Listelensin")});
    DEPO = combo("DEPO", {});
    PT = combo("PT", {});
    stock_ui::fillCurrencies(PT, false);
    PT->insertItem(0, QStringLiteral("<Tümü>"), -1);
    // Inserting ahead of the currencies shifts the current index along with its item, so the first
    // entry has to be chosen explicitly.
    PT->setCurrentIndex(0);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Without this policy the grid would not send customContextMenuRequested, and GridMenu would
    // never open.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    RaporlaBtn = namedButton(this, QStringLiteral("Raporla"), QStringLiteral("Raporla"));
    ExportBtn = namedButton(this, QStringLiteral("Export"), QStringLiteral("Export"));
    ExportBtn->setToolTip(QStringLiteral("Excel, Word, Pdf,.... formatına dönüştür"));
    GridMenu = new QMenu(this);
    GridMenu->addAction(QStringLiteral("Grafik"), this, &Tkritikseviyedekistoklar::Grafik);
    GridMenu->addAction(QStringLiteral("Stok Hareketleri"), this, &Tkritikseviyedekistoklar::StokHareketleri);

    auto *choices = new QGridLayout;
    const std::pair<const char *, QComboBox *> labelled[] = {{"Sıralama Alanı", SiralamaAlani},
                                                             {"Sırala", Sirala},
                                                             {"Listeleme Kriteri", ListelemeKriteri},
                                                             {"DEPO", DEPO},
                                                             {"PT", PT}};
    int column = 0;
    for (const auto &[caption, c] : labelled) {
        choices->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, column);
        choices->addWidget(c, 1, column++);
        // Connected only now, after the boxes have their first items, so building the window lists
        // nothing. Later refills are held back by m_filling.
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_filling)
                Listele();
        });
    }
    // The five choices took columns 0 to 4, so the buttons land in 5 and 6, in the row of the
    // boxes rather than of the labels.
    choices->addWidget(RaporlaBtn, 1, column++);
    choices->addWidget(ExportBtn, 1, column);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(DBGrid1, 1);
    connect(RaporlaBtn, &QPushButton::clicked, this, &Tkritikseviyedekistoklar::Raporla);
    connect(ExportBtn, &QPushButton::clicked, this, &Tkritikseviyedekistoklar::ExportList);
    connect(DBGrid1, &QTableView::doubleClicked, this, &Tkritikseviyedekistoklar::Grafik);
    // For a scroll area such as the table, the position arrives in viewport coordinates, so it is
    // the viewport that maps it to the screen.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { GridMenu->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    // A hidden window skips the notice, because showEvent lists afresh anyway.
    connect(&db::changeNotifier(), &db::ChangeNotifier::committed, this, [this](const db::Changes &c) {
        if (isVisible() && (c.wrote(QStringLiteral("stokhareketi")) || c.wrote(QStringLiteral("anastokgirisi"))))
            Listele();
    });
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a list's filters"});
    resize(820, 560);
    ApplyStyleWidth(this);
    // The stock browser's critical report needs the same right.
    declareRights(this, {
                            {"Raporla", &Rights_yeni_stok_karti, &ModuleRights::Repx},
                            {"Export", &Rights_yeni_stok_karti, &ModuleRights::Repx},
                        });
}

void Tkritikseviyedekistoklar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Fetched and bound once. If the data module or the dataset is missing, the pointer stays
    // null, Listele does nothing, and the next showing tries again.
    if (!KTIKLISTE && DATA_TABLOLAR && (KTIKLISTE = DATA_TABLOLAR->ds(QStringLiteral("KTIKLISTE"))))
        bindGrid(DBGrid1, KTIKLISTE);
    applyGridSettings(DBGrid1);
    // Refilling the warehouses can change the current index, which would run Listele in the middle
    // of the fill. The flag holds that back, and one call follows when the box is complete.
    m_filling = true;
    stock_ui::fillWarehouses(DEPO, true);
    m_filling = false;
    Listele();
}

// Only the dataset is closed; the pointer and the grid's binding stay, so the next showing just
// opens it again through Listele.
void Tkritikseviyedekistoklar::closeEvent(QCloseEvent *event)
{
    if (KTIKLISTE)
        KTIKLISTE->close();
    QWidget::closeEvent(event);
}

void Tkritikseviyedekistoklar::Listele()
{
    if (!KTIKLISTE)
        return;
    // The positions in the boxes become the choice: "Stok No" with "z..a" gives order 1 and
    // descending true, and the second entry of ListelemeKriteri turns criticalOnly off.
    critical_list::applyChoice(*KTIKLISTE, {.order = SiralamaAlani->currentIndex(),
                                            .descending = Sirala->currentIndex() == 1,
                                            .criticalOnly = ListelemeKriteri->currentIndex() == 0,
                                            .warehouse = stock_ui::chosenValue(DEPO),
                                            .currency = stock_ui::chosenValue(PT)});
    KTIKLISTE->open();
}

// Tests the right itself as well, since the method is public and can be called without the button.
// An open but empty list is still reported, with a count of 0.
void Tkritikseviyedekistoklar::Raporla()
{
    if (!Rights_yeni_stok_karti.Repx || !KTIKLISTE || !KTIKLISTE->isOpen())
        return;
    // The captions match the rows because a change in either box lists again at once.
    const QString heading = QStringLiteral("Depo : ") + DEPO->currentText() + QStringLiteral(" / PT: ") + PT->currentText();
    report::SqlRowSource source(stock::rowsOf(*KTIKLISTE));
    report::preview(stock_reports::criticalListReport(heading, source, KTIKLISTE->count()), this);
}

void Tkritikseviyedekistoklar::ExportList()
{
    if (!Rights_yeni_stok_karti.Repx || !KTIKLISTE || !KTIKLISTE->isOpen())
        return;
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    // Only the columns visible in the grid are offered for export.
    dialog->setDataset(KTIKLISTE, dataexport::visibleColumns(*DBGrid1));
    dialog->execute();
    // The dialog comes from GlobalDataMod and is not deleted here, so the dataset is taken back
    // from it once execute returns.
    dialog->clearDataset();
}

// Runs from the menu and from a double click. With no list or no rows it returns without a
// message, unlike StokHareketleri.
void Tkritikseviyedekistoklar::Grafik()
{
    if (!KTIKLISTE || !KTIKLISTE->isOpen() || KTIKLISTE->isEmpty())
        return;
    // Exactly one card by the code; a code found twice gives no chart.
    const qint32 id = GetStokRefID(KTIKLISTE->value(QStringLiteral("STOK_KODU")).toString());
    if (id <= 0)
        return;
    stock_ui::showChartOf(id, KTIKLISTE->value(QStringLiteral("CINSI")).toString());
}

// Three refusals, each with its own message: first the missing right, then a list that is not
// open, then one without rows. The order matters, as the row test is made only on an open dataset.
void Tkritikseviyedekistoklar::StokHareketleri()
{
    if (!Rights_yeni_stok_hareketi.Enterx) {
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"), prompt::Icon::Error);
        return;
    }
    if (!KTIKLISTE || !KTIKLISTE->isOpen()) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nGösterilebilecek kayıt yok !"), prompt::Icon::Warning);
        return;
    }
    if (KTIKLISTE->isEmpty()) {
        prompt::messageDlg(QStringLiteral("\r\nKAYIT YOK..."), prompt::DlgType::Warning);
        return;
    }
    // Passes the stock code of the current row as it is; Grafik has to turn the same code into a
    // card id first.
    stock_ui::showMovementsOf(KTIKLISTE->value(QStringLiteral("STOK_KODU")).toString());
}
