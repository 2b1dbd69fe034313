// The transaction-type picker; see frmkasaturler.h.
#include "cash/ui/frmkasaturler.h"

#include "cash/transaction_types.h"
#include "cash/type_picker.h"
#include "core/data_modules.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Lets the user gather transaction-type names from a searchable list and turns them into a
// condition for the caller. The combo box sets what SQL_TSEC lists, Edit1 narrows it by prefix,
// and the buttons move names into liste. liste is what counts: after each change to it
// showChosen() redraws the list widget, so a row there is the same index in liste. accept() builds
// condition and sets TurSecimDrm, which tells the caller that the choice was confirmed. Either way
// out passes through done(), which closes the dataset.
const QList<GridColumnLayout> kColumns = {
    {QStringLiteral("TUR_ADI"), 30, QStringLiteral("Kasa İşlem Tür Adı"), {}},
    {QStringLiteral("CINSI"), 10, QStringLiteral("İşlem Cinsi"), {}},
};

} // namespace

Tfrmkasaturler::Tfrmkasaturler(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmkasaturler"));
    setWindowTitle(QStringLiteral("Tür Seçimi"));
    // The dataset belongs to the data module, which must therefore exist before the dialog is
    // built. The dialog only borrows it and clears up after itself in done().
    SQL_TSEC = GlobalDataMod->ds(QStringLiteral("SQL_TSEC"));

    liste_turu_sec = new QComboBox(this);
    liste_turu_sec->setObjectName(QStringLiteral("liste_turu_sec"));
    liste_turu_sec->addItems(type_picker::sourceCaptions());
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->installEventFilter(this);
    WindowKeys::escapeStartsNewSearch(Edit1, [this] { Edit1->clear(); });
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(DBGrid1, SQL_TSEC);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->installEventFilter(this);
    chosen = new QListWidget(this);
    chosen->setObjectName(QStringLiteral("liste"));

    RzButton1 = namedButton(this, QStringLiteral("RzButton1"), QStringLiteral(">"));
    RzButton2 = namedButton(this, QStringLiteral("RzButton2"), QStringLiteral(">>"));
    MBtn1 = namedButton(this, QStringLiteral("MBtn1"), QStringLiteral("Ge >"));
    MBtn2 = namedButton(this, QStringLiteral("MBtn2"), QStringLiteral("Gi >"));
    MBtn3 = namedButton(this, QStringLiteral("MBtn3"), QStringLiteral("G+G"));
    RzButton3 = namedButton(this, QStringLiteral("RzButton3"), QStringLiteral("<"));
    RzButton4 = namedButton(this, QStringLiteral("RzButton4"), QStringLiteral("<<"));
    BitBtn1 = namedButton(this, QStringLiteral("BitBtn1"), QStringLiteral("Tamam"));
    BitBtn2 = namedButton(this, QStringLiteral("BitBtn2"), QStringLiteral("Vazgeç"));
    // In a QDialog Enter would press an auto-default button. Here it is kept for adding the
    // current type.
    for (QPushButton *b : {RzButton1, RzButton2, MBtn1, MBtn2, MBtn3, RzButton3, RzButton4, BitBtn1, BitBtn2})
        b->setAutoDefault(false);

    auto *moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton *b : {RzButton1, RzButton2, MBtn1, MBtn2, MBtn3, RzButton3, RzButton4}) {
        b->setFixedWidth(56);
        moves->addWidget(b);
    }
    moves->addStretch();
    auto *grid = new QGridLayout;
    grid->addWidget(liste_turu_sec, 0, 0);
    grid->addWidget(Edit1, 1, 0);
    grid->addWidget(DBGrid1, 2, 0);
    grid->addLayout(moves, 0, 1, 3, 1);
    grid->addWidget(chosen, 0, 2, 3, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(2, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));

    connect(RzButton1, &QPushButton::clicked, this, &Tfrmkasaturler::addCurrent);
    connect(DBGrid1, &QTableView::doubleClicked, this, &Tfrmkasaturler::addCurrent);
    connect(RzButton2, &QPushButton::clicked, this, &Tfrmkasaturler::addShown);
    connect(MBtn1, &QPushButton::clicked, this, [this] { addKind(cash_types::kIncome); });
    connect(MBtn2, &QPushButton::clicked, this, [this] { addKind(cash_types::kExpense); });
    connect(MBtn3, &QPushButton::clicked, this, [this] { addKind(QString()); });
    connect(RzButton3, &QPushButton::clicked, this, &Tfrmkasaturler::removeSelected);
    connect(chosen, &QListWidget::itemDoubleClicked, this, &Tfrmkasaturler::removeSelected);
    connect(RzButton4, &QPushButton::clicked, this, &Tfrmkasaturler::clearChosen);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmkasaturler::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Edit1, &QLineEdit::textChanged, this, &Tfrmkasaturler::filter);
    // activated fires only when the user picks an entry, not on setCurrentIndex(). showEvent()
    // therefore calls setSource() itself.
    connect(liste_turu_sec, &QComboBox::activated, this, &Tfrmkasaturler::setSource);

    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"a picker"});
    new WindowDrag(this, {this});
    resize(640, 420);
    ApplyStyleWidth(this);
}

// liste is not cleared, so the names from an earlier use, or put there before the show, appear
// again as chosen. TurSecimDrm turns true only through accept().
void Tfrmkasaturler::showEvent(QShowEvent *event)
{
    TurSecimDrm = false;
    applyGridSettings(DBGrid1);
    const int source = type_picker::storedSource();
    liste_turu_sec->setCurrentIndex(source);
    {
        // Without the blocker clear() would fire textChanged and run filter() on the dataset
        // before setSource() has set it up for this show.
        const QSignalBlocker quiet(Edit1);
        Edit1->clear();
    }
    setSource(source);
    showChosen();
    QDialog::showEvent(event);
    Edit1->setFocus();
}

// accept() and reject() both end here, so the source chosen in the combo box is remembered even
// after "Vazgeç".
void Tfrmkasaturler::done(int result)
{
    type_picker::storeSource(liste_turu_sec->currentIndex());
    SQL_TSEC->close();
    // Leaves no condition of the picker behind on the borrowed dataset.
    SQL_TSEC->setWhere({});
    QDialog::done(result);
}

void Tfrmkasaturler::setSource(int index)
{
    type_picker::setSource(*SQL_TSEC, index);
    GridLayoutStore::apply(DBGrid1, kColumns);
    // The search text outlives a change of source, so its filter is applied to the new list too.
    // During showEvent() the box is empty and this is skipped.
    if (!Edit1->text().isEmpty())
        filter(Edit1->text());
}

void Tfrmkasaturler::filter(const QString &text)
{
    type_picker::setPrefixFilter(*SQL_TSEC, text);
    // Standing on the first match lets Enter add it straight after typing.
    SQL_TSEC->first();
}

// Serves the ">" button, a double click, and Enter in the search box or the grid. The comparison
// with the names already chosen is case-sensitive, and a name found there is refused with a
// message.
void Tfrmkasaturler::addCurrent()
{
    if (SQL_TSEC->isEmpty() || SQL_TSEC->currentRow() < 0)
        return;
    const QString name = SQL_TSEC->value(QStringLiteral("TUR_ADI")).toString();
    if (name.isEmpty())
        return;
    if (liste.contains(name)) {
        prompt::messageDlg(QStringLiteral("\r\nEKLEMEYE ÇALIŞTIĞINIZ ALAN SEÇİLMİŞ."), prompt::DlgType::Warning);
        return;
    }
    liste << name;
    showChosen();
}

// Replaces the choice rather than adding to it: names picked earlier that are not among the
// candidates are dropped. addKind() does the same.
void Tfrmkasaturler::addShown()
{
    replaceChosen(type_picker::candidateNames(*SQL_TSEC));
    SQL_TSEC->first();
}

void Tfrmkasaturler::addKind(const QString &kind) { replaceChosen(type_picker::candidateNames(*SQL_TSEC, kind)); }

void Tfrmkasaturler::removeSelected()
{
    const int row = chosen->currentRow();
    // A list can have a current row that is not selected; only a visibly selected entry is
    // removed. The bounds test guards removeAt() as well.
    if (row < 0 || row >= liste.size() || !chosen->currentItem() || !chosen->currentItem()->isSelected())
        return;
    liste.removeAt(row);
    showChosen();
}

void Tfrmkasaturler::clearChosen()
{
    liste.clear();
    // The condition goes at once, without waiting for "Tamam". The other buttons change liste
    // only, and condition follows in accept().
    condition.clear();
    showChosen();
}

// The condition is built before the base call, because that ends the dialog and hands control back
// to the caller. An empty liste is accepted as well.
void Tfrmkasaturler::accept()
{
    TurSecimDrm = true;
    condition = type_picker::condition(liste);
    QDialog::accept();
}

void Tfrmkasaturler::replaceChosen(const QStringList &names)
{
    liste = names;
    showChosen();
}

void Tfrmkasaturler::showChosen()
{
    chosen->clear();
    chosen->addItems(liste);
}

// Watches both the search box and the grid. Enter adds the current type from either one and goes
// no further; the arrow keys are taken over only in the search box, since the grid moves by
// itself.
bool Tfrmkasaturler::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        addCurrent();
        return true;
    }
    if (watched != Edit1)
        return QDialog::eventFilter(watched, event);
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !SQL_TSEC->isEmpty()) {
        // Keeps the row inside the list: with 5 rows, Down on row 4 gives 5 and is held at 4, and
        // Up on row 0 gives -1 and is held at 0. The focus stays in the search box, so typing can
        // go on.
        const int row = qBound(0, SQL_TSEC->currentRow() + (key == Qt::Key_Down ? 1 : -1), SQL_TSEC->count() - 1);
        SQL_TSEC->setCurrentRow(row);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
