// Date-range dialog: both dates start at today; DURUM says the range was
// accepted.
#pragma once
#include "core/ui/date_box.h"

#include <QDialog>

class QPushButton;

class Ttarih_secimi_3 : public QDialog {
    Q_OBJECT
public:
    explicit Ttarih_secimi_3(QWidget *parent = nullptr);
    bool DURUM = false;
    DateBox *ba;  // "Başlangıç Tarihi"
    DateBox *bi;  // "Bitiş Tarihi"
    QPushButton *Tamam;
    QPushButton *Vazgec;
    void TamamClick();

protected:
    void showEvent(QShowEvent *event) override;
};
