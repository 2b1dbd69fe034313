// The range of the cash and bank books' spreadsheet export ("Kayıt
// Transfer"): a start and end date, or every row. Auto-created and kept, so
// that "Tüm Kayıtları Aktar" stays as the user left it.
#pragma once

#include "core/ui/date_box.h"
#include "core/contracts/kasa.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

class Ttarih_secim : public QDialog, public contracts::Ttarih_secim {
    Q_OBJECT
public:
    explicit Ttarih_secim(QWidget *parent = nullptr);

    DateBox *DateTimePicker1;  // "Başlangıç Tarihi"
    DateBox *DateTimePicker2;  // "Bitiş Tarihi"
    QCheckBox *CheckBox1;        // "Tüm Kayıtları Aktar (Filtreleme yok)"
    QPushButton *Tamam;
    QPushButton *Vazgec;

    void TamamClick();

protected:
    void showEvent(QShowEvent *event) override;
};
