// The unknown-type prompt. The caller presets the type and the policy
// through the contract's fields; at every close the prompt hands back the
// side and the policy, and stores the policy.
#include "cash/ui/otomatik_turtanimlama.h"

#include "cash/transaction_types.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Asks on which side of the cash book an unknown type belongs and what to do about the next
// unknown ones. The caller sets tur and islem_tur_secim before the show, and showEvent() copies
// them into the widgets. The default button and the keys F1 to F3 go through TurTanimlaClick(),
// which sets TurTanimlaDrm and accepts. done() then reads the side and the policy back from the
// widgets, also after a cancel, so it is TurTanimlaDrm that tells the caller whether the type is
// to be defined.
Totomatik_turtanimlama::Totomatik_turtanimlama(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("otomatik_turtanimlama"));
    setWindowTitle(QStringLiteral("Kasa Tür Tanımla"));
    auto *caption = new QLabel(QStringLiteral("Tanımlanacak İşlem Tür"), this);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);

    SEC_ = new QGroupBox(QStringLiteral(" İşlem Türünün Kasadaki Konumu "), this);
    SEC_->setObjectName(QStringLiteral("SEC"));
    SECGroup = new QButtonGroup(this);
    auto *sides = new QVBoxLayout(SEC_);
    const QString sideTexts[] = {QStringLiteral("G&ELİR   [F1]"), QStringLiteral("GİDE&R   [F2]"),
                                 QStringLiteral("&HER İKİSİ [F3]")};
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(sideTexts[i], SEC_);
        r->setObjectName(QStringLiteral("SEC%1").arg(i));
        // The id is the side's number: the key handler looks buttons up by it, and done() returns
        // it as SEC.
        SECGroup->addButton(r, i);
        sides->addWidget(r);
    }

    islem_tur_secim_ = new QListWidget(this);
    islem_tur_secim_->setObjectName(QStringLiteral("islem_tur_secim"));
    islem_tur_secim_->addItems({QStringLiteral("Tanımsız tür olduğunda tanımlanması için beni uyar"),
                                QStringLiteral("Tanımsız tür olduğunda otomatik olarak tanımla (g/g)"),
                                QStringLiteral("Hiçbir zaman tür tanımı için beni uyarma")});
    // Room for the three rows plus 8 pixels: a row of 18 gives 62. The items must be added first,
    // as an empty list has no row to measure.
    islem_tur_secim_->setMaximumHeight(islem_tur_secim_->sizeHintForRow(0) * 3 + 8);

    TurTanimla = namedButton(this, QStringLiteral("TurTanimla"), QStringLiteral("Tür Tanımla"));
    TurTanimla->setDefault(true);
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(Label2);
    layout->addWidget(SEC_);
    layout->addWidget(islem_tur_secim_);
    layout->addLayout(buttonRow({TurTanimla, Vazgec}));

    connect(TurTanimla, &QPushButton::clicked, this, &Totomatik_turtanimlama::TurTanimlaClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects, KeepsEnter{"a question: Enter defines the type"});
    resize(380, 300);
    ApplyStyleWidth(this);
}

void Totomatik_turtanimlama::showEvent(QShowEvent *event)
{
    TurTanimlaDrm = false;
    Label2->setText(tur);
    // A policy outside 0 to 2 is pulled to the nearest row, so 5 selects row 2. done() reads the
    // row back, which means the corrected number is what gets stored.
    islem_tur_secim_->setCurrentRow(qBound(0, islem_tur_secim, 2));
    // The side starts on its first item and keeps the user's last choice.
    if (!SECGroup->checkedButton())
        SECGroup->button(0)->setChecked(true);
    QDialog::showEvent(event);
    TurTanimla->setFocus();
}

void Totomatik_turtanimlama::keyPressEvent(QKeyEvent *event)
{
    // Qt numbers the function keys consecutively, so F2 gives 1, the expense side. Other keys fall
    // outside 0 to 2 and go on to QDialog.
    const int side = event->key() - Qt::Key_F1;
    if (event->modifiers() == Qt::NoModifier && side >= 0 && side <= 2) {
        SECGroup->button(side)->setChecked(true);
        // The key both chooses the side and confirms, without a further Enter.
        TurTanimlaClick();
        return;
    }
    QDialog::keyPressEvent(event);  // Enter the default button, Esc cancels
}

void Totomatik_turtanimlama::TurTanimlaClick()
{
    TurTanimlaDrm = true;
    accept();
}

void Totomatik_turtanimlama::done(int result)
{
    // Taken before QDialog::done(), so the fields are filled when the modal call returns.
    // showEvent() has made sure that a side is checked; otherwise the id would be -1.
    SEC = SECGroup->checkedId();
    islem_tur_secim = islem_tur_secim_->currentRow();
    cash_types::setUnknownTypePolicy(islem_tur_secim);
    QDialog::done(result);
}
