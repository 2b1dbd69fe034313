// A due date taken from the instalments the account already has, so that
// a new due date can match one of them.
#pragma once

#include "core/contracts/cari.h"

#include <QDialog>

class QPushButton;
class QTableView;

class Tcari_vadeli_tarih_sec : public QDialog, public contracts::Tcari_vadeli_tarih_sec {
    Q_OBJECT
public:
    explicit Tcari_vadeli_tarih_sec(QWidget *parent = nullptr);
    ~Tcari_vadeli_tarih_sec() override;
    void TamamClick();

    QTableView *DBGrid1;
    QPushButton *Tamam;
    QPushButton *Vazgec;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
};
