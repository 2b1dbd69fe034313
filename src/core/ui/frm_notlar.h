// The notes window: the company's notes with their alert dates, a grid and
// a panel over the data module's TNOTLAR. The window only shows and moves:
// the rights and the values a note needs are the dataset's post check, the
// statements the data module's and notes.cpp's. It is the pattern the other
// windows copy (see the file's opening in frm_notlar.cpp).
#pragma once
#include "core/ui/date_box.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QStatusBar;
class QTableView;
class QToolButton;
class Ttarih_secimi;
namespace db {
class Dataset;
class DatasetMapper;
}

class Tfrm_notlar : public QDialog {
    Q_OBJECT
public:
    // Needs the data module (GlobalDataMod).
    explicit Tfrm_notlar(QWidget *parent = nullptr);
    ~Tfrm_notlar() override;

    db::Dataset *TNOTLAR;          // the data module's
    db::DatasetMapper *DNOTLAR;
    QTableView *DBGrid1;
    DateBox *TARIH;
    QLineEdit *UDAY;
    QLineEdit *UMON;
    QLineEdit *UYEA;
    QToolButton *SpeedButton1;  // alert date
    QPlainTextEdit *ACIKLAMA;
    QCheckBox *DURUM;           // "&BU İLETİ OKUNMUŞ"
    QToolButton *Yeni;
    QToolButton *Kaydet;
    QToolButton *Sil;
    QToolButton *Iptal;
    QToolButton *VeriAktar;
    QToolButton *Cikis;
    QStatusBar *StatusBar1;
    Ttarih_secimi *tarih_secimi = nullptr;  // only while the picker is up

    void YeniClick();
    bool KaydetClick();
    void SilClick();
    void IptalClick();
    void VeriAktarClick();
    void SpeedButton1Click();
    void updateCount();

    // Closing (Çıkış, F12, Esc, the close box) settles a pending change
    // first: saved when the rights allow; otherwise the user is asked
    // whether to drop it, and the window stays open unless he agrees.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool settlePending();
    void move(bool (db::Dataset::*step)());
};
