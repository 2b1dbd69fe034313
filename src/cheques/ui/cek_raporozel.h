// "Özel Rapor" of the tracking window's pages: the dialog that picks the
// states, banks or holders, dates, currencies, order, title and output of
// the custom cheque report. Kept for the run: the report type, date field,
// title and the built-in currencies' checks stay from one use to the
// next; the dates and the lists read from the tables start again at each
// show.
#pragma once

#include "cheques/cheque_books.h"
#include "cheques/cheque_reports.h"
#include "core/contracts/cek.h"

#include <QDialog>

class DateBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class ChequeCustomReport : public QDialog, public contracts::CekOzelRapor {
    Q_OBJECT
public:
    ChequeCustomReport(cheques::Kind kind, QWidget *parent = nullptr);

    // Runs the dialog; on "Tamam" the report is shown or exported.
    void runCustomReport() override;
    // What the controls chose.
    cheque_reports::Custom choices() const;
    // "Tamam": the checks, then the dialog closes accepted.
    void TamamClick();

    QComboBox *SECX2;
    QCheckBox *chkTarih;
    DateBox *BA;
    DateBox *BI;
    QComboBox *SECX1;
    QListWidget *secim;
    QListWidget *secim2;
    QListWidget *PARATUR;
    QComboBox *ComboBox1;
    QRadioButton *artan;
    QRadioButton *azalan;
    QLineEdit *Edit1;
    QPushButton *Tamam;
    QPushButton *Vazgec;

protected:
    void showEvent(QShowEvent *event) override;

private:
    cheques::Kind m_kind;
};

class Tfirma_raporozel : public ChequeCustomReport {
    Q_OBJECT
public:
    explicit Tfirma_raporozel(QWidget *parent = nullptr) : ChequeCustomReport(cheques::Kind::Firm, parent) {}
};

class Tmusteri_raporozel : public ChequeCustomReport {
    Q_OBJECT
public:
    explicit Tmusteri_raporozel(QWidget *parent = nullptr) : ChequeCustomReport(cheques::Kind::Customer, parent) {}
};
