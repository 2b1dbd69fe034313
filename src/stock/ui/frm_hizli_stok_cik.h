// The counter's quick stock-out "Hızlı Stok Çıkışı" (a scanner sends Enter
// after each code) and the quick stock check "Hızlı Stok Kontrol". Their
// look-ups and the written row are stock/quick_stock_out.h.
#pragma once

#include <QDialog>
#include <QWidget>

class AmountBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Thizli_stok_cik : public QWidget {
    Q_OBJECT
public:
    explicit Thizli_stok_cik(QWidget *parent = nullptr);

    QComboBox *UrunBulTuru;  // "Barkod Numarası", "Ürün Numarası"
    QLineEdit *Aranan;
    QLineEdit *StokKodu;
    QLineEdit *Cinsi;
    AmountBox *BirimFiyati;
    AmountBox *CikisMiktari;
    QPushButton *FiyatArti, *FiyatEksi, *MiktarArti, *MiktarEksi;
    QLineEdit *IslemYapilan;
    QPushButton *CariBul;
    AmountBox *KdvOr;
    AmountBox *IskOr;
    QComboBox *Depo;
    QComboBox *PT;
    QPushButton *StokCikis;
    QPushButton *YeniCikis;
    QCheckBox *BARKODOTO;
    QLabel *SonStokKodu, *SonCinsi, *SonFiyat, *SonMiktar, *SonTutar;
    QLabel *Tamamlandi;

    void lookUp();
    void stockOut();
    void clearForNext();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseCounterparty();
    QString m_unit;
};

class Tstok_bakiye_durumu : public QWidget {
    Q_OBJECT
public:
    explicit Tstok_bakiye_durumu(QWidget *parent = nullptr);

    QComboBox *SorguAlani;  // "Barkod No", "Stok No"
    QLineEdit *Aranan;
    QLineEdit *Stok;
    QLineEdit *Bakiye;

    void check();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
