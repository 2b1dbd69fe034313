// The amount entry dialog.
#include "core/ui/frm_pers_ek.h"

#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"

#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

Tpers_ek::Tpers_ek(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("pers_ek"));
    setWindowTitle(QStringLiteral("+"));
    MyCurrencyEdit1 = new QDoubleSpinBox(this);
    MyCurrencyEdit1->setObjectName(QStringLiteral("MyCurrencyEdit1"));
    MyCurrencyEdit1->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    MyCurrencyEdit1->setDecimals(2);
    MyCurrencyEdit1->setRange(-1e12, 1e12);
    MyCurrencyEdit1->setGroupSeparatorShown(true);
    MyCurrencyEdit1->setButtonSymbols(QAbstractSpinBox::NoButtons);
    MyCurrencyEdit1->setAlignment(Qt::AlignRight);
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
        DRM = true;
        accept();
    });
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    resize(240, 90);
    ApplyStyleWidth(this);
}

double Tpers_ek::amount() const { return MyCurrencyEdit1->value(); }

void Tpers_ek::showEvent(QShowEvent *event)
{
    DRM = false;
    MyCurrencyEdit1->setValue(0);
    QDialog::showEvent(event);
    MyCurrencyEdit1->setFocus();
    MyCurrencyEdit1->selectAll();
}

void Tpers_ek::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        MyCurrencyEdit1->interpretText();
        Tamam->click();
        return;
    }
    QDialog::keyPressEvent(event);  // Esc rejects
}

void Tpers_ek::done(int result)
{
    Edit1->setFocus();
    QDialog::done(result);
}
