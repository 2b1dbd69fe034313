// "% Belirle": the percentage of a document's cost or discount.
#pragma once

#include "core/contracts/fatura.h"

#include <QDialog>

class AmountBox;
class QPushButton;

class Toran_belirleme_fomu : public QDialog, public contracts::Toran_belirleme_fomu {
    Q_OBJECT
public:
    explicit Toran_belirleme_fomu(QWidget *parent = nullptr);
    // Readable at any time; whether the user confirmed the figure is told by OranBelirlendi, which
    // showEvent() clears and Tamam sets.
    Money percent() const override;
    void setPercent(Money percent) override;

    AmountBox *SpinEdit1;
    QPushButton *Tamam;
    QPushButton *Vazgec;

protected:
    void showEvent(QShowEvent *event) override;
};
