// "İrsaliye Makbuz": the dispatch-note receipt, made for each use by the
// dispatch-note editor, which appends the lines before showing it. Its
// copies, names, titles and note are kept per company when it closes.
#pragma once

#include "core/contracts/fatura.h"
#include "invoices/receipt_print.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class Tirsaliye_makbuz_yazdir : public QDialog, public contracts::Tirsaliye_makbuz_yazdir {
    Q_OBJECT
public:
    explicit Tirsaliye_makbuz_yazdir(QWidget *parent = nullptr);
    void addLine(const QString &code, const QString &name, Money quantity, const QString &unit, Money price,
                 Money amount) override;

    // The receipt as "Y&azdır" and "Ö&nizle" make it: the lines, the texts
    // typed here and irsaliye_makbuz's page, read now.
    report::Document document() const;
    const QList<invoices::ReceiptLine> &irs_veriler() const { return m_lines; }

    QSpinBox *yz_adet = nullptr;
    QComboBox *prnList = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr;
    QPushButton *Button1 = nullptr, *Button3 = nullptr, *Button2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void print(bool preview);
    QList<QLineEdit *> edits() const { return {Edit1, Edit2, Edit3, Edit4, Edit5}; }

    QList<invoices::ReceiptLine> m_lines;
};
