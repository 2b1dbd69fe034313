// The collection and payment receipt; see frm_tediye_tahsilat.h.
#include "accounts/ui/frm_tediye_tahsilat.h"

#include "accounts/account_receipts.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/ui/amount_box.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_box.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/report/render.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Plain pointers to one page's controls, owning nothing. The constructor fills them by position,
// so the order of the fields here must match its brace lists; the widgets get their parent when
// page() puts them into a layout.
struct PageControls {
    QPlainTextEdit *text;
    QLineEdit *number;
    AmountBox *amount;
    QComboBox *currency;
    QSpinBox *copies;
};

// Returns the same pointer with its own type, so that a widget can be created, named and assigned
// in one expression. The button names given here are the strings that the constructor's rights
// list refers to.
template <class T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// One page: its text, number, amount with currency, signatories, copies and
// the two buttons.
QWidget *page(Ttediye_tahsilat *w, const char *name, const PageControls &c,
              const QList<std::pair<QString, QLineEdit *>> &names, const char *printName, const char *previewName)
{
    // Created without a parent; the stacked widget takes ownership when the constructor adds the
    // page.
    auto *p = new QWidget;
    p->setObjectName(QLatin1String(name));
    // The codes 1 to 3 are added in order, so code n sits at index n - 1. showEvent relies on this
    // to preselect, and makbuz_doldur reads the code back from the item data.
    for (int pt = 1; pt <= 3; ++pt)
        c.currency->addItem(GetParaTuruAdi(qint16(pt)), pt);
    // The spin box clamps what it is given, so a stored copy count of 0 shows as 1 and is written
    // back as 1 by done().
    c.copies->setRange(1, 99);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Makbuz No"), c.number);
    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(c.amount, 1);
    amountRow->addWidget(c.currency);
    form->addRow(QStringLiteral("Tutar"), amountRow);
    for (const auto &[caption, box] : names)
        form->addRow(caption, box);
    form->addRow(QStringLiteral("Yazdırma Adeti : "), c.copies);
    auto *print = named(new QPushButton(QStringLiteral("Y&azdır [F2]")), printName);
    auto *preview = named(new QPushButton(QStringLiteral("Öni&zle")), previewName);
    // Both pages' buttons share the same two slots; these find the page to print through
    // collection(), not through the sender.
    QObject::connect(print, &QPushButton::clicked, w, &Ttediye_tahsilat::YazdirClick);
    QObject::connect(preview, &QPushButton::clicked, w, &Ttediye_tahsilat::OnizleClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(preview);
    auto *layout = new QVBoxLayout(p);
    layout->addWidget(c.text, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);
    return p;
}

// The box has no parent yet; it gets one when page() lays it out.
AmountBox *amountBox(const char *name)
{
    return named(new AmountBox(AmountRule{.caption = QStringLiteral("Tutar"), .decimals = 2}), name);
}

} // namespace

// Builds both pages at once, whatever Tag is, because Tag is read later, in fillPage and
// showEvent. The title set here is a placeholder until the first show.
Ttediye_tahsilat::Ttediye_tahsilat(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tediye_tahsilat"));
    setWindowTitle(QStringLiteral("x Makbuzu"));
    txtmetin = named(new QPlainTextEdit, "txtmetin");
    tahsilat_no1 = named(new QLineEdit, "tahsilat_no1");
    mycur1 = amountBox("mycur1");
    drp_pt = named(new QComboBox, "drp_pt");
    Edit3 = named(new QLineEdit, "Edit3");
    yazdirAdet = named(new QSpinBox, "yazdirAdet");
    txtmetix = named(new QPlainTextEdit, "txtmetix");
    tahsilat_no2 = named(new QLineEdit, "tahsilat_no2");
    mycur2 = amountBox("mycur2");
    drp_pt2 = named(new QComboBox, "drp_pt2");
    Edit1 = named(new QLineEdit, "Edit1");
    Edit2 = named(new QLineEdit, "Edit2");
    yazdirAdet2 = named(new QSpinBox, "yazdirAdet2");
    pages = new QStackedWidget(this);
    pages->addWidget(page(this, "tahsilat", {txtmetin, tahsilat_no1, mycur1, drp_pt, yazdirAdet},
                          {{QStringLiteral("Tahsil Eden"), Edit3}}, "btnYazdir1", "btnOnizle1"));
    pages->addWidget(page(this, "tediye", {txtmetix, tahsilat_no2, mycur2, drp_pt2, yazdirAdet2},
                          {{QStringLiteral("Teslim Eden"), Edit1}, {QStringLiteral("Teslim Alan"), Edit2}},
                          "btnYazdir2", "btnOnizle2"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    // One shortcut on the dialog serves both pages, so it is named separately and has its own
    // entry in the rights list below.
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    f2->setObjectName(QStringLiteral("keyYazdir"));
    connect(f2, &QShortcut::activated, this, &Ttediye_tahsilat::YazdirClick);
    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"a receipt to print: nothing is stored"});
    resize(520, 360);
    ApplyStyleWidth(this);
    declareRights(this, {
                            {"btnYazdir1", &rights, &ModuleRights::Repx},
                            {"btnOnizle1", &rights, &ModuleRights::Repx},
                            {"btnYazdir2", &rights, &ModuleRights::Repx},
                            {"btnOnizle2", &rights, &ModuleRights::Repx},
                            {"keyYazdir", &rights, &ModuleRights::Repx},
                        });
}

// Every Tag except 2 means a collection, so 0 and 1 both give the first page.
bool Ttediye_tahsilat::collection() const { return Tag != 2; }

// Writes to the page that Tag selects at this moment, so Tag must be set before the call and not
// changed afterwards. The currency is not filled here; showEvent takes it from _PT.
void Ttediye_tahsilat::fillPage(const QString &number, Money amount, const QString &text)
{
    (collection() ? tahsilat_no1 : tahsilat_no2)->setText(number);
    (collection() ? mycur1 : mycur2)->setAmount(amount);
    (collection() ? txtmetin : txtmetix)->setPlainText(text);
}

// Loads the signatories and copy counts of both pages, since done() writes all of them back.
// Number, amount and text are left as fillPage set them.
void Ttediye_tahsilat::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const account_receipts::Signatories s = account_receipts::readSignatories();
    Edit1->setText(s.payer);
    Edit2->setText(s.receiver);
    Edit3->setText(s.collector);
    yazdirAdet->setValue(s.collectionCopies);
    yazdirAdet2->setValue(s.paymentCopies);
    pages->setCurrentIndex(collection() ? 0 : 1);
    setWindowTitle(collection() ? QStringLiteral("Tahsilat Makbuzu") : QStringLiteral("Tediye Makbuzu"));
    // _PT counts from 1 and the index from 0: _PT 2 selects index 1. Values outside the list are
    // clamped, so 0 gives the first currency and 5 the third.
    drp_pt->setCurrentIndex(qBound(0, _PT - 1, 2));
    drp_pt2->setCurrentIndex(qBound(0, _PT - 1, 2));
    (collection() ? txtmetin : txtmetix)->setFocus();
}

// Takes number, text, amount, currency and copies from the page shown, but all three signatories
// whichever page it is. Nothing is validated here; both callers run acceptTypedValues first.
report::Document Ttediye_tahsilat::makbuz_doldur() const
{
    const bool c = collection();
    account_receipts::Print p;
    p.kind = c ? account_receipts::Kind::Collection : account_receipts::Kind::Payment;
    p.number = (c ? tahsilat_no1 : tahsilat_no2)->text();
    p.text = (c ? txtmetin : txtmetix)->toPlainText();
    // A box without an amount prints as a default Money.
    p.amount = (c ? mycur1 : mycur2)->amount().value_or(Money());
    p.currency = (c ? drp_pt : drp_pt2)->currentData().toInt();
    p.collector = Edit3->text();
    p.payer = Edit1->text();
    p.receiver = Edit2->text();
    p.printed = Clock::now();
    p.page = account_receipts::pageSetup();
    p.page.copies = (c ? yazdirAdet : yazdirAdet2)->value();
    // The parts are joined without a separator, so AppDir has to end with one. When the file does
    // not exist, logoFile keeps its default.
    const QString logo = AppDir + CompanyCode + QStringLiteral(".bmp");
    if (QFile::exists(logo))
        p.logoFile = logo;
    return account_receipts::receiptDocument(p);
}

// Reached from both print buttons and F2. The right is tested again here, and a refused typed
// value stops before anything is printed. With _kapan2 set the dialog closes after printing, which
// also stores the signatories through done().
void Ttediye_tahsilat::YazdirClick()
{
    if (!rights.Repx || !acceptTypedValues(this))
        return;
    report::print(makbuz_doldur());
    if (_kapan2)
        close();
}

// Same checks as printing, but the dialog stays open whatever _kapan2 says.
void Ttediye_tahsilat::OnizleClick()
{
    if (!rights.Repx || !acceptTypedValues(this))
        return;
    report::preview(makbuz_doldur(), this);
}

// Accepting, rejecting and closing a visible QDialog all end here, so the signatories and copies
// are kept even when nothing was printed. The values of the page not shown go back as showEvent
// loaded them.
void Ttediye_tahsilat::done(int result)
{
    account_receipts::writeSignatories({.payer = Edit1->text(), .receiver = Edit2->text(), .collector = Edit3->text(),
                                        .collectionCopies = yazdirAdet->value(),
                                        .paymentCopies = yazdirAdet2->value()});
    QDialog::done(result);
}
