// The deliveries window "Teslimat Takibi" of one order (Tteslimatlar) and
// its quantity dialog (Tteslim_miktar). The window is created on first use
// and kept; closing hides it. It reads its order when shown, on "Yenile",
// after its own writes and when another window writes deliveries or lines.
#pragma once

#include "core/contracts/teklif.h"
#include "core/ui/typed_work.h"
#include "offers/offer_records.h"

#include <QDialog>
#include <QWidget>

class AmountBox;
class DateBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
namespace db {
class Dataset;
}

class Tteslim_miktar : public QDialog {
    Q_OBJECT
public:
    explicit Tteslim_miktar(QWidget *parent = nullptr);
    void reject() override { TypedWork::reject(this); }  // Vazgeç, F12, Esc, the close box
    bool fdrm = false;  // confirmed
    qint32 uID = -1;    // the order line
    qint32 mrID = -1;   // the order
    QLineEdit *UrunAdi;
    DateBox *IslemTarihi;
    AmountBox *NetFiyat;
    AmountBox *Miktari;
    AmountBox *Tutar;
    QPushButton *Tamam;
    QPushButton *Vazgec;
    void TamamClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void recompute();
};

class Tteslimatlar : public QWidget, public contracts::Tteslimatlar {
    Q_OBJECT
public:
    explicit Tteslimatlar(QWidget *parent = nullptr);
    void LoadRecord__() override;

    QGroupBox *UstBilgi;
    QLineEdit *Firma, *Ilgili, *Unvan, *Adres, *Adres2, *Telefon, *Faks, *Aciklama;
    QLabel *lblPT;
    QLabel *lblNo;
    QTabWidget *PageControl1;
    QTableView *GridSiparis;   // the order lines
    QTableView *GridKalan;     // the rests
    QTableView *GridTeslim;    // the deliveries
    QToolButton *Yenile, *SiparisFormu, *UrunTeslimati, *TeslimSil, *Kapat;
    QPushButton *TumunuAktar;     // tag 1
    QPushButton *SecilenleriAktar;  // tag 2

    void AktifUrunTeslimati();
    void TumUrunleriTeslimet();
    void TeslimSilClick();
    void FaturayaAktar(bool all);
    void SiparisAc(TRECTYPE mode);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool linesEnabled() const;
    db::Dataset *SQL_SIPLIS, *SQLDNM, *TTESLIM;
    offers::Header m_order;
};

// Opens the deliveries window on the order, as every caller does.
void ShowTeslimatlar(qint32 order);
