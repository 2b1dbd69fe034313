// The strip "Borç : … Alacak : … Bakiye : … -B-" with its currency label
// and menu (TL, EUR, USD "… Bakiye", one ticked), as the account card and
// the balance list show it: amounts in the TL display mask, whatever the
// currency. The two browsers follow each amount with one blank.
#pragma once

#include "core/money.h"
#include "platform/db/background_read.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QMenu;
class QToolButton;

class BalancePanel : public QWidget {
    Q_OBJECT
public:
    enum class Amounts { Bare, BlankAfter };
    explicit BalancePanel(QWidget *parent = nullptr, Amounts amounts = Amounts::Bare);

    // Ticks the currency's item and shows its symbol; no signal.
    void setCurrency(int currency);
    int currency() const { return m_currency; }
    void showFigures(const Money &borc, const Money &alacak);
    void clearFigures();  // "0,00" and no marker; drops a read running
    // The figures of a list, read beside its window (db::BackgroundRead):
    // "Hesaplanıyor..." until the read gives the debits and credits; a later
    // call drops a read still running.
    using Read = std::function<std::optional<std::pair<Money, Money>>()>;
    void showWhenRead(Read read);

    QLabel *Borc, *Alacak, *Bakiye, *Isaret;
    QToolButton *paraBirimi;
    QMenu *currencyMenu;

signals:
    void currencyChosen(int currency);

private:
    int m_currency = 1;
    QString m_after;  // what follows each amount
    db::BackgroundRead m_read;
};
