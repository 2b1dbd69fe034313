// The VAT-inclusive price entry. Its keys are its own: Enter and F11
// accept, F12 and Break cancel, and Escape does nothing, so that a hurried
// Escape in the price cell never loses the typed price.
#include "invoices/ui/frm_kdv_dahil_fiyatgir.h"

#include "core/ui/amount_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "invoices/line_calculator.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

Tkdv_dahil_fiyatgir::Tkdv_dahil_fiyatgir(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("kdv_dahil_fiyatgir"));
    setWindowTitle(QStringLiteral("KDV Dahil Fiyatı Giriniz"));
    kdv_or = new AmountBox(AmountRule{.caption = QStringLiteral("KDV Oranı")}, this);
    kdv_or->setObjectName(QStringLiteral("kdv_or"));
    kdv_or->setReadOnly(true);
    kdv_or->setFocusPolicy(Qt::NoFocus);
    tutar1 = new AmountBox(AmountRule{.caption = QStringLiteral("KDV Dahil Tutar"), .decimals = 4}, this);
    tutar1->setObjectName(QStringLiteral("tutar1"));
    tutar2 = new AmountBox(AmountRule{.caption = QStringLiteral("KDV Hariç Tutar")}, this);
    tutar2->setObjectName(QStringLiteral("tutar2"));
    tutar2->setReadOnly(true);
    tutar2->setFocusPolicy(Qt::NoFocus);
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("KDV Oranı"), kdv_or);
    form->addRow(QStringLiteral("KDV Dahil Tutar"), tutar1);
    form->addRow(QStringLiteral("KDV Hariç Tutar"), tutar2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({Tamam, Vazgec}));
    // textEdited is emitted for the user's own edits, not for text set by code, so this connection
    // covers typing and nothing else.
    connect(tutar1, &QLineEdit::textEdited, this, [this] { recompute(); });
    connect(Tamam, &QPushButton::clicked, this, [this] {
        // A price the box refuses keeps the dialog open, with nothing handed on.
        if (!tutar1->accept())
            return;
        // Needed although typing already recomputes: setPriceWithVat() sets the result to 0, so a
        // loaded price accepted without an edit would otherwise come back as 0.
        recompute();
        accept();
    });
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, std::function<void()>(), KeepsEnter{"one price box: Enter confirms it"});
    WindowKeys::keepEscape(this, "a price typed in a line: F12 or Break cancels it, a stray Esc never does");
    TypedWork::declare(this, HoldsNoTypedWork{"one price for the editor's line"});
    resize(260, 140);
}

void Tkdv_dahil_fiyatgir::setRate(Money rate) { kdv_or->setAmount(rate); }

void Tkdv_dahil_fiyatgir::setPriceWithVat(Money price)
{
    tutar1->setAmount(price);
    // The previous result is dropped so that it cannot be read as this price's; recompute() fills
    // it again from typing or Tamam.
    m_withoutVat = Money();
    tutar2->setAmount(Money());
}

// Takes both boxes as they stand: a missing price or rate counts as 0, and a calculation that
// gives no result yields 0 as well. The caller gets m_withoutVat, while tutar2 just displays it.
void Tkdv_dahil_fiyatgir::recompute()
{
    // The rate takes no sign, so the price only shrinks: never beyond the range.
    m_withoutVat = invoices::priceWithoutVat(tutar1->amount().value_or(Money()), kdv_or->amount().value_or(Money()))
                       .value_or(Money());
    tutar2->setAmount(m_withoutVat);
}

void Tkdv_dahil_fiyatgir::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    tutar1->setFocus();
    // With the text selected, the first key typed replaces the loaded price instead of adding to
    // it.
    tutar1->selectAll();
}

void Tkdv_dahil_fiyatgir::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F11:
        // Going through the button runs the same check and recompute as a mouse click; a direct
        // accept() would skip both.
        Tamam->click();
        return;
    case Qt::Key_F12:
    case Qt::Key_Cancel:
        reject();
        return;
    case Qt::Key_Escape:
        // Returning before the base class is what disables Escape, because
        // QDialog::keyPressEvent() rejects the dialog on it.
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
