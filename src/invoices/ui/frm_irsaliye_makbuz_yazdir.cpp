// The dispatch-note receipt window; see frm_irsaliye_makbuz_yazdir.h.
#include "invoices/ui/frm_irsaliye_makbuz_yazdir.h"

#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "invoices/ui/frm_fatura_yazdir.h"
#include "platform/report/render.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

Tirsaliye_makbuz_yazdir::Tirsaliye_makbuz_yazdir(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("irsaliye_makbuz_yazdir"));
    setWindowTitle(QStringLiteral("İrsaliye Makbuz"));
    yz_adet = new QSpinBox(this);
    yz_adet->setObjectName(QStringLiteral("yz_adet"));
    yz_adet->setRange(1, 10);
    prnList = new QComboBox(this);
    prnList->setObjectName(QStringLiteral("prnList"));
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    Edit1 = edit("Edit1");
    Edit2 = edit("Edit2");
    Edit3 = edit("Edit3");
    Edit4 = edit("Edit4");
    Edit5 = edit("Edit5");
    // The ampersands give the buttons their Alt keys: A prints, N previews and V cancels.
    Button1 = namedButton(this, QStringLiteral("Button1"), QStringLiteral("Y&azdır"));
    Button3 = namedButton(this, QStringLiteral("Button3"), QStringLiteral("Ö&nizle"));
    Button2 = namedButton(this, QStringLiteral("Button2"), QStringLiteral("&Vazgeç"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kaç adet yazdırılsın ?"), yz_adet);
    form->addRow(QStringLiteral("Yazıcı Seçiniz :"), prnList);
    const auto heading = [this, form](const QString &text) {
        auto *l = new QLabel(text, this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        form->addRow(l);
    };
    heading(QStringLiteral("Teslim Alan ;"));
    form->addRow(QStringLiteral("Adı Soyadı"), Edit1);
    form->addRow(QStringLiteral("Ünvanı"), Edit2);
    heading(QStringLiteral("Teslim Eden ;"));
    form->addRow(QStringLiteral("Adı Soyadı"), Edit3);
    form->addRow(QStringLiteral("Ünvanı"), Edit4);
    form->addRow(QStringLiteral("Rapor Not"), Edit5);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({Button1, Button3, Button2}));
    // Printing and previewing share print(), with true for the preview. Neither closes the window,
    // so a receipt can be previewed, corrected and then printed.
    connect(Button1, &QPushButton::clicked, this, [this] { print(false); });
    connect(Button3, &QPushButton::clicked, this, [this] { print(true); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    TypedWork::declare(this, HoldsNoTypedWork{"a receipt to print: its values are kept when it closes"});
    ApplyStyleWidth(this);
}

void Tirsaliye_makbuz_yazdir::addLine(const QString &code, const QString &name, Money quantity, const QString &unit,
                                      Money price, Money amount)
{
    // Lines are kept in the order of the calls, and document() lays out those added by then, so
    // the caller adds them before the user previews or prints.
    m_lines << invoices::receiptLine(code, name, quantity, unit, price, amount);
}

// Restores the copies and the five texts that done() stored at the last closing, then reads the
// printers anew, which selects the default printer again.
void Tirsaliye_makbuz_yazdir::showEvent(QShowEvent *event)
{
    const invoices::ReceiptMemory memory = invoices::ReceiptMemory::read();
    yz_adet->setValue(memory.copies);
    // The texts are matched to the fields by position in edits(). document() and done() use the
    // same order, so changing it would put remembered texts into the wrong fields.
    for (int i = 0; i < 5; ++i)
        edits()[i]->setText(memory.texts.value(i));
    fillPrinterList(prnList);
    QDialog::showEvent(event);
    yz_adet->setFocus();
}

// Builds the receipt from the added lines and the texts as they stand in the fields, not from the
// stored ones, so changes show at once.
report::Document Tirsaliye_makbuz_yazdir::document() const
{
    invoices::ReceiptMemory texts;
    // Assigning by index requires a new ReceiptMemory to come with five text slots.
    for (int i = 0; i < 5; ++i)
        texts.texts[i] = edits()[i]->text();
    report::PageSetup page;
    // Set before applyReceiptPage, which works on the same page object and therefore has the last
    // word.
    page.paper = report::PageSetup::Paper::A4;
    invoices::applyReceiptPage(invoices::kDispatchReceipt, page);
    return invoices::dispatchReceiptDocument(m_lines, texts, page);
}

void Tirsaliye_makbuz_yazdir::print(bool preview)
{
    report::Document d = document();
    if (preview) {
        report::preview(d, this);
        return;
    }
    // Only a real print needs the number of copies; the preview has already returned.
    d.page.copies = yz_adet->value();
    // When no printer was found the list is disabled and holds just a message, so an empty name is
    // passed in its place.
    report::print(d, prnList->isEnabled() ? prnList->currentText() : QString());
}

// QDialog sends accept, reject and the window's close button through done(), so the values are
// stored on cancelling too. They are written before the base class closes the window, and
// showEvent reads them back next time.
void Tirsaliye_makbuz_yazdir::done(int result)
{
    invoices::ReceiptMemory memory;
    memory.copies = yz_adet->value();
    for (int i = 0; i < 5; ++i)
        memory.texts[i] = edits()[i]->text();
    memory.write();
    QDialog::done(result);
}
