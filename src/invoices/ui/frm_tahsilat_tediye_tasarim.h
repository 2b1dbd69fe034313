// "Tahsilat / Tediye Makbuz Sayfa Ayarları": paper, feed and margins of
// one section of makbuz.ini, the one _anahtar names ("ayarlar" for the
// account receipts, "irsaliye_makbuz" for the dispatch-note receipt).
#pragma once

#include "core/contracts/fatura.h"
#include "core/ui/typed_work.h"

#include <QDialog>

class AmountBox;
class QComboBox;
class QPushButton;
class QSpinBox;

class Ttahsilat_tediye_tasarim : public QDialog, public contracts::Ttahsilat_tediye_tasarim {
    Q_OBJECT
public:
    explicit Ttahsilat_tediye_tasarim(QWidget *parent = nullptr);
    void reject() override { TypedWork::reject(this); }  // Çıkış, F12, Esc, the close box

    QSpinBox *SAYFA_UST_BOSLUK, *SAYFA_ALT_BOSLUK, *SAYFA_SOL_BOSLUK, *SAYFA_SAG_BOSLUK;
    QComboBox *sayfaTipi, *drpOutputBin;
    AmountBox *sgenislik, *syukseklik;
    QPushButton *RzButton1, *MBtn1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void save();
};
