// "Stok Kayıt Gezgini" (Tstok_karti): the stock cards listed through the
// data module's KAYIT_SORGULA, whose condition line the search page builds
// (stock/stock_browser.h), and every list-wide stock action: printouts,
// balance and value reports, bulk pricing, the group change, the label
// export and the list's export. Made at start-up, kept, shown modeless.
#pragma once

#include "platform/db/background_read.h"

#include <QWidget>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTableView;
namespace db {
class Dataset;
}
namespace stock_reports {
enum class Kind;
enum class Printout;
}

class Tstok_karti : public QWidget {
    Q_OBJECT
public:
    explicit Tstok_karti(QWidget *parent = nullptr);

    // The commands, as their keys, buttons and menu items run them.
    void SorguCalistir();
    void YeniSorgu();
    void KaydiGoster();
    void Navigate(int step);  // -2 first, -1 prior, 1 next, 2 last
    void BakiyeDurumu();
    void BarkodTanimla();
    void KayitHareketleri();
    void StokGrafik();
    void StokFiyatlandir();
    void KayitGrupDegistir();
    void BalanceReport(stock_reports::Kind kind);
    void ListPrintout(stock_reports::Printout kind, int currency);
    void ExportList();
    void LabelExport();

    QComboBox *Aranan;        // the search value
    QLabel *AramaEtiketi;     // "Aranan Bilgi  [ ... ]"
    QPushButton *SorgulamaAlani;
    QListWidget *lstBirim;
    QListWidget *lstSinif;
    QListWidget *lstGrup;
    QLabel *StokSayisi;
    QTableView *DBGrid1;
    QPushButton *SorguCalistirBtn;
    QPushButton *YeniSorguBtn;
    QPushButton *KaydiGosterBtn;
    QPushButton *Ilk, *Onceki, *Sonraki, *Son;
    QPushButton *RaporlarBtn;
    QPushButton *FiyatlandirBtn;
    QPushButton *Cikis;
    QMenu *AramaMenu;
    QMenu *GridMenu;
    QMenu *RaporMenu;
    QAction *Joker;        // stokjoker
    QAction *EsAnli;       // seask
    QAction *Icerisinde;   // icerisinde_ara
    QAction *TumunuYukle;  // chkKartListe
    QAction *ZaSirala;     // szasirala
    QAction *DisaAktar;    // "Bu Bölüm Sonuçlarını Dışa Aktar"
    QActionGroup *Alanlar;
    db::Dataset *KAYIT_SORGULA = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseField(QAction *field);
    void sortBy(int column);
    bool listOpen(const QString &notOpen);
    bool hasRows(const QString &empty);
    void openRowInEditor(bool warnSame);
    void setBusy(bool busy);
    QString searchColumn() const;
    bool m_building = false;
    db::BackgroundRead m_cardCount;  // "Stok Sayısı", read beside the list
};
