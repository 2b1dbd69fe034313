// The stock picker "Stok Sorgu Formu": the one modal window through which
// other windows find a stock card with a quantity, a warehouse and a
// currency. The list is the data module's SQLSTOKLIST; its condition line
// is rebuilt from the ticked lists and the search text at every change
// (stock/stock_picker.h).
#pragma once

#include "core/contracts/stok.h"

#include <QDialog>

class QAction;
class QComboBox;
class AmountBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QStatusBar;
class QTableView;
namespace db {
class Dataset;
}

class Tstok_sorgulama_listesi : public QDialog, public contracts::Tstok_sorgulama_listesi {
    Q_OBJECT
public:
    explicit Tstok_sorgulama_listesi(QWidget *parent = nullptr);

    int drp_pt() const override;
    void setDrp_pt(int ptid) override;
    void setDrp_ptEnabled(bool enabled) override;

    // The commands, as their keys, buttons and menu items run them.
    void StokSecClick();
    void YeniSorgu();
    void YeniStokKarti();
    void BakiyeDurumlari();
    void StokDetayBilgi();
    void refreshList();

    QComboBox *SorgulamaAlan;  // "Sorgulama Alan :"
    QLineEdit *ArananVeri;     // "Aranan Veri :"
    QListWidget *lstBirim;
    QListWidget *lstSinif;
    QListWidget *lstGrup;
    QPushButton *TumBirim;
    QPushButton *TumSinif;
    QPushButton *TumGrup;
    AmountBox *Miktar;
    QPushButton *Arti;
    QPushButton *Eksi;
    QComboBox *Depo;
    QComboBox *cmbPT;  // "Fiyat :", the callers' drp_pt
    QTableView *DBGrid1;
    QPushButton *StokSec;
    QPushButton *Vazgec;
    QStatusBar *StatusBar1;
    QMenu *PopupMenu1;
    QAction *TumStoklar;
    QAction *IcerisindeAra;
    QAction *AzSirala;
    QAction *ZaSirala;
    db::Dataset *SQLSTOKLIST = nullptr;  // the data module's, found at the first show

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sortBy(int column);
    bool hasRow() const;
    QString settingsFile() const;
    bool m_building = false;
};
