// The balance strip; see balance_panel.h.
#include "accounts/ui/balance_panel.h"

#include "accounts/account_balance.h"
#include "core/currency_format.h"
#include "platform/numbermask.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

// Shows an account's debit, credit and balance in a row, with a button whose menu picks the
// currency. Figures come either directly through showFigures() or from a background read started
// by showWhenRead(), which ends in showFigures() or clearFigures(). Picking a currency changes
// only the tick and the label and emits currencyChosen; supplying new figures is up to the
// listener.
BalancePanel::BalancePanel(QWidget *parent, Amounts amounts)
    : QWidget(parent), m_after(amounts == Amounts::BlankAfter ? QStringLiteral(" ") : QString())
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto figure = [this, layout](const char *caption, const QString &name) {
        layout->addWidget(new QLabel(QString::fromUtf8(caption), this));
        auto *l = new QLabel(this);
        l->setObjectName(name);
        layout->addWidget(l);
        return l;
    };
    Borc = figure("Borç :", QStringLiteral("lblBorc"));
    Alacak = figure("Alacak :", QStringLiteral("lblAlacak"));
    Bakiye = figure("Bakiye :", QStringLiteral("lblBakiye"));
    Isaret = new QLabel(this);
    Isaret->setObjectName(QStringLiteral("lblIsaret"));
    layout->addWidget(Isaret);
    paraBirimi = new QToolButton(this);
    paraBirimi->setObjectName(QStringLiteral("lblParaBirimi"));
    paraBirimi->setPopupMode(QToolButton::InstantPopup);
    currencyMenu = new QMenu(paraBirimi);
    // Currencies are numbered from 1, so the order of this array must match their numbers:
    // currency 2 takes names[1], the EUR name.
    const QString names[] = {TLShortName, EURShortName, USDShortName};
    for (int c = 1; c <= 3; ++c) {
        QAction *a = currencyMenu->addAction(names[c - 1] + QStringLiteral(" Bakiye"));
        a->setCheckable(true);
        // triggered comes from the user's choice and not from setChecked(), so setCurrency() can
        // tick items without emitting currencyChosen again. Calling it here also keeps an item
        // ticked when it is chosen a second time.
        connect(a, &QAction::triggered, this, [this, c] {
            setCurrency(c);
            emit currencyChosen(c);
        });
    }
    paraBirimi->setMenu(currencyMenu);
    layout->addWidget(paraBirimi);
}

void BalancePanel::setCurrency(int currency)
{
    m_currency = currency;
    // Relies on menu item i standing for currency i + 1; a number outside 1 to 3 leaves every item
    // unticked.
    for (int i = 0; i < 3; ++i)
        currencyMenu->actions()[i]->setChecked(i + 1 == currency);
    paraBirimi->setText(GetParaTuruAdi(qint16(currency)));
}

void BalancePanel::showFigures(const Money &borc, const Money &alacak)
{
    // Debit minus credit, so 150 against 200 gives -50.
    const Money bakiye = borc - alacak;
    Borc->setText(formatCurr(TLDispMask, borc.raw()) + m_after);
    Alacak->setText(formatCurr(TLDispMask, alacak.raw()) + m_after);
    Bakiye->setText(formatCurr(TLDispMask, bakiye.raw()) + m_after);
    Isaret->setText(balanceMarker(borc, alacak));
}

void BalancePanel::showWhenRead(Read read)
{
    for (QLabel *l : {Borc, Alacak, Bakiye})
        l->setText(db::countingText());
    Isaret->clear();
    // An empty result, meaning the read gave no figures, falls back to zeros so the counting text
    // does not stay up.
    m_read.start(std::move(read), [this](const std::optional<std::pair<Money, Money>> &figures) {
        if (figures)
            showFigures(figures->first, figures->second);
        else
            clearFigures();
    });
}

void BalancePanel::clearFigures()
{
    // Cancelled first, so a late result cannot overwrite the zeros.
    m_read.cancel();
    for (QLabel *l : {Borc, Alacak, Bakiye})
        l->setText(QStringLiteral("0,00") + m_after);
    Isaret->clear();
}
