// "Kritik Seviyedeki Stoklar" (Tkritikseviyedekistoklar): every card with
// its quantities in, out and on hand through the data module's KTIKLISTE
// (stock/critical_list.h), only those at or below their critical level or
// all, for a warehouse and a currency, in the order chosen; its report,
// export, chart and movement list. Made on first use, kept, modeless.
#pragma once

#include <QWidget>

class QComboBox;
class QMenu;
class QPushButton;
class QTableView;
namespace db {
class Dataset;
}

class Tkritikseviyedekistoklar : public QWidget {
    Q_OBJECT
public:
    explicit Tkritikseviyedekistoklar(QWidget *parent = nullptr);

    void Listele();
    void Raporla();
    void ExportList();
    void Grafik();
    void StokHareketleri();

    QComboBox *SiralamaAlani, *Sirala, *ListelemeKriteri, *DEPO, *PT;
    QTableView *DBGrid1;
    QMenu *GridMenu;
    QPushButton *RaporlaBtn, *ExportBtn;
    db::Dataset *KTIKLISTE = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_filling = false;
};
