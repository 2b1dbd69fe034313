// The statement viewer "SORGU KOD GÖZLEMLE": the statement a report ran, in
// a read-only text box filling the window, one use, modal.
#pragma once

#include "core/contracts/kasa.h"

#include <QDialog>

class QPlainTextEdit;

class Tsql_gozlemle : public QDialog, public contracts::Tsql_gozlemle {
    Q_OBJECT
public:
    explicit Tsql_gozlemle(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;

protected:
    void showEvent(QShowEvent *event) override;
};
