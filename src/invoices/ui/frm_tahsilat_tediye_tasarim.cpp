// The receipt page settings; see frm_tahsilat_tediye_tasarim.h.
#include "invoices/ui/frm_tahsilat_tediye_tasarim.h"

#include "core/ui/amount_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"
#include "invoices/receipt_print.h"
#include "platform/prompt.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

Ttahsilat_tediye_tasarim::Ttahsilat_tediye_tasarim(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tahsilat_tediye_tasarim"));
    setWindowTitle(QStringLiteral("Tahsilat / Tediye Makbuz Sayfa Ayarları"));
    // Makes one margin box. The 10 is just a starting value, since showEvent() puts the stored
    // margin over it.
    const auto margin = [this](const char *name) {
        auto *s = new QSpinBox(this);
        s->setObjectName(QLatin1String(name));
        // The range must be widened before a value is set: a QSpinBox runs from 0 to 99 by default
        // and would silently clamp a stored margin outside that.
        s->setRange(INT_MIN, INT_MAX);  // not checked: whatever is typed is used
        s->setValue(10);
        return s;
    };
    SAYFA_UST_BOSLUK = margin("SAYFA_UST_BOSLUK");
    SAYFA_ALT_BOSLUK = margin("SAYFA_ALT_BOSLUK");
    SAYFA_SOL_BOSLUK = margin("SAYFA_SOL_BOSLUK");
    SAYFA_SAG_BOSLUK = margin("SAYFA_SAG_BOSLUK");
    sayfaTipi = new QComboBox(this);
    sayfaTipi->setObjectName(QStringLiteral("sayfaTipi"));
    // The position in this list is what save() stores as the paper and showEvent() selects again,
    // so reordering the items would change the meaning of saved settings. Index 2, the custom
    // size, is also tested by number below.
    sayfaTipi->addItems({QStringLiteral("A4 (210 x 297 mm)"), QStringLiteral("A5 (210 x 148 mm)"),
                         QStringLiteral("Özel (210,1mm x 85,7mm)")});
    // Makes one custom-size box, hidden from the start. It may not be left empty, and save()
    // checks it even while it is hidden.
    const auto size = [this](const char *name, const QString &hint, double mm) {
        auto *b = new AmountBox(AmountRule{.caption = hint, .decimals = 2, .emptyAllowed = false}, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setAmount(Money::fromDouble(mm));
        b->hide();
        return b;
    };
    sgenislik = size("sgenislik", QStringLiteral("Genişlik"), 210.1);
    syukseklik = size("syukseklik", QStringLiteral("Yükseklik"), 85.7);
    drpOutputBin = new QComboBox(this);
    drpOutputBin->setObjectName(QStringLiteral("drpOutputBin"));
    // Stored by position like the paper type: Otomatik is 0, Elle Besleme 1, Sürekli Form 2. A new
    // item belongs at the end, or saved choices shift.
    drpOutputBin->addItems({QStringLiteral("Otomatik"), QStringLiteral("Elle Besleme"), QStringLiteral("Sürekli Form")});
    RzButton1 = namedButton(this, QStringLiteral("RzButton1"), QStringLiteral("Ayarları Kaydet"));
    MBtn1 = namedButton(this, QStringLiteral("MBtn1"), QStringLiteral("Çıkış"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Sayfa Üst Boşluk"), SAYFA_UST_BOSLUK);
    form->addRow(QStringLiteral("Sayfa Alt Boşluk"), SAYFA_ALT_BOSLUK);
    form->addRow(QStringLiteral("Sayfa Sol Boşluk"), SAYFA_SOL_BOSLUK);
    form->addRow(QStringLiteral("Sayfa Sağ Boşluk"), SAYFA_SAG_BOSLUK);
    auto *paper = new QHBoxLayout;
    paper->addWidget(sayfaTipi, 1);
    paper->addWidget(sgenislik);
    paper->addWidget(syukseklik);
    form->addRow(QStringLiteral("Sayfa Tipi"), paper);
    form->addRow(QStringLiteral("Besleme Türü"), drpOutputBin);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({RzButton1, MBtn1}));
    // Only the user's choice shows the custom size, never the one loaded.
    connect(sayfaTipi, &QComboBox::activated, this, [this](int index) {
        // The boxes appear for index 2 and are hidden again for A4 or A5; their amounts are kept,
        // so going back to the custom size brings the same figures up.
        sgenislik->setVisible(index == 2);
        syukseklik->setVisible(index == 2);
    });
    connect(RzButton1, &QPushButton::clicked, this, &Ttahsilat_tediye_tasarim::save);
    // reject() is virtual, so this pointer to the base method still reaches the dialog's own
    // override and goes through TypedWork.
    connect(MBtn1, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    // Belongs to the dialog; save() finds it again with TypedWork::of(this) and clears it after a
    // successful write.
    new TypedWork(this);
    ApplyStyleWidth(this);
}

// Fills the window from the section _anahtar names, so the caller must set _anahtar before showing
// it. The file is read anew at each showing, and values still in the boxes from an earlier showing
// are overwritten.
void Ttahsilat_tediye_tasarim::showEvent(QShowEvent *event)
{
    setWindowTitle(_anahtar == invoices::kDispatchReceipt ? QStringLiteral("İrsaliye Makbuz Sayfa Ayarları")
                                                          : QStringLiteral("Tahsilat / Tediye Makbuz Sayfa Ayarları"));
    const invoices::ReceiptPage p = invoices::ReceiptPage::read(_anahtar);
    drpOutputBin->setCurrentIndex(p.feed);
    // Setting the index from code does not emit activated, so a stored custom paper does not bring
    // up the size boxes.
    sayfaTipi->setCurrentIndex(p.paper);
    sgenislik->setAmount(Money::fromDouble(p.widthMm));
    syukseklik->setAmount(Money::fromDouble(p.lengthMm));
    SAYFA_UST_BOSLUK->setValue(p.top);
    SAYFA_ALT_BOSLUK->setValue(p.bottom);
    SAYFA_SOL_BOSLUK->setValue(p.left);
    SAYFA_SAG_BOSLUK->setValue(p.right);
    QDialog::showEvent(event);
    SAYFA_UST_BOSLUK->setFocus();
}

// Checks the boxes, builds the page from them and writes it under the same _anahtar it was read
// from. The dialog stays open whether this works or not; closing is left to Çıkış and its keys.
void Ttahsilat_tediye_tasarim::save()
{
    if (!sgenislik->accept() || !syukseklik->accept())
        return;
    invoices::ReceiptPage p;
    p.feed = drpOutputBin->currentIndex();
    p.paper = sayfaTipi->currentIndex();
    // The custom size is saved for A4 and A5 too, so choosing another paper does not lose it.
    p.widthMm = sgenislik->amount().value_or(Money()).toDouble();
    p.lengthMm = syukseklik->amount().value_or(Money()).toDouble();
    p.top = SAYFA_UST_BOSLUK->value();
    p.bottom = SAYFA_ALT_BOSLUK->value();
    p.left = SAYFA_SOL_BOSLUK->value();
    p.right = SAYFA_SAG_BOSLUK->value();
    // Single margins are taken as typed; it is their sum against the paper that can fail. Such a
    // page is not written, and the cursor goes to the first margin with its text selected.
    if (!p.hasPrintableArea()) {
        prompt::messageBox(QStringLiteral("Dikkat"), report::PageSetup::kNoPrintableArea, prompt::Icon::Warning);
        SAYFA_UST_BOSLUK->setFocus();
        SAYFA_UST_BOSLUK->selectAll();
        return;
    }
    if (!p.write(_anahtar)) {
        prompt::messageDlg(QStringLiteral("\r\nAyarlar kayıt edilemedi: ") + invoices::receiptSettingsFile(),
                           prompt::DlgType::Error);
        return;
    }
    // Reached only after the write succeeded: a refused page or a failed write returns earlier and
    // leaves the typed work marked as unsaved.
    TypedWork::of(this)->clear();
}
