// The stock browser's dialogs; see stock_browser_dialogs.h.
#include "stock/ui/stock_browser_dialogs.h"

#include "platform/datetime.h"
#include "core/currency_format.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_box.h"
#include "core/ui/window_drag.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/prompt.h"
#include "stock/ui/stock_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Builds the stock browser's option dialogs and turns their widgets into plain option values for
// the reports, bulk pricing, group selection and barcode labels. The report dialog is read through
// options() after it is accepted. The other three reset a result flag each time they are shown and
// raise it just before accept(), so a caller can tell a confirmed choice from a closed window.
// Dialogs with amount or date boxes run acceptTypedValues before they accept. Pricing choices are
// stored only on confirmation, while label options are stored at every close.
QCheckBox *check(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QComboBox *combo(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The order must match bulk_pricing::priceColumns(), because the pricing dialog pairs the two by
// index: three buy prices, then three sell prices, each as TL, EUR, USD. Index 4, for example, is
// the sell price in EUR. The list is built at each call, so it takes the currency symbols as they
// are at that moment.
QStringList priceCaptions()
{
    return {QStringLiteral("Alış Fiyatı ") + TLSymbol,  QStringLiteral("Alış Fiyatı ") + EURSymbol,
            QStringLiteral("Alış Fiyatı ") + USDSymbol, QStringLiteral("Satış Fiyatı ") + TLSymbol,
            QStringLiteral("Satış Fiyatı ") + EURSymbol, QStringLiteral("Satış Fiyatı ") + USDSymbol};
}

} // namespace

// --- report options ---------------------------------------------------------------

StockReportOptions::StockReportOptions(Form form, QWidget *parent) : QDialog(parent), m_form(form)
{
    // One class serves three forms, and the object name keeps them apart. Every widget is created
    // whatever the form, so that options() can read them all without null checks; the form decides
    // which of them get a row.
    setObjectName(form == Form::Price      ? QStringLiteral("Tfiyatbelirle")
                  : form == Form::Critical ? QStringLiteral("Tkritik_miktar_sec")
                                           : QStringLiteral("Tkayit_gezgini_rapor_sec"));
    setWindowTitle(form == Form::Price ? QStringLiteral("Fiyat Seçimi") : QStringLiteral("Rapor Seçenekleri"));
    ZeroBox = check(this, "ZeroBox", QStringLiteral("Bakiye miktarı sıfır olan stokları rapor'a ekle"));
    DateBoxCheck = check(this, "DateBoxCheck",
                         QStringLiteral("İşlemi belirli bir tarih aralığında yap ( hareket tarihi )"));
    Start = namedDateBox(this, QStringLiteral("Start"), requiredDate(QStringLiteral("Başlangıç Tarihi")));
    End = namedDateBox(this, QStringLiteral("End"), requiredDate(QStringLiteral("Bitiş Tarihi")));
    Start->setDate(Clock::today());
    End->setDate(Clock::today());
    Depo = combo(this, "Depo");
    stock_ui::fillWarehouses(Depo, true);
    PT = combo(this, "PT");
    stock_ui::fillCurrencies(PT, form != Form::Price);
    if (form == Form::Critical) {
        // "<Tümü>" first and chosen.
        PT->insertItem(0, PT->itemText(PT->count() - 1), -1);
        // The insertion has moved the original entry one place down, so count() is read again.
        // With four entries, the copy of index 3 goes to the front, the list grows to five, and
        // index 4 is removed, leaving four with "<Tümü>" first.
        PT->removeItem(PT->count() - 1);
    }
    // Inserting and removing entries can shift the selection, so the first entry is chosen after
    // the list is final.
    PT->setCurrentIndex(0);
    Price = combo(this, "Price");
    // options() casts the index straight to PriceChoice, so these entries must stay in the order
    // of that enum.
    Price->addItems({QStringLiteral("Alış Fiyatı"), QStringLiteral("Satış Fiyatı"), QStringLiteral("Ortalama Alış Fiyatı"),
                     QStringLiteral("Ortalama Satış Fiyatı")});
    Miktar = stock_ui::numberBox(this, QStringLiteral("Miktar"), 2, QStringLiteral("Miktar"));
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    Tamam->setDefault(true);

    auto *form_ = new QFormLayout;
    if (form == Form::Critical) {
        form_->addRow(new QLabel(QStringLiteral("Kritik Seviyeye kaç yaklaşık stokları görmek istiyorsunuz."), this));
        form_->addRow(QStringLiteral("Miktar :"), Miktar);
    } else {
        form_->addRow(ZeroBox);
    }
    form_->addRow(DateBoxCheck);
    form_->addRow(QStringLiteral("Başlangıç Tarihi"), Start);
    form_->addRow(QStringLiteral("Bitiş Tarihi"), End);
    form_->addRow(QStringLiteral("Depo"), Depo);
    form_->addRow(QStringLiteral("PT"), PT);
    if (form == Form::Price)
        form_->addRow(QStringLiteral("Kullanılacak Fiyat"), Price);
    // Price and Miktar have no row in some forms, and a child widget left out of the layout would
    // still be drawn over the dialog, so they are hidden explicitly.
    Price->setVisible(form == Form::Price);
    Miktar->setVisible(form == Form::Critical);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addLayout(buttonRow({Tamam, Vazgec}));
    // toggled is sent only on a change, so the dates are disabled here by hand to match the tick
    // box, which starts out clear.
    for (DateBox *d : {Start, End})
        d->setEnabled(false);
    connect(DateBoxCheck, &QCheckBox::toggled, this, [this](bool on) {
        Start->setEnabled(on);
        End->setEnabled(on);
    });
    // accept() is virtual, so this connection reaches the override below and its check of the
    // typed values.
    connect(Tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects);
    if (form == Form::Price)
        new WindowDrag(this, {this});
    ApplyStyleWidth(this);
}

// Every way of confirming passes through here. When a typed value is refused, the base method is
// not called and the dialog stays open with its contents.
void StockReportOptions::accept()
{
    if (!acceptTypedValues(this))
        return;
    QDialog::accept();
}

stock_reports::Options StockReportOptions::options() const
{
    stock_reports::Options o;
    // The critical report has no choice about zero balances, so the result is false there whatever
    // the box holds.
    o.zeros = m_form != Form::Critical && ZeroBox->isChecked();
    // The dates below are filled in even when no period is wanted, so a reader has to look at this
    // flag before using them.
    o.period = DateBoxCheck->isChecked();
    o.start = Start->date();
    o.end = End->date();
    // -1 stands in for the chosen warehouse when the list is disabled, so its leftover selection
    // is not used.
    o.warehouse = Depo->isEnabled() ? stock_ui::chosenValue(Depo) : -1;
    o.currency = stock_ui::chosenValue(PT);
    o.currencyText = PT->currentText();
    o.warehouseText = Depo->currentText();
    // A combo box with nothing selected has index -1; it is raised to 0 so that the cast yields
    // the first price choice.
    o.price = stock_reports::PriceChoice(qMax(0, Price->currentIndex()));
    o.priceText = Price->currentText();
    o.margin = stock_ui::amountOf(Miktar);
    return o;
}

// --- pricing -------------------------------------------------------------------------

Tstok_fiyatlandirma_sec2::Tstok_fiyatlandirma_sec2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tstok_fiyatlandirma_sec2"));
    setWindowTitle(QStringLiteral("Stok Fiyat Ayarla"));
    Target = combo(this, "Target");
    Base = combo(this, "Base");
    // Target and Base get the same six entries in the same order, each carrying its price column
    // as item data. The equal order is what lets Base follow Target by index alone.
    for (QComboBox *c : {Target, Base})
        for (int i = 0; i < 6; ++i)
            c->addItem(priceCaptions().at(i), bulk_pricing::priceColumns().at(i));
    // The user cannot change the base directly; it moves with the target through the connection
    // made below.
    Base->setEnabled(false);
    Discount = stock_ui::numberBox(this, QStringLiteral("Discount"), 3, QStringLiteral("% İskonto İçerir"));
    VatIn = stock_ui::numberBox(this, QStringLiteral("VatIn"), 3, QStringLiteral("% Kdv İçerir"));
    Operation = combo(this, "Operation");
    // The index is converted to and from bulk_pricing::Operation, so the entries, including the
    // blank one at index 0, must keep the order of that enum.
    Operation->addItems({QString(), QStringLiteral("İlave yap (%)"), QStringLiteral("İlave yap (+)"),
                         QStringLiteral("Eksilt (%)"), QStringLiteral("Eksilt (-)")});
    Value = stock_ui::numberBox(this, QStringLiteral("Value"), 3, QStringLiteral("Sonuç Hesap"));
    VatAdd = stock_ui::numberBox(this, QStringLiteral("VatAdd"), 3, QStringLiteral("Kdv ekle %"));
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam [F11]"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Sonucun Aktarılacağı Fiyat Bölümü"), Target);
    form->addRow(QStringLiteral("Hesaplamada Kullanılacak Temel Bölüm"), Base);
    form->addRow(QStringLiteral("% İskonto İçerir"), Discount);
    form->addRow(QStringLiteral("% Kdv İçerir"), VatIn);
    auto *result = new QHBoxLayout;
    result->addWidget(Operation);
    result->addWidget(Value);
    form->addRow(QStringLiteral("Sonuç Hesap"), result);
    form->addRow(QStringLiteral("Kdv ekle %"), VatAdd);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({Tamam, Vazgec}));
    // This fires for changes made by code as well as by the user, which matters for the order of
    // the calls in showEvent.
    connect(Target, &QComboBox::currentIndexChanged, Base, &QComboBox::setCurrentIndex);
    connect(Tamam, &QPushButton::clicked, this, &Tstok_fiyatlandirma_sec2::Tamam_F11);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    // F11 and the button both go to Tamam_F11 and not straight to accept(), as the choice is
    // checked and stored there.
    connect(new QShortcut(QKeySequence(Qt::Key_F11), this), &QShortcut::activated, this,
            &Tstok_fiyatlandirma_sec2::Tamam_F11);
    new WindowKeys(this, F12Key::Rejects);
    ApplyStyleWidth(this);
}

// Runs each time the dialog appears, so whatever was left in the boxes by an abandoned use is
// replaced with the stored choice, and drm goes back to false.
void Tstok_fiyatlandirma_sec2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    drm = false;
    const bulk_pricing::Choice c = bulk_pricing::readChoice();
    Operation->setCurrentIndex(int(c.operation));
    Target->setCurrentIndex(c.target);
    // Must follow the target, because setting Target also moves Base to the same index. With
    // target 4 and base 1 stored, Base first jumps to 4 and is then put back to 1; in the reverse
    // order it would end at 4.
    Base->setCurrentIndex(c.base);
    Discount->setAmount(c.discountIncluded);
    VatIn->setAmount(c.vatIncluded);
    Value->setAmount(c.value);
    VatAdd->setAmount(c.vatToAdd);
    Target->setFocus();
}

// Reads the boxes as they are, without checking them; Tamam_F11 calls it only after the typed
// values have been accepted.
bulk_pricing::Choice Tstok_fiyatlandirma_sec2::choice() const
{
    bulk_pricing::Choice c;
    c.target = Target->currentIndex();
    c.base = Base->currentIndex();
    c.operation = bulk_pricing::Operation(Operation->currentIndex());
    c.discountIncluded = stock_ui::amountOf(Discount);
    c.vatIncluded = stock_ui::amountOf(VatIn);
    c.value = stock_ui::amountOf(Value);
    c.vatToAdd = stock_ui::amountOf(VatAdd);
    return c;
}

void Tstok_fiyatlandirma_sec2::Tamam_F11()
{
    if (!acceptTypedValues(this))
        return;
    // Storing comes after the check and only on this path, so cancelling leaves the previously
    // stored choice as it was.
    bulk_pricing::writeChoice(choice());
    drm = true;
    accept();
}

// --- multi-select --------------------------------------------------------------------

Tcoklu_secim::Tcoklu_secim(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tcoklu_secim"));
    setWindowTitle(QStringLiteral("Grup Seçiniz"));
    List = new QListWidget(this);
    List->setObjectName(QStringLiteral("List"));
    Label = new QLabel(this);
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam [F1]"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    Invert = namedButton(this, QStringLiteral("Invert"), QStringLiteral("*"));
    Invert->setToolTip(QStringLiteral("Tümünü seç"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label);
    layout->addWidget(List, 1);
    layout->addLayout(buttonRow({Tamam, Vazgec}, Invert));
    connect(Tamam, &QPushButton::clicked, this, &Tcoklu_secim::Tamam_F1);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    // Each tick is turned over, not simply set. With nothing ticked this selects the whole list, a
    // second press clears it again, and with only the first of three ticked the other two end up
    // ticked.
    connect(Invert, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < List->count(); ++i)
            List->item(i)->setCheckState(List->item(i)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, &Tcoklu_secim::Tamam_F1);
    new WindowKeys(this, F12Key::Rejects);
}

// Replaces the whole list, so earlier ticks are lost. The constructor call with List as parent
// adds the item to the list, which then owns it and deletes it on the next clear().
void Tcoklu_secim::setItems(const QStringList &items)
{
    List->clear();
    for (const QString &text : items) {
        auto *item = new QListWidgetItem(text, List);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a tick box only once it has been given a check state, so it has to be set
        // even though it is unticked.
        item->setCheckState(Qt::Unchecked);
    }
}

void Tcoklu_secim::setLabel(const QString &text) { Label->setText(text); }

// Clears the result of the last use but not the ticks, which are reset by setItems. The flag and
// the text are members of the contract base, where callers that know only the contract can read
// them.
void Tcoklu_secim::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fdrm = false;
    secilenler.clear();
    List->setFocus();
}

void Tcoklu_secim::Tamam_F1()
{
    QStringList ticked;
    for (int i = 0; i < List->count(); ++i)
        if (List->item(i)->checkState() == Qt::Checked)
            ticked << List->item(i)->text();
    // The limit applies to the joined text, so whatever joinedChoice puts between the names counts
    // towards the length too.
    const QString result = bulk_pricing::joinedChoice(ticked);
    // A text of exactly the maximum length still passes. A longer one brings the warning and
    // leaves the dialog open with its ticks, so the user can remove some.
    if (result.size() > bulk_pricing::kMaxGroupText) {
        prompt::messageBox(QStringLiteral("Dikkat"),
                           QStringLiteral("\r\nSeçilen türler fazla. maksimum 120 karakterlik tür seçebilirsiniz."),
                           prompt::Icon::Warning);
        return;
    }
    secilenler = result;
    // Nothing ticked also counts as a confirmed choice; fdrm, not the text, tells it from a
    // cancelled one.
    fdrm = true;
    accept();
}

// --- label options --------------------------------------------------------------------

Turun_barkod_basimi::Turun_barkod_basimi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Turun_barkod_basimi"));
    setWindowTitle(QStringLiteral("Ürün Barkod Basımı"));
    CheckBox1 = check(this, "CheckBox1",
                      QStringLiteral("Stok Bakiye Miktarını Hesaplarken (Giriş - Çıkış) Tarih Aralığı Kullan"));
    CheckBox2 = check(this, "CheckBox2", QStringLiteral("Bakiyesi 0 (Sıfır) stokları tek kayıt olarak barkod bastır"));
    CheckBox5 = check(this, "CheckBox5",
                      QStringLiteral("Stok Kayıt Gezgininde bulunan stok kartlarını kullan ( bakiye miktarlarını "
                                     "hesaplama )"));
    // Left empty here, because its entries contain the currency symbols and are filled in at each
    // showing.
    ComboBox1 = combo(this, "ComboBox1");
    ComboBox2 = combo(this, "ComboBox2");
    ComboBox2->addItems({QStringLiteral("Stok Numarası"), QStringLiteral("Stok Barkod Numarası")});
    ComboBox3 = combo(this, "ComboBox3");
    ComboBox3->addItems({QStringLiteral("( Fiyat x )"), QStringLiteral("Satır Başı + Fiyat x")});
    Start = namedDateBox(this, QStringLiteral("Start"), requiredDate(QStringLiteral("Başlangıç Tarihi")));
    End = namedDateBox(this, QStringLiteral("End"), requiredDate(QStringLiteral("Bitiş Tarihi")));
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *form = new QFormLayout;
    form->addRow(CheckBox5);
    form->addRow(CheckBox1);
    form->addRow(QStringLiteral("Başlangıç Tarihi"), Start);
    form->addRow(QStringLiteral("Bitiş Tarihi"), End);
    form->addRow(CheckBox2);
    form->addRow(QStringLiteral("Stok adı yanında hangi Stok Fiyatını kullanmak istersiniz"), ComboBox1);
    form->addRow(QStringLiteral("Barkod Numarası Olarak Kullan;"), ComboBox2);
    form->addRow(QStringLiteral("Fiyat İçin ;"), ComboBox3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({Tamam, Vazgec}));
    // Keeps the period and zero-balance boxes in step with CheckBox5 while the dialog is open.
    connect(CheckBox5, &QCheckBox::toggled, this, &Turun_barkod_basimi::followOneEach);
    connect(Tamam, &QPushButton::clicked, this, [this] {
        if (!acceptTypedValues(this))
            return;
        // Start and end on the same day are allowed and give a one-day period. With an end before
        // the start, the dialog stays open and the focus goes to the start date.
        if (End->date() < Start->date()) {
            prompt::messageDlg(QStringLiteral("\r\nBaşlangıç tarihi bitiş tarihinden büyük olamaz."),
                               prompt::DlgType::Warning);
            Start->setFocus();
            return;
        }
        // Reached only after both checks, so a true DURUM means confirmed with valid dates;
        // closing in another way leaves the false set by showEvent.
        DURUM = true;
        accept();
    });
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"a label printout's choices"});
    new WindowDrag(this, {this});
    ApplyStyleWidth(this);
}

void Turun_barkod_basimi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    DURUM = false;
    // Refilled at every showing to take up the present currency symbols. Clearing also drops the
    // selection, so this has to come before the stored index is applied.
    ComboBox1->clear();
    ComboBox1->addItems({QStringLiteral("Fiyat Gösterme"), QStringLiteral("Alış Fiyatı ") + TLSymbol,
                         QStringLiteral("Satış Fiyatı ") + TLSymbol, QStringLiteral("Alış Fiyatı ") + EURSymbol,
                         QStringLiteral("Satış Fiyatı ") + EURSymbol, QStringLiteral("Alış Fiyatı ") + USDSymbol,
                         QStringLiteral("Satış Fiyatı ") + USDSymbol});
    const barcode_labels::Options o = barcode_labels::readOptions();
    CheckBox1->setChecked(o.period);
    CheckBox2->setChecked(o.zeroGetsOne);
    CheckBox5->setChecked(o.oneEach);
    // The stored price is the index in the list above: 0 shows no price, 1 is the buy price in TL
    // and 2 the sell price in TL. Buy and sell alternate here, unlike in priceCaptions(), so the
    // two indexes are not interchangeable.
    ComboBox1->setCurrentIndex(o.price);
    ComboBox2->setCurrentIndex(o.byBarcode ? 1 : 0);
    ComboBox3->setCurrentIndex(o.priceOnNewLine ? 1 : 0);
    // The dates are not taken from the stored options; both start at the same day given by
    // firstDay().
    Start->setDate(barcode_labels::firstDay());
    End->setDate(barcode_labels::firstDay());
    // Called directly because setChecked() sends toggled only when the state changes. If CheckBox5
    // already had the stored state, the boxes that depend on it would otherwise keep the ticks
    // just loaded and their old enabled state.
    followOneEach();
}

// With CheckBox5 ticked no balances are calculated, so the date range and the zero-balance choice
// do not apply and are disabled. The period tick is removed as well and does not come back when
// CheckBox5 is cleared, while CheckBox2 keeps its tick.
void Turun_barkod_basimi::followOneEach()
{
    const bool on = CheckBox5->isChecked();
    if (on)
        CheckBox1->setChecked(false);
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBox1, CheckBox2, Start, End})
        w->setEnabled(!on);
}

barcode_labels::Options Turun_barkod_basimi::options() const
{
    barcode_labels::Options o;
    o.period = CheckBox1->isChecked();
    o.zeroGetsOne = CheckBox2->isChecked();
    o.oneEach = CheckBox5->isChecked();
    // Before the first showing the list is empty and its index is -1, which becomes 0, the entry
    // that shows no price.
    o.price = qMax(0, ComboBox1->currentIndex());
    o.byBarcode = ComboBox2->currentIndex() == 1;
    o.priceOnNewLine = ComboBox3->currentIndex() == 1;
    o.start = Start->date();
    o.end = End->date();
    return o;
}

// QDialog's accept() and reject() both end in done(), so this one override covers confirming,
// cancelling and closing the window. A cancelled dialog therefore also stores its boxes as they
// stand, and only DURUM tells whether labels were asked for.
void Turun_barkod_basimi::done(int result)
{
    // Kept at every close, whichever way.
    barcode_labels::writeOptions(options());
    QDialog::done(result);
}
