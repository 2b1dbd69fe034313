// The extra barcodes of one stock card: a list, "Ekle" and "Sil", and the
// box that makes Enter add at once, so that a scanner ending each code with
// Enter adds one barcode per scan.
#pragma once

#include "core/contracts/stok.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
namespace db {
class Dataset;
}

class Tbarkod_tanimla : public QDialog, public contracts::Tbarkod_tanimla {
    Q_OBJECT
public:
    explicit Tbarkod_tanimla(QWidget *parent = nullptr);

    QLineEdit *STOK_NO;     // read-only
    QLineEdit *STOK_ADI;    // read-only
    QLineEdit *BARKOD;      // "Yeni Barkod Numarası"
    QLineEdit *ACIKLAMA;
    QTableView *DBGrid1;
    QPushButton *Ekle;
    QPushButton *Sil;
    QCheckBox *chkbar_oto_kayit;  // "Enter Sonrası Otomatik Kayıt Ekle"
    db::Dataset *sql_bars = nullptr;  // the data module's, found at the first show

    void EkleClick();
    void SilClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reopen();
};
