// Amount or quantity entry: the caller sets the caption, shows it modally
// and reads the amount when DRM is set.
#pragma once
#include "core/money.h"

#include <QDialog>

class AmountBox;
class QLineEdit;
class QPushButton;

class Tpers_ek : public QDialog {
    Q_OBJECT
public:
    explicit Tpers_ek(QWidget *parent = nullptr);
    bool DRM = false;
    AmountBox *MyCurrencyEdit1;
    QLineEdit *Edit1;  // takes the focus at close, away from the amount
    QPushButton *Tamam;
    QPushButton *Vazgec;
    Money amount() const;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
