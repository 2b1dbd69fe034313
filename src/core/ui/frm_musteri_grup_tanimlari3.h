// The picker of an account group or a special code for the account card:
// a list with a search box that jumps to the first name beginning with the
// typed text.
#pragma once
#include "platform/db/dataset.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;

class Tmusteri_grup_tanimlari3 : public QDialog {
    Q_OBJECT
public:
    explicit Tmusteri_grup_tanimlari3(QWidget *parent = nullptr);

    short isCariGrup = 1;  // in: 1 account groups, 2 or 3 special codes
    bool FDRM = false;     // out: a row was chosen
    int select_id = 0;
    QString select_tx;

    QTableView *DBGrid1;
    db::Dataset *TMUSGRP;
    QLineEdit *Edit1;  // search
    QPushButton *Tamam;
    QPushButton *Vazgec;

    void TamamClick();
    // Positions on the first name beginning with text (Turkish case ignored).
    void search(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
