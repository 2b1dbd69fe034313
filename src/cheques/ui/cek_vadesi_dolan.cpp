// The due-cheque lists; see cek_vadesi_dolan.h.
#include "cheques/ui/cek_vadesi_dolan.h"

#include "cheques/cheque_posting.h"
#include "cheques/cheque_tracking.h"
#include "cheques/ui/cheque_ui.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/background_read.h"
#include "platform/db/dataset.h"
#include "platform/export/export_dialog.h"

#include <QHeaderView>
#include <QMenu>
#include <QShortcut>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using cheques::Kind;

namespace {

// The list's columns in their order, widths in characters, whole captions.
QList<GridColumnLayout> dueColumns(Kind kind)
{
    // The caption member is left empty, so an entry gives just the field and its width.
    const auto col = [](const char *field, int width) { return GridColumnLayout{QLatin1String(field), width, {}}; };
    // The two books name like fields differently, BANKA_ADI here and BANKASI below, so the sets
    // cannot be exchanged.
    if (kind == Kind::Firm)
        return {col("KAYIT_TARIHI", 11), col("VADE_TARIHI", 11),  col("CEK_TUTARI", 12),   col("PARATURU", 4),
                col("BANKA_ADI", 16),    col("BANKA_SUBESI", 14), col("CEK_NUMARASI", 13), col("CEKI_ALAN", 22)};
    return {col("KAYIT_TARIHI", 11), col("VADE_TARIHI", 11),  col("CEK_TUTARI", 12), col("PARATURU", 4),
            col("HESAPSAHIBI", 20),  col("CEK_NUMARASI", 13), col("BANKASI", 16),    col("SUBESI", 14)};
}

} // namespace

DueChequeList::DueChequeList(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    const bool firm = kind == Kind::Firm;
    setObjectName(firm ? QStringLiteral("cek_vadesi_dolan_firma") : QStringLiteral("cek_vadesi_dolan_musteri"));
    setWindowTitle(firm ? QStringLiteral("Vadesi Dolan Firma Çekleri") : QStringLiteral("Vadesi Dolan Müşteri Çekleri"));
    // A starting value, so that the list has a valid day even before the alert window's
    // showDueList puts the link's day here.
    _dt = Clock::today();
    // The dataset is fetched from GlobalDataMod by name, not made here; this window just opens and
    // closes it.
    list = GlobalDataMod->ds(cheques::dueListDataset(kind));

    auto *bar = new QToolBar(this);
    const auto button = [bar](const QString &name, const QString &text, const QString &hint) {
        auto *b = new QToolButton(bar);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        return b;
    };
    Yenile = button(QStringLiteral("Yenile"), QStringLiteral("Yenile"), QString());
    stateButton = firm ? button(QStringLiteral("Odendi"), QStringLiteral("Ödendi"), QStringLiteral("F2: Ödendi Olarak Kaydet"))
                       : button(QStringLiteral("TahsilEdildi"), QStringLiteral("Tahsil Edildi"),
                                QStringLiteral("F2: Tahsil Edildi Olarak Kaydet"));
    bar->addSeparator();
    KayitDetaylari = button(QStringLiteral("KayitDetaylari"), QStringLiteral("Kayıt Detayları"), QString());
    bar->addSeparator();
    turnButton = firm ? button(QStringLiteral("FirmaCekleri"), QStringLiteral("Firma Çekleri"), QString())
                      : button(QStringLiteral("MusteriCekleri"), QStringLiteral("Müşteri Çekleri"), QString());
    VeriAktar = button(QStringLiteral("VeriAktar"), QStringLiteral("Veri Aktar"), QString());
    bar->addSeparator();
    Cikis = button(QStringLiteral("Cikis"), QStringLiteral("Çıkış"), QStringLiteral("F12: Çıkış"));

    grid = new QTableView(this);
    grid->setObjectName(firm ? QStringLiteral("GridVadesiDolanFirma") : QStringLiteral("GridVadesiDolanMusteri"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setToolTip(QStringLiteral("Detay menü için sağ tılayınız."));
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    bindGrid(grid, list);
    status = new QStatusBar(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(grid, 1);
    layout->addWidget(status);

    states = stateMenu(kind, this, [this](const QString &state, bool posts) { changeState(state, posts); });
    // The position arrives in the viewport's coordinates, not the grid's, so it is the viewport
    // that maps it to the screen.
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { states->popup(grid->viewport()->mapToGlobal(at)); });
    connect(Yenile, &QToolButton::clicked, this, &DueChequeList::readList);
    // The button is a short cut for the menu entry of the book's done state, with posting asked
    // for.
    connect(stateButton, &QToolButton::clicked, this,
            [this] { changeState(cheques::book(m_kind).doneState, true); });
    // F2 goes through click(), which does nothing on a disabled button, so the key and the button
    // are available together.
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, stateButton, &QToolButton::click);
    connect(KayitDetaylari, &QToolButton::clicked, this, &DueChequeList::openDetails);
    if (firm)
        connect(grid, &QAbstractItemView::doubleClicked, this, &DueChequeList::openDetails);
    connect(turnButton, &QToolButton::clicked, this, &DueChequeList::turnToTracking);
    connect(VeriAktar, &QToolButton::clicked, this, &DueChequeList::exportList);
    connect(Cikis, &QToolButton::clicked, this, &QWidget::close);
    new WindowKeys(this, F12Key::Closes);
    resize(820, 420);
    declareRights(this, {
                            {"KayitDetaylari", &Rights_cek, &ModuleRights::Updx},
                            {"VeriAktar", &Rights_cek, &ModuleRights::Repx},
                        });
}

// The menu and grid settings are renewed at each showing, as the window is kept between uses and
// they may have changed since. The list is read last, with the grid ready for it.
void DueChequeList::showEvent(QShowEvent *event)
{
    refreshStateMenu(states, m_kind);
    applyGridSettings(grid);
    readList();
    QWidget::showEvent(event);
}

void DueChequeList::closeEvent(QCloseEvent *event)
{
    // Saved while the list is still open and its columns are in the grid.
    gridLayouts().save(grid, grid->objectName());
    list->close();
    QWidget::closeEvent(event);
}

// Closes the list, sets the day as TRH and opens it again, so that the query runs with the new
// value. The caption is set twice: at once with the counting text, then with the number when
// whenCounted delivers it.
void DueChequeList::readList()
{
    list->close();
    list->setParam(QStringLiteral("TRH"), _dt);
    list->open();
    // A list opened again lays its columns out again, the stored layout over them.
    layoutColumns(grid, dueColumns(m_kind), grid->objectName());
    setWindowTitle(cheques::dueListCaption(m_kind, db::countingText(), _dt));
    // The day is copied into the callback. If _dt is changed before the count arrives, the caption
    // still names the day that was counted.
    list->whenCounted(this, [this, day = _dt](int rows) {
        setWindowTitle(cheques::dueListCaption(m_kind, QString::number(rows), day));
    });
}

// Takes the change from the list's current row, hands it to the shared cheques::changeState with
// the cash dialog as a callback, and reads the list again when something was written, since the
// cheque may no longer belong in it.
void DueChequeList::changeState(const QString &state, bool posts)
{
    // Posting needs both the caller's request and the toggle: with posts false the result is false
    // and postToggle is not called.
    const cheques::StateChange change =
        cheques::rowChange(*list, m_kind, cheques::Origin::DueList, state, posts && postToggle(m_kind));
    const cheques::ChangeOutcome out = cheques::changeState(change, runCashDialog);
    // Any other result leaves the rows and the current cheque as they are.
    if (out.result == cheques::ChangeResult::Changed || out.result == cheques::ChangeResult::Posted)
        readList();
}

void DueChequeList::openDetails()
{
    // A double click on the firm's grid comes here without passing through the button, so the
    // button's state is checked again.
    if (list->isEmpty() || !KayitDetaylari->isEnabled())
        return;
    editChequeWindow(m_kind, list->value(QStringLiteral("OTO_SN")).toInt());
    // Read again whatever the window returned, unlike Tcekformu::editCheque, which acts on the
    // result.
    readList();
}

void DueChequeList::turnToTracking()
{
    WindowRegistry &r = WindowRegistry::instance();
    contracts::Tcekformu *tracking = r.autoCreated(keys::Tcekformu);
    if (!tracking) {
        r.reportNotAvailable(keys::Tcekformu);
        return;
    }
    // True selects the customers' page, false the firm's. The page is turned before the window
    // comes forward, so it does not appear on the other one first.
    tracking->turnToPage(m_kind == Kind::Customer);
    WindowRegistry::bringForward(WindowRegistry::widgetOf(tracking));
}

void DueChequeList::exportList()
{
    // The right is tested here as well as declared for the button, so a direct call is held to it
    // too.
    if (!Rights_cek.Repx)
        return;
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    // The grid goes along so that the export takes the columns the user has in sight.
    dialog->setDataset(list, dataexport::visibleColumns(*grid));
    dialog->execute();
}
