// The "Banka >> Kasa" dialog; see banka_2_kasa.h.
#include "cash/ui/banka_2_kasa.h"

#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/window_keys.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

// Lets the user settle how a bank row is to be posted into the cash book. setTransfer comes first:
// it keeps the whole transfer in m_given and fills the controls. After the run, transfer() starts
// from that copy and replaces only the section, type, description and date. drm tells how the
// dialog ended: showEvent clears it, and only the confirming path sets it to 1, once the typed
// values have passed.
Tbanka_2_kasa::Tbanka_2_kasa(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("banka_2_kasa"));
    setWindowTitle(QStringLiteral("Banka >> Kasa"));
    // A maxLength of 0 leaves the line edit's own default limit in place.
    auto edit = [this](const QString &name, int maxLength, bool readOnly) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->setReadOnly(readOnly);
        return e;
    };
    CurrencyEdit1 = new AmountBox({.signAllowed = true}, this);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setReadOnly(true);
    Edit3 = edit(QStringLiteral("Edit3"), 0, true);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The items are bank_book's own constants because the section travels as text: setTransfer
    // selects by it and transfer() returns it.
    ComboBox1->addItems({bank_book::kGelir, bank_book::kGider});
    ComboBox1->setToolTip(QStringLiteral("tutarın kasada aktarılacağı bölüm"));
    Edit1 = edit(QStringLiteral("Edit1"), 60, false);
    Edit2 = edit(QStringLiteral("Edit2"), 100, false);
    // Left empty, the day of the bank row.
    kasa_tar = namedDateBox(this, QStringLiteral("kasa_tar"),
                            {.caption = QStringLiteral("Tarih"), .required = true,
                             .defaultDate = [this] { return m_given.date; }});
    Tamam = new QPushButton(QStringLiteral("Tamam"), this);
    Tamam->setObjectName(QStringLiteral("Tamam"));
    Vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    Vazgec->setObjectName(QStringLiteral("Vazgec"));

    auto *amount = new QHBoxLayout;
    amount->addWidget(CurrencyEdit1, 1);
    amount->addWidget(Edit3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Tamam);
    buttons->addWidget(Vazgec);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Tutar"), amount);
    form->addRow(QStringLiteral("Kasa;"), ComboBox1);
    form->addRow(QStringLiteral("İşlem Türü"), Edit1);
    form->addRow(QStringLiteral("Açıklama"), Edit2);
    form->addRow(QStringLiteral("Tarih"), kasa_tar);
    form->addRow(buttons);

    const auto ok = [this] {
        // When a typed value is refused the dialog stays open and drm stays 0. The button and F2
        // share this lambda, so neither can skip the check.
        if (!acceptTypedValues(this))
            return;
        drm = 1;
        accept();
    };
    connect(Tamam, &QPushButton::clicked, this, ok);
    connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, this, ok);
    // reject is virtual, so this connection reaches the class's override, which goes through
    // TypedWork.
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    new TypedWork(this);
}

void Tbanka_2_kasa::setTransfer(const bank_book::CashTransfer &transfer)
{
    m_given = transfer;
    CurrencyEdit1->setAmount(transfer.amount);
    Edit3->setText(transfer.currency);
    // The box is not editable, so a section that matches neither item leaves the current selection
    // as it was.
    ComboBox1->setCurrentText(transfer.section);
    // setText respects the maximum lengths, so a type longer than 60 characters or a description
    // longer than 100 is cut here, and transfer() returns the cut text.
    Edit1->setText(transfer.type);
    Edit2->setText(transfer.description);
    kasa_tar->setDate(transfer.date);
}

bank_book::CashTransfer Tbanka_2_kasa::transfer() const
{
    // Amount and currency come from this copy, not from the read-only boxes, so the way they are
    // displayed cannot alter them.
    bank_book::CashTransfer t = m_given;
    t.section = ComboBox1->currentText();
    t.type = Edit1->text();
    t.description = Edit2->text();
    t.date = kasa_tar->date();
    return t;
}

void Tbanka_2_kasa::showEvent(QShowEvent *event)
{
    // Cleared at each show, or a dialog run a second time and cancelled would still report the
    // earlier confirmation.
    drm = 0;
    QDialog::showEvent(event);
    Edit1->setFocus();
}
