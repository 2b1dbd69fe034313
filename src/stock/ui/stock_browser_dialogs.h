// The small dialogs of the stock browser: the options of its balance
// reports, the pricing choices, the multi-select list of the group change
// and the options of the label export.
#pragma once

#include "core/contracts/stok.h"
#include "stock/barcode_labels.h"
#include "stock/bulk_pricing.h"
#include "stock/stock_reports.h"

#include <QDialog>

class AmountBox;
class DateBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// "Rapor Seçenekleri" (Tkayit_gezgini_rapor_sec, Tkritik_miktar_sec) and
// "Fiyat Seçimi" (Tfiyatbelirle); made for one use.
class StockReportOptions : public QDialog {
    Q_OBJECT
public:
    enum class Form { Balance, Price, Critical };
    StockReportOptions(Form form, QWidget *parent = nullptr);

    QCheckBox *ZeroBox;
    QCheckBox *DateBoxCheck;
    DateBox *Start;
    DateBox *End;
    QComboBox *Depo;
    QComboBox *PT;
    QComboBox *Price;   // "Kullanılacak Fiyat" (Fiyat Seçimi)
    AmountBox *Miktar;  // the critical report's margin
    QPushButton *Tamam;
    QPushButton *Vazgec;

    stock_reports::Options options() const;
    void accept() override;

private:
    Form m_form;
};

class Tstok_fiyatlandirma_sec2 : public QDialog {
    Q_OBJECT
public:
    explicit Tstok_fiyatlandirma_sec2(QWidget *parent = nullptr);
    bool drm = false;

    QComboBox *Target;     // "Sonucun Aktarılacağı Fiyat Bölümü"
    QComboBox *Base;       // "Hesaplamada Kullanılacak Temel Bölüm", follows the target
    AmountBox *Discount;   // "% İskonto İçerir"
    AmountBox *VatIn;      // "% Kdv İçerir"
    QComboBox *Operation;
    AmountBox *Value;
    AmountBox *VatAdd;     // "Kdv ekle %"
    QPushButton *Tamam;
    QPushButton *Vazgec;

    bulk_pricing::Choice choice() const;
    void Tamam_F11();

protected:
    void showEvent(QShowEvent *event) override;
};

class Tcoklu_secim : public QDialog, public contracts::Tcoklu_secim {
    Q_OBJECT
public:
    explicit Tcoklu_secim(QWidget *parent = nullptr);
    void setItems(const QStringList &items) override;
    void setLabel(const QString &text) override;

    QListWidget *List;
    QLabel *Label;
    QPushButton *Tamam;
    QPushButton *Vazgec;
    QPushButton *Invert;  // "Tümünü seç"

    void Tamam_F1();

protected:
    void showEvent(QShowEvent *event) override;
};

class Turun_barkod_basimi : public QDialog {
    Q_OBJECT
public:
    explicit Turun_barkod_basimi(QWidget *parent = nullptr);
    bool DURUM = false;

    QCheckBox *CheckBox1;
    QCheckBox *CheckBox2;
    QCheckBox *CheckBox5;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QComboBox *ComboBox3;
    DateBox *Start;
    DateBox *End;
    QPushButton *Tamam;
    QPushButton *Vazgec;

    barcode_labels::Options options() const;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void followOneEach();
};
