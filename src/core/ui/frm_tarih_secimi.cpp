// The alert-date picker.
#include "core/ui/frm_tarih_secimi.h"

#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a date picker from a calendar, two ticks and an accept and a cancel button. It computes
// nothing itself: the chosen date and the ticks stay in the public widgets, to be read after the
// dialog has been accepted. The ticks do not act on the calendar, so a full date is always
// selected there, whatever is ticked.
Ttarih_secimi::Ttarih_secimi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tarih_secimi"));
    setWindowTitle(QStringLiteral("Tarih Seçimi"));
    trhx = new QCalendarWidget(this);
    trhx->setObjectName(QStringLiteral("trhx"));
    // Fixed to Turkish, so month and day names match the other texts even on a system set to
    // another language.
    trhx->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    _year = new QCheckBox(QStringLiteral("Yıl'ı"), this);
    _year->setObjectName(QStringLiteral("_year"));
    _month = new QCheckBox(QStringLiteral("Ay'ı"), this);
    _month->setObjectName(QStringLiteral("_month"));
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *ticks = new QHBoxLayout;
    ticks->addWidget(_year);
    ticks->addWidget(_month);
    // One label completes the phrase of both ticks: the ticked part, year or month, is to be
    // returned as zero.
    ticks->addWidget(new QLabel(QStringLiteral("sıfır döndür"), this));
    ticks->addStretch();
    auto *buttons = buttonRow({Tamam, Vazgec});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(trhx);
    layout->addLayout(ticks);
    layout->addLayout(buttons);
    connect(Tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"a date to choose"});
    ApplyStyleWidth(this);
}
