// Date-range dialog: both dates start at today; DURUM says the range was
// accepted.
#pragma once
#include <QDialog>

class QDateEdit;
class QPushButton;

class Ttarih_secimi_3 : public QDialog {
    Q_OBJECT
public:
    explicit Ttarih_secimi_3(QWidget *parent = nullptr);
    bool DURUM = false;
    QDateEdit *ba;  // "Başlangıç Tarihi"
    QDateEdit *bi;  // "Bitiş Tarihi"
    QPushButton *Tamam;
    QPushButton *Vazgec;
    void TamamClick();

protected:
    void showEvent(QShowEvent *event) override;
};
