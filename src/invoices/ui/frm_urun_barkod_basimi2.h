// "Fatura'dan Barkod Basım Seçenekleri": the options of an invoice's label
// export, made for each export; they are kept whichever way it closes.
#pragma once

#include "core/contracts/fatura.h"
#include "invoices/invoice_labels.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

class Turun_barkod_basimi2 : public QDialog, public contracts::Turun_barkod_basimi2 {
    Q_OBJECT
public:
    explicit Turun_barkod_basimi2(QWidget *parent = nullptr);
    invoices::LabelOptions options() const;

    QComboBox *ComboBox1, *ComboBox2, *ComboBox3;
    QCheckBox *CheckBox5;
    QPushButton *Tamam, *Vazgec;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
};
