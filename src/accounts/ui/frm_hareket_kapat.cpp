// Closing a movement; see frm_hareket_kapat.h.
#include "accounts/ui/frm_hareket_kapat.h"

#include "core/currency_format.h"
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/style_width.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

// Only builds the widgets and wires the keys. The values of a movement come in showEvent, which
// looks it up by cariHareketID, so that id has to be set before the window is shown.
Thareket_kapat::Thareket_kapat(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("hareket_kapat"));
    setWindowTitle(QStringLiteral("Cari Hareket Kapat"));
    auto *accountBox = new QGroupBox(QStringLiteral(" Cari Hareket Cari Bilgileri "), this);
    lblCariNo = new QLabel(accountBox);
    lblUnvan = new QLabel(accountBox);
    auto *accountForm = new QFormLayout(accountBox);
    accountForm->addRow(QStringLiteral("Cari Numarası"), lblCariNo);
    accountForm->addRow(QStringLiteral("Ticari Unvan"), lblUnvan);

    auto *detailBox = new QGroupBox(QStringLiteral(" Cari Hareket Detayları"), this);
    hareketTuru = new QComboBox(detailBox);
    hareketTuru->setObjectName(QStringLiteral("hareketTuru"));
    // The order matters: showEvent selects by index and KaydetClick turns index 0 into side 1 and
    // index 1 into side 2.
    hareketTuru->addItems({QStringLiteral("Borç"), QStringLiteral("Alacak")});
    hareketSekli = new QComboBox(detailBox);
    hareketSekli->setObjectName(QStringLiteral("hareketSekli"));
    ACIKLAMA = new QLineEdit(detailBox);
    ACIKLAMA->setObjectName(QStringLiteral("ACIKLAMA"));
    // QLineEdit applies the limit to text set by code as well, so a longer description loaded in
    // showEvent is cut to 60 characters here.
    ACIKLAMA->setMaxLength(60);
    NOTLAR = new QLineEdit(detailBox);
    NOTLAR->setObjectName(QStringLiteral("NOTLAR"));
    NOTLAR->setMaxLength(75);
    islemTutari = new QLabel(detailBox);
    islemTutari->setObjectName(QStringLiteral("islemTutari"));
    // Kept in a member, unlike the other row captions, because showEvent hides it together with
    // its combo box.
    lblCekDurumu = new QLabel(QStringLiteral("Çek Durumu"), detailBox);
    cekDurumu = new QComboBox(detailBox);
    cekDurumu->setObjectName(QStringLiteral("cekDurumu"));
    kasaTarihi = new DateBox(DateRule{.caption = QStringLiteral("Kasa Kayıt Tarihi"), .shortcutMenu = true}, detailBox);
    kasaTarihi->setObjectName(QStringLiteral("kasaTarihi"));
    EVRAK_NO = new QLineEdit(detailBox);
    EVRAK_NO->setObjectName(QStringLiteral("EVRAK_NO"));
    EVRAK_NO->setMaxLength(20);
    kasaAktar = new QCheckBox(QStringLiteral("Cari Hareket İşlemini &Kasa Modülüne Aktar"), detailBox);
    kasaAktar->setObjectName(QStringLiteral("kasaAktar"));
    auto *form = new QFormLayout(detailBox);
    form->addRow(QStringLiteral("&Hareket İşem Türü"), hareketTuru);
    form->addRow(QStringLiteral("Hareket İşem Şekli"), hareketSekli);
    form->addRow(QStringLiteral("Açıklama"), ACIKLAMA);
    form->addRow(QStringLiteral("Notlar"), NOTLAR);
    form->addRow(QStringLiteral("İşlem Tutarı"), islemTutari);
    form->addRow(lblCekDurumu, cekDurumu);
    form->addRow(QStringLiteral("Kasa Kayıt Tarihi"), kasaTarihi);
    form->addRow(QStringLiteral("Evrak No"), EVRAK_NO);
    form->addRow(kasaAktar);

    Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    Kaydet->setObjectName(QStringLiteral("Kaydet"));
    Kaydet->setToolTip(QStringLiteral("F2: Kaydet"));
    Vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    Vazgec->setObjectName(QStringLiteral("Vazgec"));
    Vazgec->setToolTip(QStringLiteral("F12: Vazgeç"));
    // Push buttons in a QDialog are auto-default, so Enter would press one of them; here Enter is
    // meant to move to the next control.
    for (QPushButton *b : {Kaydet, Vazgec})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Kaydet);
    buttons->addWidget(Vazgec);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(accountBox);
    layout->addWidget(detailBox);
    layout->addLayout(buttons);

    connect(Kaydet, &QPushButton::clicked, this, &Thareket_kapat::KaydetClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, this, &Thareket_kapat::KaydetClick);
    // toggle() also works on a disabled check box, so the key has to test for the lock that
    // showEvent sets.
    connect(new QShortcut(Qt::Key_F11, this), &QShortcut::activated, this, [this] {
        if (kasaAktar->isEnabled())
            kasaAktar->toggle();
    });
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    new TypedWork(this);
    new WindowDrag(this, {this});
    ApplyStyleWidth(this);
}

Thareket_kapat::~Thareket_kapat() = default;

// Reloads the fields from the stored movement on show, so nothing typed for an earlier movement is
// left in them.
void Thareket_kapat::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    drm = false;
    kasaTarihi->setDate(Clock::today());
    NOTLAR->setFocus();
    // If no movement is read, a default ClosingView stands in and the window still opens. The view
    // is kept because KaydetClick hands it to movements::close beside the edited values.
    tchblg = movements::readForClosing(cariHareketID).value_or(movements::ClosingView());
    lblCariNo->setText(tchblg.account.code);
    lblUnvan->setText(tchblg.account.title);
    EVRAK_NO->setText(tchblg.documentNo);
    // A movement with a cash id already set gets the box cleared and locked; with id 0 it starts
    // checked and can be changed.
    kasaAktar->setChecked(tchblg.cashId == 0);
    kasaAktar->setEnabled(tchblg.cashId == 0);
    // Sides 1 and 3 select the first entry, any other value the second. A movement read with side
    // 3 therefore leaves KaydetClick as side 1 if the choice is not changed.
    hareketTuru->setCurrentIndex(tchblg.side == 1 || tchblg.side == 3 ? 0 : 1);
    // The list holds just the movement's own kind, so it can be seen but not changed; without
    // clear() each show would add another entry.
    hareketSekli->clear();
    hareketSekli->addItem(tchblg.kindName);
    hareketSekli->setCurrentIndex(0);
    ACIKLAMA->setText(tchblg.description);
    NOTLAR->setText(tchblg.notes);
    // Currency 2 shows the euro sign and 3 the dollar sign; any other value falls back to the lira
    // sign.
    islemTutari->setText(amountText(tchblg.amount, 2) + QLatin1Char(' ')
                         + (tchblg.currency == 2 ? EURSymbol : tchblg.currency == 3 ? USDSymbol : TLSymbol));
    const bool firm = tchblg.kind == movements::kinds::FirmCheque;
    const bool customer = tchblg.kind == movements::kinds::CustomerCheque;
    lblCekDurumu->setVisible(firm || customer);
    cekDurumu->setVisible(firm || customer);
    // Emptied for other kinds too, so no status from an earlier cheque stays behind the hidden
    // box.
    cekDurumu->clear();
    if (firm || customer) {
        cekDurumu->addItems(movements::chequeStatuses(firm));
        // A customer cheque starts on the second status when there is one; a firm cheque, or a
        // list with a single status, starts on the first.
        cekDurumu->setCurrentIndex(customer && cekDurumu->count() > 1 ? 1 : 0);
    }
}

void Thareket_kapat::KaydetClick()
{
    if (!acceptTypedValues(this))
        return;
    // isVisibleTo(this) asks whether the status box is hidden within this window, whatever the
    // state of the window itself, so it matches the cheque test in showEvent.
    const movements::Closing closing{.movementId = cariHareketID,
                                     .side = hareketTuru->currentIndex() == 0 ? 1 : 2,
                                     .description = ACIKLAMA->text(),
                                     .notes = NOTLAR->text(),
                                     .documentNo = EVRAK_NO->text(),
                                     .chequeStatusShown = cekDurumu->isVisibleTo(this),
                                     .chequeStatus = cekDurumu->currentText(),
                                     .toCash = kasaAktar->isChecked(),
                                     .cashDate = kasaTarihi->date()};
    // On failure the window stays open with the typed values and drm stays false. Focus moves only
    // when the cash date is invalid.
    if (!movements::close(closing, tchblg)) {
        if (!kasaTarihi->date().isValid())
            kasaTarihi->setFocus();
        return;
    }
    // The setting works in reverse: when the flag is on, the message is left out.
    if (!settings().flag(u"cari_hareket_mesaj"))
        prompt::messageBox(QStringLiteral("Bilgi"), QStringLiteral("\r\nKayıt işlemi tamamlandı."),
                           prompt::Icon::Information);
    // Set before accept(), which emits its signals at once, so a slot connected to them already
    // sees the result. Leaving through reject keeps the false from showEvent.
    drm = true;
    accept();
}
