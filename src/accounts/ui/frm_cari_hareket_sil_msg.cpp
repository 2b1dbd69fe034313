// The movement delete's confirmation; see frm_cari_hareket_sil_msg.h.
#include "accounts/ui/frm_cari_hareket_sil_msg.h"

#include "accounts/movement_delete.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

// Asks before a movement is deleted and, once confirmed, does the delete itself. _ID has to be set
// before the dialog is shown, because showEvent looks that movement up to decide whether the box
// can be ticked, and each show also clears drm, the tick and the button. Ticking the box enables
// BitBtn1, which runs confirm. drm turns true only after the delete has succeeded, so it tells the
// outcome apart from a cancel.
Tcari_hareket_sil_msg::Tcari_hareket_sil_msg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cari_hareket_sil_msg"));
    setWindowTitle(QStringLiteral("Cari Hareket Kaydı Sil"));
    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    Label1 = new QLabel(QStringLiteral("Aktif cari hareket kaydı ve bağıntılı (Kasa, Banka, Vadeli İşlemler, Stok "
                                       "Hareketleri) tüm kayıtlar silinecek ! İşleme devam edilsin mi?"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    CheckBox1 = new QCheckBox(QStringLiteral("İşlemi Onaylıyorum"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    BitBtn1 = namedButton(this, QStringLiteral("BitBtn1"), QStringLiteral("T&amam"));
    BitBtn2 = namedButton(this, QStringLiteral("BitBtn2"), QStringLiteral("&Vazgeç"));

    auto *text = new QHBoxLayout;
    text->addWidget(image, 0, Qt::AlignTop);
    text->addWidget(Label1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox1);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(text);
    layout->addLayout(buttons);
    resize(460, 150);
    ApplyStyleWidth(this);

    connect(CheckBox1, &QCheckBox::toggled, BitBtn1, &QPushButton::setEnabled);
    connect(BitBtn1, &QPushButton::clicked, this, &Tcari_hareket_sil_msg::confirm);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects);
}

void Tcari_hareket_sil_msg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    drm = false;
    CheckBox1->setChecked(false);
    // setChecked(false) emits toggled only when the box was ticked. On a first show it is already
    // clear, so the button has to be disabled by hand.
    BitBtn1->setEnabled(false);
    // Nothing can go that is not there.
    CheckBox1->setEnabled(movement_delete::readLinks(_ID).has_value());
    BitBtn2->setFocus();
}

void Tcari_hareket_sil_msg::confirm()
{
    if (!CheckBox1->isChecked())
        return;
    // The links are read again here, not kept from showEvent, since the records may have changed
    // while the question stood open. A vanished movement or a failed delete closes the dialog as
    // rejected, with drm still false.
    const std::optional<movement_delete::Links> links = movement_delete::readLinks(_ID);
    if (!links || !movement_delete::deleteWithLinks(*links)) {
        reject();
        return;
    }
    drm = true;
    accept();
}
