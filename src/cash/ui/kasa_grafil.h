// The cash chart ("Kasa Grafik"): the cash book's daily income and daily
// expense of one currency over a date range, optionally of one type, as a
// red and a black line over one date axis, printed in landscape. Kept once
// made, shown modeless; options survive, but each show resets the dates,
// the currency and the type.
#pragma once

#include "core/ui/date_box.h"
#include "cash/cash_chart.h"

#include <QWidget>

class QChart;
class QChartView;
class QComboBox;
class QLineSeries;
class QMenu;
class QPushButton;
class QToolButton;
namespace report {
struct Document;
}

class Tkasa_grafil : public QWidget {
    Q_OBJECT
public:
    explicit Tkasa_grafil(QWidget *parent = nullptr);

    QComboBox *gpturu;      // currency: TL, USD, EUR
    DateBox *basl;
    DateBox *bits;
    QComboBox *ggoster;     // "Gelir", "Gider", "Her ikisi"
    QComboBox *gislemturu;  // item 0: every type
    QToolButton *TurListele;  // "Tür listele..."
    QMenu *TurMenu;
    QPushButton *Hazirla;     // "Grafik Hazırla", F1
    QPushButton *Yazdir;      // "Grafik Yazdır"
    QChartView *kGrafik;
    QLineSeries *Series1;  // "Gelir"
    QLineSeries *Series2;  // "Gider"

    void draw();
    // The chart on one landscape page, as "Grafik Yazdır" prints it.
    report::Document chartDocument();

protected:
    void showEvent(QShowEvent *event) override;
};

namespace cash_chart {
// Fills combo with the type names of source and selects the first item,
// every type.
void fillTypeList(QComboBox *combo, TypeSource source);
}
