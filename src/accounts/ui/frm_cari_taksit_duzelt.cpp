// The instalment and payment correction dialogs; see frm_cari_taksit_duzelt.h.
#include "accounts/ui/frm_cari_taksit_duzelt.h"

#include "accounts/due_dated.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The dialogs' common frame: their rows, then "Tamam" and "Vazgeç" with F2
// and F12.
template <class Dialog>
QFormLayout *frame(Dialog *d, const QString &okHint)
{
    // The form is returned empty but already installed in the dialog, so rows added later by the
    // constructor appear above the buttons. Tamam and Vazgec are assigned here, and the
    // constructors may use them, for the tab order for example, after this call and not before.
    auto *form = new QFormLayout;
    d->Tamam = new QPushButton(QStringLiteral("Tamam"), d);
    d->Tamam->setObjectName(QStringLiteral("Tamam"));
    d->Tamam->setToolTip(okHint);
    // Keeps Enter from pressing a button, because WindowKeys below uses it to move to the next
    // control.
    d->Tamam->setAutoDefault(false);
    d->Vazgec = new QPushButton(QStringLiteral("Vazgeç"), d);
    d->Vazgec->setObjectName(QStringLiteral("Vazgec"));
    d->Vazgec->setToolTip(QStringLiteral("F12:Vazgeç"));
    d->Vazgec->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(d->Tamam);
    buttons->addWidget(d->Vazgec);
    auto *layout = new QVBoxLayout(d);
    layout->addLayout(form);
    layout->addLayout(buttons);
    QObject::connect(d->Tamam, &QPushButton::clicked, d, &Dialog::TamamClick);
    // The call is virtual, so the dialog's own reject runs and passes through TypedWork.
    QObject::connect(d->Vazgec, &QPushButton::clicked, d, &QDialog::reject);
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), d);
    QObject::connect(f2, &QShortcut::activated, d, &Dialog::TamamClick);
    new WindowKeys(d, F12Key::Rejects, EnterKey::NextControl);
    new TypedWork(d);
    ApplyStyleWidth(d);
    return form;
}

QLineEdit *textBox(QWidget *parent, const char *name, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    // QLineEdit applies the limit to text set from code too, so a longer stored value would be cut
    // when loaded.
    box->setMaxLength(width);
    return box;
}

DateBox *dateBox(QWidget *parent, const char *name, const QString &caption, bool required)
{
    // Both rules carry the caption; an optional date has no further condition. In these dialogs
    // the instalment date is optional and the payment date is required.
    auto *box = new DateBox(required ? requiredDate(caption) : DateRule{.caption = caption}, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

AmountBox *amountBox(QWidget *parent)
{
    // Corrections may carry a minus sign, but the box may not be left empty.
    auto *box = new AmountBox(AmountRule{.caption = QStringLiteral("Taksit Tutarı"), .decimals = 2,
                                         .signAllowed = true, .emptyAllowed = false},
                              parent);
    box->setObjectName(QStringLiteral("odenen_tutar"));
    return box;
}

} // namespace

Tcari_taksit_duzelt::Tcari_taksit_duzelt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cari_taksit_duzelt"));
    setWindowTitle(QStringLiteral("Taksit Düzelt"));
    QFormLayout *form = frame(this, QStringLiteral("Kaydet (F2)"));
    odeme_tarihi = dateBox(this, "odeme_tarihi", QStringLiteral("Taksit Tarihi"), false);
    odenen_tutar = amountBox(this);
    Edit0 = textBox(this, "Edit0", 20);
    Edit1 = textBox(this, "Edit1", 50);
    form->addRow(QStringLiteral("Taksit Tarihi"), odeme_tarihi);
    form->addRow(QStringLiteral("Taksit Tutarı"), odenen_tutar);
    form->addRow(QStringLiteral("Evrak No"), Edit0);
    form->addRow(QStringLiteral("Açıklama"), Edit1);
    // The chain ends on Tamam, so a new field must be linked in between to be reached in order.
    setTabOrder(odeme_tarihi, odenen_tutar);
    setTabOrder(odenen_tutar, Edit0);
    setTabOrder(Edit0, Edit1);
    setTabOrder(Edit1, Tamam);
}

// Fills the fields ahead of the show. showEvent leaves them alone, so the caller must call this
// each time, with empty values for a new instalment.
void Tcari_taksit_duzelt::preset(const QDate &date, Money amount, const QString &documentNo,
                                 const QString &description)
{
    odeme_tarihi->setDate(date);
    odenen_tutar->setAmount(amount);
    Edit0->setText(documentNo);
    Edit1->setText(description);
}

void Tcari_taksit_duzelt::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // An id of -1 means a new instalment, so _rcID has to be set before the dialog is shown.
    setWindowTitle(_rcID == -1 ? QStringLiteral("Yeni Taksit") : QStringLiteral("Taksit Düzelt"));
    _drm = false;
    odeme_tarihi->setFocus();
}

// Saves the fields together with the keys the caller left in the contract members. The dialog
// closes after a successful write; otherwise it stays open with the typed values.
void Tcari_taksit_duzelt::TamamClick()
{
    if (!acceptTypedValues(this))
        return;
    const Money amount = odenen_tutar->amount().value_or(Money());
    const bool saved = duedated::saveInstalment({.ref = _rcID, .recordId = _chID1, .currency = _PTID,
                                                 .headerSide = _A_S_, .accountId = _cariId,
                                                 .date = odeme_tarihi->date(), .amount = amount,
                                                 .documentNo = Edit0->text(), .description = Edit1->text()});
    if (!saved) {
        // After a failed save the cursor goes to the amount if that is zero; for other failures
        // the focus stays where it was.
        if (amount.isZero())
            odenen_tutar->setFocus();
        return;
    }
    _drm = true;
    accept();
}

Tcari_odeme_duzelt::Tcari_odeme_duzelt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cari_odeme_duzelt"));
    setWindowTitle(QStringLiteral("Ödeme Düzelt"));
    QFormLayout *form = frame(this, QStringLiteral("İşlemi Tamamla (F2)"));
    odeme_tarihi = dateBox(this, "odeme_tarihi", QStringLiteral("Taksit Tarihi"), false);
    odeme_tarihi2 = dateBox(this, "odeme_tarihi2", QStringLiteral("Ödeme Tarihi"), true);
    odenen_tutar = amountBox(this);
    Edit0 = textBox(this, "Edit0", 20);
    Edit1 = textBox(this, "Edit1", 50);
    Edit2 = textBox(this, "Edit2", 50);
    form->addRow(QStringLiteral("Taksit Tarihi"), odeme_tarihi);
    form->addRow(QStringLiteral("Ödeme Tarihi"), odeme_tarihi2);
    form->addRow(QStringLiteral("Taksit Tutarı"), odenen_tutar);
    form->addRow(QStringLiteral("Evrak No"), Edit0);
    form->addRow(QStringLiteral("Taksit Açıklama"), Edit1);
    form->addRow(QStringLiteral("Ödeme Açıklama"), Edit2);
    // Both dates, the amount and the three texts are visited in the order of the rows.
    const QList<QWidget *> order{odeme_tarihi, odeme_tarihi2, odenen_tutar, Edit0, Edit1, Edit2, Tamam};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// The due date goes straight into its box, unlike the other values, which showEvent copies from
// the contract members. The caller must therefore set it separately before the show.
void Tcari_odeme_duzelt::setDueDate(const QDate &date) { odeme_tarihi->setDate(date); }

void Tcari_odeme_duzelt::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // These copies overwrite the boxes at each show, so the members must be filled beforehand; the
    // members themselves stay unchanged while the user edits.
    odeme_tarihi2->setDate(_ODEME_TARIHI);
    odenen_tutar->setAmount(_TAKSIT_TUTAR);
    Edit0->setText(_EVRAKNO);
    Edit1->setText(_ACIKLAMA);
    Edit2->setText(_ACIKLAMA2);
    _drm = false;
    odeme_tarihi->setFocus();
}

// Sends the edited values and, beside them, the ones the dialog was opened with. Correcting 100 to
// 80 gives amount 80 and openedAmount 100, so the logic can tell the old payment from the new.
void Tcari_odeme_duzelt::TamamClick()
{
    if (!acceptTypedValues(this))
        return;
    duedated::PaymentEdit e;
    e.ref = _rcID;
    e.dueDate = odeme_tarihi->date();
    e.paymentDate = odeme_tarihi2->date();
    e.amount = odenen_tutar->amount().value_or(Money());
    e.documentNo = Edit0->text();
    e.description = Edit1->text();
    e.description2 = Edit2->text();
    e.currency = _xPTID;
    e.side = _HAREKET_TURU;
    e.paymentKind = _ODEME_SEKLI;
    // Taken from the members and not from the boxes, which may already hold corrections.
    e.openedPaymentDate = _ODEME_TARIHI;
    e.openedAmount = _TAKSIT_TUTAR;
    e.openedDocumentNo = _EVRAKNO;
    if (!duedated::savePayment(e)) {
        if (e.amount.isZero())
            odenen_tutar->setFocus();
        return;
    }
    // Set before accept, because the caller reads _drm once the dialog has closed.
    _drm = true;
    accept();
}
