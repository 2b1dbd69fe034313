// Two small modal dialogs of the bulk stock window: the page setup of its
// voucher "Sayfa Ayarları" and the quantity asked after a barcode
// "Miktar Giriniz".
#pragma once

#include "core/contracts/stok.h"
#include "core/ui/typed_work.h"
#include "stock/page_setup.h"

#include <QDialog>

class AmountBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class Tpage_tp : public QDialog, public contracts::Tpage_tp {
    Q_OBJECT
public:
    explicit Tpage_tp(QWidget *parent = nullptr);
    void reject() override { TypedWork::reject(this); }  // Vazgeç, F12, Esc, the close box

    void getObjInf(const report::PageSetup &page) override;
    bool SetValues(report::PageSetup &page) override;
    int paperPosition() const override;
    bool landscape() const override;

    QComboBox *PaperSize;
    QLineEdit *PageWidth, *PageLength;
    QComboBox *OrientationCB;
    QLineEdit *Topmargin, *BottomMargin, *LeftMargin, *RightMargin;
    QComboBox *OutBinTp;
    QPushButton *Kaydet, *Vazgec;

private:
    stock::PageForm form() const;
};

class Tmiktar_gir : public QDialog, public contracts::Tmiktar_gir {
    Q_OBJECT
public:
    explicit Tmiktar_gir(QWidget *parent = nullptr);
    Money quantity() const override;

    AmountBox *CurrencyEdit1;
    QPushButton *Tamam, *Vazgec;

protected:
    void showEvent(QShowEvent *event) override;
};
