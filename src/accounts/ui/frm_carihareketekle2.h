// The due-dated movement window: a note, a cheque or an open-account
// amount with its due date, or an instalment plan, with an optional down
// payment posted to the cash or bank book. The plan and the save are the
// logic's (accounts/due_dated.h); the window holds the values and the
// rules of its fields.
#pragma once

#include "accounts/due_dated.h"
#include "core/contracts/cari.h"
#include "core/ui/typed_work.h"

#include <QDialog>

class AmountBox;
class DateBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QToolButton;

class Tcarihareketekle2 : public QDialog, public contracts::Tcarihareketekle2 {
    Q_OBJECT
public:
    explicit Tcarihareketekle2(QWidget *parent = nullptr);
    ~Tcarihareketekle2() override;

    // plan_hazirla: the plan into the grid; true when the inputs are valid.
    bool plan_hazirla(bool preview);
    void KaydetClick();      // F2
    void reject() override { TypedWork::reject(this); }  // Vazgeç, F12, Esc, the close box
    void KaydetYeniClick();  // Ctrl+F2
    void OnizleClick();      // F5
    void CariSecClick();     // F1
    void showBalance();      // Ctrl+F1
    void chooseChequeBank(); // F6 on page "cek"
    // The due-date menu's choice for the current page's due date.
    void applyDueShortcut(const QString &caption);
    void calculateTotal();   // "Toplam Tutarı *"

    QLabel *lblCariNo;
    QLabel *lblUnvan;
    DateBox *DateTimePicker1;
    QRadioButton *rbBorc;
    QRadioButton *rbAlacak;
    QCheckBox *chkKayitTuru;
    QComboBox *Edit1;
    QPushButton *btnAciklama;
    QComboBox *ComboBox1;
    AmountBox *CurrencyEdit1;
    QComboBox *drp_pt;
    AmountBox *CurrencyEdit2;
    AmountBox *CurrencyEdit3;
    QStackedWidget *pages;
    QWidget *cek;
    QWidget *taksit;
    QWidget *acik_hesap;
    // page "cek"
    QLineEdit *_BANKA;
    QLineEdit *_SUBE;
    QLineEdit *_HESAP_NO;
    QLineEdit *_HESAP_SAHIBI;
    QLineEdit *Edit2;
    DateBox *DateTimePicker3;
    // page "taksit"
    QToolButton *btnTaksitSayisi;
    QComboBox *taksitSayisi;
    AmountBox *taksitTutari;
    DateBox *DateTimePicker2;
    QRadioButton *rbAylik;
    QRadioButton *rbGunluk;
    QSpinBox *gunSayisi;
    QLineEdit *_KEFIL_ADSOYAD;
    QLineEdit *_KEFIL_TEL;
    QLineEdit *_KEFIL_ADRES;
    QCheckBox *chkevrakno;
    QLineEdit *txtseri;
    QSpinBox *spevrakno;
    QCheckBox *chkesit;
    QCheckBox *chkkusurat;
    QCheckBox *chkSenet;
    // page "acik_hesap"
    QLineEdit *Edit3;
    DateBox *DateTimePicker4;
    // the down payment
    QCheckBox *chkKasa;
    QComboBox *drp_odeme_turu;
    QWidget *pnlBanka;
    QLineEdit *_BANKA1;
    QLineEdit *_SUBE1;
    QLineEdit *_HESAP_NO1;
    QLineEdit *_HESAP_SAHIBI1;
    QTableWidget *StringGrid1;
    QPushButton *Kaydet;
    QPushButton *KaydetYeni;
    QPushButton *Onizle;
    QPushButton *Vazgec;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool save();
    void sayfa_sec();
    void sideRule();
    void paymentKindChanged();
    void chooseFirmBank(QLineEdit *bank, QLineEdit *branch, QLineEdit *number, QLineEdit *focusAfter);
    void resetGrid(int rows);
    void showPlan(const QList<duedated::PlanRow> &rows);
    void restChanged();
    void setByAmount(bool byAmount);
    int kind() const;
    DateBox *currentDueBox() const;
    duedated::PlanOptions options() const;
    duedated::PlanInput planInput() const;
    duedated::Record record() const;

    QList<duedated::PlanRow> m_plan;
    bool m_byAmount = false;
    TypedWork *m_work;
};
