// "Cari Hareketleri": one account's statement, kept and modeless. Its card
// data, its movements with debit, credit and running balance (the data
// module's SQL_CaHa, statement.h), the totals in a chosen currency, the
// actions on its movements through their own windows, and the due-dated
// page (due_dated_page.h).
#pragma once

#include "core/contracts/cari.h"
#include "core/records.h"
#include "platform/db/background_read.h"

#include <QWidget>

class DueDatedPage;
class QAction;
class QTabWidget;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;
namespace db {
class Dataset;
}

class Tcari_hareketleri : public QWidget, public contracts::Tcari_hareketleri {
    Q_OBJECT
public:
    explicit Tcari_hareketleri(QWidget *parent = nullptr);
    ~Tcari_hareketleri() override;

    void GooCRecord__(qint32 RecID___, int PageIndex) override;

    void Yenile();                 // "Yenile": the list again, its filter kept
    void filtreKaldir();           // "Filtrelemeyi ve Sıralamayı Kaldır"
    void paraBirimiSec(int currency);  // the totals' currency, 1 to 3
    void paraBirimiListele();      // only the movements in that currency
    // The field filter of one column: the filter builder, its condition
    // added to the WHERE line when its box is ticked, else to the account.
    void alanFiltrele(const QString &field);
    void baglantiliHareketler();   // "Bağlantılı Hareketleri Listele"
    void hareketDuzelt();          // F2
    void hareketIncele();
    void hareketSil();             // Ctrl+Del
    void hareketDetaylari();
    void yeniHareket(int islSekli);  // F6: 0, collection 2, payment 3
    void yeniVadeliHareket();      // F7
    void tersKayit();              // F8
    void hareketKapat();           // F9
    void yeniCariKarti();          // F5
    void cariKartiDuzelt();        // Ctrl+F2
    void bakiyeDurumu();           // Ctrl+F1
    // The archive's four actions.
    void aktifHareketiArsivle();
    void seciliHareketleriArsivle();
    void tumHareketleriArsivle();
    void arsivlenmisHareketler();
    // The "Raporlar" menu.
    void kartRaporla();                // "Aktif Cari Kartı Raporla"
    void hareketleriRaporla(int which);  // "Aktif Cari Kart Hareketlerini Raporla - 1", "- 2"
    void raporSihirbazi();             // "Cari Rapor Sihirbazı"
    void veriAktar();                  // "Veri Aktar ( MS Word, MS Excel,...)"
    // The invoice links ("Diğer İşlemler").
    void yeniFatura();
    void cariFaturalari();
    void faturaDetayi();               // "Fatura Detayları", "Fatura Detayını Göster"

    qint32 cID = -1;
    TCariValueAllOf cVAL;
    bool _fload = false;
    int balanceCurrency = 1;

    QLabel *CARIKODU;
    QLabel *UNVANI;
    QLabel *KART_TRH;
    QLabel *GRUPADI;
    QLabel *IADI_SOYADI;
    QLabel *WWW;
    QLabel *EPOSTA;
    QLabel *FAKS;
    QLabel *TEL1;
    QLabel *GSM;
    QPushButton *btnGsm;
    QPushButton *pnlToplamlar;  // "Toplamlar [ TL ]"
    QLabel *Borc;
    QLabel *Alacak;
    QLabel *Bakiye;
    QLabel *Bilgi;
    QLabel *Risk;
    QTableView *grid;
    QToolButton *btnAlanlar;    // the field menu
    QAction *actDuzelt;
    QAction *actIncele;
    QAction *actSil;
    QAction *actDetaylar;
    QAction *actYeniTahsilat;
    QAction *actYeniTediye;
    QAction *actYeniDiger;
    QAction *actYeniVadeli;
    QAction *actTersKayit;
    QAction *actKapat;
    QAction *actVadeliDetay;
    QAction *actFaturaDetay;
    QAction *actBaglantili;
    QAction *actArsivleAktif;
    QAction *actArsivleSecili;
    QAction *actArsivleTum;
    QAction *actArsiv;
    QAction *actYenile;
    QAction *actFiltreKaldir;
    QAction *actYeniCari;
    QAction *actCariDuzelt;
    QAction *actBakiye;
    QAction *actParaListele;
    QMenu *gridMenu;
    QMenu *reportMenu;
    QList<QAction *> outputChoices;  // "Raporla", "Yazdır", "Veri Aktar"
    QMenu *currencyMenu;
    QTabWidget *pages;     // the movements, the due-dated page
    DueDatedPage *vadeli;
    QAction *actTahsilat;  // F3 on the due-dated page
    db::Dataset *list;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openOn(const QString &where, bool filtered);
    void reopenAt(int row);
    void hesapla();
    void prepareGridMenu();
    qint64 currentId() const;
    void archive(const QList<qint64> &ids, const QString &question);
    bool dueTabActive() const;

    QString m_where;
    db::BackgroundRead m_totals;  // the totals, read beside the list
};
