// "Stok Hareketi Filtreleme Sistemi" (Tstok_hareket_sorgula): the movement
// browser's filter builder. Its caller fills the field lists, runs it
// modally and, when fdrm is set, takes _SQL_WHERE_ and _ORDER_BY_. Made at
// start-up and kept, so that the last conditions stay for a correction.
// The condition texts come from stock/movement_filter.h.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class Tstok_hareket_sorgula : public QDialog {
    Q_OBJECT
public:
    explicit Tstok_hareket_sorgula(QWidget *parent = nullptr);

    // Empties the conditions and fills the fields, the sort list and the
    // choices as the browser's "Gelişmiş Sorgu Sihirbazı" asks.
    void reset(const QStringList &captions, const QStringList &columns);

    QString table_name_x;
    QString _SQL_WHERE_;
    QString _ORDER_BY_;
    bool fdrm = false;

    QComboBox *sorgu_alanlar;
    QComboBox *sorgu_alanlarX;  // hidden: the column of each caption
    QComboBox *OLCUT1, *OLCUT2;
    QLineEdit *SART1, *SART2;
    QPushButton *Sec1, *Sec2;
    QRadioButton *Ve, *Veya;
    QListWidget *kosullar_listesi;
    QComboBox *ComboBox1;  // the sort column, a blank first
    QPushButton *SorguEkle, *SorguSil, *SorguCalistir, *Vazgec;

    void SorguEkleClick();
    void SorguSilClick();
    void SorguCalistirClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pickValue(QLineEdit *box);
};
