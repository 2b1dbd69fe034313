// The "Banka >> Kasa" dialog: shows the amount and currency of a bank row
// and lets the user choose the cash book's section, the type, the
// description and the date before the bank book posts the row into the
// cash book. The bank book fills it, runs it and reads it back.
#pragma once

#include "core/ui/date_box.h"
#include "core/ui/typed_work.h"
#include "cash/bank_book.h"

#include <QDialog>

class AmountBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class Tbanka_2_kasa : public QDialog {
    Q_OBJECT
public:
    explicit Tbanka_2_kasa(QWidget *parent = nullptr);
    void reject() override { TypedWork::reject(this); }  // Vazgeç, F12, Esc, the close box

    AmountBox *CurrencyEdit1;  // "Tutar", read-only
    QLineEdit *Edit3;          // the currency, read-only
    QComboBox *ComboBox1;      // "Kasa;": "GELİR", "GİDER"
    QLineEdit *Edit1;          // "İşlem Türü"
    QLineEdit *Edit2;          // "Açıklama"
    DateBox *kasa_tar;       // "Tarih"
    QPushButton *Tamam;
    QPushButton *Vazgec;
    int drm = 0;               // 1 when "Tamam" or F2 closed it

    void setTransfer(const bank_book::CashTransfer &transfer);
    // The values as the user left them (the amount and currency as given).
    bank_book::CashTransfer transfer() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bank_book::CashTransfer m_given;
};
