// The page-setup and quantity dialogs; see frm_page_tp.h.
#include "stock/ui/frm_page_tp.h"

#include "core/ui/amount_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/prompt.h"
#include "stock/ui/stock_widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Holds two dialogs, one for page setup and one for a single quantity. In the first, getObjInf
// fills the boxes from a PageSetup and SetValues writes them back through applyPageForm, which may
// refuse a box. Its sizes and margins are plain text boxes, and Kaydet accepts without checking
// them, so a caller must look at what SetValues returns. The quantity dialog does check its box
// before accepting, and quantity reads the amount from it.
QLineEdit *sizeBox(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

} // namespace

Tpage_tp::Tpage_tp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("page_tp"));
    setWindowTitle(QStringLiteral("Sayfa Ayarları"));
    PaperSize = new QComboBox(this);
    PaperSize->setObjectName(QStringLiteral("PaperSize"));
    // The position chosen here travels as PageForm::paper in both directions, so the items must
    // keep the order of paperNames.
    PaperSize->addItems(report::PageSetup::paperNames());
    PageWidth = sizeBox(this, QStringLiteral("PageWidth"));
    PageLength = sizeBox(this, QStringLiteral("PageLength"));
    OrientationCB = new QComboBox(this);
    OrientationCB->setObjectName(QStringLiteral("OrientationCB"));
    // Position 1 is landscape; getObjInf, form and landscape all count on this order.
    OrientationCB->addItems({QStringLiteral("Dikey"), QStringLiteral("Yatay")});
    Topmargin = sizeBox(this, QStringLiteral("Topmargin"));
    BottomMargin = sizeBox(this, QStringLiteral("BottomMargin"));
    LeftMargin = sizeBox(this, QStringLiteral("LeftMargin"));
    RightMargin = sizeBox(this, QStringLiteral("RightMargin"));
    OutBinTp = new QComboBox(this);
    OutBinTp->setObjectName(QStringLiteral("OutBinTp"));
    // As with the paper, only the position is exchanged, as PageForm::tray.
    OutBinTp->addItems(stock::trayCaptions());

    auto *sizes = new QGroupBox(QStringLiteral("Sayfa Boyutları"), this);
    auto *sizeForm = new QFormLayout(sizes);
    sizeForm->addRow(PaperSize);
    sizeForm->addRow(QStringLiteral("Genişlik"), PageWidth);
    sizeForm->addRow(QStringLiteral("Yükseklik"), PageLength);
    sizeForm->addRow(OrientationCB);
    auto *margins = new QGroupBox(QStringLiteral("Kenar Boşluklar"), this);
    auto *marginForm = new QFormLayout(margins);
    marginForm->addRow(QStringLiteral("Üst"), Topmargin);
    marginForm->addRow(QStringLiteral("Alt"), BottomMargin);
    marginForm->addRow(QStringLiteral("Sol"), LeftMargin);
    marginForm->addRow(QStringLiteral("Sağ"), RightMargin);
    auto *tray = new QGroupBox(QStringLiteral("Kağıt Çıkış Türü"), this);
    (new QVBoxLayout(tray))->addWidget(OutBinTp);

    Kaydet = namedButton(this, QStringLiteral("Kaydet"), QStringLiteral("Kaydet"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sizes);
    layout->addWidget(margins);
    layout->addWidget(tray);
    layout->addLayout(buttonRow({Kaydet, Vazgec}));
    connect(Kaydet, &QPushButton::clicked, this, &QDialog::accept);
    // reject is virtual, so this click runs the override in the class, which goes through
    // TypedWork::reject.
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    new TypedWork(this);
}

// pageForm has already turned the page into texts and list positions, so they are put into the
// boxes unchanged.
void Tpage_tp::getObjInf(const report::PageSetup &page)
{
    const stock::PageForm f = stock::pageForm(page);
    OutBinTp->setCurrentIndex(f.tray);
    PaperSize->setCurrentIndex(f.paper);
    PageWidth->setText(f.width);
    PageLength->setText(f.length);
    Topmargin->setText(f.top);
    BottomMargin->setText(f.bottom);
    LeftMargin->setText(f.left);
    RightMargin->setText(f.right);
    OrientationCB->setCurrentIndex(f.landscape ? 1 : 0);
}

// Collects the boxes as they stand, with the numbers still as typed text; reading them is left to
// applyPageForm.
stock::PageForm Tpage_tp::form() const
{
    return {.paper = PaperSize->currentIndex(),
            .width = PageWidth->text(),
            .length = PageLength->text(),
            .landscape = OrientationCB->currentIndex() == 1,
            .top = Topmargin->text(),
            .bottom = BottomMargin->text(),
            .left = LeftMargin->text(),
            .right = RightMargin->text(),
            .tray = OutBinTp->currentIndex()};
}

// Returns true when nothing was refused. Otherwise it shows a message, puts the focus on a box to
// correct, with its text selected, and returns false.
bool Tpage_tp::SetValues(report::PageSetup &page)
{
    const std::optional<stock::PageBox> refused = stock::applyPageForm(form(), page);
    if (!refused)
        return true;
    // Margins stands for the margins together and has no row in the table below, so it must be
    // handled before the lookup. The focus goes to the top margin as the first of them.
    if (*refused == stock::PageBox::Margins) {
        prompt::messageBox(QStringLiteral("Dikkat"), report::PageSetup::kNoPrintableArea, prompt::Icon::Warning);
        Topmargin->setFocus();
        Topmargin->selectAll();
        return false;
    }
    // The rows are picked by the numeric value of PageBox, so they must follow the order of that
    // enum: a value of 2 picks Topmargin and the caption "Üst". A new box needs its row at the
    // matching place.
    const struct {
        QLineEdit *box;
        const char *caption;
    } boxes[] = {{PageWidth, "Genişlik"}, {PageLength, "Yükseklik"}, {Topmargin, "Üst"},
                 {BottomMargin, "Alt"},   {LeftMargin, "Sol"},        {RightMargin, "Sağ"}};
    const auto &b = boxes[int(*refused)];
    // Both texts go into one arg call, which replaces the markers in a single pass. With two
    // chained calls, a "%2" in the first text would be taken for a marker.
    prompt::messageBox(QStringLiteral("Dikkat"),
                       QStringLiteral("\r\n%1 : \"%2\" geçerli bir sayı değil.")
                           .arg(QString::fromUtf8(b.caption), b.box->text()),
                       prompt::Icon::Warning);
    b.box->setFocus();
    b.box->selectAll();
    return false;
}

// Reads the box, not a PageSetup, so it gives the current choice even before SetValues has run.
int Tpage_tp::paperPosition() const { return PaperSize->currentIndex(); }
bool Tpage_tp::landscape() const { return OrientationCB->currentIndex() == 1; }

Tmiktar_gir::Tmiktar_gir(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("miktar_gir"));
    setWindowTitle(QStringLiteral("Miktar Giriniz"));
    CurrencyEdit1 = stock_ui::numberBox(this, QStringLiteral("CurrencyEdit1"), 2, QStringLiteral("Miktar"));
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    // Enter confirms the dialog through this default button, as WindowKeys is told below to leave
    // the key alone.
    Tamam->setDefault(true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Miktar Giriniz : "), CurrencyEdit1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({Tamam, Vazgec}));
    connect(Tamam, &QPushButton::clicked, this, [this] {
        // If the typed text is not accepted, the dialog stays open.
        if (acceptTypedValues(this))
            accept();
    });
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects, KeepsEnter{"one quantity box: Enter confirms it"});
    TypedWork::declare(this, HoldsNoTypedWork{"one quantity for its caller"});
}

// Reads the box whether the dialog was accepted or not, so after Vazgec it still gives an amount;
// the dialog's result tells whether it counts.
Money Tmiktar_gir::quantity() const { return stock_ui::amountOf(CurrencyEdit1); }

void Tmiktar_gir::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing starts again from 1, dropping the previous quantity. The text is selected
    // below, so typing 5 gives 5 and Enter alone gives 1.
    CurrencyEdit1->setAmount(Money::fromWhole(1));
    CurrencyEdit1->setFocus();
    CurrencyEdit1->selectAll();
}
