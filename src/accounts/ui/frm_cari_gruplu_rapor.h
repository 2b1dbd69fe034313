// "Cari Özet Rapor": the account summary report's window
// (summary_report.h). Auto-created and kept; its lists keep their items
// from one showing to the next. The build reads only, so "X" may stop it.
#pragma once

#include "accounts/summary_report.h"
#include "core/contracts/cari.h"

#include <QWidget>

class DateBox;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStandardItemModel;
class QToolButton;

class Tcari_gruplu_rapor : public QWidget, public contracts::CariOzetDegerListesi {
    Q_OBJECT
public:
    explicit Tcari_gruplu_rapor(QWidget *parent = nullptr);
    ~Tcari_gruplu_rapor() override;

    // The value list, as the value-list picker fills it.
    bool containsValue(const QString &value) const override;
    void addValue(const QString &value) override;
    void clearValues() override;

    void cariSec();        // "Cari kartı seç..."
    void islemSec();       // "İşlem seç..."
    void grupSec();        // "Cari Grubu Seç"
    void yeniSorgu();
    // "Raporla" (1) previews, "Veri Aktar" (2) exports; false when nothing
    // was built (told).
    bool hazirla(int tag);
    void iptal();          // "X"

    QListWidget *cariler;
    QPushButton *btnCariEkle;
    QPushButton *btnCariSil;
    QCheckBox *chkTumCariler;
    QToolButton *btnDetay;
    QAction *actKapaliEkleme;   // "Kapalı Carileri Listeye Ekleme"
    QAction *actFavori;         // "Favori Carileri Seç"
    QAction *actGruplar;        // the chosen groups, their ids as its hint
    QButtonGroup *alan;         // ids: summary_report::Field
    QListWidget *degerler;
    QPushButton *btnDegerEkle;
    QPushButton *btnDegerSil;
    QCheckBox *chkTumu;
    QCheckBox *chkTarih;
    DateBox *Baslangic;
    DateBox *Bitis;
    QComboBox *paraTuru;
    QCheckBox *chkSifir;
    QWidget *panel;             // "İŞLEM YAPILIYOR... LÜTFEN BEKLEYİNİZ."
    QStandardItemModel *sonuc;  // the result table
    QString ptCaption, dateCaption;  // the layout's captions of the last build

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void allAccountsClicked();
    void allValuesClicked();
    bool m_cancel = false;
};
