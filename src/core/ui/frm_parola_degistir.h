// The logged-in user's password change. The new digest becomes PasswordMd5
// (what the screen lock compares against) only once the user's row holds it.
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

class Tparola_degistir : public QDialog {
    Q_OBJECT
public:
    explicit Tparola_degistir(QWidget *parent = nullptr);
    QLineEdit *AktifKullanici;
    QLineEdit *EskiParola;
    QLineEdit *YeniParola;
    QLineEdit *ParolaDogrula;
    QPushButton *ParolaDegistir;
    QPushButton *Vazgec;
    void ParolaDegistirClick();

protected:
    void showEvent(QShowEvent *event) override;
};
