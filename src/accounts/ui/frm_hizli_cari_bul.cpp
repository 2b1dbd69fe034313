// The quick account finder; see frm_hizli_cari_bul.h.
#include "accounts/ui/frm_hizli_cari_bul.h"

#include "accounts/account_cards.h"
#include "accounts/account_finder.h"
#include "core/data_modules.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Lets the user pick one account card for a caller. showEvent puts the filters back to their
// starting state and fills the grid from the shared HCKSOR dataset; after that a change of text,
// filter or match type goes through liste_sorgula, which reruns the list. TamamClick copies the
// current row into scID, scCK and scCU and accepts, and done stores the match type and grid layout
// and closes the dataset. The resets close the dataset first, because clearing the search box also
// calls liste_sorgula, which does nothing on a closed list.
const QString kGridSection = QStringLiteral("HizliCariKayitGezgini");

// Default field, width and title of each column. showEvent applies these first and then loads the
// layout saved under kGridSection on top.
const QList<GridColumnLayout> kColumns = {
    {QStringLiteral("CARIKODU"), 14, QStringLiteral("Cari Kodu"), {}},
    {QStringLiteral("UNVANI"), 40, QStringLiteral("Ticari Ünvanı"), {}},
    {QStringLiteral("IADI_SOYADI"), 20, QStringLiteral("Yetkili"), {}},
};

// The new item adds itself to the list, which owns it from then on. The value under Qt::UserRole
// is what chosenValue reads back as the filter.
QListWidgetItem *item(QListWidget *list, const QString &text, int value)
{
    auto *i = new QListWidgetItem(text, list);
    i->setData(Qt::UserRole, value);
    return i;
}

// With no current item the answer is 0, which means "(Tümü)" in CariGruplari but "Kullanımda" in
// KartDurumlari.
int chosenValue(const QListWidget *list)
{
    const QListWidgetItem *i = list->currentItem();
    return i ? i->data(Qt::UserRole).toInt() : 0;
}

} // namespace

Thizli_cari_bul::Thizli_cari_bul(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("hizli_cari_bul"));
    setWindowTitle(QStringLiteral("Hızlı Cari Bul  [ F6 Yeni Cari ]"));

    KartDurumlari = new QListWidget(this);
    KartDurumlari->setObjectName(QStringLiteral("KartDurumlari"));
    CariGruplari = new QListWidget(this);
    CariGruplari->setObjectName(QStringLiteral("CariGruplari"));
    SikKullanilanlar = new QCheckBox(QStringLiteral("&Sık Kullanılan Cariler"), this);
    SikKullanilanlar->setObjectName(QStringLiteral("SikKullanilanlar"));
    auto *filters = new QVBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Kart Durumları :"), this));
    filters->addWidget(KartDurumlari);
    filters->addWidget(new QLabel(QStringLiteral("Cari Grupları :"), this));
    filters->addWidget(CariGruplari, 1);
    filters->addWidget(SikKullanilanlar);

    Aranan = new QLineEdit(this);
    Aranan->setObjectName(QStringLiteral("Aranan"));
    AramaTuru = new QComboBox(this);
    AramaTuru->setObjectName(QStringLiteral("AramaTuru"));
    AramaTuru->addItems({QStringLiteral("Eşittir"), QStringLiteral("İle başlar"), QStringLiteral("içerisinde ara")});
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Aranan Bilgi [ Cari Kodu, Ünvanı ]"), this));
    search->addWidget(Aranan, 1);
    search->addWidget(AramaTuru);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto button = [this](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        // Qt makes push buttons in a dialog auto-default, so a focused one would take Enter over
        // from Tamam.
        b->setAutoDefault(false);
        return b;
    };
    Tamam = button(QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Tamam->setDefault(true);
    Vazgec = button(QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    YeniCari = button(QStringLiteral("YeniCari"), QStringLiteral("Yeni Cari"));
    auto *buttons = new QHBoxLayout;
    // Each caption is paired with the dataset step it runs. The click handler copies the step and
    // asks list() again at the click, so it keeps no dataset pointer of its own.
    const std::pair<const char *, bool (db::Dataset::*)()> moves[] = {
        {"|<", &db::Dataset::first}, {"<", &db::Dataset::prior}, {">", &db::Dataset::next}, {">|", &db::Dataset::last}};
    for (const auto &[text, step] : moves) {
        auto *b = button(QString(), QLatin1String(text));
        connect(b, &QPushButton::clicked, this, [this, step = step] {
            if (db::Dataset *ds = list())
                (ds->*step)();
        });
        buttons->addWidget(b);
    }
    buttons->addStretch();
    for (QPushButton *b : {YeniCari, Tamam, Vazgec})
        buttons->addWidget(b);

    auto *right = new QVBoxLayout;
    right->addLayout(search);
    right->addWidget(DBGrid1, 1);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(right, 1);

    // textChanged also fires when code sets the text. YeniCariClick relies on this to find the new
    // card, and the resets close the dataset to keep it quiet.
    connect(Aranan, &QLineEdit::textChanged, this, &Thizli_cari_bul::liste_sorgula);
    // itemClicked comes from the user's clicks alone, so filling the lists and setting their
    // current items in showEvent runs no query.
    connect(KartDurumlari, &QListWidget::itemClicked, this, &Thizli_cari_bul::liste_sorgula);
    connect(CariGruplari, &QListWidget::itemClicked, this, &Thizli_cari_bul::liste_sorgula);
    // activated is likewise sent just for the user's own choice; restoring the stored match type
    // in showEvent does not trigger it.
    connect(AramaTuru, &QComboBox::activated, this, [this] {
        liste_sorgula();
        Aranan->setFocus();
    });
    connect(SikKullanilanlar, &QCheckBox::toggled, this, [this] {
        liste_sorgula();
        Aranan->setFocus();
    });
    connect(Tamam, &QPushButton::clicked, this, &Thizli_cari_bul::TamamClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(YeniCari, &QPushButton::clicked, this, &Thizli_cari_bul::YeniCariClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &Thizli_cari_bul::TamamClick);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, &Thizli_cari_bul::TamamClick);
    connect(new QShortcut(Qt::Key_F6, this), &QShortcut::activated, this, &Thizli_cari_bul::YeniCariClick);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1), this), &QShortcut::activated, this,
            &Thizli_cari_bul::bakiyeGoster);
    connect(new QShortcut(Qt::Key_F11, this), &QShortcut::activated, this,
            [this] { SikKullanilanlar->toggle(); });
    Aranan->installEventFilter(this);
    WindowKeys::keepEnterIn(Aranan, "a search box: Enter takes the account found");
    WindowKeys::escapeStartsNewSearch(Aranan, [this] { tumunuListele(); });
    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"a picker"});
    new WindowDrag(this, {this});
    resize(760, 480);
    ApplyStyleWidth(this);
}

Thizli_cari_bul::~Thizli_cari_bul() = default;

// Looked up on each call rather than kept. The result is null while GlobalDataMod is absent, so
// callers test it before use.
db::Dataset *Thizli_cari_bul::list() const
{
    return GlobalDataMod ? GlobalDataMod->ds(QStringLiteral("HCKSOR")) : nullptr;
}

void Thizli_cari_bul::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    applyGridSettings(DBGrid1);
    // Stays -1 unless TamamClick takes a row, so an earlier pick cannot pass for a new one.
    scID = -1;
    AramaTuru->setCurrentIndex(storedFinderMatch());
    KartDurumlari->clear();
    item(KartDurumlari, QStringLiteral("Kullanımda"), 0);
    item(KartDurumlari, QStringLiteral("Kullanım dışı"), 1);
    KartDurumlari->setCurrentItem(item(KartDurumlari, QStringLiteral("(Tümü)"), kAllStates));
    CariGruplari->clear();
    CariGruplari->setCurrentItem(item(CariGruplari, QStringLiteral("(Tümü)"), 0));
    for (const auto &[id, name] : accountGroups())
        item(CariGruplari, name, id);
    db::Dataset *ds = list();
    if (!ds)
        return;
    // The dialog is reused, so the grid is bound on the first showing and again only if the
    // dataset is a different object.
    if (DBGrid1->model() != ds)
        bindGrid(DBGrid1, ds);
    // Must come before Aranan->clear(): the textChanged it sends reaches liste_sorgula, which
    // returns on a closed dataset. The one query is then listEveryCard's.
    ds->close();
    {
        // The toggled handler would call liste_sorgula and move the focus while the window is
        // still being set up.
        const QSignalBlocker quiet(SikKullanilanlar);
        SikKullanilanlar->setChecked(false);
    }
    Aranan->clear();
    listEveryCard(*ds);
    // Field order is taken as column order here, and fields the dataset marks as not visible are
    // hidden by position.
    const QStringList fields = ds->fieldNames();
    for (int column = 0; column < fields.size(); ++column)
        DBGrid1->setColumnHidden(column, !ds->isFieldVisible(fields[column]));
    GridLayoutStore::apply(DBGrid1, kColumns);
    gridLayouts().load(DBGrid1, kGridSection);
    Aranan->setFocus();
}

// Runs on each keystroke and filter change. The braces fill the filter by position: state, group,
// favourites, text, match type; reordering them would swap the state and group numbers without a
// compile error.
void Thizli_cari_bul::liste_sorgula()
{
    db::Dataset *ds = list();
    if (!ds || !ds->isOpen())
        return;
    runFinderList(*ds, {chosenValue(KartDurumlari), chosenValue(CariGruplari), SikKullanilanlar->isChecked(),
                        Aranan->text(), AramaTuru->currentIndex()});
}

// Closing first keeps the clear() below from running a query of its own through textChanged. The
// state, group and favourites marks are left as they stand.
void Thizli_cari_bul::tumunuListele()
{
    db::Dataset *ds = list();
    if (!ds)
        return;
    ds->close();
    Aranan->clear();
    listEveryCard(*ds);
}

// Shared by the button, F1 and a double click. Without a current row it warns and leaves the
// dialog open.
void Thizli_cari_bul::TamamClick()
{
    db::Dataset *ds = list();
    if (!ds || ds->isEmpty() || ds->currentRow() < 0) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nCari Kart seçimi yapınız !"),
                           prompt::Icon::Warning);
        return;
    }
    // The values are copied before accept(), because accept() runs done(), which closes the
    // dataset they come from.
    scID = ds->value(QStringLiteral("RCN")).toInt();
    scCK = ds->value(QStringLiteral("CARIKODU")).toString();
    scCU = ds->value(QStringLiteral("UNVANI")).toString();
    accept();
}

// The new card dialog leaves _cr_id at -1 when nothing was saved, and code then stays empty.
// Otherwise the code goes into the search box, whose textChanged lists the new card under the
// filters now set.
void Thizli_cari_bul::YeniCariClick()
{
    QString code;
    WindowRegistry::instance().runModal(keys::Thizli_yeni_cari_karti, {},
                                        [&code](contracts::Thizli_yeni_cari_karti &card, int) {
                                            if (card._cr_id != -1)
                                                code = card._cr_kd;
                                        });
    if (!code.isEmpty())
        Aranan->setText(code);
}

// The id is copied into the callback, so the popup does not depend on the row staying current.
// Unlike TamamClick, a missing row is passed over silently.
void Thizli_cari_bul::bakiyeGoster()
{
    db::Dataset *ds = list();
    if (!ds || ds->isEmpty() || ds->currentRow() < 0)
        return;
    const qint32 id = ds->value(QStringLiteral("RCN")).toInt();
    WindowRegistry::instance().createNew(keys::Tcari_bakiye_gostergesi,
                                         [id](contracts::Tcari_bakiye_gostergesi &popup) { popup.rcID = id; });
}

// Up and Down move the row in the grid while the focus stays in the search box, so the user can
// type and choose without leaving it. Both keys are swallowed even when there is no dataset; other
// keys go on to the dialog.
bool Thizli_cari_bul::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Aranan && event->type() == QEvent::KeyPress) {
        db::Dataset *ds = list();
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Up:
            if (ds)
                ds->prior();
            return true;
        case Qt::Key_Down:
            if (ds)
                ds->next();
            return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// accept() and reject() both end here, so the match type and column layout are kept after a cancel
// too. The layout is saved before the dataset is closed, while the grid still shows its columns.
void Thizli_cari_bul::done(int result)
{
    storeFinderMatch(AramaTuru->currentIndex());
    gridLayouts().save(DBGrid1, kGridSection);
    if (db::Dataset *ds = list())
        ds->close();
    QDialog::done(result);
}
