// The quick new card: a small modal dialog that creates a card with the
// fields documents need, through the card editor's save routine, and hands
// back its id, code and title.
#pragma once

#include "accounts/ui/card_boxes.h"
#include "core/contracts/cari.h"
#include "core/ui/typed_work.h"

#include <QDialog>

class QPushButton;

class Thizli_yeni_cari_karti : public QDialog, public contracts::Thizli_yeni_cari_karti {
    Q_OBJECT
public:
    explicit Thizli_yeni_cari_karti(QWidget *parent = nullptr);
    void reject() override { TypedWork::reject(this); }  // Vazgeç, F12, Esc, the close box
    ~Thizli_yeni_cari_karti() override;

    void KaydetClick();

    CardBoxes boxes;
    QPushButton *Kaydet;
    QPushButton *Vazgec;
    QPushButton *SonCari;  // "&Cari Numarası *": the last card issued

protected:
    void showEvent(QShowEvent *event) override;
};
