// The VAT calculator: a VAT-inclusive price and a rate give the exclusive
// price, handed back in _snc when the user leaves with "Tamam".
#pragma once

#include "core/contracts/stok.h"

#include <QDialog>

class AmountBox;
class QPushButton;

class Tkdv_dahil2haric : public QDialog, public contracts::Tkdv_dahil2haric {
    Q_OBJECT
public:
    explicit Tkdv_dahil2haric(QWidget *parent = nullptr);

    int rate() const override;
    void setRate(int percent) override;

    AmountBox *KDV_DAHIL;  // "KDV Dahil Fiyat"
    AmountBox *KDV_ORANI;       // "KDV Oranı %"
    AmountBox *KDV_HARIC;  // "KDV Dariç Fiyat", read-only
    QPushButton *Tamam;
    QPushButton *Vazgec;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Shows the exclusive price ("Tutar çok büyük" past the range) and gives it.
    std::optional<Money> recalc();
};
