// "Veri Filtrele": one condition on one column of a movement list, for the
// list that asks (filter_builder.h). Modal, one use: the caller sets the
// column's kind, name and caption; the dialog gives drm and s_sql.
#pragma once

#include "core/contracts/cari.h"

#include <QDialog>

class AmountBox;
class DateBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class Tveri_filtrele : public QDialog, public contracts::Tveri_filtrele {
    Q_OBJECT
public:
    explicit Tveri_filtrele(QWidget *parent = nullptr);

    QComboBox *ComboBox1;         // "Ölçüt"
    QComboBox *wwDBComboBox1;     // the text value, with its value list
    AmountBox *RzNumericEdit1;
    AmountBox *RzNumericEdit2;
    DateBox *DateTimePicker1;
    DateBox *DateTimePicker2;
    QCheckBox *CheckBox1;         // "Aktif Sorgu, Mevcut Sorgunun Üzerine Eklensin"
    QPushButton *BitBtn1;         // "Tamam"
    QPushButton *BitBtn2;         // "Vazgeç"

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void operatorChosen();
    QWidget *firstValue() const;
    void confirm();
};
