// The alert-date picker of the notes window: a month calendar and two
// ticks that turn the month or the year into "every".
#pragma once
#include <QDialog>

class QCalendarWidget;
class QCheckBox;
class QPushButton;

class Ttarih_secimi : public QDialog {
    Q_OBJECT
public:
    explicit Ttarih_secimi(QWidget *parent = nullptr);
    QCalendarWidget *trhx;
    QCheckBox *_year;   // "Yıl'ı"
    QCheckBox *_month;  // "Ay'ı"
    QPushButton *Tamam;
    QPushButton *Vazgec;
};
