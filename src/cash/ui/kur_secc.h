// The rate picker "Kur Seçiniz": a read-only list of the rate rows (the
// data module's tkursec), run modally; "Tamam" hands the chosen row's two
// rates back through the contract.
#pragma once

#include "core/contracts/kasa.h"

#include <QDialog>

class QPushButton;
class QTableView;
namespace db {
class Dataset;
}

class TKUR_SECC : public QDialog, public contracts::TKUR_SECC {
    Q_OBJECT
public:
    explicit TKUR_SECC(QWidget *parent = nullptr);
    ~TKUR_SECC() override;

    db::Dataset *tkursec;  // the data module's
    QTableView *DBGrid1;
    QPushButton *Tamam;
    QPushButton *Vazgec;

    void accept() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
};
