// The currency converter window ("Döviz Dönüştürücü"): an amount of TL, EUR
// or USD (one page each) in the other two currencies at the rates shown,
// which the user may change or pick from the rate table, and "Kasaya
// Kaydet" booking the exchange into the cash book. Modeless, on top.
#pragma once

#include "core/money.h"

#include <QDialog>
#include <array>

class AmountBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QToolButton;

class Tfrm_parahesaplama : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_parahesaplama(QWidget *parent = nullptr);

    // The rates in use: the cash book presets them from the active rate
    // before the show; otherwise the show takes the latest rate row.
    void setRates(Money tlPerEur, Money tlPerUsd);

    AmountBox *A_DM;  // TL per EUR
    AmountBox *A_USD; // TL per USD
    QTabWidget *pages;
    struct Page {
        int source = 0;  // 1 TL, 2 EUR, 3 USD
        AmountBox *amount = nullptr;
        QLabel *first = nullptr;   // T1, D1, U2
        QLabel *second = nullptr;  // T2, D2, U1
        QRadioButton *toFirst = nullptr;
        QRadioButton *toSecond = nullptr;
        int firstCurrency = 0;
        int secondCurrency = 0;
    };
    std::array<Page, 3> page;

    // The page's amount at the rates shown, into its panels; false, said,
    // when a box or a rate is refused.
    bool calculate(int index);
    void clear(int index);
    void book(); // "Kasaya Kaydet"
    void pickRates();

protected:
    void showEvent(QShowEvent *event) override;

private:
    int pagesIndex() const;
    void blankResults(Page &p);
    void setCaptions();
    bool m_ratesGiven = false; // set before the show: keep them
};
