// The prompt with which the cash book asks how to treat a type it does not
// know: define it on the income side, the expense side or both, or leave
// it; and the policy for the next unknown types, which the prompt stores
// whichever way it is closed.
#pragma once

#include "core/contracts/kasa.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class Totomatik_turtanimlama : public QDialog, public contracts::Totomatik_turtanimlama {
    Q_OBJECT
public:
    explicit Totomatik_turtanimlama(QWidget *parent = nullptr);

    QLabel *Label2;
    QGroupBox *SEC_;           // " İşlem Türünün Kasadaki Konumu "
    QButtonGroup *SECGroup;    // its items 0 GELİR, 1 GİDER, 2 both
    QListWidget *islem_tur_secim_;
    QPushButton *TurTanimla;   // "Tür Tanımla", Enter
    QPushButton *Vazgec;       // F12, Esc

    void TurTanimlaClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
