// The notes window, and the pattern of a window over a data module's
// dataset: the entry grid over the dataset, laid out from the
// window's own columns, then from the user's stored layout; the panel's
// controls are bound by field name (db::DatasetMapper); the buttons call the
// dataset's append, post, cancel and remove; what may be written, and with
// which values, is the dataset's post check; closing never drops a change.
#include "core/ui/frm_notlar.h"

#include "core/data_modules.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/date_box.h"
#include "core/ui/entry_grid.h"
#include "core/ui/frm_tarih_secimi.h"
#include "core/notes.h"
#include "core/rights.h"
#include "core/sqlhelpers.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/dataset_mapper.h"
#include "platform/db/session.h"
#include "platform/export/export_dialog.h"
#include "platform/prompt.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Edits the notes table through one shared dataset, TNOTLAR, which belongs to the data module and
// outlives the window. The grid and the mapped panel controls both show its current record, and
// the buttons change its state between browsing, editing and inserting. showEvent opens it and
// lays out the grid; reject settles a pending change, stores the layout under this section name
// and closes it. Text still being typed has to be taken in by acceptTypedValues before the state
// is judged or a record is posted.
const QString kGridSection = QStringLiteral("Notlar");

// The grid's columns until the user stores a layout: widths in characters.
const QList<GridColumnLayout> kColumns = {
    {QStringLiteral("SN"), 8, QStringLiteral("SIRA NO"), {}},
    {QStringLiteral("TARIH"), 11, QStringLiteral("Tarih"), {}},
    {QStringLiteral("ACIKLAMA"), 60, QStringLiteral("Açıklama"), {}},
    {QStringLiteral("DURUM"), 7, QStringLiteral("Okundu"), {}},
    {QStringLiteral("UDAY"), 4, QStringLiteral("Gün"), {}},
    {QStringLiteral("UMON"), 4, QStringLiteral("Ay"), {}},
    {QStringLiteral("UYEA"), 5, QStringLiteral("Yıl"), {}},
};

// The read flag shows as a tick box, not as the stored 0 or 1.
class ReadFlagDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills the option from the model first; the changes below would be
        // overwritten if they came before it.
        QStyledItemDelegate::initStyleOption(option, index);
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        // Any stored value other than 0 counts as read, and an empty cell converts to 0 and shows
        // unticked.
        option->checkState = index.data(Qt::EditRole).toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        // Without this the number would be drawn beside the tick box.
        option->text.clear();
    }
};

} // namespace

Tfrm_notlar::Tfrm_notlar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_notlar"));
    setWindowTitle(QStringLiteral("Notlar & Açıklamalar"));
    // Fetched once and kept for the window's life, so the data module must exist before the window
    // is built.
    TNOTLAR = GlobalDataMod->ds(QStringLiteral("TNOTLAR"));
    DNOTLAR = new db::DatasetMapper(TNOTLAR, this);

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    auto tool = [this, toolbar](const QString &name, const QString &text) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        toolbar->addWidget(b);
        return b;
    };
    Yeni = tool(QStringLiteral("Yeni"), QStringLiteral("Yeni"));
    Kaydet = tool(QStringLiteral("Kaydet"), QStringLiteral("Kaydet"));
    Sil = tool(QStringLiteral("Sil"), QStringLiteral("Sil"));
    Iptal = tool(QStringLiteral("Iptal"), QStringLiteral("İptal"));
    auto *first = tool(QStringLiteral("Ilk"), QStringLiteral("|<"));
    auto *prior = tool(QStringLiteral("Onceki"), QStringLiteral("<"));
    auto *next = tool(QStringLiteral("Sonraki"), QStringLiteral(">"));
    auto *last = tool(QStringLiteral("Son"), QStringLiteral(">|"));
    VeriAktar = tool(QStringLiteral("VeriAktar"), QStringLiteral("Veri Aktar"));
    VeriAktar->setToolTip(QStringLiteral("Excel, Word,PDF,.. Aktarım yap"));
    Cikis = tool(QStringLiteral("Cikis"), QStringLiteral("Çıkış"));

    DBGrid1 = new EntryGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(TNOTLAR);
    // The alert date and the read flag take their checks in the panel only.
    DBGrid1->setColumns({{.field = QStringLiteral("TARIH"), .caption = QStringLiteral("Kayıt Tarihi")},
                         {.field = QStringLiteral("ACIKLAMA"), .maxLength = 240}});
    // YeniClick puts the focus on the panel's date. When the row was started from the grid, the
    // focus is brought back to the grid's own date cell, but only if the dataset really went into
    // Insert; a refused append leaves the focus alone.
    DBGrid1->setNewRow([this] {
        YeniClick();
        if (TNOTLAR->state() == db::Dataset::Insert)
            DBGrid1->focusField(QStringLiteral("TARIH"));
    });

    TARIH = new DateBox({.caption = QStringLiteral("Kayıt Tarihi")}, this);
    TARIH->setObjectName(QStringLiteral("TARIH"));
    auto makeNumber = [this](const QString &name, int max) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        // The lower bound is 0, not 1, because SpeedButton1Click stores 0 for a month or year the
        // user leaves open.
        e->setValidator(new QIntValidator(0, max, e));
        e->setMaximumWidth(60);
        return e;
    };
    UDAY = makeNumber(QStringLiteral("UDAY"), 31);
    UMON = makeNumber(QStringLiteral("UMON"), 12);
    UYEA = makeNumber(QStringLiteral("UYEA"), 9999);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Tarih Seç (F1)"));
    ACIKLAMA = new QPlainTextEdit(this);
    ACIKLAMA->setObjectName(QStringLiteral("ACIKLAMA"));
    // A note is at most 240 characters: a few lines hold it, and the grid
    // keeps the rest of the height.
    ACIKLAMA->setMaximumHeight(ACIKLAMA->fontMetrics().lineSpacing() * 5 + 12);
    // Enter starts a new line of the note; Tab goes on to the next field.
    ACIKLAMA->setTabChangesFocus(true);
    DURUM = new QCheckBox(QStringLiteral("&BU İLETİ OKUNMUŞ"), this);
    DURUM->setObjectName(QStringLiteral("DURUM"));
    // The object name doubles as the field name here: renaming one of these controls would bind it
    // to another field or to none.
    for (QWidget *w : {static_cast<QWidget *>(TARIH), static_cast<QWidget *>(UDAY),
                       static_cast<QWidget *>(UMON), static_cast<QWidget *>(UYEA),
                       static_cast<QWidget *>(ACIKLAMA), static_cast<QWidget *>(DURUM)})
        DNOTLAR->addMapping(w, w->objectName());
    // DURUM is the fourth column of the table, and so of "SELECT *".
    DBGrid1->setItemDelegateForColumn(3, new ReadFlagDelegate(DBGrid1));

    auto *alert = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(UDAY), static_cast<QWidget *>(UMON),
                       static_cast<QWidget *>(UYEA), static_cast<QWidget *>(SpeedButton1)})
        alert->addWidget(w);
    alert->addStretch();
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *form = new QFormLayout(panel);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(QStringLiteral("Kayıt Tarihi"), TARIH);
    form->addRow(QStringLiteral("Uyarı Tarihi"), alert);
    form->addRow(QStringLiteral("Açıklama && Not"), ACIKLAMA);
    form->addRow(QString(), DURUM);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(panel);
    layout->addWidget(StatusBar1);

    connect(Yeni, &QToolButton::clicked, this, &Tfrm_notlar::YeniClick);
    connect(Kaydet, &QToolButton::clicked, this, &Tfrm_notlar::KaydetClick);
    connect(Sil, &QToolButton::clicked, this, &Tfrm_notlar::SilClick);
    connect(Iptal, &QToolButton::clicked, this, &Tfrm_notlar::IptalClick);
    connect(VeriAktar, &QToolButton::clicked, this, &Tfrm_notlar::VeriAktarClick);
    connect(Cikis, &QToolButton::clicked, this, &QDialog::close);
    connect(first, &QToolButton::clicked, this, [this] { move(&db::Dataset::first); });
    connect(prior, &QToolButton::clicked, this, [this] { move(&db::Dataset::prior); });
    connect(next, &QToolButton::clicked, this, [this] { move(&db::Dataset::next); });
    connect(last, &QToolButton::clicked, this, [this] { move(&db::Dataset::last); });
    connect(SpeedButton1, &QToolButton::clicked, this, &Tfrm_notlar::SpeedButton1Click);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, &Tfrm_notlar::SpeedButton1Click);
    new WindowKeys(this, F12Key::Closes);
    // No separate guard for typed text is declared, since reject settles it through settlePending.
    TypedWork::declare(this, HoldsNoTypedWork{"its dataset posts the typed note when it closes"});
    new WindowDrag(this, {toolbar, panel, StatusBar1});
    resize(720, 560);
    ApplyStyleWidth(this);
    declareRights(this, {
                            {"VeriAktar", &Rights_notlar, &ModuleRights::Repx},
                        });
}

Tfrm_notlar::~Tfrm_notlar() = default;

// The dataset is opened before the layouts are applied. The built-in columns go on first and the
// user's stored layout over them, so a user without a stored layout still gets kColumns.
void Tfrm_notlar::showEvent(QShowEvent *event)
{
    applyGridSettings(DBGrid1);
    // Asked at each showing rather than in the constructor, so the button follows the rights in
    // force at that moment.
    Yeni->setEnabled(NoteWriteAllowed(NoteWrite::Insert));
    TNOTLAR->open();
    GridLayoutStore::apply(DBGrid1, kColumns);
    gridLayouts().load(DBGrid1, kGridSection);
    updateCount();
    QDialog::showEvent(event);
}

// QDialog turns a close event into reject(), so the Çıkış button, which calls close(), and the
// window's close box also pass through here. Returning without calling the base leaves the window
// open with the change still pending.
void Tfrm_notlar::reject()
{
    if (!settlePending())
        return;
    // Stored only once closing is certain, and while the dataset behind the grid is still open.
    gridLayouts().save(DBGrid1, kGridSection);
    TNOTLAR->close();
    QDialog::reject();
}

// Returns true when nothing is pending any more, whether by saving or by dropping, and false when
// the window must stay open. The order matters: typed text is taken in first, then an empty change
// is dropped in silence, then the rights are asked, and only then is the user questioned.
bool Tfrm_notlar::settlePending()
{
    if (TNOTLAR->state() == db::Dataset::Browse)
        return true;
    // Text still in a control is not yet in the dataset. Judged earlier, isModified could miss it
    // and the change would be cancelled below. A value that is refused keeps the window open.
    if (!acceptTypedValues(this))
        return false;
    // A new row that was never filled in, or a note that IsBlankNote finds blank, is dropped
    // without a question.
    if (!TNOTLAR->isModified() || IsBlankNote(*TNOTLAR)) {
        TNOTLAR->cancel();
        return true;
    }
    // Adding and changing are separate rights, and the dataset's state tells which of the two this
    // pending record needs.
    const bool allowed = NoteWriteAllowed(TNOTLAR->state() == db::Dataset::Insert ? NoteWrite::Insert
                                                                                   : NoteWrite::Update);
    // Without the right, post() is not even tried. A post that fails goes on to the same question
    // as a missing right, with a different reason in its text.
    if (allowed && TNOTLAR->post()) {
        updateCount();
        return true;
    }
    const QString why = allowed ? QStringLiteral("\r\nDeğişiklik kaydedilemedi.")
                                : QStringLiteral("\r\nDeğişikliği kaydetmeye yetkiniz yok.");
    // No is the default button, so a quick Enter keeps the change and the window.
    if (prompt::messageBox(QStringLiteral("Dikkat"), why + QStringLiteral("\r\nDeğişiklikten vazgeçilsin mi?"),
                           prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return false;
    TNOTLAR->cancel();
    return true;
}

// Takes the dataset step as a member pointer, so the four navigation buttons share one body.
// Inside this class the name hides QWidget::move. What becomes of a pending change during a step
// is left to the dataset.
void Tfrm_notlar::move(bool (db::Dataset::*step)())
{
    (TNOTLAR->*step)();
    TARIH->setFocus();
}

// The number comes from RCRD_CNT for the notes table, not from the rows in the grid, so it has to
// be asked again after a save or a removal.
void Tfrm_notlar::updateCount()
{
    StatusBar1->showMessage(QStringLiteral("Toplam Açıklama -> %1").arg(RCRD_CNT(QStringLiteral("Notlar"), {})));
}

// The right is tested before the append, and the focus moves only if a row was really added.
// Setting the day through setDefaultValue rather than setValue is what lets settlePending drop an
// untouched new note without asking.
void Tfrm_notlar::YeniClick()
{
    // The day is a default: a new note left untouched is no change.
    if (!NoteWriteAllowed(NoteWrite::Insert)
        || !DBGrid1->appendRow([](db::Dataset &d) { d.setDefaultValue(QStringLiteral("TARIH"), Clock::today()); }))
        return;
    TARIH->setFocus();
}

// Returns true only when the record was posted. On false the focus and the pending state stay as
// they are, so the user can correct the value and save again.
bool Tfrm_notlar::KaydetClick()
{
    if (!acceptTypedValues(this))
        return false;
    // When no edit is under way, one is begun so that post() has a record to work on. A dataset
    // that refuses to edit ends the save here.
    if (TNOTLAR->state() == db::Dataset::Browse && !TNOTLAR->edit())
        return false;
    if (!TNOTLAR->post())
        return false;
    updateCount();
    return true;
}

void Tfrm_notlar::SilClick()
{
    // The right comes before the empty check, so a user without it gets the warning even when
    // there are no notes.
    if (!NoteWriteAllowed(NoteWrite::Delete)) {
        NoteRightsWarning();
        return;
    }
    if (TNOTLAR->isEmpty())
        return;
    // No is the default, so Enter pressed by habit deletes nothing.
    if (prompt::messageBox(QStringLiteral("DİKKAT"), QStringLiteral("AKTİF AÇIKLAMA SİLİNECEK. ONAYLIYORMUSUZ."),
                           prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return;
    TNOTLAR->remove();
    updateCount();
}

void Tfrm_notlar::IptalClick()
{
    // Drops the pending change at once; the question asked on closing belongs to settlePending
    // alone.
    TNOTLAR->cancel();
}

void Tfrm_notlar::VeriAktarClick()
{
    // The right is tested here too, beside its declaration for the button in the constructor, so a
    // direct call exports nothing without it.
    if (!Rights_notlar.Repx)
        return;
    // The data module's dialog keeps the user's last format and options.
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    // The export reads the rows from the statement, not from the grid.
    dialog->setDataset(TNOTLAR, dataexport::visibleColumns(*DBGrid1));
    dialog->execute();
    // The dialog belongs to the data module and stays alive after this call; it must not keep
    // pointing at this window's dataset.
    dialog->clearDataset();
}

void Tfrm_notlar::SpeedButton1Click()
{
    const int day = TNOTLAR->value(QStringLiteral("UDAY")).toInt();
    const int month = TNOTLAR->value(QStringLiteral("UMON")).toInt();
    const int year = TNOTLAR->value(QStringLiteral("UYEA")).toInt();
    QDate start = Clock::today();
    // Stored values that form no date (31 February) start at today.
    if (day >= 1 && month >= 1 && year >= 1 && QDate(year, month, day).isValid())
        start = QDate(year, month, day);
    // The member is set only while exec() runs its own event loop, and is deleted and set back to
    // null below, so a non-null pointer means the picker is up.
    tarih_secimi = new Ttarih_secimi;
    tarih_secimi->trhx->setSelectedDate(start);
    const bool chosenOk = tarih_secimi->exec() == QDialog::Accepted;
    // Editing a table without rows appends one.
    if (chosenOk && (TNOTLAR->currentRow() >= 0 || TNOTLAR->append())) {
        // All three parts are written to the dataset and reach the panel through the mapper.
        // Nothing is posted here: the change stays pending until it is saved or settled.
        const QDate chosen = tarih_secimi->trhx->selectedDate();
        TNOTLAR->setValue(QStringLiteral("UDAY"), chosen.day());
        // A ticked box stores 0 in place of the part. Choosing 15 March 2024 with the month box
        // ticked stores 15, 0, 2024; the next click finds month >= 1 false and opens the calendar
        // at today.
        TNOTLAR->setValue(QStringLiteral("UMON"), tarih_secimi->_month->isChecked() ? 0 : chosen.month());
        TNOTLAR->setValue(QStringLiteral("UYEA"), tarih_secimi->_year->isChecked() ? 0 : chosen.year());
        ACIKLAMA->setFocus();
    }
    delete tarih_secimi;
    tarih_secimi = nullptr;
}
