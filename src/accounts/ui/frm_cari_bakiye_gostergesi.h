// The balance popup: one account's debit, credit, balance and cheque risk
// in one currency, over all time or a period. Made anew for each call,
// without owner; it frees itself when closed, so several may be open.
#pragma once

#include "core/ui/date_box.h"
#include "core/contracts/cari.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;

class Tcari_bakiye_gostergesi : public QWidget, public contracts::Tcari_bakiye_gostergesi {
    Q_OBJECT
public:
    explicit Tcari_bakiye_gostergesi(QWidget *parent = nullptr);
    ~Tcari_bakiye_gostergesi() override;

    void hesapla() override;
    // 1, 2 or 3, recomputing.
    void paraBirimiSec(int currency);

    QLabel *CariNo;
    QLabel *Unvan;
    QLabel *Borc;
    QLabel *Alacak;
    QLabel *Bakiye;
    QLabel *Durum;
    QLabel *Risk;
    QButtonGroup *BakiyeTuru;  // ids 1, 2, 3
    QCheckBox *TarihAraligi;
    DateBox *Baslangic;
    DateBox *Bitis;
    QPushButton *Hesapla;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
