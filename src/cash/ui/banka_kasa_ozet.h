// The bank and cash summary ("Banka + Kasa Özet"): per currency, the bank
// book's incoming and outgoing amounts, the cash book's income and expense
// without its carry-over rows, and both together, for a date range or for
// every date; nothing is converted. Kept once made, shown modeless.
#pragma once

#include "core/ui/date_box.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
namespace summary_reports {
struct BankCashFigures;
}

class Tbanka_kasa_ozet : public QWidget {
    Q_OBJECT
public:
    explicit Tbanka_kasa_ozet(QWidget *parent = nullptr);

    QCheckBox *chk1;  // "işlem tarih aralığında olsun"
    DateBox *ba;
    DateBox *bi;
    QPushButton *Button1;    // "Hesapla"
    QToolButton *RzButton1;  // "Yazdır"
    QPushButton *Button2;    // "Çıkış"
    QProgressBar *progress;
    QLabel *status;
    // [section: bank, cash, total][row: TL, USD, EUR][column: income, expense, balance]
    QLabel *figure[3][3][3];

    void calculate();  // "Hesapla"
    // What the printed page shows: the range and the figures as they stand.
    summary_reports::BankCashFigures reportFigures() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setControlsEnabled(bool enabled);
    QLabel *currencyName[3][3];
};
