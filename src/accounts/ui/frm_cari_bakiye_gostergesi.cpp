// The balance popup; see frm_cari_bakiye_gostergesi.h.
#include "accounts/ui/frm_cari_bakiye_gostergesi.h"

#include "accounts/account_balance.h"
#include "core/currency_format.h"
#include "core/readers.h"
#include "core/settings.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/numbermask.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

// Shows one account's debit, credit, balance, risk and state in a chosen currency, over all time
// or a period. The controls lead to hesapla(), which reads the account and its figures afresh and
// rewrites the labels, so no figures are kept between calls. rcID must be set before the window is
// shown, because showEvent() sets the starting currency and dates and computes at once. Closing
// destroys the window.
Tcari_bakiye_gostergesi::Tcari_bakiye_gostergesi(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("cari_bakiye_gostergesi"));
    setWindowTitle(QStringLiteral("Cari B/A"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto label = [this](const QString &name) {
        auto *l = new QLabel(this);
        l->setObjectName(name);
        return l;
    };
    CariNo = label(QStringLiteral("CariNo"));
    Unvan = label(QStringLiteral("Unvan"));
    Borc = label(QStringLiteral("Borc"));
    Alacak = label(QStringLiteral("Alacak"));
    Bakiye = label(QStringLiteral("Bakiye"));
    Durum = label(QStringLiteral("Durum"));
    Risk = label(QStringLiteral("Risk"));
    Risk->setToolTip(QStringLiteral("Çek, Senet Toplamları (Vadeli İşlemler)"));
    for (QLabel *amount : {Borc, Alacak, Bakiye, Risk})
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *values = new QFormLayout;
    values->addRow(QStringLiteral("Cari No"), CariNo);
    values->addRow(QStringLiteral("Ticari Ünvanı"), Unvan);
    values->addRow(QStringLiteral("Borç"), Borc);
    values->addRow(QStringLiteral("Alacak"), Alacak);
    values->addRow(QStringLiteral("Bakiye"), Bakiye);
    values->addRow(QStringLiteral("Cari Durumu"), Durum);
    values->addRow(QStringLiteral("Risk"), Risk);

    auto *kinds = new QGroupBox(QStringLiteral("Bakiye Türü"), this);
    auto *kindRow = new QHBoxLayout(kinds);
    BakiyeTuru = new QButtonGroup(this);
    // The button ids are the currency numbers, and hesapla() passes the checked id on as the
    // currency.
    for (int currency = 1; currency <= 3; ++currency) {
        auto *b = new QRadioButton(kinds);
        b->setObjectName(QStringLiteral("BakiyeTuru%1").arg(currency));
        BakiyeTuru->addButton(b, currency);
        kindRow->addWidget(b);
    }
    TarihAraligi = new QCheckBox(QStringLiteral("T&arih Aralığı Belirle"), this);
    TarihAraligi->setObjectName(QStringLiteral("TarihAraligi"));
    auto date = [this](const QString &name, const QString &caption) {
        DateBox *d = namedDateBox(this, name, requiredDate(caption));
        d->installEventFilter(this);
        return d;
    };
    Baslangic = date(QStringLiteral("Baslangic"), QStringLiteral("Başlangıç Tarihi"));
    Bitis = date(QStringLiteral("Bitis"), QStringLiteral("Bitiş Tarihi"));
    auto *range = new QFormLayout;
    range->addRow(TarihAraligi);
    range->addRow(QStringLiteral("Başlangıç Tarihi"), Baslangic);
    range->addRow(QStringLiteral("Bitiş Tarihi"), Bitis);
    Hesapla = new QPushButton(QStringLiteral("Yeniden Hesapla ( F5 )"), this);
    Hesapla->setObjectName(QStringLiteral("Hesapla"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(values);
    layout->addWidget(kinds);
    layout->addLayout(range);
    layout->addWidget(Hesapla);

    // idClicked and, below, clicked are emitted for the user's clicks and not for setChecked(), so
    // code that checks a button has to call hesapla() itself, as paraBirimiSec() does.
    connect(BakiyeTuru, &QButtonGroup::idClicked, this, &Tcari_bakiye_gostergesi::hesapla);
    connect(TarihAraligi, &QCheckBox::clicked, this, [this] {
        Baslangic->setEnabled(TarihAraligi->isChecked());
        Bitis->setEnabled(TarihAraligi->isChecked());
        hesapla();
    });
    connect(Hesapla, &QPushButton::clicked, this, &Tcari_bakiye_gostergesi::hesapla);
    for (DateBox *d : {Baslangic, Bitis})
        connect(d, &QLineEdit::editingFinished, this, &Tcari_bakiye_gostergesi::hesapla);
    connect(new QShortcut(Qt::Key_F5, this), &QShortcut::activated, this, &Tcari_bakiye_gostergesi::hesapla);
    const Qt::Key currencyKeys[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3};
    // currency is captured by value, so each shortcut keeps its own number; currency 3 takes
    // currencyKeys[2], which is F3.
    for (int currency = 1; currency <= 3; ++currency)
        connect(new QShortcut(currencyKeys[currency - 1], this), &QShortcut::activated, this,
                [this, currency] { paraBirimiSec(currency); });
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a balance shown for a chosen period"});
    new WindowDrag(this, {this, CariNo, Unvan, Borc, Alacak, Bakiye, Durum, Risk});
    ApplyStyleWidth(this);
}

Tcari_bakiye_gostergesi::~Tcari_bakiye_gostergesi() = default;

// Sets the currency and the dates again on each show event, so an earlier choice of these does not
// last: on 17 May the period is 1 to 17 May. The period tick is left as it is.
void Tcari_bakiye_gostergesi::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const int item = settings().number(u"drp_pt");
    // The setting counts from 0 and the ids from 1: 2 checks button 3, while 3 or -1 falls back to
    // button 1.
    BakiyeTuru->button(item >= 0 && item <= 2 ? item + 1 : 1)->setChecked(true);
    BakiyeTuru->button(1)->setText(TLShortName);
    BakiyeTuru->button(2)->setText(EURShortName);
    BakiyeTuru->button(3)->setText(USDShortName);
    const QDate today = Clock::today();
    Baslangic->setDate(QDate(today.year(), today.month(), 1));
    Bitis->setDate(today);
    Baslangic->setEnabled(TarihAraligi->isChecked());
    Bitis->setEnabled(TarihAraligi->isChecked());
    hesapla();
}

// currency has to be 1, 2 or 3, since the group has a button for no other id.
void Tcari_bakiye_gostergesi::paraBirimiSec(int currency)
{
    BakiyeTuru->button(currency)->setChecked(true);
    hesapla();
}

void Tcari_bakiye_gostergesi::hesapla()
{
    TCariValues card;
    GetCariFields(rcID, card);
    CariNo->setText(card.CARIKODU);
    Unvan->setText(card.UNVANI);
    // Zeros and an empty state go in before the early returns, so a refused date or a failed read
    // does not leave earlier figures beside the account.
    const QString zero = QStringLiteral("0,00");
    for (QLabel *amount : {Borc, Alacak, Bakiye, Risk})
        amount->setText(zero);
    Durum->clear();
    // Both stay invalid while the period is off and go to accountBalance() like that, for all
    // time.
    QDate from, to;
    // Typed dates are accepted before they are read below; a refusal ends the computation with the
    // zeros showing.
    if (TarihAraligi->isChecked() && !acceptTypedValues(this))
        return;
    if (TarihAraligi->isChecked()) {
        // Dates the wrong way round are swapped in the boxes themselves, so the period shown is
        // the one used: 20 March to 5 March becomes 5 March to 20 March. The end is noted first
        // because setDate() overwrites it.
        if (Bitis->date() < Baslangic->date()) {
            const QDate end = Bitis->date();
            Bitis->setDate(Baslangic->date());
            Baslangic->setDate(end);
        }
        from = Baslangic->date();
        to = Bitis->date();
    }
    AccountBalance b;
    if (!accountBalance(rcID, qint16(BakiyeTuru->checkedId()), from, to, b))
        return;
    const std::pair<QLabel *, Money> shown[] = {{Borc, b.borc}, {Alacak, b.alacak}, {Bakiye, b.bakiye}, {Risk, b.risk}};
    for (const auto &[label, value] : shown)
        label->setText(formatCurr(TLDispMask, value.raw()));
    Durum->setText(balanceMarker(b.borc, b.alacak));
}

// Enter in a date box recomputes and is consumed, so it does not go on to the box, whose
// editingFinished would compute a second time.
bool Tcari_bakiye_gostergesi::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Baslangic || watched == Bitis) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            hesapla();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
