// The opening quantity of a new stock card: description, quantity, unit
// price and warehouse, confirmed with "Kaydet".
#pragma once

#include "core/contracts/stok.h"
#include "core/ui/typed_work.h"

#include <QDialog>

class QComboBox;
class AmountBox;
class QLineEdit;
class QPushButton;

class Tdevir_miktari_gir : public QDialog, public contracts::Tdevir_miktari_gir {
    Q_OBJECT
public:
    explicit Tdevir_miktari_gir(QWidget *parent = nullptr);
    void reject() override { TypedWork::reject(this); }  // Vazgeç, F12, Esc, the close box

    QString description() const override;
    Money quantity() const override;
    Money price() const override;
    qint32 warehouse() const override;

    QLineEdit *ACIKLAMA;
    AmountBox *MIKTAR;
    AmountBox *FIYAT;
    QComboBox *DEPO;
    QPushButton *Kaydet;
    QPushButton *Vazgec;

protected:
    void showEvent(QShowEvent *event) override;
};
