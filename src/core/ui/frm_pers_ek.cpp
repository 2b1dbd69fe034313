// The amount entry dialog.
#include "core/ui/frm_pers_ek.h"

#include "core/ui/amount_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Asks for one amount and hands it back through amount(). showEvent clears DRM and the amount, so
// each showing starts afresh; DRM becomes true only when the box accepts what was typed. Enter is
// sent through the Tamam button so that both ways run the same check, and done() moves the focus
// off the amount before the dialog closes.
Tpers_ek::Tpers_ek(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("pers_ek"));
    setWindowTitle(QStringLiteral("+"));
    MyCurrencyEdit1 = new AmountBox(
        AmountRule{.caption = QStringLiteral("Tutar"), .signAllowed = true, .emptyAllowed = false}, this);
    MyCurrencyEdit1->setObjectName(QStringLiteral("MyCurrencyEdit1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedSize(1, 1);  // a focus target only
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *buttons = buttonRow({Tamam, Vazgec}, Edit1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MyCurrencyEdit1);
    layout->addLayout(buttons);
    connect(Tamam, &QPushButton::clicked, this, [this] {
        // A refused amount leaves the dialog open and DRM false.
        if (!MyCurrencyEdit1->accept())
            return;
        DRM = true;
        accept();
    });
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, std::function<void()>(), KeepsEnter{"one amount box: Enter confirms it"});
    TypedWork::declare(this, HoldsNoTypedWork{"one amount for its caller: Esc gives it up"});
    resize(240, 90);
    ApplyStyleWidth(this);
}

// A box that holds no amount gives a default Money, so the caller must look at DRM to tell a
// confirmed value from a cancelled entry.
Money Tpers_ek::amount() const { return MyCurrencyEdit1->amount().value_or(Money()); }

void Tpers_ek::showEvent(QShowEvent *event)
{
    DRM = false;
    MyCurrencyEdit1->setAmount(Money());
    QDialog::showEvent(event);
    MyCurrencyEdit1->setFocus();
    // With the whole text selected, the first typed digit replaces the preset amount.
    MyCurrencyEdit1->selectAll();
}

void Tpers_ek::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() rather than accept(): calling accept() here would close the dialog without the
        // box's check and without setting DRM.
        Tamam->click();
        return;
    }
    QDialog::keyPressEvent(event);  // Esc rejects
}

// QDialog's accept() and reject() both end in done(), so confirming and cancelling alike take the
// focus away from the amount before the window hides.
void Tpers_ek::done(int result)
{
    Edit1->setFocus();
    QDialog::done(result);
}
