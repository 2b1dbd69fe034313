// The editor of the seven code tables and its entry dialog: a list of names
// and descriptions with new, change and delete, each governed by the rights
// of the definitions key.
#pragma once
#include "platform/db/dataset.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;

class Tmusteri_grup_tanimlari2 : public QDialog {
    Q_OBJECT
public:
    explicit Tmusteri_grup_tanimlari2(QWidget *parent = nullptr);
    QLineEdit *E1;  // "Tanım"
    QLineEdit *E2;  // "Açıklama"
    QPushButton *Tamam;
    QPushButton *Vazgec;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
};

class Tmusteri_grup_tanimlari : public QDialog {
    Q_OBJECT
public:
    explicit Tmusteri_grup_tanimlari(QWidget *parent = nullptr);
    ~Tmusteri_grup_tanimlari() override;

    short isCariGrup = -1;
    // The entry dialog; the caller may hand its own, else one is made.
    Tmusteri_grup_tanimlari2 *Entry = nullptr;

    QTableView *DBGrid1;
    db::Dataset *TMUSGRP;
    QPushButton *YeniKayit;
    QPushButton *Duzelt;
    QPushButton *KayitSil;
    QPushButton *Cikis;

    void YeniKayitClick();
    void DuzeltClick();
    void KayitSilClick();
    void openList();  // reopens the list on the current table

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    int currentRow() const;
    QString m_table;
};
