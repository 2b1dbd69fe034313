// Information popup: a read-only text the caller fills, shown modeless.
#pragma once
#include <QDialog>

class QPlainTextEdit;

class Tkasa_yardim_f : public QDialog {
    Q_OBJECT
public:
    explicit Tkasa_yardim_f(QWidget *parent = nullptr);
    QPlainTextEdit *Memo1;
};
