// The date-range dialog.
#include "core/ui/frm_tarih_secimi_3.h"

#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/prompt.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Asks for a start and an end date and leaves them in ba and bi. Each showing sets both to today
// and clears DURUM; TamamClick sets it again only after the typed values and their order have
// passed. "Tamam" is therefore wired to TamamClick and not straight to accept(), while cancelling
// leaves DURUM false.
Ttarih_secimi_3::Ttarih_secimi_3(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tarih_secimi_3"));
    setWindowTitle(QStringLiteral("Tarih Aralığı Belirleyin"));
    ba = namedDateBox(this, QStringLiteral("ba"), requiredDate(QStringLiteral("Başlangıç Tarihi")));
    bi = namedDateBox(this, QStringLiteral("bi"), requiredDate(QStringLiteral("Bitiş Tarihi")));
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Tamam->setDefault(true);
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Başlangıç Tarihi"), ba);
    form->addRow(QStringLiteral("Bitiş Tarihi"), bi);
    auto *buttons = buttonRow({Tamam, Vazgec});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(Tamam, &QPushButton::clicked, this, &Ttarih_secimi_3::TamamClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"a range of dates to choose"});
    resize(280, 110);
    ApplyStyleWidth(this);
}

void Ttarih_secimi_3::showEvent(QShowEvent *event)
{
    // A reused dialog would otherwise still carry the true of its last accepted run. Dates set by
    // a caller before showing are overwritten here as well.
    DURUM = false;
    ba->setDate(Clock::today());
    bi->setDate(Clock::today());
    QDialog::showEvent(event);
}

void Ttarih_secimi_3::TamamClick()
{
    // Comes before the dates are compared; on false the dialog stays open and DURUM stays false.
    if (!acceptTypedValues(this))
        return;
    // Only an end before the start is refused: 5 March to 5 March passes as a range of one day, 5
    // March to 4 March does not.
    if (bi->date() < ba->date()) {
        prompt::messageDlg(QStringLiteral("\r\nBaşlangıç tarihi bitiş tarihinden büyük olamaz."),
                           prompt::DlgType::Warning, prompt::Ok);
        ba->setFocus();
        return;
    }
    // Set before accept(), so whoever reacts to the dialog closing already finds it true.
    DURUM = true;
    accept();
}
