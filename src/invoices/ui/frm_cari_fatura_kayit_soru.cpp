// The save question.
#include "invoices/ui/frm_cari_fatura_kayit_soru.h"

#include "core/currency_format.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/ui/amount_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "invoices/ui/frm_cari_fatura_taksit.h"
#include "invoices/editor_keys.h"
#include "platform/prompt.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Fixed dialog width in pixels. Full-width parts subtract 16 for an 8 pixel margin on each side,
// so the text label is 380 - 16 = 364 wide.
const int kWidth = 380;

} // namespace

// Places every widget by hand, then connects the signals, then runs the after-save layout once.
// The handlers reach widgets created late in this constructor, so a connection made earlier could
// run one against a pointer that is not set yet.
Tcari_fatura_kayit_soru::Tcari_fatura_kayit_soru(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cari_fatura_kayit_soru"));
    setWindowTitle(QStringLiteral("Fatura Kayıt"));
    auto *text = new QLabel(QStringLiteral("Fatura Durumu ve Fatura Para Türü alanları Fatura Kayıt sonrası "
                                           "kilitlenecektir. Bu alanları lütfen doğrulayınız."),
                            this);
    text->setWordWrap(true);
    text->setGeometry(8, 6, kWidth - 16, 40);

    auto *lblPt = new QLabel(QStringLiteral("Fatura Para Türü"), this);
    lblPt->setGeometry(8, 54, 120, 22);
    drp_pt = new QComboBox(this);
    drp_pt->setObjectName(QStringLiteral("drp_pt"));
    // Each entry carries its currency id as item data. currency() and setCurrency() work on that
    // id and not on the row, so id 1 sits in row 0.
    for (qint16 pt = 1; pt <= 3; ++pt)
        drp_pt->addItem(GetParaTuruAdi(pt), pt);
    drp_pt->setGeometry(136, 54, 120, 22);

    btnDurum = namedButton(this, QStringLiteral("btnDurum"), QStringLiteral("Fatura Durumu*"));
    btnDurum->setGeometry(8, 82, 120, 24);
    // Without focus the button stays out of the Tab order, and a click on it leaves the focus
    // where it was. The keyboard way to the same window is F10.
    btnDurum->setFocusPolicy(Qt::NoFocus);
    fat_durumu = new QComboBox(this);
    fat_durumu->setObjectName(QStringLiteral("fat_durumu"));
    // The order is a rule: closedInvoice() reads row 1 as closed and setClosedInvoice() writes
    // rows 0 and 1.
    fat_durumu->addItems({QStringLiteral("Açık Fatura"), QStringLiteral("Kapalı Fatura")});
    fat_durumu->setGeometry(136, 82, 120, 22);

    lblPesin = new QLabel(QStringLiteral("Peşin Ödenen"), this);
    lblPesin->setGeometry(8, 110, 120, 22);
    iPesin = new AmountBox(AmountRule{.caption = QStringLiteral("Peşin Ödenen"), .signAllowed = true}, this);
    iPesin->setObjectName(QStringLiteral("iPesin"));
    iPesin->setGeometry(136, 110, 120, 22);
    lblKalan = new QLabel(QStringLiteral("Kalan :"), this);
    lblKalan->setGeometry(260, 110, 40, 22);
    iKalan = new AmountBox(AmountRule{.caption = QStringLiteral("Kalan"), .signAllowed = true}, this);
    iKalan->setObjectName(QStringLiteral("iKalan"));
    // The remainder is derived by updateRemainder() and can't be typed.
    iKalan->setReadOnly(true);
    iKalan->setFocusPolicy(Qt::NoFocus);
    iKalan->setGeometry(300, 110, 72, 22);

    auto *lblSonra = new QLabel(QStringLiteral("Kayıt Sonrası"), this);
    lblSonra->setGeometry(8, 126 + 0, 120, 22);
    lblSonra->move(8, 128);
    fat_kayit_sonrasi = new QComboBox(this);
    fat_kayit_sonrasi->setObjectName(QStringLiteral("fat_kayit_sonrasi"));
    // Row 0 means no printing. applyAfterSaveRule() treats each row above 0 as a print choice, and
    // afterSave() hands out the bare row number, so a reordering changes what callers receive.
    fat_kayit_sonrasi->addItems({QStringLiteral("<Kayıt Sonrası İşlem Yapma>"),
                                 QStringLiteral("Kayıt Sonrası Fatura Yazdır"),
                                 QStringLiteral("Kayıt Sonrası İrsaliye Yazdır")});
    fat_kayit_sonrasi->setGeometry(136, 128, 236, 22);

    lblAdet = new QLabel(QStringLiteral("Kaç Adet ?"), this);
    lblAdet->setGeometry(8, 156, 120, 22);
    yazdir_adet = new QSpinBox(this);
    yazdir_adet->setObjectName(QStringLiteral("yazdir_adet"));
    yazdir_adet->setRange(1, 99);
    yazdir_adet->setGeometry(136, 156, 60, 22);
    lblYazici = new QLabel(QStringLiteral("Yazıcı"), this);
    lblYazici->setGeometry(8, 180, 120, 22);
    prnList = new QComboBox(this);
    prnList->setObjectName(QStringLiteral("prnList"));
    prnList->setGeometry(136, 180, 236, 22);

    // Gets no position here. The line and both buttons move with the printing choice, so
    // applyAfterSaveRule() places them.
    rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    Kaydet = namedButton(this, QStringLiteral("Kaydet"), QStringLiteral("Kaydet"));
    Kaydet->setToolTip(QStringLiteral("Fatura Kaydet (F2)"));
    Dur = namedButton(this, QStringLiteral("Dur"), QStringLiteral("Dur !"));
    Dur->setToolTip(QStringLiteral("Vazgeç (F12)"));

    connect(fat_durumu, &QComboBox::currentIndexChanged, this, [this] { applyStatusRule(); });
    connect(fat_kayit_sonrasi, &QComboBox::currentIndexChanged, this, [this] { applyAfterSaveRule(); });
    connect(iPesin, &QLineEdit::textChanged, this, [this] { updateRemainder(); });
    connect(btnDurum, &QPushButton::clicked, this, [this] { openTerms(); });
    connect(Kaydet, &QPushButton::clicked, this, [this] { save(); });
    connect(Dur, &QPushButton::clicked, this, &QDialog::reject);
    Kaydet->setDefault(true);
    new WindowKeys(this, F12Key::Rejects, KeepsEnter{"a question: Enter presses its default button Kaydet"});
    TypedWork::declare(this, HoldsNoTypedWork{"the editor's save question: the editor keeps the work"});
    new WindowDrag(this, {this});
    // Must come before applyAfterSaveRule(), which places the buttons from width(). At 380 Kaydet
    // starts at 200 and Dur at 288, and Dur ends at 372, 8 pixels from the edge.
    setFixedWidth(kWidth);
    applyAfterSaveRule();
    ApplyStyleWidth(this);
    declareRights(this, {
                            {"fat_kayit_sonrasi", &Rights_fatura, &ModuleRights::Repx},
                        });
}

qint16 Tcari_fatura_kayit_soru::currency() const { return qint16(drp_pt->currentData().toInt()); }

// An id that is not in the list is ignored and the current choice stays.
void Tcari_fatura_kayit_soru::setCurrency(qint16 ptid)
{
    const int at = drp_pt->findData(ptid);
    if (at >= 0)
        drp_pt->setCurrentIndex(at);
}

bool Tcari_fatura_kayit_soru::closedInvoice() const { return fat_durumu->currentIndex() == 1; }

void Tcari_fatura_kayit_soru::setClosedInvoice(bool closed) { fat_durumu->setCurrentIndex(closed ? 1 : 0); }

// An empty amount box counts as zero, so the remainder and the checks in save() always have a
// number to work with.
Money Tcari_fatura_kayit_soru::cashPart() const { return iPesin->amount().value_or(Money()); }

void Tcari_fatura_kayit_soru::setCashPart(Money amount)
{
    iPesin->setAmount(amount);
    updateRemainder();
}

// The total is kept apart from the widgets, as the dialog has no box for it. It feeds the
// remainder, the checks in save() and the term options window.
void Tcari_fatura_kayit_soru::setGrandTotal(Money amount)
{
    m_grandTotal = amount;
    updateRemainder();
}

int Tcari_fatura_kayit_soru::afterSave() const { return fat_kayit_sonrasi->currentIndex(); }

int Tcari_fatura_kayit_soru::copies() const { return yazdir_adet->value(); }

// showEvent() disables the list when it holds only the "no printer" entry, so the disabled state
// is what turns that entry into an empty name here.
QString Tcari_fatura_kayit_soru::printer() const { return prnList->isEnabled() ? prnList->currentText() : QString(); }

// A total of 1000 with a cash part of 250 shows 750. The result goes negative while a cash part
// above the total is typed; save() refuses that for an open invoice.
void Tcari_fatura_kayit_soru::updateRemainder() { iKalan->setAmount(m_grandTotal - cashPart()); }

// The cash part and the remainder show only for an open invoice that is not a dispatch note. The
// asterisk and the F10 hint on the button follow the status alone, because openTerms() does
// nothing for a closed invoice.
void Tcari_fatura_kayit_soru::applyStatusRule()
{
    const bool open = !closedInvoice() && !_iIrsaliye;
    for (QWidget *w : {static_cast<QWidget *>(lblPesin), static_cast<QWidget *>(iPesin),
                       static_cast<QWidget *>(lblKalan), static_cast<QWidget *>(iKalan)})
        w->setVisible(open);
    btnDurum->setText(closedInvoice() ? QStringLiteral("Fatura Durumu") : QStringLiteral("Fatura Durumu*"));
    btnDurum->setToolTip(closedInvoice() ? QString() : QStringLiteral("Taksit seçenekleri (F10)"));
}

// Shows or hides the copies and printer rows, then moves the line and buttons up or down by 48
// pixels to close the gap: the buttons stand at 211 with the rows and at 163 without. The fixed
// height has to change in the same step, or the buttons would be cut off or leave an empty strip.
void Tcari_fatura_kayit_soru::applyAfterSaveRule()
{
    const bool printing = fat_kayit_sonrasi->currentIndex() > 0;
    for (QWidget *w : {static_cast<QWidget *>(lblAdet), static_cast<QWidget *>(yazdir_adet),
                       static_cast<QWidget *>(lblYazici), static_cast<QWidget *>(prnList)})
        w->setVisible(printing);
    const bool styled = !StyleFile.isEmpty();
    rule->setGeometry(8, printing ? 202 : 154, width() - 16, 2);
    Kaydet->setGeometry(width() - 180, printing ? 211 : 163, 84, 26);
    Dur->setGeometry(width() - 92, printing ? 211 : 163, 84, 26);
    setFixedHeight(printing ? (styled ? 279 : 268) : (styled ? 232 : 220));
}

// Sets the dialog up afresh on each show. The caller must have set _iIrsaliye by then, since it
// decides which rows appear and which stored answers are read.
void Tcari_fatura_kayit_soru::showEvent(QShowEvent *event)
{
    btnDurum->setVisible(!_iIrsaliye);
    fat_durumu->setVisible(!_iIrsaliye);
    const invoices::SaveQuestionKeys keys = invoices::readSaveQuestionKeys(_iIrsaliye);
    // The stored row is forced into 0 to 2, the rows the list has; a stored 7 becomes 2. The
    // copies box does the same through its own range of 1 to 99.
    fat_kayit_sonrasi->setCurrentIndex(qBound(0, keys.fat_kayit_sonrasi, 2));
    yazdir_adet->setValue(keys.yazdir_adet);
    // Stays false unless save() gets through, so an answer from an earlier show can't count for
    // this one.
    _Kaydet = false;
    // Called directly because a combo box sends no change signal when it is set to the row it
    // already has, while _iIrsaliye may differ from the last show.
    applyStatusRule();
    applyAfterSaveRule();
    prnList->clear();
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty()) {
        prnList->addItem(QStringLiteral("<Yazıcı Bulunamadı>"));
        prnList->setEnabled(false);
    } else {
        prnList->addItems(printers);
        prnList->setEnabled(true);
        // indexOf() gives -1 when the default printer is missing from the list; qMax then selects
        // the first printer.
        const int current = printers.indexOf(QPrinterInfo::defaultPrinterName());
        prnList->setCurrentIndex(qMax(0, current));
    }
    QDialog::showEvent(event);
    fat_kayit_sonrasi->setFocus();
}

void Tcari_fatura_kayit_soru::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2) {
        Kaydet->click();
        return;
    }
    if (event->key() == Qt::Key_F10) {
        openTerms();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Opens the term options for an open invoice and takes the cash part and its payment kind back if
// they were saved there. F10 arrives here without going through the button, so the check for a
// closed invoice or a dispatch note has to be inside.
void Tcari_fatura_kayit_soru::openTerms()
{
    if (_iIrsaliye || closedInvoice())
        return;
    Tcari_fatura_taksit *terms = termOptionsWindow();
    if (!terms)
        return;
    // The window's own cID is passed back in, because fill() overwrites it and the account must
    // stay as it was. The number and date go in empty.
    terms->fill(fatura_tarihi, m_grandTotal, cashPart(), drp_odeme_turu, terms->cID, QString(), QDate());
    WindowRegistry::instance().runKeptModal(terms);
    // True only if the options were saved in this showing; showEvent() of that window clears it.
    // On any other way out the cash part here stays untouched.
    if (terms->_drm) {
        drp_odeme_turu = terms->paymentKindIndex();
        setCashPart(terms->cashPart());
    }
}

// Checks the answers, records them in _KapaliFatura and _Kaydet, and closes; it stores no invoice
// itself. Both flags are set before accept() so that they are ready when the dialog returns.
void Tcari_fatura_kayit_soru::save()
{
    if (!iPesin->accept())
        return;
    // An open invoice must leave something to pay. With a total of 1000, a cash part of 1200 or of
    // 1000 is refused and 999 passes. Closed invoices and dispatch notes skip this, as their cash
    // part is hidden.
    if (!_iIrsaliye && !closedInvoice()) {
        QString refusal;
        if (cashPart() > m_grandTotal)
            refusal = QStringLiteral("\r\nPeşin ödenen tutar fatura turarından büyük olamaz !");
        else if (cashPart() == m_grandTotal)
            refusal = QStringLiteral("\r\nFatura durumu AÇIK olup, Peşin Ödenen Tutar, Fatura Toplamına eşit "
                                     "olamaz !\r\nFatura durumunu KAPALI yapınız.");
        if (!refusal.isEmpty()) {
            prompt::messageBox(QStringLiteral("Dikkat"), refusal, prompt::Icon::Warning);
            iPesin->setFocus();
            return;
        }
    }
    _KapaliFatura = closedInvoice() ? QStringLiteral("E") : QStringLiteral("H");
    _Kaydet = true;
    accept();
}

// accept() and reject() both end here, so the print choice and the number of copies are remembered
// even when the user cancels. They go under the same _iIrsaliye that showEvent() reads with.
void Tcari_fatura_kayit_soru::done(int result)
{
    invoices::writeSaveQuestionKeys({fat_kayit_sonrasi->currentIndex(), yazdir_adet->value()}, _iIrsaliye);
    QDialog::done(result);
}
