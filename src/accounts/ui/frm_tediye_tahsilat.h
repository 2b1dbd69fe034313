// The collection and payment receipt (Tahsilat / Tediye Makbuzu): the page
// of its Tag with the receipt's number, amount, text and signatories, the
// copies, print and preview on the receipt layouts (accounts/account_receipts.h).
#pragma once

#include "core/contracts/cari.h"
#include "platform/report/document.h"

#include <QDialog>

class AmountBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

class Ttediye_tahsilat : public QDialog, public contracts::Ttediye_tahsilat {
    Q_OBJECT
public:
    explicit Ttediye_tahsilat(QWidget *parent = nullptr);
    void fillPage(const QString &number, Money amount, const QString &text) override;

    // makbuz_doldur: the layout of the page shown, from its controls.
    report::Document makbuz_doldur() const;
    void YazdirClick();  // F2
    void OnizleClick();

    QStackedWidget *pages;
    // "tahsilat"
    QPlainTextEdit *txtmetin;
    QLineEdit *tahsilat_no1;
    AmountBox *mycur1;
    QComboBox *drp_pt;
    QLineEdit *Edit3;
    QSpinBox *yazdirAdet;
    // "tediye"
    QPlainTextEdit *txtmetix;
    QLineEdit *tahsilat_no2;
    AmountBox *mycur2;
    QComboBox *drp_pt2;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QSpinBox *yazdirAdet2;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    bool collection() const;
};
