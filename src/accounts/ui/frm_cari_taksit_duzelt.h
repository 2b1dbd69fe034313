// The two small correction dialogs of a due-dated record: one instalment
// added or corrected (Tcari_taksit_duzelt), one payment corrected with its
// posting (Tcari_odeme_duzelt). The writes are the logic's
// (accounts/due_dated.h).
#pragma once

#include "core/contracts/cari.h"
#include "core/ui/typed_work.h"

#include <QDialog>

class AmountBox;
class DateBox;
class QLineEdit;
class QPushButton;

class Tcari_taksit_duzelt : public QDialog, public contracts::Tcari_taksit_duzelt {
    Q_OBJECT
public:
    explicit Tcari_taksit_duzelt(QWidget *parent = nullptr);
    void reject() override { TypedWork::reject(this); }  // Vazgeç, F12, Esc, the close box
    void preset(const QDate &date, Money amount, const QString &documentNo, const QString &description) override;
    void TamamClick();  // F2

    DateBox *odeme_tarihi;
    AmountBox *odenen_tutar;
    QLineEdit *Edit0;
    QLineEdit *Edit1;
    QPushButton *Tamam;
    QPushButton *Vazgec;

protected:
    void showEvent(QShowEvent *event) override;
};

class Tcari_odeme_duzelt : public QDialog, public contracts::Tcari_odeme_duzelt {
    Q_OBJECT
public:
    explicit Tcari_odeme_duzelt(QWidget *parent = nullptr);
    void reject() override { TypedWork::reject(this); }  // Vazgeç, F12, Esc, the close box
    void setDueDate(const QDate &date) override;
    void TamamClick();  // F2

    DateBox *odeme_tarihi;
    DateBox *odeme_tarihi2;
    AmountBox *odenen_tutar;
    QLineEdit *Edit0;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QPushButton *Tamam;
    QPushButton *Vazgec;

protected:
    void showEvent(QShowEvent *event) override;
};
