// One account's archived movements; see frm_cari_hareketleri_arsiv.h.
#include "accounts/ui/frm_cari_hareketleri_arsiv.h"

#include "accounts/movement_archive.h"
#include "accounts/ui/movement_grid.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kGridSection = QStringLiteral("CariHareketleri");

const QList<MovementColumn> kColumns = movementColumns(
    {
        {{QStringLiteral("TUR_ADI"), 8, QStringLiteral("B / A"), {}}, 0},
    },
    QStringLiteral("Ciro Eden"),
    {
        {{QStringLiteral("TUTAR"), 12, QStringLiteral("Toplam Tutar"), {}}, 1},
        {{QStringLiteral("PTVAL"), 5, QStringLiteral("PT"), {}}, 0},
    });

// Debits are drawn in red.
class DebitRows : public QStyledItemDelegate {
public:
    DebitRows(db::Dataset *list, QObject *parent) : QStyledItemDelegate(parent), m_list(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_list->value(index.row(), QStringLiteral("TUR_ADI")).toString() == QStringLiteral("BORÇ"))
            option->palette.setColor(QPalette::Text, Qt::red);
    }

private:
    db::Dataset *m_list;
};

} // namespace

Tcari_hareketleri_arsiv::Tcari_hareketleri_arsiv(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cari_hareketleri_arsiv"));
    setWindowTitle(QStringLiteral("Arşiv Cari Hareketleri"));
    list = GlobalDataMod->ds(QStringLiteral("SQL_ACaHa"));

    auto *toolbar = new QToolBar(this);
    auto action = [this, toolbar](const QString &name, const QString &text, void (Tcari_hareketleri_arsiv::*run)()) {
        QAction *a = toolbar->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    action(QStringLiteral("actYenile"), QStringLiteral("Yenile"), &Tcari_hareketleri_arsiv::Yenile);
    actFiltreKaldir = action(QStringLiteral("actFiltreKaldir"), QStringLiteral("Filtrelemeyi ve Sıralamayı Kaldır"),
                             &Tcari_hareketleri_arsiv::yukle);
    actSil = action(QStringLiteral("actSil"), QStringLiteral("Arşiv Sil"), &Tcari_hareketleri_arsiv::arsivSil);
    actSil->setToolTip(QStringLiteral("Hareket Sil"));
    action(QStringLiteral("actGeriYukle"), QStringLiteral("Arşiv Geriye Yükle"), &Tcari_hareketleri_arsiv::geriYukle);
    action(QStringLiteral("actVeriAktar"), QStringLiteral("Veri Aktar"), &Tcari_hareketleri_arsiv::veriAktar);
    auto *fields = new QToolButton(this);
    fields->setText(QStringLiteral("Sorgulama Alanı Belirle"));
    fields->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(fields);
    for (const MovementColumn &c : kColumns) {
        QAction *a = menu->addAction(c.layout.title);
        a->setToolTip(c.layout.field);
        connect(a, &QAction::triggered, this, [this, f = c.layout.field] { alanFiltrele(f); });
    }
    fields->setMenu(menu);
    toolbar->addWidget(fields);

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->setItemDelegate(new DebitRows(list, grid));
    bindGrid(grid, list);
    connect(grid, &QTableView::doubleClicked, this, &Tcari_hareketleri_arsiv::geriYukle);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        baslikTiklandi(list->fieldNames().value(section),
                       QApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
    });
    toolbar->addWidget(columnToggleButton(grid, *list, kColumns, this));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(grid, 1);
    resize(1000, 560);
    new WindowKeys(this, F12Key::Rejects);
    new WindowDrag(this, {this, toolbar});
    declareRights(this, {
                            {"actSil", &Rights_cari_hareket, &ModuleRights::Delx},
                            {"actVeriAktar", &Rights_cari_hareket, &ModuleRights::Repx},
                        });
}

Tcari_hareketleri_arsiv::~Tcari_hareketleri_arsiv() = default;

void Tcari_hareketleri_arsiv::showEvent(QShowEvent *event)
{
    drm = false;
    yukle();
    layoutMovementGrid(grid, *list, kColumns, kGridSection);
    QDialog::showEvent(event);
}

void Tcari_hareketleri_arsiv::done(int result)
{
    if (list->isOpen())
        gridLayouts().save(grid, kGridSection);
    list->close();
    QDialog::done(result);
}

void Tcari_hareketleri_arsiv::yukle()
{
    m_sorted.clear();
    movement_archive::openList(*list, movement_archive::accountWhere(cID), movement_archive::defaultOrder());
    actFiltreKaldir->setVisible(false);
}

void Tcari_hareketleri_arsiv::Yenile()
{
    m_sorted.clear();
    list->close();
    list->setOrderBy(movement_archive::defaultOrder());
    list->open();
}

void Tcari_hareketleri_arsiv::baslikTiklandi(const QString &field, bool ctrl)
{
    if (!findColumn(kColumns, field))
        return;
    if (ctrl) {
        alanFiltrele(field);
        return;
    }
    m_ascending = !(field == m_sorted && m_ascending);
    m_sorted = field;
    list->close();
    list->setOrderBy(movement_archive::orderBy(field, m_ascending));
    list->open();
    const int column = list->fieldIndex(field);
    grid->horizontalHeader()->setSortIndicatorShown(true);
    grid->horizontalHeader()->setSortIndicator(column, m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void Tcari_hareketleri_arsiv::alanFiltrele(const QString &field)
{
    const MovementColumn *column = findColumn(kColumns, field);
    if (!column)
        return;
    QString condition;
    WindowRegistry::instance().runModal(
        keys::Tveri_filtrele,
        [&](contracts::Tveri_filtrele &f) {
            f.f_title = column->layout.title;
            f.f_name = field == QLatin1String("TUR_ADI")   ? QStringLiteral("Hareket_turleri.TUR_ADI")
                       : field == QLatin1String("GRUPADI") ? QStringLiteral("Islem_gruplari.GRUPADI")
                       : field == QLatin1String("PTVAL")   ? field
                                                           : QStringLiteral("cari_hareketleri_arsiv.") + field;
            f.prmtr = qint16(column->kind);
            f.currencyTable = QStringLiteral("cari_hareketleri_arsiv");
        },
        [&](contracts::Tveri_filtrele &f, int) {
            if (f.drm)
                condition = f.s_sql;
        });
    if (condition.isEmpty())
        return;
    list->close();
    list->setWhere(movement_archive::accountWhere(cID) + QStringLiteral(" and ") + condition);
    list->open();
    actFiltreKaldir->setVisible(true);
}

void Tcari_hareketleri_arsiv::arsivSil()
{
    if (!actSil->isEnabled() || !movementChosen(*list)
        || !prompt::question(QStringLiteral("Dikkat"),
                             QStringLiteral("\r\nAktif arşiv cari hareket kaydı silinecek. İşleme devam edilsin mi?"),
                             prompt::No))
        return;
    const int row = list->currentRow();
    movement_archive::remove(list->value(QStringLiteral("ID")).toLongLong());
    list->close();
    list->open();
    list->setCurrentRow(std::min(row, list->count() - 1));
}

void Tcari_hareketleri_arsiv::geriYukle()
{
    if (!movementChosen(*list)
        || !prompt::question(QStringLiteral("Dikkat"), QStringLiteral("\r\nAktif arşiv cari hareket kaydı geriye "
                                                                      "yüklenecek. İşleme devam edilsin mi?"),
                             prompt::No))
        return;
    if (movement_archive::restore(list->value(QStringLiteral("ID")).toLongLong())) {
        drm = true;
        Yenile();
    }
}

void Tcari_hareketleri_arsiv::veriAktar()
{
    if (!Rights_cari_hareket.Repx)
        return;
    exportList(*list, *grid);
}
