// "Fatura Kayıt": the question before a new invoice or dispatch note is
// saved: currency, status, cash part, and what to print afterwards.
#pragma once

#include "core/contracts/fatura.h"

#include <QDialog>

class AmountBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;

// QDialog has to stay the first base, as Qt's moc expects the QObject class first. The second base
// has the same name in the contracts namespace and declares the overridden questions, so callers
// can set up and read the dialog without its widgets. Set values before showing it, and read the
// answers once it has closed.
class Tcari_fatura_kayit_soru : public QDialog, public contracts::Tcari_fatura_kayit_soru {
    Q_OBJECT
public:
    explicit Tcari_fatura_kayit_soru(QWidget *parent = nullptr);

    qint16 currency() const override;
    void setCurrency(qint16 ptid) override;
    bool closedInvoice() const override;
    void setClosedInvoice(bool closed) override;
    Money cashPart() const override;
    void setCashPart(Money amount) override;
    void setGrandTotal(Money amount) override;
    int afterSave() const override;
    int copies() const override;
    QString printer() const override;
    // Overridden to store the print choices on every accept or reject.
    void done(int result) override;

    QComboBox *drp_pt;
    QComboBox *fat_durumu;
    QPushButton *btnDurum;  // "Fatura Durumu*"
    QLabel *lblPesin;
    AmountBox *iPesin;
    QLabel *lblKalan;
    AmountBox *iKalan;
    QComboBox *fat_kayit_sonrasi;
    QLabel *lblAdet;
    QSpinBox *yazdir_adet;
    QLabel *lblYazici;
    QComboBox *prnList;
    QFrame *rule;
    QPushButton *Kaydet;
    QPushButton *Dur;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyStatusRule();
    void applyAfterSaveRule();
    void updateRemainder();
    void save();
    void openTerms();

    // Zero until setGrandTotal() is called; the remainder and the cash checks are measured against
    // it.
    Money m_grandTotal;
};
