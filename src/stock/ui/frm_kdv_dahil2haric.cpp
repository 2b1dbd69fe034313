// The VAT calculator; see frm_kdv_dahil2haric.h.
#include "stock/ui/frm_kdv_dahil2haric.h"

#include "core/line_arithmetic.h"
#include "core/ui/amount_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "stock/stock_dialogs.h"
#include "platform/prompt.h"
#include "stock/ui/stock_widgets.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Turns a VAT-inclusive price and a rate into the exclusive price while the user types. A text
// change in either input box runs recalc, which shows its result in the third box and returns it.
// Tamam keeps that returned value in _snc before accepting, while Vazgec stores zero. Each showing
// starts from a zero price but keeps the last rate.
Tkdv_dahil2haric::Tkdv_dahil2haric(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("kdv_dahil2haric"));
    setWindowTitle(QStringLiteral("KDV Hesap :"));
    KDV_DAHIL = stock_ui::numberBox(this, QStringLiteral("KDV_DAHIL"), 2, QStringLiteral("KDV Dahil Fiyat"));
    // A whole percent; -100 or below gives a price of 0, as the calculation says.
    KDV_ORANI = stock_ui::numberBox(this, QStringLiteral("KDV_ORANI"), 0, QStringLiteral("KDV Oranı %"));
    // Set before the signals are connected: recalc writes to KDV_HARIC, which does not exist yet.
    KDV_ORANI->setAmount(Money::fromWhole(18));
    KDV_HARIC = stock_ui::numberBox(this, QStringLiteral("KDV_HARIC"), 2);
    KDV_HARIC->setReadOnly(true);
    KDV_HARIC->setFocusPolicy(Qt::NoFocus);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("KDV Dahil Fiyat"), KDV_DAHIL);
    form->addRow(QStringLiteral("KDV Oranı %"), KDV_ORANI);
    form->addRow(QStringLiteral("KDV Dariç Fiyat"), KDV_HARIC);
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    // QDialog makes its buttons auto-default, so Enter in a number box would press one instead of
    // moving to the next control.
    for (QPushButton *b : {Tamam, Vazgec})
        b->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({Tamam, Vazgec}));
    // Typed or set, the price inclusive of VAT recomputes the other.
    connect(KDV_DAHIL, &QLineEdit::textChanged, this, &Tkdv_dahil2haric::recalc);
    connect(KDV_ORANI, &QLineEdit::textChanged, this, &Tkdv_dahil2haric::recalc);
    connect(Tamam, &QPushButton::clicked, this, [this] {
        if (!acceptTypedValues(this))
            return;
        // The exact price, not the two decimals shown.
        const std::optional<Money> price = recalc();
        // Without a price the dialog stays open and _snc is left as it was.
        if (!price) {
            prompt::messageDlg(lines::tooLargeMessage(QStringLiteral("KDV Dariç Fiyat")), prompt::DlgType::Warning);
            return;
        }
        _snc = *price;
        accept();
    });
    connect(Vazgec, &QPushButton::clicked, this, [this] {
        _snc = Money();
        reject();
    });
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    TypedWork::declare(this, HoldsNoTypedWork{"a calculator"});
    ApplyStyleWidth(this);
}

int Tkdv_dahil2haric::rate() const { return int(stock_ui::amountOf(KDV_ORANI).wholePart()); }
void Tkdv_dahil2haric::setRate(int percent) { KDV_ORANI->setAmount(Money::fromWhole(percent)); }

std::optional<Money> Tkdv_dahil2haric::recalc()
{
    const std::optional<Money> price = stock::vatExclusive(stock_ui::amountOf(KDV_DAHIL), rate());
    KDV_HARIC->setAmount(price.value_or(Money::outOfRange()));
    return price;
}

void Tkdv_dahil2haric::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Esc rejects without running the Vazgec handler, so clearing here keeps an earlier price from
    // being handed back.
    _snc = Money();
    KDV_DAHIL->setValue(0);
    // Setting 0 over a 0 changes no text and sends no signal, hence the direct call.
    recalc();
    KDV_DAHIL->setFocus();
    KDV_DAHIL->selectAll();
}
