// The notes window: the company's notes with their alert dates, edited in
// a grid and a panel; every write goes through the rights of the notes key.
#pragma once
#include <QDialog>

class NotlarModel;
class QCheckBox;
class QDataWidgetMapper;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStatusBar;
class QTableView;
class QToolButton;
class Ttarih_secimi;

class Tfrm_notlar : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_notlar(QWidget *parent = nullptr);
    ~Tfrm_notlar() override;

    NotlarModel *TNOTLAR;
    QDataWidgetMapper *DNOTLAR;
    QTableView *DBGrid1;
    QDateEdit *TARIH;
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
    void goTo(int row);
    void updateCount();
    // Reads the notes again after another window changed them, unless a
    // change typed here is still pending.
    void Yenile();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void yetkiYetersiz();
    // Says why the model refused to write: a right, or the engine's error.
    void writeFailed();
    void moveTo(int row, bool focusDate);
    void showRow(int row);
    void sizeColumns();
    // Writes the pending change of the current row; false when refused.
    bool postPending();
    // Set while this window changes the model itself: rows it adds, drops
    // or reads again move the grid's current row, which is no user's move.
    bool m_ownChange = false;
};
