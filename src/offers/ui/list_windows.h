// The defined list values: the browser Tlist_ ("Tanımlı Listeler") over the
// data module's TLIST, and the dialog Tlist_x ("Liste") that adds or
// changes one value.
#pragma once

#include "core/records.h"

#include <QDialog>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
namespace db {
class Dataset;
}

class Tlist_x : public QDialog {
    Q_OBJECT
public:
    explicit Tlist_x(QWidget *parent = nullptr);
    qint32 uID = -1;        // the value being changed
    TRECTYPE RTYPE = NEW__;  // NEW__ adds, EDIT__ changes
    QLineEdit *Edit1 = nullptr;
    QPushButton *Kaydet = nullptr;
    QPushButton *Vazgec = nullptr;
    void KaydetClick();

protected:
    void showEvent(QShowEvent *event) override;
};

class Tlist_ : public QWidget {
    Q_OBJECT
public:
    explicit Tlist_(QWidget *parent = nullptr);
    QTableView *DBGrid1 = nullptr;
    QToolButton *Yeni = nullptr, *Degistir = nullptr, *Sil = nullptr, *Yenile = nullptr, *Kapat = nullptr;
    void YeniClick();
    void DegistirClick();
    void SilClick();
    void YenileClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void runDialog(TRECTYPE mode);
    db::Dataset *TLIST = nullptr;
};
