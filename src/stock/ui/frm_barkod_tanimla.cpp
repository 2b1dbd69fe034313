// The barcode dialog; see frm_barkod_tanimla.h. The count and the insert
// are the logic's (stock/barcodes.h), one unit.
#include "stock/ui/frm_barkod_tanimla.h"

#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/typing_rules.h"
#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"
#include "platform/inifile.h"
#include "platform/prompt.h"
#include "stock/barcodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Applied to DBGrid1 at the end of showEvent. BARKODNO is also the field SilClick reads to know
// which code to delete, so renaming it here alone would split the two.
const QList<GridColumnLayout> kColumns = {
    {QStringLiteral("BARKODNO"), 30, QStringLiteral("Barkod No"), {}},
    {QStringLiteral("aciklama"), 40, QStringLiteral("Açıklama"), {}},
    {QStringLiteral("REFID"), 8, QStringLiteral("REFID"), QStringLiteral("H")},
};

// Built at each call, so it follows the current AppDir. The name is joined on without a separator,
// so AppDir has to end in one.
QString settingsFile() { return AppDir + QStringLiteral("Ayarlar.ini"); }

void rightsRefused()
{
    prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"), prompt::Icon::Error);
}
} // namespace

// Builds the widgets and wires the keys only. The card and its barcode list are not touched until
// showEvent, which reads the _stok_ values the caller has to set before showing the dialog.
Tbarkod_tanimla::Tbarkod_tanimla(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("barkod_tanimla"));
    setWindowTitle(QStringLiteral("Barkod Tanımla"));
    // The length limit also holds for setText: a stock name over 75 characters is shown cut in
    // STOK_ADI.
    auto line = [this](const char *name, int max, bool readOnly) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(max);
        e->setReadOnly(readOnly);
        return e;
    };
    STOK_NO = line("STOK_NO", 22, true);
    STOK_ADI = line("STOK_ADI", 75, true);
    BARKOD = line("BARKOD", 30, false);
    ACIKLAMA = line("ACIKLAMA", 40, false);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    Ekle = namedButton(this, QStringLiteral("Ekle"), QStringLiteral("Ekle"));
    Sil = namedButton(this, QStringLiteral("Sil"), QStringLiteral("Sil"));
    // In a QDialog an auto-default button is pressed by Enter. With that off, Enter is left to the
    // event filter and to WindowKeys, and cannot run Ekle or Sil by accident.
    for (QPushButton *b : {Ekle, Sil})
        b->setAutoDefault(false);
    chkbar_oto_kayit = new QCheckBox(QStringLiteral("Enter Sonrası Otomatik Kayıt Ekle"), this);
    chkbar_oto_kayit->setObjectName(QStringLiteral("chkbar_oto_kayit"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Stok No"), STOK_NO);
    form->addRow(QStringLiteral("Stok Adı"), STOK_ADI);
    form->addRow(QStringLiteral("Yeni Barkod Numarası"), BARKOD);
    form->addRow(QStringLiteral("Açıklama"), ACIKLAMA);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({Ekle, Sil}, chkbar_oto_kayit));
    layout->addWidget(DBGrid1, 1);
    connect(Ekle, &QPushButton::clicked, this, &Tbarkod_tanimla::EkleClick);
    connect(Sil, &QPushButton::clicked, this, &Tbarkod_tanimla::SilClick);
    // Enter reaches the dialog's filter before the inputs see it.
    for (QWidget *w : {static_cast<QWidget *>(BARKOD), static_cast<QWidget *>(ACIKLAMA),
                       static_cast<QWidget *>(DBGrid1), static_cast<QWidget *>(chkbar_oto_kayit)})
        w->installEventFilter(this);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    TypedWork::declare(this, HoldsNoTypedWork{"each code is added as it is typed"});
    // A scanner ends each code with Enter: with automatic saving on, it adds the code.
    const auto scannerEnter = [this](bool on) {
        for (QWidget *w : {static_cast<QWidget *>(BARKOD), static_cast<QWidget *>(ACIKLAMA)})
            WindowKeys::keepEnterIn(w, on ? "a scanner's Enter adds the code" : nullptr);
    };
    // toggled is sent only on a change, so the direct call below sets the starting state. Later
    // changes, showEvent's setChecked among them, come through this connection.
    connect(chkbar_oto_kayit, &QCheckBox::toggled, this, scannerEnter);
    scannerEnter(chkbar_oto_kayit->isChecked());
    resize(480, 360);
    ApplyStyleWidth(this);
}

// With the box ticked, Enter in any of the four filtered widgets adds the typed code, the grid and
// the tick box included. Returning true keeps the key from the widget itself; with the box
// unticked the key goes on as usual.
bool Tbarkod_tanimla::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && chkbar_oto_kayit->isChecked()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EkleClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tbarkod_tanimla::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The data module is made at start-up, before this window is shown.
    if (!sql_bars && DATA_TABLOLAR && (sql_bars = DATA_TABLOLAR->ds(QStringLiteral("sql_bars"))))
        bindGrid(DBGrid1, sql_bars);
    // Ticked when the ini file holds no value yet. done() writes the value back under the same
    // section and key.
    chkbar_oto_kayit->setChecked(
        IniFile(settingsFile()).readBool(QStringLiteral("AYARLAR"), QStringLiteral("chkbar_oto_kayit"), true));
    STOK_NO->setText(_stok_no);
    STOK_ADI->setText(_stok_cinsi);
    BARKOD->clear();
    ACIKLAMA->clear();
    BARKOD->setFocus();
    // The list is opened for this card before the column layout is applied to the grid.
    reopen();
    GridLayoutStore::apply(DBGrid1, kColumns);
}

// Closes the list and opens it again for _stok_id, because a changed parameter or row shows only
// after a new open. Does nothing while the data module's list has not been found.
void Tbarkod_tanimla::reopen()
{
    if (!sql_bars)
        return;
    sql_bars->close();
    sql_bars->setParam(QStringLiteral("ID"), _stok_id);
    sql_bars->open();
}

void Tbarkod_tanimla::EkleClick()
{
    if (!Rights_yeni_stok_karti.Insx) {
        rightsRefused();
        return;
    }
    // On any outcome but Added both inputs keep their text, so the user can correct it and try
    // again.
    if (stock::addBarcode(_stok_id, BARKOD->text(), ACIKLAMA->text()) != stock::BarcodeOutcome::Added)
        return;
    BARKOD->clear();
    ACIKLAMA->clear();
    // The focus returns to the code box, so the next scan lands there even if this code was added
    // from another control.
    BARKOD->setFocus();
    reopen();
}

void Tbarkod_tanimla::SilClick()
{
    if (!Rights_yeni_stok_karti.Delx) {
        rightsRefused();
        return;
    }
    // Reading the current row needs a list that is found, open, not empty and has a row selected;
    // otherwise the click does nothing.
    if (!sql_bars || !sql_bars->isOpen() || sql_bars->isEmpty() || sql_bars->currentRow() < 0)
        return;
    if (stock::deleteBarcode(_stok_id, sql_bars->value(QStringLiteral("BARKODNO")).toString()))
        reopen();
}

// accept, reject and the close box all end here, so the tick is saved however the dialog is left.
// The list belongs to the data module: it is closed but not deleted, and the pointer stays valid
// for the next show.
void Tbarkod_tanimla::done(int result)
{
    IniFile(settingsFile()).writeBool(QStringLiteral("AYARLAR"), QStringLiteral("chkbar_oto_kayit"),
                                      chkbar_oto_kayit->isChecked());
    if (sql_bars)
        sql_bars->close();
    QDialog::done(result);
}
