// The quick account finder: the one dialog through which every subsystem
// lets the user pick an account card, with state, group and favourite
// filters, a search box, a quick new card (F6) and the balance popup
// (Ctrl+F1). Kept for the program's life and run modally.
#pragma once

#include "core/contracts/cari.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
namespace db {
class Dataset;
}

class Thizli_cari_bul : public QDialog, public contracts::Thizli_cari_bul {
    Q_OBJECT
public:
    explicit Thizli_cari_bul(QWidget *parent = nullptr);
    ~Thizli_cari_bul() override;

    void liste_sorgula();
    void TamamClick();
    void YeniCariClick();
    void bakiyeGoster();
    void tumunuListele();  // Esc in the search box

    QListWidget *KartDurumlari;
    QListWidget *CariGruplari;
    QCheckBox *SikKullanilanlar;
    QLineEdit *Aranan;
    QComboBox *AramaTuru;
    QTableView *DBGrid1;
    QPushButton *Tamam;
    QPushButton *Vazgec;
    QPushButton *YeniCari;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    db::Dataset *list() const;
};
