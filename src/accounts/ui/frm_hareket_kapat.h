// Closing one movement: a due-dated debit or credit made plain, or a
// movement without a cash row settled, with its amount posted to the cash
// book on a chosen day. The write is the posting service's.
#pragma once

#include "accounts/movement_postings.h"
#include "core/contracts/cari.h"
#include "core/ui/typed_work.h"

#include <QDialog>

class DateBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Thareket_kapat : public QDialog, public contracts::Thareket_kapat {
    Q_OBJECT
public:
    explicit Thareket_kapat(QWidget *parent = nullptr);
    void reject() override { TypedWork::reject(this); }  // Vazgeç, F12, Esc, the close box
    ~Thareket_kapat() override;

    void KaydetClick();

    QLabel *lblCariNo;
    QLabel *lblUnvan;
    QComboBox *hareketTuru;
    QComboBox *hareketSekli;
    QLineEdit *ACIKLAMA;
    QLineEdit *NOTLAR;
    QLabel *islemTutari;
    QLabel *lblCekDurumu;
    QComboBox *cekDurumu;
    DateBox *kasaTarihi;
    QLineEdit *EVRAK_NO;
    QCheckBox *kasaAktar;
    QPushButton *Kaydet;
    QPushButton *Vazgec;

protected:
    void showEvent(QShowEvent *event) override;

private:
    movements::ClosingView tchblg;
};
