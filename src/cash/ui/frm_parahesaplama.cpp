// The currency converter window; see frm_parahesaplama.h. The arithmetic
// and the booking are currency_converter.cpp's.
#include "cash/ui/frm_parahesaplama.h"

#include "cash/currency_converter.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/sqlhelpers.h"
#include "core/contracts/kasa.h"
#include "core/ui/amount_box.h"
#include "core/window_registry.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Converts an amount of one currency into the two others and can book the exchange. Currencies
// travel as codes, 1 TL, 2 EUR and 3 USD, and each of the three pages holds one source and two
// targets. calculate() is the centre: it checks the boxes, has the converter work out both results
// and fills the page's panels; book() runs it again before it hands over the same figures. The two
// rate boxes are shared by the pages and filled through setRates(), by the caller before the show,
// by showEvent() or by the rate picker. m_ratesGiven tells showEvent() which of the first two
// applies.
QString shortName(int currency)
{
    return currency == 1 ? TLShortName : currency == 2 ? EURShortName : USDShortName;
}

// Rates and amounts are typed with the four decimals the arithmetic keeps.
AmountBox *amountBox(const QString &caption, QWidget *parent)
{
    return new AmountBox({.caption = caption, .decimals = 4, .emptyAllowed = false}, parent);
}

QString shown(Money value, int currency)
{
    // The blank at the end matches the "0 " that an empty panel shows.
    return formatCurr(GetParaTuruFormat(qint16(currency), true), value.raw()) + QLatin1Char(' ');
}

} // namespace

Tfrm_parahesaplama::Tfrm_parahesaplama(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_parahesaplama"));
    setWindowTitle(QStringLiteral("Döviz Dönüştürücü"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto *rates = new QGroupBox(QStringLiteral("Hesaplamada Kullanılacak Kur Bilgileri"), this);
    A_DM = amountBox(QStringLiteral("EUR Kuru"), rates);
    A_USD = amountBox(QStringLiteral("USD Kuru"), rates);
    auto *pick = new QToolButton(rates);
    pick->setText(QStringLiteral("..."));
    pick->setToolTip(QStringLiteral("F1: Kur seç"));
    auto *rateRow = new QHBoxLayout(rates);
    rateRow->addWidget(new QLabel(QStringLiteral("EUR"), rates));
    rateRow->addWidget(A_DM);
    rateRow->addWidget(new QLabel(QStringLiteral("USD"), rates));
    rateRow->addWidget(A_USD);
    rateRow->addWidget(pick);
    connect(pick, &QToolButton::clicked, this, &Tfrm_parahesaplama::pickRates);

    pages = new QTabWidget(this);
    const int sources[] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        Page &p = page[size_t(i)];
        p.source = sources[i];
        auto *w = new QWidget(pages);
        p.amount = amountBox(QStringLiteral("Çıkış tutarı"), w);
        p.amount->setToolTip(QStringLiteral("Çıkış tutarı"));
        p.first = new QLabel(QStringLiteral("0 "), w);
        p.second = new QLabel(QStringLiteral("0 "), w);
        for (QLabel *l : {p.first, p.second}) {
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        // Radio buttons with the same parent exclude each other. Each page's pair has its own
        // parent w, so a target picked on one page leaves the other pages' targets alone.
        p.toFirst = new QRadioButton(w);
        p.toSecond = new QRadioButton(w);
        auto *calc = new QPushButton(QStringLiteral("="), w);
        calc->setToolTip(QStringLiteral("Hesapla [ENTER]"));
        auto *clearButton = new QPushButton(QStringLiteral("C"), w);
        clearButton->setToolTip(QStringLiteral("yENİ"));
        // Enter in the amount calculates once, through its own signal.
        for (QPushButton *b : {calc, clearButton})
            b->setAutoDefault(false);
        auto *form = new QFormLayout(w);
        auto *amountRow = new QHBoxLayout;
        amountRow->addWidget(p.amount);
        amountRow->addWidget(calc);
        amountRow->addWidget(clearButton);
        // The info line on a row of its own: the amount takes the width a
        // figure of the range needs.
        form->addRow(new QLabel(w));
        form->addRow(amountRow);
        form->addRow(p.toFirst, p.first);
        form->addRow(p.toSecond, p.second);
        // The tab has no title yet; setCaptions() gives it one at the show.
        pages->addTab(w, QString());
        // The lambdas take the index i by value. The reference p is local to this round of the
        // loop and is not captured.
        connect(p.amount, &QLineEdit::returnPressed, this, [this, i] { calculate(i); });
        WindowKeys::keepEnterIn(p.amount, "Enter converts the amount, and the next one is typed here");
        connect(calc, &QPushButton::clicked, this, [this, i] { calculate(i); });
        connect(clearButton, &QPushButton::clicked, this, [this, i] { clear(i); });
    }
    // Page 3 lists EUR before TL, and offers EUR first for booking.
    page[0].firstCurrency = 2, page[0].secondCurrency = 3;
    page[1].firstCurrency = 1, page[1].secondCurrency = 3;
    page[2].firstCurrency = 2, page[2].secondCurrency = 1;
    // Connected after the loop, so the change of page that the first addTab() signals does not
    // reach it.
    connect(pages, &QTabWidget::currentChanged, this, [this](int i) { page[size_t(i)].amount->setFocus(); });

    auto *save = new QPushButton(QStringLiteral("Kasaya Kaydet"), this);
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &Tfrm_parahesaplama::book);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rates);
    layout->addWidget(pages);
    layout->addWidget(save);
    ApplyStyleWidth(this);

    new QShortcut(Qt::Key_F1, this, [this] { pickRates(); });
    new QShortcut(Qt::Key_F2, this, [this] { book(); });
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a converter: its amounts are a calculation"});
}

int Tfrm_parahesaplama::pagesIndex() const { return pages->currentIndex(); }

void Tfrm_parahesaplama::setRates(Money tlPerEur, Money tlPerUsd)
{
    // Only rates set while the window is hidden count as given by the caller. Rates picked while
    // it is open must not stop the next show from reading the latest row.
    m_ratesGiven = !isVisible();
    A_DM->setAmount(tlPerEur);
    A_USD->setAmount(tlPerUsd);
}

// Run at each show rather than once in the constructor, so short names changed in between are
// picked up. The third tab reads as the USD name, an arrow, then the EUR and TL names, following
// firstCurrency and secondCurrency.
void Tfrm_parahesaplama::setCaptions()
{
    for (int i = 0; i < 3; ++i) {
        Page &p = page[size_t(i)];
        const QString source = shortName(p.source);
        pages->setTabText(i, source + QStringLiteral(" -> ") + shortName(p.firstCurrency) + QStringLiteral("  ")
                                 + shortName(p.secondCurrency));
        auto *form = static_cast<QFormLayout *>(p.amount->parentWidget()->layout());
        // Finds the info line by its place: row 0 of the form, spanning both columns. The casts
        // are unchecked, so a row put above it in the constructor, or another layout on the page,
        // would break this.
        static_cast<QLabel *>(form->itemAt(0, QFormLayout::SpanningRole)->widget())
            ->setText(source + QStringLiteral(" dönüşümü. Giriş Yapın ve ENTER'e basın"));
        p.toFirst->setText(shortName(p.firstCurrency));
        p.toSecond->setText(shortName(p.secondCurrency));
    }
}

void Tfrm_parahesaplama::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setCaptions();
    for (Page &p : page)
        p.toFirst->setChecked(true);
    pages->setCurrentIndex(0);
    page[0].amount->setFocus();
    // The cash book hands over its active rate before the show; opened from
    // the main window the converter starts from the latest rate row.
    if (!m_ratesGiven) {
        Money usd, eur;
        GetLastKur(usd, eur);
        // GetLastKur() fills USD before EUR, while setRates() takes EUR first. Both are Money, so
        // a mix-up would compile and swap the rates.
        setRates(eur, usd);
    }
    // The preset holds for one show. A later show reads the latest rate row unless setRates() is
    // called again before it.
    m_ratesGiven = false;
}

// The boxes are checked in the order EUR rate, USD rate, amount, and the first one refused ends
// the call with the panels unchanged. A conversion that is refused blanks them instead.
bool Tfrm_parahesaplama::calculate(int index)
{
    pages->setCurrentIndex(index);
    Page &p = page[size_t(index)];
    p.amount->setFocus();
    // Text that is no amount is refused naming its box, never read as 0.
    for (AmountBox *box : {A_DM, A_USD, p.amount})
        if (!box->accept())
            return false;
    // Both rates are passed whatever the page, because both targets are worked out in one call.
    const auto results = converter::convertOrSay(p.source, p.amount->amount().value_or(Money()),
                                                 A_DM->amount().value_or(Money()), A_USD->amount().value_or(Money()));
    if (!results) {
        // The results of other rates are no longer shown as these ones'.
        blankResults(p);
        return false;
    }
    // Results come as (TL or EUR, then the other); the panels follow the page.
    const bool swapped = results->firstCurrency != p.firstCurrency;
    // On page 3 the panels want EUR (2) first, but the results come with TL (1) first; 1 differs
    // from 2, so they are swapped and the EUR figure lands in p.first. On page 1 the results start
    // with EUR as the page does, and nothing is swapped.
    p.first->setText(shown(swapped ? results->second : results->first, p.firstCurrency));
    p.second->setText(shown(swapped ? results->first : results->second, p.secondCurrency));
    return true;
}

// The typed amount stays, so the user can correct a rate and press Enter again.
void Tfrm_parahesaplama::blankResults(Page &p)
{
    p.first->setText(QStringLiteral("0 "));
    p.second->setText(QStringLiteral("0 "));
}

// Empties one page only; the rates and the chosen target stay.
void Tfrm_parahesaplama::clear(int index)
{
    Page &p = page[size_t(index)];
    p.amount->setAmount(Money());
    blankResults(p);
    p.amount->setFocus();
}

// Needs the TKASA dataset open and asks for that first, so without the cash book's form nothing is
// calculated or written. F2 and the button both come here.
void Tfrm_parahesaplama::book()
{
    db::Dataset *kasa = GlobalDataMod ? GlobalDataMod->ds(QStringLiteral("TKASA")) : nullptr;
    if (!kasa || !kasa->isOpen()) {
        prompt::messageBox(QStringLiteral("Dikkat"),
                           QStringLiteral("\r\nKayıt işlemi için kasa veri giriş formu açık olmalı !"),
                           prompt::Icon::Warning);
        return;
    }
    // The amount and rates on screen, not those of the last Enter: the
    // panels show again what is booked.
    const int index = pagesIndex();
    if (!calculate(index))
        return;
    const Page &p = page[size_t(index)];
    // The target is the currency code behind the ticked button, not its position: on page 3 the
    // second button gives 1, TL. The entry is passed today's date.
    converter::book({.source = p.source,
                     .amount = p.amount->amount().value_or(Money()),
                     .tlPerEur = A_DM->amount().value_or(Money()),
                     .tlPerUsd = A_USD->amount().value_or(Money()),
                     .target = p.toFirst->isChecked() ? p.firstCurrency : p.secondCurrency},
                    Clock::today());
}

// If the picker is left without a choice the rates stay as they are. New rates do not recalculate
// the panels; that happens at the next Enter, "=" or booking. DM carries the EUR rate.
void Tfrm_parahesaplama::pickRates()
{
    WindowRegistry::instance().runModal(keys::TKUR_SECC, {}, [this](contracts::TKUR_SECC &picker, int) {
        if (picker.chosen)
            setRates(picker.DM, picker.USD);
    });
}
