// "Yeni Fatura": the kind chooser that starts an invoice or dispatch note.
#pragma once

#include "core/contracts/fatura.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

class Tcari_fatura_turu : public QDialog, public contracts::Tcari_fatura_turu {
    Q_OBJECT
public:
    explicit Tcari_fatura_turu(QWidget *parent = nullptr);
    bool fat_yeni_crsec() const override;
    void setNewAccountChoiceEnabled(bool enabled) override;
    void done(int result) override;

    QPushButton *SatisBtn;    // F5
    QPushButton *AlisBtn;     // F6
    QPushButton *SatisIade;   // F7
    QPushButton *AlisIade;    // F8
    QCheckBox *fatYeniCrsec;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void choose(qint16 kind);
};
