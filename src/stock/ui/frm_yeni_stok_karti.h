// The stock card window "Stok Kartı": one card's inputs, its picture, the
// balance strip, and the commands new, save, delete and cancel changes.
// The rules (what is refused, asked and written) are stock/stock_cards.h;
// the window moves values between its inputs and the card records.
#pragma once

#include "core/contracts/stok.h"
#include "core/ui/field_table.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class AmountBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
namespace stock_ui {
class BalanceStrip;
struct PriceInputs;
}

class Tyeni_stok_karti : public QWidget, public contracts::Tyeni_stok_karti {
    Q_OBJECT
public:
    explicit Tyeni_stok_karti(QWidget *parent = nullptr);

    void GooSRecord__(qint32 RecID___) override;
    bool SModif_() const override;
    // True when there is something unsaved (SModif_ false).
    bool hasUnsavedChanges() const { return !SModif_(); }

    // The picture: a chosen file's full path, or the stored bare name;
    // empty removes it. The picture commands set it.
    void setPictureName(const QString &name);
    QString pictureName() const { return m_picture; }

    // The commands, as their buttons and keys run them.
    void YeniStokClick();
    bool StokKaydetClick();
    void StokSilClick();
    void DegisiklikIptaliClick();
    // The picture, the printed card and the links.
    void ResimYukle();
    void ResimTemizle();
    void ResimGoster();
    void ResimSigdir(bool on);
    void KartiYazdir();
    void KdvHaricFiyat(AmountBox *price);
    void CokluSecim(QComboBox *list);
    void HareketListesiClick();
    void BarkodTanimlaClick();
    void IkinciBirimYardim();
    void SonStokKarti();

    QLineEdit *STOK_KODU;
    QLineEdit *CINSI;
    QComboBox *BIRIMI;
    QComboBox *BIRIMI2;
    AmountBox *BIRIMI2_CARPAN;
    AmountBox *BIRIMI2_BOLEN;
    QComboBox *GRUBU;
    QComboBox *SINIFI;
    QLineEdit *ACIKLAMA1;
    QLineEdit *ACIKLAMA2;
    AmountBox *AFIY1, *AFIY2, *AFIY3;
    AmountBox *SFIY1, *SFIY2, *SFIY3;
    QCheckBox *AF_KDV_DAHIL;
    QCheckBox *SF_KDV_DAHIL;
    AmountBox *KRITIK;
    AmountBox *KDV;
    AmountBox *ISKONTO;
    QLineEdit *OZELKOD1;
    QLineEdit *OZELKOD2;
    QLineEdit *RAFNO;
    QLineEdit *GOZNO;
    QLabel *STOK_RESMI;
    stock_ui::BalanceStrip *Bakiye;
    QWidget *InputPanel;
    QWidget *ButtonPanel;
    QPushButton *YeniStok;          // F5
    QPushButton *StokKaydet;        // F2
    QPushButton *StokSil;           // F7
    QPushButton *DegisiklikIptali;  // F8
    QPushButton *Cikis;             // F12
    QPushButton *ResimEkle, *ResimTemizleBtn;
    QPushButton *KartiYazdirBtn, *HareketListesi, *BarkodTanimla;  // F9 barcodes
    QPushButton *GrupSec, *SinifSec;  // F1 in their lists too
    QLabel *IkinciBirim;              // "2. Birim (*)": the help
    QMenu *ResimMenu;
    QAction *OtomatikSigdir;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TStokValueAllOf inputs() const;
    void showInputs(const TStokValueAllOf &card);
    void clearCard();
    void refillLists();
    void setEditing(bool on);
    void askOpeningMovement();
    QWidget *addLinks(const stock_ui::PriceInputs &prices);

    FieldTable m_fields;
    QString m_picture;
    bool m_stretch = false;
    QList<std::pair<QLabel *, AmountBox *>> m_priceCaptions;  // the VAT-exclusive price links
    bool m_justDeleted = false;
};
