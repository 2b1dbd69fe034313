// "Vadeli İşlemler": the term options of a new invoice, created at start-up
// and kept: the cash part and its kind, and how the rest is settled (a
// promissory-note plan, one open-account item, one cheque, or nothing
// tracked). The save reads its choices; the plan arithmetic is the
// invoices library's (invoice_plan.h).
#pragma once

#include "core/money.h"
#include "invoices/invoice_plan.h"

#include <QDialog>

class AmountBox;
class DateBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;

class Tcari_fatura_taksit : public QDialog {
    Q_OBJECT
public:
    explicit Tcari_fatura_taksit(QWidget *parent = nullptr);

    qint32 cID = -1;   // the account, for the due-date pick
    bool _drm = false; // true only after "Kaydet"

    // The term kinds of a document kind (customer cheques for sales and
    // purchase returns); the position is kept.
    void setKinds(bool customer);
    // A new invoice: description, first date and count reset, the
    // remembered options read; the page follows the kind when asked.
    void prepareForNewInvoice(bool setPage);
    // Before a show: the date text, the total, the cash part and its kind.
    void fill(const QString &dateText, Money total, Money cashPart, int paymentKindIndex, qint32 account,
              const QString &invoiceNumber, const QDate &invoiceDate);
    void _setStatusOfDetail();
    bool BuildPlanPreview();
    invoices::TermChoices choices() const;
    int paymentKindIndex() const;
    Money cashPart() const;
    QString kindText() const;
    bool saveInvoiceAfter() const;
    // Every way out keeps the eight options.
    void done(int result) override;

    QLabel *Label1;
    QComboBox *Edit1;
    QComboBox *vadeli_islem_sekli;
    AmountBox *CurrencyEdit1, *CurrencyEdit2, *CurrencyEdit3;
    QComboBox *drp_odeme_turu;
    QComboBox *SpinEdit2;
    DateBox *DateTimePicker2;
    QComboBox *ComboBox2;
    QSpinBox *SpinEdit1;
    QPushButton *Button3, *Button1, *Button2, *RzButton1, *SpeedButton1;
    QTableWidget *StringGrid1;
    QStackedWidget *Notebook1;
    QWidget *countControls;
    // page taksit
    QCheckBox *chkevrakno, *chkesit, *chkkusurat, *chkSenet, *chkFatKaydet;
    QLineEdit *txtseri;
    QSpinBox *spevrakno;
    // page acik_hesap
    QLineEdit *Edit3;
    DateBox *DateTimePicker4;
    QPushButton *Label47;
    // page cek
    QLineEdit *_BANKA, *_SUBE, *_HESAP_NO, *_HESAP_SAHIBI, *_CEK_NO;
    DateBox *DateTimePicker3;
    QPushButton *Label39, *SpeedButton2;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void save();
    void cancelPlan();
    void pickDate(QPushButton *under);
    void applyDate(const QString &caption);
    void pickBank();
    DateBox *shownPicker() const;
    invoices::PlanRequest request() const;
    void writeOptions() const;

    bool _shw = false;
    QString m_invoiceNumber;
    QDate m_invoiceDate;
};

// The kept window: the one made at start-up, else made on first use.
Tcari_fatura_taksit *termOptionsWindow();
