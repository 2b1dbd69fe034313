// The form prints and the copies dialog; see frm_fatura_yazdir.h.
#include "invoices/ui/frm_fatura_yazdir.h"

#include "core/rights.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "invoices/invoice_layout.h"
#include "invoices/invoice_print.h"
#include "platform/report/render.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

void fillPrinterList(QComboBox *list)
{
    list->clear();
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty()) {
        list->addItem(QStringLiteral("<Yazıcı Bulunamadı>"));
        // The disabled state is what tells readers that the entry is only a message: both
        // printer() here and the receipt window test isEnabled() and pass an empty name instead of
        // the text.
        list->setEnabled(false);
        return;
    }
    list->addItems(printers);
    list->setEnabled(true);
    // indexOf gives -1 when there is no default printer or it is not listed; qMax turns that into
    // 0, the first printer.
    list->setCurrentIndex(qMax(0, printers.indexOf(QPrinterInfo::defaultPrinterName())));
}

Tfatura_yazdir_mik::Tfatura_yazdir_mik(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fatura_yazdir_mik"));
    setWindowTitle(QStringLiteral("Miktar"));
    yz_adet_ = new QSpinBox(this);
    yz_adet_->setObjectName(QStringLiteral("yz_adet"));
    yz_adet_->setRange(1, 10);
    prnList = new QComboBox(this);
    prnList->setObjectName(QStringLiteral("prnList"));
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    Tamam->setDefault(true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kaç adet yazdırılsın ?"), yz_adet_);
    form->addRow(QStringLiteral("Yazıcı Seçiniz :"), prnList);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({Tamam, Vazgec}));
    connect(Tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, std::function<void()>(), KeepsEnter{"the copies to print: Enter prints them"});
    WindowKeys::keepEscape(this, "the print's last step: Break cancels it, a stray Esc never does");
    TypedWork::declare(this, HoldsNoTypedWork{"the copies to print"});
}

int Tfatura_yazdir_mik::yz_adet() const { return yz_adet_->value(); }

// An empty name means that no printer could be chosen. yazdir then leaves its remembered printer
// as it was.
QString Tfatura_yazdir_mik::printer() const { return prnList->isEnabled() ? prnList->currentText() : QString(); }

void Tfatura_yazdir_mik::showEvent(QShowEvent *event)
{
    // The list is read again at each opening, so new printers appear and the selection returns to
    // the default printer. The number of copies is not reset and stays from the last time.
    fillPrinterList(prnList);
    QDialog::showEvent(event);
    yz_adet_->setFocus();
    // With the number selected, the first digit typed replaces it.
    yz_adet_->selectAll();
}

void Tfatura_yazdir_mik::keyPressEvent(QKeyEvent *event)
{
    // Break cancels; Escape does nothing here.
    if (event->key() == Qt::Key_Pause || event->key() == Qt::Key_Cancel) {
        reject();
        return;
    }
    // Without this return QDialog would reject the dialog on Escape.
    if (event->key() == Qt::Key_Escape)
        return;
    // Accepts directly, without QDialog's search for a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The flag decides the object name, which reader document() uses, and whether fis() is available.
Tcari_fatura_yazdir::Tcari_fatura_yazdir(bool dispatchNotes, QWidget *parent)
    : QWidget(parent), m_dispatchNotes(dispatchNotes)
{
    setObjectName(dispatchNotes ? QStringLiteral("cari_irsaliye_yazdir") : QStringLiteral("cari_fatura_yazdir"));
    WindowKeys::keepEscape(this, "holds the printout's layout; never shown to the user");
}

// Reads the saved record and lays it out with the layout file read anew on each call. An
// unreadable record returns before _DIS_FR is touched, so the mask of the previous document
// remains.
std::optional<report::Document> Tcari_fatura_yazdir::document(qint32 chid, bool isIrsaliye)
{
    auto printout = m_dispatchNotes ? invoices::readDispatchNotePrintout(chid) : invoices::readInvoicePrintout(chid);
    if (!printout)
        return std::nullopt;
    _DIS_FR = printout->mask;
    report::Document d = invoices::formDocument(invoices::InvoiceLayout::read(), *printout, isIrsaliye);
    // The count must be set before this call; the two print methods do so. A preview carries the
    // count left by the last print.
    d.page.copies = m_copies;
    return d;
}

bool Tcari_fatura_yazdir::printNow(qint32 chid, bool isIrsaliye)
{
    const auto d = document(chid, isIrsaliye);
    // False covers both an unreadable document and a print that failed.
    return d && report::print(*d, m_printer);
}

// Prints or previews one saved document. Without the Repx right nothing is read and the result is
// false.
bool Tcari_fatura_yazdir::yazdir(qint32 chid, bool isIrsaliye, bool preview, bool askCopies)
{
    if (!Rights_fatura.Repx)
        return false;
    if (preview) {
        const auto d = document(chid, isIrsaliye);
        if (d)
            report::preview(*d, window());
        // For a preview, true says only that the document could be read, not that anything was
        // printed. askCopies plays no part on this path.
        return d.has_value();
    }
    // Starts again at one, so that five copies chosen for one document are not repeated for the
    // next. The printer is deliberately not reset here and carries over.
    m_copies = 1;
    if (askCopies) {
        WindowRegistry &reg = WindowRegistry::instance();
        auto *copies = reg.autoCreated(keys::Tfatura_yazdir_mik);
        if (!copies)
            copies = reg.onDemand(keys::Tfatura_yazdir_mik);
        // A missing or cancelled dialog ends the print with false, leaving the count at 1 and the
        // printer unchanged.
        if (!copies || reg.runKeptModal(WindowRegistry::widgetOf(copies)) != QDialog::Accepted)
            return false;
        m_copies = copies->yz_adet();
        if (!copies->printer().isEmpty())
            m_printer = copies->printer();
    }
    return printNow(chid, isIrsaliye);
}

bool Tcari_fatura_yazdir::yazdirKayitSonrasi(qint32 chid, bool isIrsaliye, int copies, const QString &printer)
{
    if (!Rights_fatura.Repx)
        return false;
    // Copies and printer come from the caller, with no dialog. A count of 0 or less becomes 1, and
    // an empty printer name keeps the one used before.
    m_copies = qMax(1, copies);
    if (!printer.isEmpty())
        m_printer = printer;
    return printNow(chid, isIrsaliye);
}

bool Tcari_fatura_yazdir::fis(qint32 chid, bool preview)
{
    // Vouchers exist for invoices only, so the dispatch-note variant refuses at once.
    if (m_dispatchNotes || !Rights_fatura.Repx)
        return false;
    auto printout = invoices::readInvoicePrintout(chid);
    if (!printout)
        return false;
    // This bypasses document(): the page comes from voucherPage(), and neither m_copies nor
    // _DIS_FR is used or changed. Only the remembered printer is shared with the form prints.
    const report::Document d = invoices::voucherDocument(*printout, invoices::voucherPage());
    if (preview) {
        report::preview(d, window());
        return true;
    }
    return report::print(d, m_printer);
}
