// The term options window; see frm_cari_fatura_taksit.h.
#include "invoices/ui/frm_cari_fatura_taksit.h"

#include "core/contracts/cari.h"
#include "core/contracts/fatura.h"
#include "core/contracts/kasa.h"
#include "core/currency_format.h"
#include "core/settings.h"
#include "core/ui/plan_preview.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "invoices/invoice_header.h"
#include "platform/datetime.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace invoices;

namespace {

const QString kDikkat = QStringLiteral("Dikkat");
// Both the menu caption in pickDate() and the value applyDate() compares with, so the two must
// share this one constant.
const QString kFromRecords = QStringLiteral("Vadeli Kayıtlardan Seç ...");
// The numbers are positions in Notebook1 and must match the order of the addWidget() calls in the
// constructor. A page inserted between them would shift the ones after it.
enum PageIndex { PagePlan = 0, PageOpen = 1, PageCheque = 2, PageNone = 3 };

// The width is the greatest number of characters accepted, not a size on screen.
QLineEdit *textBox(QWidget *parent, const char *name, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(width);
    return box;
}

DateBox *dueBox(QWidget *parent, const char *name, const QString &caption)
{
    return namedDateBox(parent, QLatin1String(name), dueDateRule(caption));
}

// A read-only box also loses its calculator and its place in the Tab order, so the keyboard goes
// past derived amounts.
AmountBox *amountBox(QWidget *parent, const char *name, const QString &caption, bool readOnly)
{
    auto *b = new AmountBox(AmountRule{.caption = caption, .emptyAllowed = false, .calculator = !readOnly}, parent);
    b->setObjectName(QLatin1String(name));
    b->setReadOnly(readOnly);
    if (readOnly)
        b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// An empty box counts as zero, which lets the sums and comparisons below do without a separate
// empty case.
Money amountOf(const AmountBox *b) { return b->amount().value_or(Money()); }

} // namespace

// Builds the common fields, the instalment controls, one page per group of kinds and the preview
// grid. Signals are connected after the lists are filled, so filling them triggers no handler.
Tcari_fatura_taksit::Tcari_fatura_taksit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cari_fatura_taksit"));
    setWindowTitle(QStringLiteral("Vadeli İşlemler"));
    auto *root = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    root->addLayout(left);
    auto *form = new QFormLayout;
    left->addLayout(form);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    form->addRow(QStringLiteral("İşlem Tarihi"), Label1);
    Edit1 = new QComboBox(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEditable(true);
    Edit1->addItems({kDescribeByInvoice, kDescribeByNumber});
    Edit1->lineEdit()->setMaxLength(50);
    form->addRow(QStringLiteral("&Açıklama *"), Edit1);
    vadeli_islem_sekli = new QComboBox(this);
    vadeli_islem_sekli->setObjectName(QStringLiteral("vadeli_islem_sekli"));
    form->addRow(QStringLiteral("İşlem Şekli"), vadeli_islem_sekli);
    // The total and the remainder are read-only; of the three amounts the user can change only the
    // cash part.
    CurrencyEdit1 = amountBox(this, "CurrencyEdit1", QStringLiteral("Toplam Tutarı"), true);
    CurrencyEdit2 = amountBox(this, "CurrencyEdit2", QStringLiteral("Peşin Ödenen"), false);
    CurrencyEdit3 = amountBox(this, "CurrencyEdit3", QStringLiteral("Kalan Tutar"), true);
    form->addRow(QStringLiteral("Toplam &Tutarı"), CurrencyEdit1);
    form->addRow(QStringLiteral("Peşin Ödene&n"), CurrencyEdit2);
    form->addRow(QStringLiteral("Kalan Tutar"), CurrencyEdit3);
    drp_odeme_turu = new QComboBox(this);
    drp_odeme_turu->setObjectName(QStringLiteral("drp_odeme_turu"));
    // Only the first three payment kinds are offered for the cash part. fill() relies on the row
    // numbers here matching the first rows of the caller's own index.
    for (const auto &[name, value] : paymentKinds(-1).mid(0, 3))
        drp_odeme_turu->addItem(name, value);
    form->addRow(QStringLiteral("Peşin Ödeme Türü :"), drp_odeme_turu);

    // These controls share one parent widget so that _setStatusOfDetail() can hide or show them
    // together for the chosen kind.
    countControls = new QWidget(this);
    auto *counts = new QFormLayout(countControls);
    counts->setContentsMargins(0, 0, 0, 0);
    SpinEdit2 = new QComboBox(countControls);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setEditable(true);
    // Offers 0 to 10, but the box is editable, so other text can be typed. The count is therefore
    // read through instalmentCount() and not from the row.
    for (int i = 0; i <= 10; ++i)
        SpinEdit2->addItem(QString::number(i));
    counts->addRow(QStringLiteral("Taksit Sayısı"), SpinEdit2);
    auto *firstRow = new QHBoxLayout;
    SpeedButton1 = namedButton(countControls, QStringLiteral("SpeedButton1"), QStringLiteral("..."));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    DateTimePicker2 = dueBox(countControls, "DateTimePicker2", QStringLiteral("İlk Taksit Tarihi"));
    firstRow->addWidget(DateTimePicker2);
    firstRow->addWidget(SpeedButton1);
    counts->addRow(QStringLiteral("İlk Taksit Tarihi *"), firstRow);
    auto *periodRow = new QHBoxLayout;
    ComboBox2 = new QComboBox(countControls);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("Aylık"), QStringLiteral("x Günlük")});
    SpinEdit1 = new QSpinBox(countControls);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1, 999);
    // Matches the starting row "Aylık", where a number of days has no use. The ComboBox2 handler
    // is connected later and would not set this first state.
    SpinEdit1->setEnabled(false);
    periodRow->addWidget(ComboBox2);
    periodRow->addWidget(SpinEdit1);
    counts->addRow(QStringLiteral("Taksit türü :"), periodRow);
    Button3 = namedButton(countControls, QStringLiteral("Button3"), QStringLiteral("Önizle"));
    Button3->setToolTip(QStringLiteral("Sonuçları Önizle (F11)"));
    counts->addRow(QString(), Button3);
    left->addWidget(countControls);

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    auto *plan = new QWidget(Notebook1);
    plan->setObjectName(QStringLiteral("taksit"));
    auto *pf = new QFormLayout(plan);
    chkevrakno = new QCheckBox(QStringLiteral("Evrak No"), plan);
    chkevrakno->setObjectName(QStringLiteral("chkevrakno"));
    txtseri = textBox(plan, "txtseri", 20);
    txtseri->setToolTip(QStringLiteral("Evrak Seri"));
    spevrakno = new QSpinBox(plan);
    spevrakno->setObjectName(QStringLiteral("spevrakno"));
    spevrakno->setRange(0, 999999999);
    spevrakno->setToolTip(QStringLiteral("Evrak Başlangıç No"));
    chkesit = new QCheckBox(plan);
    chkesit->setObjectName(QStringLiteral("chkesit"));
    chkesit->setToolTip(QStringLiteral("tüm taksitlere aynı evrak numarasını ver"));
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(txtseri);
    numbers->addWidget(spevrakno);
    numbers->addWidget(chkesit);
    pf->addRow(chkevrakno, numbers);
    chkkusurat = new QCheckBox(QStringLiteral("Küsurat'ı &Son Taksit'e Ekle"), plan);
    chkkusurat->setObjectName(QStringLiteral("chkkusurat"));
    chkSenet = new QCheckBox(QStringLiteral("Kayıt Sonrası Senet Dökümü &Hazırla"), plan);
    chkSenet->setObjectName(QStringLiteral("chkSenet"));
    chkFatKaydet = new QCheckBox(QStringLiteral("Kayıt Sonrası FATURA KAYDINI Tamamla"), plan);
    chkFatKaydet->setObjectName(QStringLiteral("chkFatKaydet"));
    for (QCheckBox *c : {chkkusurat, chkSenet, chkFatKaydet})
        pf->addRow(c);
    Notebook1->addWidget(plan);

    auto *open = new QWidget(Notebook1);
    open->setObjectName(QStringLiteral("acik_hesap"));
    auto *of = new QFormLayout(open);
    Edit3 = textBox(open, "Edit3", 20);
    of->addRow(QStringLiteral("Evrak No"), Edit3);
    Label47 = namedButton(open, QStringLiteral("Label47"), QStringLiteral("Vade Tarihi *"));
    DateTimePicker4 = dueBox(open, "DateTimePicker4", QStringLiteral("Vade Tarihi"));
    of->addRow(Label47, DateTimePicker4);
    Notebook1->addWidget(open);

    auto *cheque = new QWidget(Notebook1);
    cheque->setObjectName(QStringLiteral("cek"));
    auto *cf = new QFormLayout(cheque);
    Label39 = namedButton(cheque, QStringLiteral("Label31"), QStringLiteral("Banka *"));
    SpeedButton2 = namedButton(cheque, QStringLiteral("SpeedButton2"), QStringLiteral("..."));
    for (QPushButton *b : {Label39, SpeedButton2})
        b->setToolTip(QStringLiteral("Banka Seç ( F6 )"));
    _BANKA = textBox(cheque, "_BANKA", 30);
    auto *bankRow = new QHBoxLayout;
    bankRow->addWidget(_BANKA);
    bankRow->addWidget(SpeedButton2);
    cf->addRow(Label39, bankRow);
    _SUBE = textBox(cheque, "_SUBE", 30);
    _HESAP_NO = textBox(cheque, "_HESAP_NO", 30);
    auto *branchRow = new QHBoxLayout;
    branchRow->addWidget(_SUBE);
    branchRow->addWidget(_HESAP_NO);
    cf->addRow(QStringLiteral("Şube/Hs.No."), branchRow);
    _HESAP_SAHIBI = textBox(cheque, "_HESAP_SAHIBI", 75);
    cf->addRow(QStringLiteral("Hesap Sahibi"), _HESAP_SAHIBI);
    _CEK_NO = textBox(cheque, "_CEK_NO", 20);
    cf->addRow(QStringLiteral("Çek No"), _CEK_NO);
    auto *dueButton = namedButton(cheque, QStringLiteral("Label39"), QStringLiteral("Vade Tarihi *"));
    DateTimePicker3 = dueBox(cheque, "DateTimePicker3", QStringLiteral("Vade Tarihi"));
    cf->addRow(dueButton, DateTimePicker3);
    Notebook1->addWidget(cheque);
    // An empty page, shown for kinds that need no further details.
    auto *none = new QWidget(Notebook1);
    none->setObjectName(QStringLiteral("bagintisiz"));
    Notebook1->addWidget(none);
    left->addWidget(Notebook1);

    auto *buttons = new QHBoxLayout;
    Button1 = namedButton(this, QStringLiteral("Button1"), QStringLiteral("Kaydet"));
    Button1->setToolTip(QStringLiteral("Kaydet (F2/F10)"));
    Button2 = namedButton(this, QStringLiteral("Button2"), QStringLiteral("İptal"));
    Button2->setToolTip(QStringLiteral("Taksitlendirmeyi İptalet"));
    RzButton1 = namedButton(this, QStringLiteral("RzButton1"), QStringLiteral("Kapat"));
    RzButton1->setToolTip(QStringLiteral("Çıkış (F12)"));
    for (QPushButton *b : {Button1, Button2, RzButton1})
        buttons->addWidget(b);
    left->addLayout(buttons);

    StringGrid1 = makePlanPreview(this);
    root->addWidget(StringGrid1);

    // Fills the kinds before the handler below is connected; the first filling selects row 3.
    setKinds(true);
    // The page follows the kind only while the window is shown. Changes made by code beforehand
    // skip the handler, so that code has to call _setStatusOfDetail() itself, as
    // prepareForNewInvoice() does.
    connect(vadeli_islem_sekli, &QComboBox::currentIndexChanged, this, [this] {
        if (_shw)
            _setStatusOfDetail();
    });
    connect(CurrencyEdit2, &AmountBox::editingFinished, this,
            [this] { CurrencyEdit3->setAmount(amountOf(CurrencyEdit1) - amountOf(CurrencyEdit2)); });
    // The save button is off while the text is exactly "0". An open preview is rebuilt at each
    // change of the count, so it doesn't show the old plan.
    connect(SpinEdit2, &QComboBox::currentTextChanged, this, [this] {
        Button1->setEnabled(SpinEdit2->currentText() != QLatin1String("0"));
        if (StringGrid1->isVisible())
            BuildPlanPreview();
    });
    // Row 1 is "x Günlük" and opens the day count. Going back to row 0 puts the count back to 1,
    // the low end of its range.
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this](int i) {
        SpinEdit1->setEnabled(i == 1);
        if (i == 1 && _shw)
            SpinEdit1->setFocus();
        if (i == 0)
            SpinEdit1->setValue(SpinEdit1->minimum());
    });
    // The series, start number and same-number boxes can be used only while numbering is on. The
    // focus moves only in a shown window, so loading the options doesn't pull it.
    connect(chkevrakno, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget *w : {static_cast<QWidget *>(txtseri), static_cast<QWidget *>(spevrakno),
                           static_cast<QWidget *>(chkesit)})
            w->setEnabled(on);
        if (on && _shw)
            txtseri->setFocus();
    });
    // The grid appears only after a plan was built; with faults it stays as it was.
    connect(Button3, &QPushButton::clicked, this, [this] {
        if (BuildPlanPreview())
            StringGrid1->show();
    });
    connect(Button1, &QPushButton::clicked, this, [this] { save(); });
    connect(Button2, &QPushButton::clicked, this, [this] { cancelPlan(); });
    connect(RzButton1, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton *b : {SpeedButton1, Label47, dueButton})
        connect(b, &QPushButton::clicked, this, [this, b] { pickDate(b); });
    for (QPushButton *b : {Label39, SpeedButton2})
        connect(b, &QPushButton::clicked, this, [this] { pickBank(); });
    // A new check box is already off, and setting it off again would send no signal. Switching it
    // on and then off makes the handler above run and leaves the number boxes disabled.
    chkevrakno->setChecked(true);
    chkevrakno->setChecked(false);
    new WindowKeys(this, [this] { reject(); }, EnterKey::NextControl);
    TypedWork::declare(this, HoldsNoTypedWork{"the editor's term options, kept with the editor"});
    new WindowDrag(this, {this});
}

// Refills the list of kinds for a customer or a supplier account and keeps the selected row by
// position. With nothing selected it takes row 3.
void Tcari_fatura_taksit::setKinds(bool customer)
{
    const int at = vadeli_islem_sekli->currentIndex();
    // Clearing and refilling would otherwise report several changes of kind, and in a shown window
    // each could clear the cheque and open account fields.
    const QSignalBlocker quiet(vadeli_islem_sekli);
    vadeli_islem_sekli->clear();
    for (const auto &[name, value] : termKinds(customer))
        vadeli_islem_sekli->addItem(name, value);
    vadeli_islem_sekli->setCurrentIndex(at < 0 ? 3 : at);
}

// Resets the description, first date and count, then loads the remembered choices. These fields
// outlive a single invoice because the window is kept, so without this call the last invoice's
// entries would still be there.
void Tcari_fatura_taksit::prepareForNewInvoice(bool setPage)
{
    Edit1->setCurrentIndex(-1);
    Edit1->setEditText(QString());
    DateTimePicker2->setDate(Clock::today());
    SpinEdit2->setCurrentText(QStringLiteral("0"));
    const TermOptions o = readTermOptions(setPage ? 3 : 0);
    chkevrakno->setChecked(o.shared.numbered);
    txtseri->setText(o.shared.series);
    spevrakno->setValue(o.shared.nextNumber);
    chkesit->setChecked(o.shared.sameNumber);
    chkkusurat->setChecked(o.shared.fractionsToLast);
    chkSenet->setChecked(o.shared.notesAfterSave);
    chkFatKaydet->setChecked(o.saveInvoice);
    vadeli_islem_sekli->setCurrentIndex(o.kindIndex);
    // Needed because the change handler does nothing while the window is hidden. When setPage is
    // false the visible page is left as it was.
    if (setPage)
        _setStatusOfDetail();
}

// Loads the invoice's figures before the window is shown. The remainder is set directly, since the
// handler for it waits for the user to finish editing the cash part: 1000 with 250 in cash gives
// 750.
void Tcari_fatura_taksit::fill(const QString &dateText, Money total, Money cash, int paymentKindIndex,
                               qint32 account, const QString &invoiceNumber, const QDate &invoiceDate)
{
    Label1->setText(dateText);
    CurrencyEdit1->setAmount(total);
    CurrencyEdit2->setAmount(cash);
    CurrencyEdit3->setAmount(total - cash);
    // A cheque or a note as the editor's kind is no cash-part kind here: the first stands in for it.
    drp_odeme_turu->setCurrentIndex(paymentKindIndex >= 0 && paymentKindIndex < drp_odeme_turu->count()
                                        ? paymentKindIndex : 0);
    cID = account;
    m_invoiceNumber = invoiceNumber;
    m_invoiceDate = invoiceDate;
}

// Shows the page that belongs to the selected kind. Entering the cheque or open account page
// empties its fields, so moving to another kind and back loses what was typed there. The
// instalment plan keeps its entries.
void Tcari_fatura_taksit::_setStatusOfDetail()
{
    const int kind = vadeli_islem_sekli->currentData().toInt();
    switch (termPageOf(kind)) {
    case TermPage::Untracked:
        Notebook1->setCurrentIndex(PageNone);
        return;
    case TermPage::Cheque:
        Notebook1->setCurrentIndex(PageCheque);
        countControls->hide();
        for (QLineEdit *e : {_BANKA, _SUBE, _HESAP_NO, _HESAP_SAHIBI, _CEK_NO})
            e->clear();
        // An empty date, so the user has to choose a due date and doesn't pass on an old one.
        DateTimePicker3->setDate({});
        return;
    case TermPage::OpenAccount:
        Notebook1->setCurrentIndex(PageOpen);
        countControls->hide();
        Edit3->clear();
        DateTimePicker4->setDate({});
        return;
    case TermPage::Plan:
        Notebook1->setCurrentIndex(PagePlan);
        countControls->show();
        return;
    }
}

// Gathers the plan's input from the widgets at the moment of the call, together with the invoice
// number and date last given to fill(). Nothing is cached, so each preview uses the values now on
// screen.
PlanRequest Tcari_fatura_taksit::request() const
{
    return {.total = amountOf(CurrencyEdit1), .cashPart = amountOf(CurrencyEdit2),
            .count = instalmentCount(SpinEdit2->currentText()), .currency = 1, .invoiceNumber = m_invoiceNumber,
            .invoiceDate = m_invoiceDate, .choices = choices()};
}

// Checks the input, works out the instalments and puts them in the grid. On a fault it warns,
// returns false and leaves the grid's rows alone. It doesn't make the grid visible; the Button3
// handler does that when the result is true.
bool Tcari_fatura_taksit::BuildPlanPreview()
{
    PlanRequest r = request();
    const QString faults = planFaults(r, vadeli_islem_sekli->currentIndex() >= 0);
    if (!faults.isEmpty()) {
        prompt::messageBox(kDikkat, faults, prompt::Icon::Warning);
        return false;
    }
    QList<PlanPreviewRow> shown;
    for (const Instalment &row : buildInstalments(r))
        shown.append({row.date, row.amount, row.documentNo});
    showPlanPreview(StringGrid1, shown);
    Button1->setEnabled(SpinEdit2->currentText() != QLatin1String("0"));
    return true;
}

// Reads the fields of every page, whichever one is showing. The caller has to go by the kind to
// know which of them apply.
TermChoices Tcari_fatura_taksit::choices() const
{
    return {.kind = vadeli_islem_sekli->currentData().toInt(),
            .countText = SpinEdit2->currentText(),
            .description = Edit1->currentText(),
            .firstDate = DateTimePicker2->date(),
            .monthly = ComboBox2->currentIndex() == 0,
            .days = SpinEdit1->value(),
            .numbered = chkevrakno->isChecked(),
            .series = txtseri->text(),
            .startNumber = spevrakno->value(),
            .sameNumber = chkesit->isChecked(),
            .fractionsToLast = chkkusurat->isChecked(),
            .notesAfterSave = chkSenet->isChecked(),
            .openDocumentNo = Edit3->text(),
            .openDue = DateTimePicker4->date(),
            .chequeNo = _CEK_NO->text(),
            .chequeDue = DateTimePicker3->date()};
}

int Tcari_fatura_taksit::paymentKindIndex() const { return drp_odeme_turu->currentIndex(); }
Money Tcari_fatura_taksit::cashPart() const { return amountOf(CurrencyEdit2); }
QString Tcari_fatura_taksit::kindText() const { return vadeli_islem_sekli->currentText(); }
bool Tcari_fatura_taksit::saveInvoiceAfter() const { return chkFatKaydet->isChecked(); }

// Checks the entries and closes with _drm set; the plan itself is not stored here. The caller
// reads the result through choices(), cashPart() and paymentKindIndex() after the window has
// closed.
void Tcari_fatura_taksit::save()
{
    if (!CurrencyEdit2->accept())
        return;
    // F2 and F10 can get here while the cash box still has the focus, before its editing has
    // finished, so the remainder is worked out again.
    CurrencyEdit3->setAmount(amountOf(CurrencyEdit1) - amountOf(CurrencyEdit2));
    // Comes before the plan checks, so the kind is remembered even if the plan is then refused.
    writeTermKindIndex(vadeli_islem_sekli->currentIndex());
    // Only the instalment page has these rules. The count must be at least 1, the total above zero
    // and the cash part below the total: with a total of 1000, 999 in cash passes and 1000 is
    // refused. The first failing rule is the one reported.
    if (Notebook1->currentIndex() == PagePlan) {
        QString refusal;
        if (instalmentCount(SpinEdit2->currentText()) < 1)
            refusal = QStringLiteral("\r\nTaksit sayısı en az bir olmalı !");
        else if (amountOf(CurrencyEdit1) <= Money())
            refusal = QStringLiteral("\r\nGenel Toplam sıfırdan büyük olmalı !");
        else if (amountOf(CurrencyEdit2) >= amountOf(CurrencyEdit1))
            refusal = QStringLiteral("\r\nPeşin ödenen tutar, GENEL TOPLAM'dan büyük veya eşit olamaz !");
        if (!refusal.isEmpty()) {
            prompt::messageBox(kDikkat, refusal, prompt::Icon::Warning);
            return;
        }
    }
    // Tells the caller that the options were saved. It is set before accept() so that it holds as
    // soon as the modal call returns.
    _drm = true;
    accept();
}

// Drops the plan by setting the count to "0", which choices() then reports. RzButton1 also rejects
// but leaves the count as typed, so the two buttons are not the same.
void Tcari_fatura_taksit::cancelPlan()
{
    SpinEdit2->setCurrentText(QStringLiteral("0"));
    reject();
}

// The date box that the date menu acts on. The plan page and the empty page both fall to the first
// instalment date.
DateBox *Tcari_fatura_taksit::shownPicker() const
{
    switch (Notebook1->currentIndex()) {
    case PageOpen: return DateTimePicker4;
    case PageCheque: return DateTimePicker3;
    default: return DateTimePicker2;
    }
}

// The button passed in only decides where the menu opens; which date changes is left to
// shownPicker(). Closing the menu without a choice gives a null action and changes nothing.
void Tcari_fatura_taksit::pickDate(QPushButton *under)
{
    QMenu menu(this);
    // The captions also serve as commands: applyDate() receives the chosen text and acts on it. A
    // reworded caption has to be known there and to DateBox::shortcutDate() too.
    for (const QString &caption :
         {QStringLiteral("Bugün"), QStringLiteral("Yarın"), QStringLiteral("Bir Hafta Sonra"),
          QStringLiteral("İki Hafta Sonra"), QStringLiteral("Ay Sonu"), QStringLiteral("Bir Ay Sonra"),
          QStringLiteral("Bir Yıl Sonra"), QStringLiteral("X Gün Sonra"), kFromRecords})
        menu.addAction(caption);
    if (const QAction *chosen = menu.exec(under->mapToGlobal(QPoint(0, under->height()))))
        applyDate(chosen->text());
}

// Sets the visible date box from a menu caption, either from the existing dated records of the
// account or from a shortcut counted from today.
void Tcari_fatura_taksit::applyDate(const QString &caption)
{
    DateBox *box = shownPicker();
    if (caption == kFromRecords) {
        QString picked;
        const qint32 account = cID;
        WindowRegistry::instance().runModal(
            keys::Tcari_vadeli_tarih_sec, [account](contracts::Tcari_vadeli_tarih_sec &p) { p._CHID = account; },
            [&picked](contracts::Tcari_vadeli_tarih_sec &p, int) { picked = p._TRH; });
        // The text is still empty if nothing was picked. It then gives no valid date and the box
        // keeps its value.
        if (const QDate d = readDate(picked); d.isValid())
            box->setDate(d);
        return;
    }
    // A cancelled or wrong count keeps the date.
    if (const std::optional<QDate> d = DateBox::shortcutDate(caption, Clock::today()))
        box->setDate(*d);
}

// Fills the cheque's bank fields from a picker chosen by kind: the customer window for a
// customer's cheque, the bank window for the firm's own. Other kinds return at once, with no
// window and no change of focus.
void Tcari_fatura_taksit::pickBank()
{
    const int kind = vadeli_islem_sekli->currentData().toInt();
    WindowRegistry &reg = WindowRegistry::instance();
    if (kind == term::CustomerCheque) {
        reg.runModal(
            keys::Tmusteritanimi, [](contracts::Tmusteritanimi &p) { p.srecx = QStringLiteral("s"); },
            [this](contracts::Tmusteritanimi &p, int) {
                // The srecx field goes in as "s" and a choice replaces it. If it comes back as "s"
                // or empty, nothing was chosen and the typed fields stay.
                if (p.srecx.isEmpty() || p.srecx == QLatin1String("s"))
                    return;
                _HESAP_SAHIBI->setText(p.srecx);
                _BANKA->setText(p.srecx_banka);
                _SUBE->setText(p.srecx_sube);
                _HESAP_NO->setText(p.srecx_no);
            });
    } else if (kind == term::FirmCheque) {
        reg.runModal(
            keys::Tbanka_tanimlari, [](contracts::Tbanka_tanimlari &p) { p.srecx = QStringLiteral("s"); },
            [this](contracts::Tbanka_tanimlari &p, int) {
                if (p.srecx.isEmpty() || p.srecx == QLatin1String("s"))
                    return;
                // A firm cheque fills the bank, branch and account number only; the account holder
                // box keeps its text.
                _BANKA->setText(p.srecx);
                _SUBE->setText(p.srecx_sube);
                _HESAP_NO->setText(p.srecx_no);
            });
    } else {
        return;
    }
    // Reached after either picker, with or without a choice, so typing goes on at the account
    // holder.
    _HESAP_SAHIBI->setFocus();
}

// Stores the window's choices for the next invoice.
void Tcari_fatura_taksit::writeOptions() const
{
    // Starts from the options already stored and replaces just the fields set below. Starting from
    // an empty set would wipe whatever else the shared options hold.
    TermOptions o{.shared = duedated::readPlanOptions(), .kindIndex = vadeli_islem_sekli->currentIndex(),
                  .saveInvoice = chkFatKaydet->isChecked()};
    o.shared.numbered = chkevrakno->isChecked();
    o.shared.series = txtseri->text();
    o.shared.nextNumber = spevrakno->value();
    o.shared.sameNumber = chkesit->isChecked();
    o.shared.fractionsToLast = chkkusurat->isChecked();
    o.shared.notesAfterSave = chkSenet->isChecked();
    writeTermOptions(o);
}

// Marks the window as shown, which lets the handlers move the focus and switch pages. It also
// clears _drm, because the same window is shown again and again and an earlier save must not count
// for this showing.
void Tcari_fatura_taksit::showEvent(QShowEvent *event)
{
    _shw = true;
    _drm = false;
    // Each showing starts without the preview, whose rows may come from other figures.
    StringGrid1->hide();
    QDialog::showEvent(event);
}

// Reached from both accept() and reject(), so the options are written even when the window is
// closed without saving. Clearing _shw turns the handlers' focus and page changes off again until
// the next show.
void Tcari_fatura_taksit::done(int result)
{
    _shw = false;
    writeOptions();
    QDialog::done(result);
}

// Calling save() directly means a count of "0" is stopped by the check in save() and its message,
// not by the disabled button. F11 goes through the button and does nothing if that is disabled.
void Tcari_fatura_taksit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F2:
    case Qt::Key_F10:
        save();  // even while the button is disabled
        return;
    case Qt::Key_F11:
        Button3->click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// Finds the one window the callers share: the instance created in advance if there is one,
// otherwise one obtained on demand. The result can be null and has to be checked, as openTerms()
// does.
Tcari_fatura_taksit *termOptionsWindow()
{
    WindowRegistry &reg = WindowRegistry::instance();
    if (auto *made = reg.autoCreatedAs<Tcari_fatura_taksit>(keys::Tcari_fatura_taksit.name()))
        return made;
    return reg.onDemandAs<Tcari_fatura_taksit>(keys::Tcari_fatura_taksit.name());
}
