// The cash dialog of a cheque posting; see cek_kasa_dialog.h.
#include "cheques/ui/cek_kasa_dialog.h"

#include "core/settings.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// A line edit that shows a value and takes no input. It is read-only and refuses focus by key and
// by mouse, so Tab passes over it to the next control that can be changed.
QLineEdit *shown(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

// Only builds the controls. The caller's values reach them in showEvent, and KaydetClick hands the
// results back. Names with a trailing underscore are controls; the same names without it are the
// values exchanged with the caller.
Tcekikasayaisle::Tcekikasayaisle(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cekikasayaisle"));
    setWindowTitle(QStringLiteral("Çek İşlemleri"));
    KASATAR_ = namedDateBox(this, QStringLiteral("KASATAR"), requiredDate(QStringLiteral("Kasa Tarihi")));
    auto *bugun = namedButton(this, QStringLiteral("Bugun"), QStringLiteral("Bugün"));
    bugun->setToolTip(QStringLiteral("Bugün"));
    // Without focus, a click sets the date and leaves the cursor in the field the user was in.
    bugun->setFocusPolicy(Qt::NoFocus);
    islemtur_ = shown(this, QStringLiteral("islemtur"));
    TUTAR_ = shown(this, QStringLiteral("TUTAR"));
    TUR_ = shown(this, QStringLiteral("TUR"));
    aciklama_ = new QLineEdit(this);
    aciklama_->setObjectName(QStringLiteral("aciklama"));
    // The limit also cuts text set from code, so a proposed description of 120 characters would
    // show, and be saved, as its first 100.
    aciklama_->setMaxLength(100);

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(KASATAR_);
    dateRow->addWidget(bugun);
    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(TUTAR_, 1);
    amountRow->addWidget(TUR_);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kasa Tarihi"), dateRow);
    form->addRow(QStringLiteral("İşlem Türü"), islemtur_);
    form->addRow(QStringLiteral("Çek Tutarı"), amountRow);
    form->addRow(QStringLiteral("Açıklama"), aciklama_);
    auto *kaydet = namedButton(this, QStringLiteral("Kaydet"), QStringLiteral("&Kaydet"));
    kaydet->setToolTip(QStringLiteral("Kısayol: F2"));
    auto *vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("&Vazgeç"));
    vazgec->setToolTip(QStringLiteral("Kısayol: F12"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({kaydet, vazgec}));

    connect(bugun, &QPushButton::clicked, this, [this] { KASATAR_->setDate(Clock::today()); });
    connect(kaydet, &QPushButton::clicked, this, &Tcekikasayaisle::KaydetClick);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, &Tcekikasayaisle::KaydetClick);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    new WindowDrag(this, {this});
    new TypedWork(this);
}

void Tcekikasayaisle::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Clears the result of an earlier use; any way of closing other than KaydetClick leaves it
    // false.
    DURUM = false;
    // With the setting on, today replaces the day the caller proposed in KASATAR.
    KASATAR_->setDate(settings().flag(u"cek_kasa_sis_tar") ? Clock::today() : KASATAR);
    islemtur_->setText(islemtur);
    TUTAR_->setText(TUTAR);
    TUR_->setText(TUR);
    aciklama_->setText(aciklama);
    // Typing replaces the proposed day.
    KASATAR_->setFocus();
    KASATAR_->selectAll();
}

// Hands back only the date and the description, the two values that can be edited here; the type,
// amount and currency stay as the caller set them.
void Tcekikasayaisle::KaydetClick()
{
    // Runs before the date is read: on false the dialog stays open and the caller's values are
    // untouched.
    if (!acceptTypedValues(this))
        return;
    KASATAR = KASATAR_->date();
    aciklama = aciklama_->text();
    // Set before accept(), which emits its signals and ends the modal loop, so whoever reacts
    // finds the results complete.
    DURUM = true;
    accept();
}
