// The code search panel of the document editors; see barcode_panel.h.
#include "invoices/ui/barcode_panel.h"

#include "core/contracts/core_windows.h"
#include "core/readers.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/entry_grid.h"
#include "core/ui/frm_pers_ek.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Builds the strip where a code is typed or scanned, and turns each code into a new grid line
// through the editor's callbacks. Enter and the find button both lead to find, which settles the
// current row, appends another and has the code looked up; the panel then closes or empties itself
// for the next code. The choices live in the buttons themselves, so the owner calls showChoices
// before use and takeChoices before storing them.
BarcodePanel::BarcodePanel(EntryGrid *grid, Editor editor, QWidget *parent)
    : QFrame(parent), m_grid(grid), m_editor(std::move(editor))
{
    setObjectName(QStringLiteral("Panel5"));
    auto *layout = new QHBoxLayout(this);
    st_brcn = new QLineEdit(this);
    st_brcn->setObjectName(QStringLiteral("st_brcn"));
    st_brcn->setMaxLength(30);
    st_brcn->setToolTip(QStringLiteral("Esc : İptal\nEnter : Numara sorgula"));
    st_brcn->installEventFilter(this);
    WindowKeys::keepEnterIn(st_brcn, "a scanner's Enter adds its code");
    auto *findButton = namedButton(this, QStringLiteral("RzButton1"), QStringLiteral("Bul"));
    sscnk1 = new QRadioButton(QStringLiteral("Stok &Barkod Numarası"), this);
    sscnk1->setObjectName(QStringLiteral("sscnk1"));
    sscnk2 = new QRadioButton(QStringLiteral("Stok &Numarası"), this);
    sscnk2->setObjectName(QStringLiteral("sscnk2"));
    sureklistokekle = new QCheckBox(QStringLiteral("&Sürekli stok eklemeye izin ver"), this);
    sureklistokekle->setObjectName(QStringLiteral("sureklistokekle"));
    miktargirdir = new QCheckBox(QStringLiteral("işlem sonrası miktar girişi yaptır"), this);
    miktargirdir->setObjectName(QStringLiteral("miktargirdir"));
    miktargirdir->setToolTip(QStringLiteral("sürekli stok girişi onaylı ise bu bölüm işlem görecektir"));
    auto *closeButton = namedButton(this, QStringLiteral("SpeedButton2"), QStringLiteral("X"));
    layout->addWidget(new QLabel(QStringLiteral("Aranan Bilgi :"), this));
    for (QWidget *w : std::initializer_list<QWidget *>{st_brcn, findButton, sscnk1, sscnk2, sureklistokekle,
                                                        miktargirdir, closeButton})
        layout->addWidget(w);
    // The choices hand the keyboard back to the box.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{sscnk1, sscnk2, sureklistokekle, miktargirdir})
        connect(b, &QAbstractButton::clicked, st_brcn, qOverload<>(&QWidget::setFocus));
    connect(findButton, &QPushButton::clicked, this, &BarcodePanel::find);
    connect(closeButton, &QPushButton::clicked, this, &BarcodePanel::dismiss);
    hide();
}

void BarcodePanel::open()
{
    show();
    st_brcn->clear();
    st_brcn->setFocus();
}

void BarcodePanel::dismiss()
{
    hide();
    m_grid->setFocus();
}

void BarcodePanel::find()
{
    // The tests run in this order and stop at the first failure: if the current row cannot be
    // settled, no row is appended and the typed code stays in the box.
    if (!m_editor.takesLines() || !m_grid->settleRow() || !m_grid->appendRow())
        return;
    const QString typed = st_brcn->text().trimmed();
    // A barcode is first turned into its stock code; with the other choice the text is looked up
    // as typed.
    const int found = m_editor.lookUp(sscnk1->isChecked() ? GetBar2StokNo(typed) : typed);
    // Without continuous entry the panel closes after one code, whether it was found or not.
    if (!sureklistokekle->isChecked()) {
        dismiss();
        return;
    }
    // Only a line that was found has a quantity to ask for.
    if (found == 1 && miktargirdir->isChecked()) {
        WindowRegistry::instance().runModal(
            keys::Tpers_ek, [](Tpers_ek &d) { d.setWindowTitle(QStringLiteral("Miktar giriniz")); },
            [this](Tpers_ek &d, int) {
                // Leaving the window without DRM keeps the quantity the line already has.
                if (d.DRM)
                    m_editor.setQuantity(d.amount());
            });
    }
    st_brcn->clear();
    st_brcn->setFocus();
}

// Any value but 1 selects the stock code, and takeChoices writes back 1 or 2, so a stored 0
// returns as 2.
void BarcodePanel::showChoices(const invoices::EditorKeys &keys)
{
    (keys.urun_sorgu == 1 ? sscnk1 : sscnk2)->setChecked(true);
    sureklistokekle->setChecked(keys.sureklistokekle);
    miktargirdir->setChecked(keys.miktargirdir);
}

void BarcodePanel::takeChoices(invoices::EditorKeys &keys) const
{
    keys.urun_sorgu = sscnk1->isChecked() ? 1 : 2;
    keys.sureklistokekle = sureklistokekle->isChecked();
    keys.miktargirdir = miktargirdir->isChecked();
}

bool BarcodePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == st_brcn && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return and the keypad's Enter are separate key codes. Returning true ends the key here,
        // so neither the box nor its parents act on it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            find();
            return true;
        }
        if (key == Qt::Key_Escape) {
            dismiss();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
