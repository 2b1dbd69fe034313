// "Stok Giriş/Çıkış Grafiği" (Tstok_cikis_grafik): the quantities of the
// stock movements in and out as two lines, for a period, a warehouse, a
// currency and one card or all (stock/stock_chart.h). A caller that wants
// one card sets stok_id and stokCinsi before the show; every close sets
// stok_id back to -1. Made on first use, kept, modeless.
#pragma once

#include "core/contracts/stok.h"

#include <QWidget>

class DateBox;
class QChartView;
class QCheckBox;
class QComboBox;
class QLineSeries;
class QPushButton;

class Tstok_cikis_grafik : public QWidget, public contracts::Tstok_cikis_grafik {
    Q_OBJECT
public:
    explicit Tstok_cikis_grafik(QWidget *parent = nullptr);

    void GrafikHazirla();
    void GrafikYazdir();

    QCheckBox *chkTarih;  // "Hareket Tarih Aralığı :"
    DateBox *Baslangic, *Bitis;
    QComboBox *Depo, *PT, *Stok;
    QPushButton *Hazirla, *Yazdir;
    QChartView *Grafik;
    QLineSeries *Girisler, *Cikislar;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void chooseCard(int index);
    bool m_setting = false;
};
