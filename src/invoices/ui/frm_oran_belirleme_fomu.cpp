// The percentage entry.
#include "invoices/ui/frm_oran_belirleme_fomu.h"

#include "core/ui/amount_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/prompt.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Toran_belirleme_fomu::Toran_belirleme_fomu(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("oran_belirleme_fomu"));
    setWindowTitle(QStringLiteral("% Belirle"));
    auto *label = new QLabel(QStringLiteral("Oranı Belirleyin"), this);
    // A sign is taken so that a negative percentage is told, not swallowed.
    SpinEdit1 = new AmountBox(AmountRule{.caption = QStringLiteral("Oran"), .decimals = 3, .signAllowed = true,
                                         .emptyAllowed = false},
                              this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    // QDialog clicks the default button on Enter, so Enter in the percentage box runs the checks
    // below.
    Tamam->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(SpinEdit1);
    layout->addLayout(buttonRow({Tamam, Vazgec}));
    connect(Tamam, &QPushButton::clicked, this, [this] {
        if (!SpinEdit1->accept())
            return;
        // The box itself lets a sign through, so the lower limit is kept here: -5 is told and the
        // dialog stays open with the cursor back in the box, while 0 passes. No upper limit is set
        // at this point.
        if (percent() < Money()) {
            prompt::messageDlg(QStringLiteral("\r\nORAN SIFIRDAN KÜÇÜK OLAMAZ."), prompt::DlgType::Warning);
            SpinEdit1->setFocus();
            return;
        }
        // Set before accept() closes the dialog, so the flag is already right when the caller gets
        // control back.
        OranBelirlendi = true;
        accept();
    });
    connect(Vazgec, &QPushButton::clicked, this, [this] {
        OranBelirlendi = false;
        reject();
    });
    new WindowKeys(this, F12Key::Rejects, KeepsEnter{"one percentage box: Enter confirms it"});
    TypedWork::declare(this, HoldsNoTypedWork{"one percentage for the editor"});
    resize(220, 110);
    ApplyStyleWidth(this);
}

// A box without an amount reads as 0, the same as a typed 0; the accept() check behind Tamam is
// what tells the two apart.
Money Toran_belirleme_fomu::percent() const { return SpinEdit1->amount().value_or(Money()); }

void Toran_belirleme_fomu::setPercent(Money percent) { SpinEdit1->setAmount(percent); }

void Toran_belirleme_fomu::showEvent(QShowEvent *event)
{
    // Cleared at each showing, so a true left from an earlier use cannot pass for this one's
    // answer. The percentage is left alone here, which lets setPercent() be called before the
    // dialog is shown.
    OranBelirlendi = false;
    QDialog::showEvent(event);
    SpinEdit1->setFocus();
    SpinEdit1->selectAll();
}
