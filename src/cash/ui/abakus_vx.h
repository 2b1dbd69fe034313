// The tape calculator of the cash book's amount cells: an adding machine
// with a paper tape. The caller runs it modally and reads _rakam, which is
// 0 unless a result was handed back with a second Enter.
#pragma once

#include "cash/tape_calculator.h"
#include "core/contracts/kasa.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class Tabakus_vx : public QDialog, public contracts::Tabakus_vx {
    Q_OBJECT
public:
    explicit Tabakus_vx(QWidget *parent = nullptr);

    QLineEdit *_sayi;     // the entry
    QListWidget *_liste;  // the tape
    QPushButton *Arti;
    QPushButton *Eksi;
    QPushButton *Bolu;
    QPushButton *Carpi;
    QPushButton *Esittir;
    QPushButton *Temizle;  // "C"

    void operatorKey(QChar op);
    void equalsKey();
    void reset();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Money entry() const;
    void showState(const QString &entryText);

    TapeCalculator m_calc;
};
