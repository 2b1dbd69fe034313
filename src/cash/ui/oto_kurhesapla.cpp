// The conversion dialog of the amount cells; see oto_kurhesapla.h.
#include "cash/ui/oto_kurhesapla.h"

#include "cash/amount_conversion.h"
#include "core/currency_format.h"
#include "core/ui/amount_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Converts one typed amount into the currency of the cash column the caller names in
// KurHesaplaAlan. That column selects one of three pages, and the page's two radio buttons say in
// which currency the amount is typed. showEvent() clears KurHesaplaDrm and writes the page's
// texts, F8 and F9 switch the currency, and TamamClick() stores the result before it accepts.
// KurHesaplaAlan must be set before the show and stay unchanged while the dialog is open, because
// the page is derived from it again at each step.
QString shortName(int currency)
{
    switch (currency) {
    case 2: return EURShortName;
    case 3: return USDShortName;
    default: return TLShortName;
    }
}

} // namespace

Toto_kurhesapla::Toto_kurhesapla(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("oto_kurhesapla"));
    setWindowTitle(QStringLiteral("Dönüştür ---> Aktar"));
    SAYFA = new QStackedWidget(this);
    SAYFA->setObjectName(QStringLiteral("SAYFA"));
    const char *pageNames[] = {"TL", "EUR", "USD"};
    const char *amountNames[] = {"Memo1", "Memo3", "Memo2"};
    // The index is the currency code less one, which shown() relies on: 0 is TL, 1 EUR, 2 USD. The
    // name lists follow the same order, hence Memo3 before Memo2.
    for (int i = 0; i < 3; ++i) {
        Page &p = pages[i];
        p.page = new QWidget(SAYFA);
        p.page->setObjectName(QLatin1String(pageNames[i]));
        auto *caption = new QLabel(QStringLiteral("MİKTARI GİRİNİZ"), p.page);
        p.title = new QLabel(p.page);
        // Any amount of a cell, a refund's minus included; empty is 0.
        p.amount = new AmountBox(AmountRule{.caption = QStringLiteral("MİKTARI GİRİNİZ"), .decimals = 4,
                                            .signAllowed = true, .emptyAllowed = false},
                                 p.page);
        p.amount->setObjectName(QLatin1String(amountNames[i]));
        p.amount->setAmount(Money());
        p.first = new QRadioButton(p.page);
        p.second = new QRadioButton(p.page);
        // The two buttons exclude each other because they share the page as parent, so a choice on
        // one page leaves the other pages alone.
        p.first->setChecked(true);
        for (QRadioButton *r : {p.first, p.second}) {
            // A click on a choice gives the focus back to the amount.
            connect(r, &QRadioButton::clicked, p.amount, [a = p.amount] { a->setFocus(); });
        }
        auto *v = new QVBoxLayout(p.page);
        v->addWidget(caption);
        v->addWidget(p.title);
        v->addWidget(p.amount);
        v->addWidget(p.first);
        v->addWidget(p.second);
        SAYFA->addWidget(p.page);
    }
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Tamam->setDefault(true);
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SAYFA);
    layout->addLayout(buttonRow({Tamam, Vazgec}));
    connect(Tamam, &QPushButton::clicked, this, &Toto_kurhesapla::TamamClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects, KeepsEnter{"one amount to convert: Enter converts it"});
    TypedWork::declare(this, HoldsNoTypedWork{"one amount for its caller's cell"});
    resize(320, 200);
    ApplyStyleWidth(this);
}

Toto_kurhesapla::Page &Toto_kurhesapla::shown()
{
    const int currency = amount_conversion::currencyOfColumn(KurHesaplaAlan);
    // Codes start at 1 and the array at 0, so USD, code 3, gives pages[2]. A code of 0 is raised
    // to 1 and lands on the TL page instead of index -1.
    return pages[qMax(currency, 1) - 1];
}

void Toto_kurhesapla::showEvent(QShowEvent *event)
{
    // Cleared before anything else, so that a cancelled run leaves false for the caller.
    KurHesaplaDrm = false;
    Page &p = shown();
    SAYFA->setCurrentWidget(p.page);
    const int currency = amount_conversion::currencyOfColumn(KurHesaplaAlan);
    // Columns from 4 up are titled as expense, lower ones as income.
    p.title->setText((KurHesaplaAlan >= 4 ? QStringLiteral("GİDER ") : QStringLiteral("GELİR "))
                     + shortName(currency) + QStringLiteral(" Alanı İçin Dönüştürülecek"));
    const auto [first, second] = amount_conversion::typedCurrencies(KurHesaplaAlan);
    p.first->setText(QStringLiteral("%1 Girişi yapacağım-F8").arg(shortName(first)));
    p.second->setText(QStringLiteral("%1 Girişi yapacağım-F9").arg(shortName(second)));
    QDialog::showEvent(event);
    p.amount->setFocus();
    // The amount of an earlier run is still in the box; selecting it lets the first keystroke
    // replace it.
    p.amount->selectAll();
}

void Toto_kurhesapla::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F8 || event->key() == Qt::Key_F9) {
        Page &p = shown();
        (event->key() == Qt::Key_F8 ? p.first : p.second)->setChecked(true);
        p.amount->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Toto_kurhesapla::TamamClick()
{
    Page &p = shown();
    // A refused amount keeps the dialog open and leaves the result fields as they were.
    if (!p.amount->accept())
        return;
    const auto [first, second] = amount_conversion::typedCurrencies(KurHesaplaAlan);
    const std::optional<Money> converted = amount_conversion::convertForColumn(
        p.amount->amount().value_or(Money()), p.first->isChecked() ? first : second, KurHesaplaAlan);
    if (!converted)
        return;
    // Both results are set before accept(), since the caller's modal call returns after it.
    KurHesaplaTutar = *converted;
    KurHesaplaDrm = true;
    accept();
}
