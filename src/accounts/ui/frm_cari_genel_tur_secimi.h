// The value-list picker: a one-column list its caller puts into the data
// module's SQLCariGelenListe, narrowed by typing a value's beginning
// (Turkish case ignored). It returns one value or several (pick mode), names
// with their ids (id mode), or fills the account summary report's value
// list (default mode). Modal, one use.
#pragma once

#include "core/contracts/cari.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

class Tcari_genel_tur_secimi : public QDialog, public contracts::Tcari_genel_tur_secimi {
    Q_OBJECT
public:
    explicit Tcari_genel_tur_secimi(QWidget *parent = nullptr);
    ~Tcari_genel_tur_secimi() override;

    void EkleClick();
    void TumunuEkleClick();
    void TamamClick();

    QLineEdit *Edit1;
    QTableView *DBGrid1;
    QPushButton *Ekle;
    QPushButton *TumunuEkle;
    QPushButton *Tamam;
    QPushButton *Vazgec;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString valueAt(int row) const;
    QString currentValue() const;
    void moveBy(int rows);
    QSortFilterProxyModel *m_filter;
};
