// The cash recycle bin window; see geri_donusum.h.
#include "cash/ui/geri_donusum.h"

#include "cash/recycle_bin.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/ui/date_box.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/export/export_dialog.h"
#include "platform/prompt.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Lists the deleted cash rows and restores, removes or exports them. showEvent takes the dataset
// from the data module, reopens it and lays the saved column layout over the defaults; reject
// saves that layout and closes the dataset. The three handlers that write check for a row, the
// right and a confirmation, then call recycle_bin, and on success reread refreshes the grid and
// the count in the title.
const QString kGridSection = QStringLiteral("KasaGeriDonusum");
// Default widths and captions by field name, applied before the user's saved layout. The amounts
// captioned EUR come from the fields ending in _DM.
const QList<GridColumnLayout> kColumns = {
    {QStringLiteral("SILINME_TARIHI"), 16, QStringLiteral("Silinme Tarihi"), {}},
    {QStringLiteral("SIRA_NO"), 8, QStringLiteral("İşlem No"), {}},
    {QStringLiteral("TARIH"), 11, QStringLiteral("Kasa Tarihi"), {}},
    {QStringLiteral("TUR"), 24, QStringLiteral("İşlem Türü"), {}},
    {QStringLiteral("GELUR_DM"), 11, QStringLiteral("Gelir EUR"), {}},
    {QStringLiteral("GELIR_TL"), 11, QStringLiteral("Gelir TL"), {}},
    {QStringLiteral("GELIR_USD"), 11, QStringLiteral("Gelir USD"), {}},
    {QStringLiteral("GIDER_TL"), 11, QStringLiteral("Gider TL"), {}},
    {QStringLiteral("GIDER_DM"), 11, QStringLiteral("Gider EUR"), {}},
    {QStringLiteral("GIDER_USD"), 11, QStringLiteral("Gider USD"), {}},
    {QStringLiteral("ACIKLAMA"), 30, QStringLiteral("Açiklama"), {}},
};

// Putting a row back writes the cash book, deleting from the bin loses it:
// the cash book's insert and delete rights.
bool allowed(bool right)
{
    // The refusal is reported here, so a caller only has to stop on false.
    if (!right)
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                           prompt::Icon::Warning, prompt::Ok);
    return right;
}

// No is passed as the default button, and any answer other than Yes counts as a refusal.
bool confirmed(const QString &text)
{
    return prompt::messageBox(QStringLiteral("Dikkat"), text, prompt::Icon::Warning, prompt::Yes | prompt::No,
                              prompt::No)
           == prompt::Yes;
}

} // namespace

Tgeri_donusunformu::Tgeri_donusunformu(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("geri_donusunformu"));
    setWindowTitle(QStringLiteral("Kasa Geri Dönüşüm"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);

    RadioGroup1 = new QGroupBox(QStringLiteral("Hangi tarih'e geri alım yapak istiyorsunuz?"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Items = new QButtonGroup(this);
    auto *items = new QVBoxLayout(RadioGroup1);
    const QString texts[] = {QStringLiteral("Kendi Kasa Kayıt Tarihi"), QStringLiteral("Tarihi belirlemek istiyorum")};
    // The loop index becomes the button id: RadioGroup1Click and Button3Click test for 1, the
    // chosen date, so the order of texts matters. Neither button is checked here, so checkedId
    // gives -1 until the user picks one.
    for (int i = 0; i < 2; ++i) {
        auto *r = new QRadioButton(texts[i], RadioGroup1);
        r->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        RadioGroup1Items->addButton(r, i);
        items->addWidget(r);
    }
    Label1 = new QLabel(QStringLiteral("Kayıt Geri Dönüş Tarihi :"), this);
    DateTimePicker1 = namedDateBox(this, QStringLiteral("DateTimePicker1"),
                                   requiredDate(QStringLiteral("Kayıt Geri Dönüş Tarihi")));
    // The date and its label appear only once the second choice is clicked; see RadioGroup1Click.
    Label1->setVisible(false);
    DateTimePicker1->setVisible(false);

    Button3 = namedButton(this, QStringLiteral("Button3"), QStringLiteral("Aktif Kaydı Gerial"));
    Button1 = namedButton(this, QStringLiteral("Button1"), QStringLiteral("Aktif Kaydı Sil"));
    Button2 = namedButton(this, QStringLiteral("Button2"), QStringLiteral("Geri Dönüşüm Kutusunu Boşalt"));
    RzButton1 = namedButton(this, QStringLiteral("RzButton1"), QStringLiteral("Export"));
    Button4 = namedButton(this, QStringLiteral("Button4"), QStringLiteral("Çıkış"));
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press one of these and
    // start a restore or a delete.
    for (QPushButton *b : {Button3, Button1, Button2, RzButton1, Button4})
        b->setAutoDefault(false);

    auto *date = new QHBoxLayout;
    date->addWidget(Label1);
    date->addWidget(DateTimePicker1);
    date->addStretch();
    auto *controls = new QHBoxLayout;
    controls->addWidget(RadioGroup1);
    auto *right = new QVBoxLayout;
    right->addLayout(date);
    right->addLayout(buttonRow({Button3, Button1, Button2, RzButton1, Button4}));
    controls->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(controls);

    connect(Button3, &QPushButton::clicked, this, &Tgeri_donusunformu::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &Tgeri_donusunformu::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tgeri_donusunformu::Button2Click);
    connect(RzButton1, &QPushButton::clicked, this, &Tgeri_donusunformu::RzButton1Click);
    // QDialog answers a close by calling reject, so this button and the title bar also save the
    // layout and close the dataset.
    connect(Button4, &QPushButton::clicked, this, &QDialog::close);
    // A double click restores the row through the same checks as the button, including the demand
    // for a date choice.
    connect(DBGrid1, &QTableView::doubleClicked, this, &Tgeri_donusunformu::Button3Click);
    connect(RadioGroup1Items, &QButtonGroup::idClicked, this, &Tgeri_donusunformu::RadioGroup1Click);
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a list: its boxes choose where a row goes back"});
    new WindowDrag(this, {this});
    resize(900, 480);
    ApplyStyleWidth(this);
    // The entries find their buttons by object name, so a renamed button has to be renamed here
    // too. The handlers test the rights again, since a double click reaches Button3Click without
    // going through the button.
    declareRights(this, {
                            {"Button3", &Rights_kasa, &ModuleRights::Insx},
                            {"Button1", &Rights_kasa, &ModuleRights::Delx},
                            {"Button2", &Rights_kasa, &ModuleRights::Delx},
                            {"RzButton1", &Rights_kasa, &ModuleRights::Repx},
                        });
}

Tgeri_donusunformu::~Tgeri_donusunformu() = default;

void Tgeri_donusunformu::showEvent(QShowEvent *event)
{
    // The dataset is fetched and bound to the grid once. If the data module is not there yet, the
    // window opens without rows and the next show tries again.
    if (!TKAYIT && GlobalDataMod) {
        TKAYIT = GlobalDataMod->ds(QStringLiteral("TKAYIT"));
        bindGrid(DBGrid1, TKAYIT);
    }
    if (TKAYIT) {
        applyGridSettings(DBGrid1);
        // Closing and reopening reads the rows afresh, so those deleted since the last show
        // appear.
        TKAYIT->close();
        TKAYIT->open();
        // The defaults go first and the saved layout over them; the other way round the user's own
        // widths would be lost at each show.
        GridLayoutStore::apply(DBGrid1, kColumns);
        gridLayouts().load(DBGrid1, kGridSection);
    }
    updateCaption();
    QDialog::showEvent(event);
}

// Esc and a close both end here, so this is the one place that keeps the layout and closes the
// dataset until the next show. The layout is saved first, while the dataset is still open.
void Tgeri_donusunformu::reject()
{
    if (TKAYIT) {
        gridLayouts().save(DBGrid1, kGridSection);
        TKAYIT->close();
    }
    QDialog::reject();
}

// The tests run in this order because the later ones need a dataset that exists and is open. The
// handlers call this before they read SN from the current row.
bool Tgeri_donusunformu::hasRows() const { return TKAYIT && TKAYIT->isOpen() && !TKAYIT->isEmpty(); }

void Tgeri_donusunformu::updateCaption()
{
    // The number comes from recycle_bin and not from the grid, so it has to be asked for again
    // after each write, as reread does.
    setWindowTitle(QStringLiteral("Kasa Geri Dönüşüm [Kayıt Sayısı :%1]").arg(recycle_bin::count()));
}

void Tgeri_donusunformu::reread()
{
    // The position is taken before the close and clamped afterwards: with five rows and the last
    // one (4) removed, qMin(4, 3) selects the new last row. An emptied bin selects nothing.
    // Callers have passed hasRows, so TKAYIT is not null.
    const int at = TKAYIT->currentRow();
    TKAYIT->close();
    TKAYIT->open();
    if (!TKAYIT->isEmpty())
        TKAYIT->setCurrentRow(qMin(at, TKAYIT->count() - 1));
    updateCaption();
}

void Tgeri_donusunformu::RadioGroup1Click(int item)
{
    const bool chosen = item == 1;
    Label1->setVisible(chosen);
    DateTimePicker1->setVisible(chosen);
    if (chosen) {
        // Each click on this choice puts the date back to today, even when it was chosen already.
        DateTimePicker1->setDate(Clock::today());
        DateTimePicker1->setFocus();
    }
}

void Tgeri_donusunformu::Button3Click()
{
    if (!hasRows() || !allowed(Rights_kasa.Insx))
        return;
    const int choice = RadioGroup1Items->checkedId();
    // No button is checked until the user picks one, and neither choice is assumed for them.
    if (choice < 0) {
        RadioGroup1->setFocus();
        prompt::warning(QStringLiteral("Dikkat"), QStringLiteral("\r\nAktif kaydın hangi tarih'e geri alınacağını seçiniz !"));
        return;
    }
    // The date box is checked only when its date will be used, so its content cannot block a
    // restore to the row's own date.
    if (choice == 1 && !DateTimePicker1->accept())
        return;
    if (!confirmed(QStringLiteral("\r\nAktif Kayıt geriye alınacak. İşleme devam edilsin mi?")))
        return;
    const qint64 sn = TKAYIT->value(QStringLiteral("SN")).toLongLong();
    // A null QDate stands for the first choice, the row's own date. A failed restore leaves the
    // grid and its position as they were.
    if (recycle_bin::restore(sn, choice == 1 ? DateTimePicker1->date() : QDate()))
        reread();
}

void Tgeri_donusunformu::Button1Click()
{
    // The operands run left to right, so the question is put only when there is a row and the
    // right to delete it.
    if (!hasRows() || !allowed(Rights_kasa.Delx)
        || !confirmed(QStringLiteral("\r\nAktif kayıt, kasa geri dönüşüm kutusundan kalıcı olarak silinecek."
                                     "\r\n\r\nİşleme devam edilsin mi?")))
        return;
    if (recycle_bin::remove(TKAYIT->value(QStringLiteral("SN")).toLongLong()))
        reread();
}

void Tgeri_donusunformu::Button2Click()
{
    if (!hasRows() || !allowed(Rights_kasa.Delx)
        || !confirmed(QStringLiteral("\r\nKasa geri dönüşüm kutusundaki tüm kayıtlar kalıcı olarak silinecek."
                                     "\r\n\r\nİşleme devam edilsin mi?")))
        return;
    // empty() is a command here, not a test: it clears the bin and its result decides whether the
    // grid is reread.
    if (recycle_bin::empty())
        reread();
}

void Tgeri_donusunformu::RzButton1Click()
{
    // TKAYIT is only ever set from GlobalDataMod, so a dataset here means the data module was
    // there to supply it. A missing right returns without a message.
    if (!Rights_kasa.Repx || !TKAYIT)
        return;
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    // Only the columns visible in the grid are offered. The dialog comes from the data module, so
    // its hold on TKAYIT is dropped again once it has run.
    dialog->setDataset(TKAYIT, dataexport::visibleColumns(*DBGrid1));
    dialog->execute();
    dialog->clearDataset();
}
