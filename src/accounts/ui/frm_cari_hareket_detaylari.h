// Who created and who changed one movement, and when: the audit rows of
// the movement, read only.
#pragma once

#include "core/contracts/cari.h"

#include <QDialog>

class QPushButton;
class QTableView;
namespace db {
class Dataset;
}

class Tcari_hareket_detaylari : public QDialog, public contracts::Tcari_hareket_detaylari {
    Q_OBJECT
public:
    explicit Tcari_hareket_detaylari(QWidget *parent = nullptr);
    ~Tcari_hareket_detaylari() override;

    QTableView *DBGrid1;
    QPushButton *Tamam;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    db::Dataset *CaHaDetay = nullptr;
};
