// "Stok Hareket Gezgini" (Tstok_hareketleri): the stock movements joined
// with their cards, currencies and warehouses through the data module's
// HAREKET_SORGU, filtered by a search text, a period, a currency, a
// warehouse and the direction, with the receipt and issue totals in the
// status line (stock/movement_browser.h); its links to the movement, card
// and invoice editors, the filter builder, seven reports and the export.
// Made on first use, kept, shown modeless.
#pragma once

#include "core/contracts/stok.h"
#include "platform/db/background_read.h"
#include "stock/movement_browser.h"

#include <QWidget>

class DateBox;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
namespace db {
class Dataset;
}
namespace stock_reports {
enum class MovementReport;
}

class Tstok_hareketleri : public QWidget, public contracts::Tstok_hareketleri {
    Q_OBJECT
public:
    explicit Tstok_hareketleri(QWidget *parent = nullptr);

    void stok_har_sor_lis(const QString &_stokn) override;

    // The commands, as their keys, buttons and menu items run them.
    void ListeyiCalistir();
    void YeniSorgu();
    void KaydiGoster();
    void StokKartDetaylari();
    void FaturaDetayari();
    void FiltreleAlan(int tag, const QString &field);  // the two right-click filters
    void SorguSihirbazi(bool reset);
    void Navigate(int step);  // -2 first, -1 prior, 1 next, 2 last
    void Rapor(stock_reports::MovementReport kind);
    void ExportList();
    void chooseColumn(int tag);
    void pickValue();

    QComboBox *Aranan;          // the search text
    QPushButton *AramaAlani;    // "Aranan Bilgi [...]", its hint the column
    QPushButton *Sec;           // "..."
    QCheckBox *chktarih;
    DateBox *Baslangic, *Bitis;
    QPushButton *Bugun, *GeriGun, *IleriGun;
    QComboBox *drp_pt, *drpDepolar, *drpHareket;
    QTableView *DBGrid1;
    QLabel *KayitSayisi, *GirisToplami, *CikisToplami, *Bakiye;
    QPushButton *SorguSecenekleri, *YeniSorguBtn, *RaporlarBtn, *KaydiGosterBtn, *Cikis;
    QPushButton *Ilk, *Onceki, *Sonraki, *Son;
    QMenu *AramaMenu, *GridMenu, *RaporMenu;
    QActionGroup *Sutunlar, *Olcut;
    QAction *SihirbazDuzelt, *EsAnli, *FaturaDetay;
    db::Dataset *HAREKET_SORGU = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sortBy(int column);
    void showTotals(int direction);
    movement_browser::Options readSectionOptions();
    void showDateControls();
    void fillWarehouses(int index);
    bool hasRows();
    void openMovement(bool warnSame);
    void openCard();
    int currentTag() const;
    bool m_loading = false;
    int m_direction = -1;  // of the totals shown
    db::BackgroundRead m_totals;
};
