// "Çek İşlemleri": the cash dialog of a cheque posting, where the user
// confirms the cash row's date and description.
#pragma once

#include "core/contracts/cek.h"
#include "core/ui/typed_work.h"

#include <QDialog>

class DateBox;
class QLineEdit;

class Tcekikasayaisle : public QDialog, public contracts::Tcekikasayaisle {
    Q_OBJECT
public:
    explicit Tcekikasayaisle(QWidget *parent = nullptr);
    void reject() override { TypedWork::reject(this); }  // Vazgeç, F12, Esc, the close box

    DateBox *KASATAR_;
    QLineEdit *islemtur_;
    QLineEdit *TUTAR_;
    QLineEdit *TUR_;
    QLineEdit *aciklama_;

    void KaydetClick();

protected:
    void showEvent(QShowEvent *event) override;
};
