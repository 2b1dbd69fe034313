// The invoice label options; see frm_urun_barkod_basimi2.h.
#include "invoices/ui/frm_urun_barkod_basimi2.h"

#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

Turun_barkod_basimi2::Turun_barkod_basimi2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Turun_barkod_basimi2"));
    setWindowTitle(QStringLiteral("Fatura'dan Barkod Basım Seçenekleri"));
    // Makes one choice box. The item positions carry the meaning, as options() and showEvent()
    // translate between them and LabelOptions by index.
    const auto combo = [this](const char *name, const QStringList &items) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->addItems(items);
        return c;
    };
    ComboBox3 = combo("ComboBox3", {QStringLiteral("Fiyat"), QStringLiteral("Satır Başı + Fiyat")});
    ComboBox2 = combo("ComboBox2", {QStringLiteral("Stok Numarası"), QStringLiteral("Stok Barkod Numarası")});
    // The index goes into LabelOptions::price unchanged, so the order is part of the stored
    // setting: 0 shows no price, 1 takes the invoice's, 2 the purchase and 3 the sale price.
    ComboBox1 = combo("ComboBox1", {QStringLiteral("Fiyat Gösterme"), QStringLiteral("Faturada Belirtilmiş Fiyat"),
                                    QStringLiteral("Alış Fiyatı"), QStringLiteral("Satış Fiyatı")});
    CheckBox5 = new QCheckBox(QStringLiteral("Herbir stok için, bir barkod basımı yap"), this);
    CheckBox5->setObjectName(QStringLiteral("CheckBox5"));
    CheckBox5->setToolTip(QStringLiteral("Değilse; miktar kadar barkod basımı yapılacaktır"));
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Fiyat İçin ;"), ComboBox3);
    form->addRow(QStringLiteral("Barkod Numarası Olarak Kullan;"), ComboBox2);
    form->addRow(QStringLiteral("Stok adı yanında hangi Stok Fiyatını kullanmak istersiniz"), ComboBox1);
    form->addRow(CheckBox5);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({Tamam, Vazgec}));
    connect(Tamam, &QPushButton::clicked, this, [this] {
        // Set ahead of accept(), so the caller finds it true once the dialog has closed. Vazgeç
        // leaves it at the false showEvent() gave it.
        DURUM = true;
        accept();
    });
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    TypedWork::declare(this, HoldsNoTypedWork{"a label export's options, kept whichever way it closes"});
    ApplyStyleWidth(this);
}

// Reads the widgets as they stand, so it also works after the dialog has closed, as long as the
// object lives. exportLineLabels() relies on that.
invoices::LabelOptions Turun_barkod_basimi2::options() const
{
    invoices::LabelOptions o;
    // A combo box with nothing selected has index -1; that becomes 0, the choice without a price.
    o.price = qMax(0, ComboBox1->currentIndex());
    o.byBarcode = ComboBox2->currentIndex() == 1;
    o.priceOnNewLine = ComboBox3->currentIndex() == 1;
    o.oneEach = CheckBox5->isChecked();
    return o;
}

// Loads the options kept at the last closing, so choices made on the widgets before showing are
// overwritten.
void Turun_barkod_basimi2::showEvent(QShowEvent *event)
{
    const invoices::LabelOptions o = invoices::LabelOptions::read();
    ComboBox1->setCurrentIndex(o.price);
    ComboBox2->setCurrentIndex(o.byBarcode ? 1 : 0);
    ComboBox3->setCurrentIndex(o.priceOnNewLine ? 1 : 0);
    CheckBox5->setChecked(o.oneEach);
    // Without this reset, an object shown a second time would still carry the earlier
    // confirmation.
    DURUM = false;
    QDialog::showEvent(event);
    ComboBox3->setFocus();
}

// accept(), reject() and the close box of a QDialog all end in done(), which makes this the one
// place to store the options. A cancelled dialog therefore keeps its choices too, and DURUM alone
// says whether to export.
void Turun_barkod_basimi2::done(int result)
{
    options().write();
    QDialog::done(result);
}
