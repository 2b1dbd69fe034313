// The record-move and range dialog.
#include "core/ui/frm_kayittasi.h"

#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/window_drag.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/prompt.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

// Asks for one or two dates and hands the answer back through the dialog result, the date boxes
// and the shared flag KayitTasiDrm. As built, the first date is disabled and stands for the
// record's present day, from which the second must differ. A caller that enables it gets a range
// check instead. showEvent() clears the flag and SpeedButton1Click() sets it once the dates have
// passed, so after a cancel it reads false.
Tfrm_kayittasi::Tfrm_kayittasi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_kayittasi"));
    setWindowTitle(QStringLiteral("Kayit Taşıma"));
    DateTimePicker1 = namedDateBox(this, QStringLiteral("DateTimePicker1"), requiredDate(QStringLiteral("Kayıt Tarihi")));
    DateTimePicker1->setDate(Clock::today());
    DateTimePicker1->setEnabled(false);
    DateTimePicker2 = namedDateBox(this, QStringLiteral("DateTimePicker2"), requiredDate(QStringLiteral("Taşınacak Tarih")));
    DateTimePicker2->setDate(Clock::today());
    Label1 = new QLabel(QStringLiteral("Kayıt Tarihi"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Taşınacak Tarih"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    SpeedButton1 = namedButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("Degistir"));
    SpeedButton1->setDefault(true);
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(DateTimePicker1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(DateTimePicker2, 1, 1);
    auto *buttons = buttonRow({SpeedButton1, Vazgec});
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tfrm_kayittasi::SpeedButton1Click);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects, KeepsEnter{"one date to type: Enter confirms it"});
    TypedWork::declare(this, HoldsNoTypedWork{"a day to move the record to"});
    new WindowDrag(this, {this, Label1, Label2});
    resize(300, 120);
    ApplyStyleWidth(this);
}

void Tfrm_kayittasi::showEvent(QShowEvent *event)
{
    KayitTasiDrm = false;
    QDialog::showEvent(event);
}

void Tfrm_kayittasi::SpeedButton1Click()
{
    if (!acceptTypedValues(this))
        return;
    const QDate first = DateTimePicker1->date();
    const QDate second = DateTimePicker2->date();
    // The enabled state of the first box selects the rule. In a range the same day twice is
    // allowed, while an end before the start is refused and the focus goes back to the start.
    if (DateTimePicker1->isEnabled()) {
        if (second < first) {
            prompt::messageDlg(QStringLiteral("\r\nBAŞLANGIÇ TARİHİ BİTİŞ TARİHİNDEN BÜYÜK OLAMAZ."),
                               prompt::DlgType::Confirmation, prompt::Ok);
            DateTimePicker1->setFocus();
            return;
        }
    } else if (first.toJulianDay() == second.toJulianDay()) {
        // Moving a record to the day it already has would change nothing, so the dialog stays open
        // for another date.
        prompt::messageDlg(QStringLiteral("\r\nAktif Tarihle Taşınacak Tarih Eşit Olamaz."),
                           prompt::DlgType::Warning, prompt::Ok);
        return;
    }
    // Set before accept(), which emits accepted() at once, so a slot reacting to that already
    // finds the flag true.
    KayitTasiDrm = true;
    accept();
}

