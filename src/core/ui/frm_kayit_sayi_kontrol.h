// The record-count popup of the first show: four table sizes, closed by its
// own timer after eight seconds. The main window sets the values and the
// position.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

class Tkayit_sayi_kontrol : public QWidget {
    Q_OBJECT
public:
    explicit Tkayit_sayi_kontrol(QWidget *parent = nullptr);

    QLabel *lblkasa;
    QLabel *lblstok;
    QLabel *lblcari;
    QLabel *lblfatura;
    QTimer *Timer1;  // 8000 ms, started on show

protected:
    void showEvent(QShowEvent *event) override;
};
