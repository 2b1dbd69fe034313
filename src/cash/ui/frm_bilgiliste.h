// The field value picker ("Alan Bilgi Listesi [Bütün Kayıtlar]"): the
// distinct values of one column as the caller's SQL_SUZGECX lists them, a
// search box finding a value by its beginning, and the chosen value handed
// back.
#pragma once

#include "core/contracts/kasa.h"

#include <QDialog>

class QLineEdit;
class QTableView;
namespace db {
class Dataset;
}

class Tfrm_bilgiliste : public QDialog, public contracts::Tfrm_bilgiliste {
    Q_OBJECT
public:
    explicit Tfrm_bilgiliste(QWidget *parent = nullptr);

    db::Dataset *SQL_SUZGECX; // the data module's, opened by the caller
    QLineEdit *Edit1;
    QTableView *DBGrid1;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
};
