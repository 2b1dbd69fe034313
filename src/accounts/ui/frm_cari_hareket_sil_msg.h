// "Cari Hareket Kaydı Sil": the confirmation before a movement goes with
// its linked records (movement_delete.h). Auto-created and kept; "T&amam"
// works only once the box is ticked, and the box only when the movement is
// there.
#pragma once

#include "core/contracts/cari.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class Tcari_hareket_sil_msg : public QDialog, public contracts::Tcari_hareket_sil_msg {
    Q_OBJECT
public:
    explicit Tcari_hareket_sil_msg(QWidget *parent = nullptr);

    QLabel *Label1;
    QCheckBox *CheckBox1;   // "İşlemi Onaylıyorum"
    QPushButton *BitBtn1;   // "T&amam"
    QPushButton *BitBtn2;   // "&Vazgeç"

protected:
    void showEvent(QShowEvent *event) override;

private:
    void confirm();
};
