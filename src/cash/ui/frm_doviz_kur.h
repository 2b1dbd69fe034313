// The rates window "Kur Takip": the day rows of Para_Kuru in an editable
// grid over the data module's TKURLAR, the entry of a new row, the day's
// download, and the pin that keeps the row the user selected as the rate
// every conversion uses. Auto-created and kept for the run; the pin lives
// as long as the run and is not stored.
#pragma once

#include <QWidget>

class AmountBox;
class DateBox;
class QCheckBox;
class QPushButton;
class QTableView;
namespace db {
class Dataset;
}

class Tdoviz_kur : public QWidget {
    Q_OBJECT
public:
    explicit Tdoviz_kur(QWidget *parent = nullptr);
    ~Tdoviz_kur() override;

    db::Dataset *TKURLAR;  // the data module's
    AmountBox *RzEdit2;  // "1 EURO"
    AmountBox *RzEdit1;  // "1 DOLAR"
    DateBox *RzEdit3;    // "Kayit Tarihi"
    QPushButton *saveButton;      // "Kayıt Kaydet"
    QPushButton *newButton;       // "Yeni Kayıt"
    QPushButton *downloadButton;  // "Güncel Kur Bilgilerini Getir"
    QTableView *DBGrid1;
    QCheckBox *Sabitlenlan;  // the pin
    QPushButton *exportButton;   // "Veri Aktar"
    QPushButton *refreshButton;  // "Yenile"
    QPushButton *deleteButton;   // "&Seçili Kayıt SİL"

    void KayitKaydetClick();
    void YeniKayitClick();
    void KurGetirClick();
    void VeriAktarClick();
    void YenileClick();
    void SilClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showActiveRow();
    void clearRates();
};
