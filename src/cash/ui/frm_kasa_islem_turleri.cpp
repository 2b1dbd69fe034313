// The transaction-type list; see frm_kasa_islem_turleri.h. It copies the
// notes window: the grid bound to the data module's dataset, the layout
// from the window's own columns and then GridAyarlari.ini.
#include "cash/ui/frm_kasa_islem_turleri.h"

#include "cash/transaction_types.h"
#include "cash/ui/tur_dialogs.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/export/export_dialog.h"
#include "platform/prompt.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Lists the transaction types and lets the user add, change, delete, rename and export them, each
// behind its own right. The buttons ask through two dialogs kept for the life of the window, pass
// the answer to cash_types and move the list's cursor by the outcome. TTURLER is the shared state:
// bind fetches it at the first show, and until then hasRows is false and the row commands do
// nothing. The grid's layout is loaded in showEvent and saved in reject under this one section
// name, so both must keep using it.
const QString kGridSection = QStringLiteral("KasaIslemTurleri");
// The field names must match the dataset: TUR_ADI and CINSI are also read by name when a type is
// edited.
const QList<GridColumnLayout> kColumns = {
    {QStringLiteral("TUR_ADI"), 40, QStringLiteral("İŞLEM TÜRLERİ"), {}},
    {QStringLiteral("CINSI"), 12, QStringLiteral("HESAP TÜRÜ"), {}},
};
// Shared by the edit and the rename; the rename adds a sentence saying that the list was not
// changed.
const QString kDuplicate = QStringLiteral("\r\nGirdiğiniz işlem türü tanımlı !");

// Hands the right back unchanged so that a caller can test and warn in one condition. Callers put
// it before hasRows, so a user without the right gets the warning even on an empty list.
bool permitted(bool right)
{
    if (!right)
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                           prompt::Icon::Warning);
    return right;
}

} // namespace

Tkasa_islem_turleri::Tkasa_islem_turleri(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("kasa_islem_turleri"));
    setWindowTitle(QStringLiteral("Kasa İşlem Türleri"));
    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    // The object name matters beyond looks, because declareRights below refers to the buttons by
    // it. An empty key, as for ToolButton6, binds no shortcut.
    auto tool = [this, toolbar](const QString &name, const QString &text, const QKeySequence &key) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        toolbar->addWidget(b);
        if (!key.isEmpty())
            pressedByKey(b, key);
        return b;
    };
    ToolButton1 = tool(QStringLiteral("ToolButton1"), QStringLiteral("Yeni Kayıt"), Qt::Key_F5);
    ToolButton2 = tool(QStringLiteral("ToolButton2"), QStringLiteral("Kayıt Değiştir"), Qt::Key_F2);
    ToolButton3 = tool(QStringLiteral("ToolButton3"), QStringLiteral("Kayıt Sil"),
                       QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ToolButton5 = tool(QStringLiteral("ToolButton5"), QStringLiteral("Genel Olarak Değiştir"),
                       QKeySequence(Qt::CTRL | Qt::Key_F5));
    ToolButton6 = tool(QStringLiteral("ToolButton6"), QStringLiteral("Veri Aktar"), {});
    auto *cikis = tool(QStringLiteral("Cikis"), QStringLiteral("Çıkış"), {});

    LBLTURBUL = new QLineEdit(this);
    LBLTURBUL->setObjectName(QStringLiteral("LBLTURBUL"));
    // The filter lets Up and Down move the list while the focus stays in the search box.
    LBLTURBUL->installEventFilter(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(new QLabel(QStringLiteral("Bulmak istediginiz işlem Türü"), this));
    layout->addWidget(LBLTURBUL);
    layout->addWidget(DBGrid1, 1);

    // Both dialogs are children of the window and are reused, so the click methods set the fields
    // they need before each exec.
    tur_ekle_degis = new Ttur_ekle_degis(this);
    tur_degistir_genel = new Ttur_degistir_genel(this);

    connect(ToolButton1, &QToolButton::clicked, this, &Tkasa_islem_turleri::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &Tkasa_islem_turleri::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &Tkasa_islem_turleri::ToolButton3Click);
    connect(ToolButton5, &QToolButton::clicked, this, &Tkasa_islem_turleri::ToolButton5Click);
    connect(ToolButton6, &QToolButton::clicked, this, &Tkasa_islem_turleri::ToolButton6Click);
    connect(cikis, &QToolButton::clicked, this, &QDialog::close);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] {
        // A double click reaches the method without passing through the button, so the button's
        // enabled state has to be checked here.
        if (ToolButton2->isEnabled())
            ToolButton2Click();
    });
    // textEdited fires for the user's typing and not for setText, so text set by the program would
    // not move the cursor.
    connect(LBLTURBUL, &QLineEdit::textEdited, this, &Tkasa_islem_turleri::find);
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a list with a search box: each type is typed in a dialog of its own"});
    resize(460, 520);
    ApplyStyleWidth(this);
    declareRights(this, {
                            {"ToolButton1", &Rights_tanimlar, &ModuleRights::Insx},
                            {"ToolButton2", &Rights_tanimlar, &ModuleRights::Updx},
                            {"ToolButton3", &Rights_tanimlar, &ModuleRights::Delx},
                            {"ToolButton5", &Rights_tanimlar, &ModuleRights::Updx},
                            {"ToolButton6", &Rights_tanimlar, &ModuleRights::Repx},
                        });
}

// Nothing to release by hand: the dialogs and widgets are children of the window, and TTURLER is
// the data module's.
Tkasa_islem_turleri::~Tkasa_islem_turleri() = default;

// Fetches the dataset and ties it to the grid once. Without a data module it returns false and
// leaves TTURLER null, so the next show tries again.
bool Tkasa_islem_turleri::bind()
{
    if (!TTURLER && GlobalDataMod) {
        TTURLER = GlobalDataMod->ds(QStringLiteral("TTURLER"));
        bindGrid(DBGrid1, TTURLER);
    }
    return TTURLER;
}

void Tkasa_islem_turleri::showEvent(QShowEvent *event)
{
    if (bind()) {
        applyGridSettings(DBGrid1);
        if (!TTURLER->isOpen())
            TTURLER->open();
        // The window's own columns go on first and the stored layout second; the other way round,
        // the defaults would overwrite what the user had saved.
        GridLayoutStore::apply(DBGrid1, kColumns);
        gridLayouts().load(DBGrid1, kGridSection);
    }
    QDialog::showEvent(event);
    LBLTURBUL->setFocus();
}

// QDialog's close event calls reject, so the exit button, which closes the window, saves the
// layout here too. If the dataset was never bound there is no loaded layout, and saving is skipped
// so that the stored one is not overwritten.
void Tkasa_islem_turleri::reject()
{
    if (TTURLER)
        gridLayouts().save(DBGrid1, kGridSection);
    QDialog::reject();
}

// The tests run from left to right, so a null or closed dataset is never asked whether it is
// empty.
bool Tkasa_islem_turleri::hasRows() const { return TTURLER && TTURLER->isOpen() && !TTURLER->isEmpty(); }

QString Tkasa_islem_turleri::currentName() const
{
    return TTURLER ? TTURLER->value(QStringLiteral("TUR_ADI")).toString() : QString();
}

// Puts the cursor on a type by its name after a write. The position from cash_types is used
// directly as a row number of TTURLER, so the two must follow the same order; a negative one
// leaves the cursor alone.
void Tkasa_islem_turleri::standOn(const QString &name)
{
    if (!hasRows())
        return;
    const int at = cash_types::positionOf(name);
    if (at >= 0)
        TTURLER->setCurrentRow(at);
}

// Runs at each change the user types and moves to the position found for the text so far. Without
// a match the cursor stays where it was.
void Tkasa_islem_turleri::find(const QString &text)
{
    if (!hasRows())
        return;
    const int at = cash_types::positionOfFirst(text);
    if (at >= 0)
        TTURLER->setCurrentRow(at);
}

bool Tkasa_islem_turleri::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LBLTURBUL && event->type() == QEvent::KeyPress && hasRows()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up) {
            TTURLER->prior();
            // Returning true keeps the key from the line edit. Other keys, and the arrows while
            // there are no rows, go on to the base class.
            return true;
        }
        if (key == Qt::Key_Down) {
            TTURLER->next();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tkasa_islem_turleri::ToolButton1Click()
{
    if (!permitted(Rights_tanimlar.Insx))
        return;
    tur_ekle_degis->Edit2->clear();
    editType([](const QString &name, const QString &kind) { return cash_types::add(name, kind); });
}

// The common end of adding and changing: it runs the dialog, and write supplies the one step that
// differs. A drm other than 1 means the dialog was not confirmed, and nothing is written. After a
// duplicate the user is warned and has to start again, as the dialog is not reopened.
void Tkasa_islem_turleri::editType(const std::function<cash_types::Change(const QString &, const QString &)> &write)
{
    tur_ekle_degis->exec();
    if (tur_ekle_degis->drm != 1)
        return;
    const QString name = tur_ekle_degis->name();
    switch (write(name, tur_ekle_degis->kind())) {
    case cash_types::Change::Duplicate: prompt::warning(QStringLiteral("Dikkat"), kDuplicate); return;
    case cash_types::Change::Failed: return;
    case cash_types::Change::Done: standOn(name); return;
    }
}

void Tkasa_islem_turleri::ToolButton2Click()
{
    if (!permitted(Rights_tanimlar.Updx) || !hasRows())
        return;
    // The old name is kept because it tells update which type to change even when the user types a
    // new name. Capturing it by reference works since editType calls the lambda before it returns.
    const QString old = currentName();
    tur_ekle_degis->Edit2->setText(old);
    // The kind is trimmed so that padding around the stored value does not spoil the match with a
    // list item.
    tur_ekle_degis->Edit3->setCurrentIndex(
        Ttur_ekle_degis::itemOfKind(TTURLER->value(QStringLiteral("CINSI")).toString().trimmed()));
    editType([&old](const QString &name, const QString &kind) { return cash_types::update(old, name, kind); });
}

void Tkasa_islem_turleri::ToolButton3Click()
{
    if (!permitted(Rights_tanimlar.Delx) || !hasRows())
        return;
    if (prompt::messageBox(QStringLiteral("Dikkat"),
                           QStringLiteral("\r\nAktif kasa işlem türü silinecek. İşleme devam edilsin mi?"),
                           prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return;
    // The row number is taken before the removal, since the cursor may move with it.
    const int at = TTURLER->currentRow();
    if (!cash_types::remove(currentName()))
        return;
    if (!TTURLER->isEmpty())
        TTURLER->setCurrentRow(qMin(at, TTURLER->count() - 1));
}

void Tkasa_islem_turleri::ToolButton5Click()
{
    if (!permitted(Rights_tanimlar.Updx) || !hasRows())
        return;
    const QString old = currentName();
    tur_degistir_genel->Edit1->setText(old);
    tur_degistir_genel->Edit2->clear();
    tur_degistir_genel->exec();
    if (tur_degistir_genel->drm != 1)
        return;
    const QString name = tur_degistir_genel->name();
    // ListKept is the one outcome that warns and Done the one that moves the cursor to the new
    // name; CashOnly and Failed end without a message. The check box state goes along unchanged as
    // the third argument.
    switch (cash_types::renameEverywhere(old, name, tur_degistir_genel->CheckBox1->isChecked())) {
    case cash_types::Rename::ListKept:
        prompt::warning(QStringLiteral("Dikkat"),
                        kDuplicate + QStringLiteral(" İşlem türlerinde değişiklik yapılamadı!"));
        return;
    case cash_types::Rename::Done: standOn(name); return;
    case cash_types::Rename::CashOnly:
    case cash_types::Rename::Failed: return;
    }
}

void Tkasa_islem_turleri::ToolButton6Click()
{
    // Asks for a bound dataset and not for rows, so an empty list can still open the export
    // dialog.
    if (!permitted(Rights_tanimlar.Repx) || !TTURLER)
        return;
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    dialog->setDataset(TTURLER, dataexport::visibleColumns(*DBGrid1));
    dialog->execute();
    dialog->clearDataset();
}
