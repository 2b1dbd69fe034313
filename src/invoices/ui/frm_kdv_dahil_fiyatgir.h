// "KDV Dahil Fiyatı Giriniz": a line's price typed with VAT, taken without.
#pragma once

#include "core/contracts/fatura.h"

#include <QDialog>

class AmountBox;
class QPushButton;

class Tkdv_dahil_fiyatgir : public QDialog, public contracts::Tkdv_dahil_fiyatgir {
    Q_OBJECT
public:
    explicit Tkdv_dahil_fiyatgir(QWidget *parent = nullptr);
    void setRate(Money rate) override;
    void setPriceWithVat(Money price) override;
    // The result of the last recompute(). Cancelling does not reset it, so it counts as the answer
    // only when the dialog was accepted.
    Money priceWithoutVat() const override { return m_withoutVat; }

    AmountBox *kdv_or;
    AmountBox *tutar1;
    AmountBox *tutar2;
    QPushButton *Tamam;
    QPushButton *Vazgec;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Sets m_withoutVat and tutar2 together, which keeps the shown and the returned price in step.
    void recompute();
    Money m_withoutVat;
};
