// The recipes window; see frm_recete_tanimlari.h.
#include "stock/ui/frm_recete_tanimlari.h"

#include "core/ui/amount_box.h"
#include "core/data_modules.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"
#include "stock/recipes.h"
#include "stock/ui/stock_widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Lists the recipes beside the lines of the current one, and lets the user add, rename and delete
// recipes and add or remove lines. The two datasets are fetched from the data module at the first
// show, reopened at later ones and closed in done(). Commands that need a recipe ask hasRecipe()
// first and reread the affected list only when the stock:: call reports success. When the caller
// has set rsec before the show, the lower panel appears as well, and ReceteSecClick leaves the
// choice in _receteID, _miktar and _depo_id, with drm telling whether they count.
const QList<GridColumnLayout> kRecipeColumns = {
    {QStringLiteral("RECETE"), 30, QStringLiteral("Reçete"), {}},
    {QStringLiteral("REC_ID"), 6, QStringLiteral("REC_ID"), QStringLiteral("H")},
};
// The columns marked "H" are ids. StokCikartClick removes a line by its rid, while recete_id and
// Stok_id tie the line to its recipe and stock card.
const QList<GridColumnLayout> kLineColumns = {
    {QStringLiteral("STOK_KODU"), 16, QStringLiteral("Stok No"), {}},
    {QStringLiteral("CINSI"), 30, QStringLiteral("Cinsi"), {}},
    {QStringLiteral("GRUBU"), 14, QStringLiteral("Grubu"), {}},
    {QStringLiteral("miktar"), 10, QStringLiteral("Miktarı"), {}},
    {QStringLiteral("recete_id"), 6, QStringLiteral("recete_id"), QStringLiteral("H")},
    {QStringLiteral("rid"), 6, QStringLiteral("rid"), QStringLiteral("H")},
    {QStringLiteral("Stok_id"), 6, QStringLiteral("Stok_id"), QStringLiteral("H")},
};

// hasRecipe() shows this one message for a closed list, an empty one and one without a current
// row.
void noRecipe()
{
    prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nTanımlı hiçbir reçete kaydı yok."),
                       prompt::Icon::Warning);
}

} // namespace

TreceteTanimlari::TreceteTanimlari(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("receteTanimlari"));
    setWindowTitle(QStringLiteral("Reçeteler"));
    auto *toolbar = new QToolBar(this);
    // Makes a toolbar button and, if a key is given, a window shortcut that clicks it, so key and
    // mouse take the same path and a disabled button ignores both. An empty key, as for the two
    // removing commands, makes no shortcut.
    auto tool = [this, toolbar](const char *name, const QString &text, const QKeySequence &key) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        toolbar->addWidget(b);
        if (!key.isEmpty())
            connect(new QShortcut(key, this), &QShortcut::activated, b, &QToolButton::click);
        return b;
    };
    YeniRecete = tool("YeniRecete", QStringLiteral("Yeni Reçete"), Qt::Key_F5);
    ReceteDuzelt = tool("ReceteDuzelt", QStringLiteral("Reçete Düzelt"), Qt::Key_F2);
    ReceteSil = tool("ReceteSil", QStringLiteral("Reçete Sil"), {});
    StokEkle = tool("StokEkle", QStringLiteral("Stok Ekle"), Qt::Key_F6);
    StokCikart = tool("StokCikart", QStringLiteral("Stok Çıkart"), {});

    Ara = new QLineEdit(this);
    Ara->setObjectName(QStringLiteral("Ara"));
    ReceteGrid = new QTableView(this);
    ReceteGrid->setObjectName(QStringLiteral("ReceteGrid"));
    UrunGrid = new QTableView(this);
    UrunGrid->setObjectName(QStringLiteral("UrunGrid"));
    for (QTableView *g : {ReceteGrid, UrunGrid}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

    SecimPanel = new QWidget(this);
    SecimPanel->setObjectName(QStringLiteral("SecimPanel"));
    ReceteSec = namedButton(SecimPanel, QStringLiteral("ReceteSec"), QStringLiteral("Reçete Seç"));
    Vazgec = namedButton(SecimPanel, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    Miktar = stock_ui::numberBox(SecimPanel, QStringLiteral("Miktar"), 2, QStringLiteral("Miktar"));
    Miktar->setToolTip(QStringLiteral("Reçete Miktarı * Miktar"));
    auto *arti = namedButton(SecimPanel, QStringLiteral("Arti"), QStringLiteral("+"));
    auto *eksi = namedButton(SecimPanel, QStringLiteral("Eksi"), QStringLiteral("-"));
    Depo = new QComboBox(SecimPanel);
    Depo->setObjectName(QStringLiteral("Depo"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of these while a quantity is being typed.
    for (QPushButton *b : {ReceteSec, Vazgec, arti, eksi})
        b->setAutoDefault(false);
    auto *panel = new QHBoxLayout(SecimPanel);
    panel->addWidget(new QLabel(QStringLiteral("Miktar :"), SecimPanel));
    panel->addWidget(Miktar);
    panel->addWidget(arti);
    panel->addWidget(eksi);
    panel->addWidget(new QLabel(QStringLiteral("Depo :"), SecimPanel));
    panel->addWidget(Depo, 1);
    panel->addWidget(ReceteSec);
    panel->addWidget(Vazgec);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Tanımlı Reçeteler :"), this));
    left->addWidget(Ara);
    left->addWidget(ReceteGrid, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Aktif Reçeteye Ait Ürünler :"), this));
    right->addWidget(UrunGrid, 1);
    auto *lists = new QHBoxLayout;
    lists->addLayout(left, 1);
    lists->addLayout(right, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(lists, 1);
    layout->addWidget(SecimPanel);

    connect(YeniRecete, &QToolButton::clicked, this, &TreceteTanimlari::YeniReceteClick);
    connect(ReceteDuzelt, &QToolButton::clicked, this, &TreceteTanimlari::ReceteDuzeltClick);
    connect(ReceteGrid, &QTableView::doubleClicked, this, &TreceteTanimlari::ReceteDuzeltClick);
    connect(ReceteSil, &QToolButton::clicked, this, &TreceteTanimlari::ReceteSilClick);
    connect(StokEkle, &QToolButton::clicked, this, &TreceteTanimlari::StokEkleClick);
    connect(StokCikart, &QToolButton::clicked, this, &TreceteTanimlari::StokCikartClick);
    connect(ReceteSec, &QPushButton::clicked, this, &TreceteTanimlari::ReceteSecClick);
    // The shortcut belongs to the window and works even while the panel is hidden, so the
    // visibility test keeps F7 from choosing a recipe when the window is open as an editor.
    connect(new QShortcut(Qt::Key_F7, this), &QShortcut::activated, this, [this] {
        if (SecimPanel->isVisible())
            ReceteSecClick();
    });
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(arti, &QPushButton::clicked, this, [this] { stock_ui::stepQuantity(Miktar, 1); });
    connect(eksi, &QPushButton::clicked, this, [this] { stock_ui::stepQuantity(Miktar, -1); });
    // Typing moves the current row to a match and filters nothing out. A negative row means no
    // match and leaves the position alone; before the first show there is no dataset to search.
    connect(Ara, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!receteListesi || !receteListesi->isOpen())
            return;
        const int row = stock::findRecipeRow(*receteListesi, text);
        if (row >= 0)
            receteListesi->setCurrentRow(row);
    });
    new WindowKeys(this, F12Key::Rejects);
    WindowKeys::escapeStartsNewSearch(Ara, [this] { Ara->clear(); });
    TypedWork::declare(this, HoldsNoTypedWork{"each recipe and line is written as it is added; the quantity goes with the chosen recipe"});
    resize(760, 480);
    ApplyStyleWidth(this);
}

// Prepares the window for each opening. rsec has to be set before this runs, since the panel's
// visibility and the filling of the warehouse list are decided here.
void TreceteTanimlari::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs once: a second pass would connect modelReset again and apply the line layout twice for
    // each reset.
    if (!receteListesi && DATA_TABLOLAR) {
        receteListesi = DATA_TABLOLAR->ds(QStringLiteral("receteListesi"));
        stok2recete = DATA_TABLOLAR->ds(QStringLiteral("stok2recete"));
        bindGrid(ReceteGrid, receteListesi);
        bindGrid(UrunGrid, stok2recete);
        // The lines reopen with each recipe, and a reopened model shows its
        // columns bare: the captions and hidden ids go back on each time.
        connect(stok2recete, &QAbstractItemModel::modelReset, this,
                [this] { GridLayoutStore::apply(UrunGrid, kLineColumns); });
    }
    if (receteListesi) {
        // Closing and opening again rereads the recipes, so changes made elsewhere since the last
        // show appear. The layouts follow the opening because it resets the columns.
        receteListesi->close();
        receteListesi->open();
        GridLayoutStore::apply(ReceteGrid, kRecipeColumns);
        GridLayoutStore::apply(UrunGrid, kLineColumns);
    }
    SecimPanel->setVisible(rsec);
    if (rsec)
        stock_ui::fillWarehouses(Depo, false);
    Miktar->setValue(1);
    // The results of the previous choice are wiped, so a caller whose user cancels finds drm false
    // and -1 in the other three.
    drm = false;
    _miktar = -1;
    _receteID = -1;
    _depo_id = -1;
    ReceteGrid->setFocus();
}

// Guards the commands that act on the current recipe. It shows the warning itself, so callers
// simply return on false. The null test must stay first, as the later ones use the pointer.
bool TreceteTanimlari::hasRecipe()
{
    if (receteListesi && receteListesi->isOpen() && !receteListesi->isEmpty() && receteListesi->currentRow() >= 0)
        return true;
    noRecipe();
    return false;
}

// Reads the current row without any check of its own; call it only after hasRecipe() has returned
// true and while the list is still open.
qint32 TreceteTanimlari::recipeId() const { return receteListesi->value(QStringLiteral("REC_ID")).toInt(); }

// Rereads the list and goes back to a row by its position. The bounds test covers a list that has
// become shorter: row 4 is restored among five recipes but skipped among four. Passing -1 leaves
// the row wherever the opening puts it.
void TreceteTanimlari::reopenRecipes(int row)
{
    receteListesi->close();
    receteListesi->open();
    if (row >= 0 && row < receteListesi->count())
        receteListesi->setCurrentRow(row);
}

void TreceteTanimlari::YeniReceteClick()
{
    QString name;
    if (!prompt::inputBox(QStringLiteral("Yeni Reçete"), QStringLiteral("Tanımlanacak reçete adını giriniz."), name))
        return;
    // A false result skips the reread, leaving the list and its current row as they were.
    if (stock::newRecipe(name) && receteListesi)
        reopenRecipes(-1);
}

void TreceteTanimlari::ReceteDuzeltClick()
{
    if (!hasRecipe())
        return;
    QString name = receteListesi->value(QStringLiteral("RECETE")).toString();
    if (!prompt::inputBox(QStringLiteral("Reçete Düzelt"), QStringLiteral("Yeni reçete adını giriniz."), name))
        return;
    // The position is taken before the rename because reopening the list loses it.
    const int row = receteListesi->currentRow();
    if (stock::renameRecipe(recipeId(), name))
        reopenRecipes(row);
}

void TreceteTanimlari::ReceteSilClick()
{
    if (!hasRecipe())
        return;
    if (stock::deleteRecipe(recipeId()))
        reopenRecipes(-1);
}

// Adds a line to the current recipe from the stock picker. The picker is a kept window, so its
// fields can still be read after its modal run has ended.
void TreceteTanimlari::StokEkleClick()
{
    if (!hasRecipe())
        return;
    WindowRegistry &reg = WindowRegistry::instance();
    contracts::Tstok_sorgulama_listesi *picker = reg.autoCreated(keys::Tstok_sorgulama_listesi);
    if (!picker) {
        reg.reportNotAvailable(keys::Tstok_sorgulama_listesi);
        return;
    }
    reg.runKeptModal(WindowRegistry::widgetOf(picker));
    // StokSecimDrm is tested first, so stokvalues is used only after a card was really chosen. The
    // lines are refreshed only if the new one was stored.
    if (picker->StokSecimDrm
        && stock::addRecipeLine(recipeId(), picker->stokvalues.REFID, picker->stokvalues.MIKTAR))
        stok2recete->refresh();
}

void TreceteTanimlari::StokCikartClick()
{
    // Without a current line the command does nothing, and does so without a message.
    if (!stok2recete || !stok2recete->isOpen() || stok2recete->isEmpty() || stok2recete->currentRow() < 0)
        return;
    if (stock::removeRecipeLine(stok2recete->value(QStringLiteral("rid")).toInt()))
        stok2recete->refresh();
}

// Ends the picker with the current recipe, a quantity and a warehouse. Each check that fails
// returns with the window still open and drm still false.
void TreceteTanimlari::ReceteSecClick()
{
    if (!hasRecipe())
        return;
    const int lines = stock::recipeLineCount(recipeId());
    if (lines == 0)
        prompt::messageBox(QStringLiteral("Dikkat"),
                           QStringLiteral("\r\nSeçtiğiniz reçeteye bağlı stok kaydı yok. Boş reçete seçilemez."),
                           prompt::Icon::Warning);
    // Zero lines has just been explained to the user; a negative count stops here too, but without
    // that message.
    if (lines < 1)
        return;
    // The quantity box has to accept what was typed before its amount is read below.
    if (!Miktar->accept())
        return;
    // The results are copied before accept(), because accept() leads to done(), which closes the
    // list that recipeId() reads.
    _miktar = stock_ui::amountOf(Miktar).toDouble();
    _receteID = recipeId();
    _depo_id = stock_ui::chosenValue(Depo);
    drm = true;
    accept();
}

// Both accepting and rejecting pass through here. The detail lines are closed before their
// recipes, and rsec is cleared so that the next show is the plain editor unless its caller sets it
// again.
void TreceteTanimlari::done(int result)
{
    if (stok2recete)
        stok2recete->close();
    if (receteListesi)
        receteListesi->close();
    rsec = false;
    QDialog::done(result);
}
