// The movement entry window: one account movement entered, corrected,
// viewed or reversed by a counter-entry, with its posting to the cash or
// bank book chosen in the transfer box. The save is the posting service's
// (accounts/movement_postings.h); the window holds the values and the
// rules of its fields.
#pragma once

#include "accounts/movement_postings.h"
#include "core/contracts/cari.h"
#include "core/ui/field_table.h"
#include "core/ui/typed_work.h"

#include <QDialog>

class AmountBox;
class DateBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

class Tcarihareketekle : public QDialog, public contracts::Tcarihareketekle {
    Q_OBJECT
public:
    explicit Tcarihareketekle(QWidget *parent = nullptr);
    void reject() override { TypedWork::reject(this); }  // Vazgeç, F12, Esc, the close box
    ~Tcarihareketekle() override;

    void KaydetClick();       // F2
    void KaydetYeniClick();   // Ctrl+F2
    void YeniKayitClick();    // F5
    void CariSecClick();      // F1
    void showBalance();       // Ctrl+F1
    void nextTransfer();      // F11
    void chooseBank();        // "&Banka Seç"
    void addUnit();           // "Birimi"

    QLabel *lblCariNo;
    QLabel *lblUnvan;
    QPushButton *btnCariSec;
    DateBox *KTARIHI;
    QRadioButton *rbBorc;
    QRadioButton *rbAlacak;
    QComboBox *islemSekli;
    QLabel *lblVade;
    DateBox *VADE_TARIHI;
    QLineEdit *EVRAK_NO;
    QPushButton *btnAciklama;
    QComboBox *ACIKLAMA;
    QComboBox *BANKA;
    QLineEdit *SUBE;
    QLineEdit *HESAP_NO;
    QLineEdit *HESAP_SAHIBI;
    QLabel *lblCekDurumu;
    QComboBox *cekDurumu;
    QLabel *lblCiro;
    QLineEdit *CIRO_EDEN;
    QLineEdit *OZEL_KOD_1;
    QLineEdit *OZEL_KOD_2;
    AmountBox *MIKTAR;
    AmountBox *BIRIM_FIYAT;
    AmountBox *TUTAR;
    QComboBox *BIRIM;
    QPushButton *btnBirim;
    QComboBox *paraBirimi;
    QLineEdit *NOTLAR;
    QComboBox *aktarim;
    QWidget *pnlBanka;
    QLineEdit *_BANKA;
    QLineEdit *_SUBE;
    QLineEdit *_HESAP_NO;
    QLineEdit *_HESAP_SAHIBI;
    QLabel *bilgi;
    QPushButton *Kaydet;
    QPushButton *Vazgec;
    QPushButton *YeniKayit;
    QPushButton *KaydetYeni;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool save();
    void fillLists();
    void showLoaded(const movements::Stored &stored);
    void kindChanged();
    void sideChanged();
    void amountsChanged();
    void transferChosen(int index);
    void chooseTransfer(movements::Transfer t);
    void setSide(int side);
    void clearBankPanel();
    void setKind(int kind);
    movements::Entry readEntry() const;

    FieldTable m_fields;
    qint64 tmpcID = 0;
    qint64 GRP_ID = 0;
    qint64 m_rememberedId = 0;  // the posting a loaded movement has
    bool fLoad = false;
    bool m_filling = false;
};
