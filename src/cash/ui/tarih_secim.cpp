// The export range dialog; see tarih_secim.h.
#include "cash/ui/tarih_secim.h"

#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/prompt.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Asks for the date range of an export, or for all rows, and leaves the answer in ilkTarih,
// sonTarih, tumKayitlar and onaylandi for the caller. Each showing withdraws the last approval and
// sets both dates to today. TamamClick checks the input, stores the answer and only then accepts;
// Vazgeç rejects without storing anything. The caller must look at onaylandi first, then at
// tumKayitlar, before using the dates.
Ttarih_secim::Ttarih_secim(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tarih_secim"));
    setWindowTitle(QStringLiteral("Kayıt Transfer"));
    auto *note = new QLabel(QStringLiteral("Belirli bir tarih aralığındaki kayıtları aktarmak istiyorsaniz "
                                           "aşağıdan tarih aralığını belirlemelisiniz."),
                            this);
    note->setWordWrap(true);
    DateTimePicker1 = namedDateBox(this, QStringLiteral("DateTimePicker1"), requiredDate(QStringLiteral("Başlangıç Tarihi")));
    DateTimePicker2 = namedDateBox(this, QStringLiteral("DateTimePicker2"), requiredDate(QStringLiteral("Bitiş Tarihi")));
    CheckBox1 = new QCheckBox(QStringLiteral("Tüm Kayıtları Aktar (Filtreleme yok)"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Tamam->setDefault(true);
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));

    auto *dates = new QFormLayout;
    dates->addRow(QStringLiteral("Başlangıç Tarihi"), DateTimePicker1);
    dates->addRow(QStringLiteral("Bitiş Tarihi"), DateTimePicker2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(dates);
    layout->addWidget(CheckBox1);
    layout->addLayout(buttonRow({Tamam, Vazgec}));
    resize(360, 200);

    connect(Tamam, &QPushButton::clicked, this, &Ttarih_secim::TamamClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"a report's choices"});
}

void Ttarih_secim::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window is kept between uses, so an approval from the last one would still stand if the
    // user now cancelled.
    onaylandi = false;
    // Only the dates start afresh; CheckBox1 is left alone, which is how its tick carries over to
    // the next use.
    DateTimePicker1->setDate(Clock::today());
    DateTimePicker2->setDate(Clock::today());
}

void Ttarih_secim::TamamClick()
{
    // With every row wanted the dates don't matter, so unfinished or wrong typing in them must not
    // block the export.
    if (!CheckBox1->isChecked() && !acceptTypedValues(this))
        return;
    // Equal dates pass, so a single day can be exported by entering it twice.
    if (!CheckBox1->isChecked() && DateTimePicker2->date() < DateTimePicker1->date()) {
        prompt::messageDlg(QStringLiteral("\r\nBaşlangıç tarihi bitiş tarihinden büyük olamaz."),
                           prompt::DlgType::Warning);
        return;
    }
    // Stored even when every row is wanted; the dates have then not been checked and mean nothing.
    ilkTarih = DateTimePicker1->date();
    sonTarih = DateTimePicker2->date();
    tumKayitlar = CheckBox1->isChecked();
    onaylandi = true;
    accept();
}
