// "Orijinal Görünüm": an account card's picture at its own size, in a
// sizeable tool window; the card makes it for one use.
#pragma once

#include "core/contracts/cari.h"

#include <QDialog>

class QLabel;

class Tres_goster : public QDialog, public contracts::Tres_goster {
    Q_OBJECT
public:
    explicit Tres_goster(QWidget *parent = nullptr);

    QLabel *Image1;

protected:
    void showEvent(QShowEvent *event) override;
};
