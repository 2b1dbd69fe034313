// The SMS currency choice: which currency's amounts go into an SMS list.
// Auto-created and kept; _pt is 0 when it was closed without a choice.
#pragma once

#include "core/contracts/cari.h"

#include <QDialog>

class QPushButton;

class Tsms_pt_sec : public QDialog, public contracts::Tsms_pt_sec {
    Q_OBJECT
public:
    explicit Tsms_pt_sec(QWidget *parent = nullptr);
    ~Tsms_pt_sec() override;

    QPushButton *Buttons[3];  // Tags 1, 2, 3

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
