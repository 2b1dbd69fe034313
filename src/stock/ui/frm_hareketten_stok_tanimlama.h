// The quick stock card: makes a card on the spot (paramx "N") from a
// document line, a movement or the picker, or shows one card read-only
// (paramx "G"). Callers preset and read its inputs by name; the save's
// rules are stock/quick_card.h.
#pragma once

#include "core/contracts/stok.h"
#include "core/ui/field_table.h"
#include "core/ui/typed_work.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class AmountBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace stock_ui {
class BalanceStrip;
}

class Thareketten_stok_tanimlama : public QDialog, public contracts::Thareketten_stok_tanimlama {
    Q_OBJECT
public:
    explicit Thareketten_stok_tanimlama(QWidget *parent = nullptr);
    void reject() override { TypedWork::reject(this); }  // Vazgeç, F12, Esc, the close box

    QString inputText(const QString &name) const override;
    void setInputText(const QString &name, const QString &text) override;

    void TamamClick();

    QLineEdit *DBEdit1;    // code
    QLineEdit *DBEdit2;    // name
    QComboBox *DBEdit3;    // unit
    QComboBox *DBEdit5x;   // group
    QLineEdit *DBEdit5;    // description 1
    QLineEdit *DBEdit6;    // description 2
    AmountBox *DBEdit8, *DBEdit8x, *DBEdit8y;  // purchase prices
    AmountBox *DBEdit9, *DBEdit9x, *DBEdit9y;  // sale prices
    QCheckBox *AF_KDV_DAHIL;
    QCheckBox *SF_KDV_DAHIL;
    AmountBox *DBEdit13;  // critical level
    AmountBox *DBEdit14;  // VAT rate
    AmountBox *DBEdit15;  // discount rate
    QLineEdit *DBEdit12;   // special code 1
    QLineEdit *DBEdit16;   // special code 2
    QLineEdit *Edit2;      // shelf
    QLineEdit *Edit3;      // bin
    QLineEdit *Edit3x;     // barcode
    QLabel *BarkodLabel;
    QWidget *Inputs;
    stock_ui::BalanceStrip *Bakiye;
    QPushButton *Tamam;
    QPushButton *Vazgec;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showMode();
    void nextCode();
    void fillFrom(const TStokValueAllOf &card);
    TStokValueAllOf card() const;
    FieldTable m_fields;
    QHash<QString, QWidget *> m_named;  // the inputs callers preset and read by name
};
