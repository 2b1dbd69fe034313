// The company creation dialog ("Yeni Şirket Oluştur"), opened modally from
// the login window's company group. It only gathers the number and name and
// shows the busy state; the creation itself is in company_create.h.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class Tyeni_kasa_olustur : public QDialog {
    Q_OBJECT
public:
    explicit Tyeni_kasa_olustur(QWidget *parent = nullptr);

    QLineEdit *qsno = nullptr;     // company number, at most 10 characters
    QLineEdit *qsadi = nullptr;    // company name, at most 30 characters
    QLabel *blinfo = nullptr;      // "Lütfen bekleyin...", shown while busy
    QPushButton *Button6 = nullptr;  // "Oluştur"
    QPushButton *Button7 = nullptr;  // "Vazgeç"

    // Creates the company from the fields; the dialog is accepted when it
    // is created and registered, and stays open otherwise.
    void Button6Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setBusy(bool busy, bool failed = false);
};
