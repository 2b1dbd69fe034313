// The single stock movement editor "Yeni Stok Hareketi": a receipt (tag 1)
// or an issue (tag 2) of one card, new or saved; rows of other modules show
// read-only. The save, change and delete are stock::saveMovement and
// stock::deleteMovement.
#pragma once

#include "core/contracts/stok.h"
#include "core/ui/field_table.h"

#include <QWidget>

class AmountBox;
class DateBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Tyeni_stok_hareketi : public QWidget, public contracts::Tyeni_stok_hareketi {
    Q_OBJECT
public:
    explicit Tyeni_stok_hareketi(QWidget *parent = nullptr);

    void GooHRecord__(qint32 RecID___) override;
    bool HModif_() const override;

    QWidget *ANA_BILGI;
    QLineEdit *Q1;
    QLineEdit *Q2;
    QWidget *Panel4;
    DateBox *Q3;
    QLineEdit *Q4;
    QPushButton *Q4Bul;
    QLineEdit *Q5;
    QComboBox *Q6;
    AmountBox *Q7, *Q8, *Q9, *Q10, *Q11, *Q12, *Q13, *Q14;
    QComboBox *drp_pt;
    QLineEdit *Q15;
    QLineEdit *Q17;
    QComboBox *drpDepolar;
    QLabel *Q18;
    QWidget *Panel5;
    QLabel *Panel5Caption;
    QLineEdit *st_brcn;
    QPushButton *Bul;
    QPushButton *Kapat;
    QPushButton *YeniHareket, *StokSec, *HareketSil, *DegisiklikIptali, *HareketKaydet, *Cikis, *StokDetay;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the inputs hold, with the combos and the source module.
    TStokHareketAllOf shown() const;
    void showMovement(const TStokHareketAllOf &m);
    void resetForNew();
    void setInputsEnabled(bool on);
    void setCaption(const QString &caption);
    void compute();
    void quantityLeft(bool in);
    void takeCard(const TStokValue &card, int currency);
    void lookUp(const QString &column, const QString &text);
    void openCodeEntry(bool barcode);
    void closeCodeEntry();
    void findTyped();
    void save();
    void remove();
    void newMovement();
    void undoChanges();
    void chooseStock();
    void chooseCounterparty();
    void stockDetail();

    FieldTable m_fields;
    bool m_deleted = false;
    QString m_lookupColumn;
};
